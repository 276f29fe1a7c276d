// The tooltip of an inspector row: what the core knows of the property (its type, the range its
// editor checks, the class's default, the editor and the declaring class), one fact a line.
#pragma once

#include <QString>
#include <string>

#include "Designer.h"

namespace Studio {

// Empty for a path that names no row.
QString RowToolTip(const Designer::TDesigner& core, const std::string& path);

}  // namespace Studio
