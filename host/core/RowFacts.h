// What the inspector tells about a row's property when asked (the studio's tooltip): its type,
// the range its editor checks, the value its class starts with, who edits it and who declares it.
#pragma once

#include <optional>
#include <string>

#include "TypInfo.h"

namespace Designer {

struct TRowFacts {
  std::string Path;            // "Width", "Font.Size"
  std::string TypeName;        // "Integer", "Byte", "Int64", "Double"
  std::string EditorClass;     // "TIntegerExpressionProperty"; empty for the Name row
  std::string DeclaringClass;  // "TControl"; empty for the Name row
  // For the integer types, the bounds their editor holds a value to: the type's own, as
  // GetOrdinalBounds gives them to the editor.
  std::optional<TypInfo::TOrdinalBounds> Range;
  // The class's default as the row's editor shows it. Nothing for a row without a value of its
  // own (the Name, a sub-object), or where the selected classes start with different values,
  // which DefaultsDiffer then says.
  std::optional<std::string> Default;
  bool DefaultsDiffer = false;
};

}  // namespace Designer
