// A fresh object of a component's class, holding the values the class starts with: what the
// inspector compares a component with to show the values that differ in bold.
#pragma once

#include <memory>

#include "Classes.h"

namespace Designer {

// Nothing for a class that cannot be created or is not persistent.
std::unique_ptr<Classes::TPersistent> DefaultInstanceOf(const Classes::TPersistent& component);

}  // namespace Designer
