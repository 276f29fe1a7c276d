// Capturing and restoring property values by kind, for undo and redo.
#include "StoredValue.h"

#include "Dsgnintf.h"

namespace Designer {

// The alternative held in the returned variant later decides which setter WriteStoredValue uses.
TStoredValue ReadStoredValue(Classes::TPersistent* object, TypInfo::PPropInfo prop) {
  return TypInfo::GetPropValue(object, prop);
}

void WriteStoredValue(Classes::TPersistent* object, TypInfo::PPropInfo prop,
                      const TStoredValue& value) {
  // An editor over this one object, so the ordinal, Int64, float and string values go through the
  // base editor's setters.
  Dsgnintf::TPropertyEditor setter({object}, prop);
  if (const auto* ord = std::get_if<System::Longint>(&value)) {
    setter.SetOrdValue(*ord);
  } else if (const auto* i64 = std::get_if<System::Int64>(&value)) {
    setter.SetInt64Value(*i64);
  } else if (const auto* number = std::get_if<System::Extended>(&value)) {
    setter.SetFloatValue(*number);
  } else if (const auto* text = std::get_if<std::string>(&value)) {
    setter.SetStrValue(*text);
  } else if (const auto* handler = std::get_if<TypInfo::TMethod>(&value)) {
    TypInfo::SetMethodProp(object, prop, *handler);
  } else {
    // Only an object pointer is expected here; std::get throws std::bad_variant_access if the
    // variant holds anything else.
    TypInfo::SetObjectProp(object, prop, std::get<Classes::TObject*>(value));
  }
}

}  // namespace Designer
