// A property's value captured in its own kind, so an edit can be taken back exactly, without a
// round trip through the text an editor shows.
#pragma once

#include <string>
#include <variant>

#include "Classes.h"
#include "System.h"
#include "TypInfo.h"

namespace Designer {

using TStoredValue = std::variant<System::Longint, System::Int64, System::Extended, std::string,
                                  TypInfo::TMethod, Classes::TObject*>;

TStoredValue ReadStoredValue(Classes::TPersistent* object, TypInfo::PPropInfo prop);

// Stores the value through the editor base class's setters, the designer's one path for storing
// property values.
void WriteStoredValue(Classes::TPersistent* object, TypInfo::PPropInfo prop,
                      const TStoredValue& value);

}  // namespace Designer
