// The object that holds the property at the end of a row's path, as the row's editor reaches it.
#pragma once

#include <string>

#include "Classes.h"

namespace Designer {

// Reached from the component through the sub-objects the path names: "Font.Size" on a shape is
// its Font, "Left" the shape itself; nullptr when a step of the path names no object.
Classes::TObject* HolderOf(Classes::TObject* component, const std::string& path);

}  // namespace Designer
