// Scratch copies of components: a new object of the same class holding the same published
// values, sub-objects included. The preview runs the real editors on such copies, so it can
// never store into the form.
#pragma once

#include <memory>

#include "Classes.h"

namespace Designer {

// A new object of the component's class with every published value copied; nullptr when the
// class cannot be created.
std::unique_ptr<Classes::TPersistent> CloneComponent(const Classes::TPersistent& component);

// A new object of the component's class as the class makes it: every value its default.
std::unique_ptr<Classes::TPersistent> DefaultInstanceOf(const Classes::TPersistent& component);

}  // namespace Designer
