// A property's value captured in its own kind, so an edit can be taken back exactly, without a
// round trip through the text an editor shows.
#pragma once

#include "Classes.h"
#include "System.h"
#include "TypInfo.h"

namespace Designer {

using TStoredValue = TypInfo::TPropValue;

TStoredValue ReadStoredValue(Classes::TPersistent* object, TypInfo::PPropInfo prop);

// Stores the value through the editor base class's setters, the designer's one path for storing
// property values.
void WriteStoredValue(Classes::TPersistent* object, TypInfo::PPropInfo prop,
                      const TStoredValue& value);

}  // namespace Designer
