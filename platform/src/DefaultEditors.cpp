// The editors the designer falls back on when nothing is registered for a property: one per kind
// of type (enumerations, sets, characters, strings, objects, event handlers, 64-bit integers),
// and a read-only one for kinds that cannot be typed.
#include <memory>

#include "CharClass.h"
#include "Dsgnintf.h"
#include "RuntimeMessages.h"
#include "SysUtils.h"

namespace Dsgnintf {

namespace {

// A value name is an identifier by the class library's ASCII classes, whatever the C locale.
bool IsIdentifier(const std::string& text) { return SysUtils::IsIdentifierText(text); }

}  // namespace

// ---- TEnumProperty ------------------------------------------------------------------------------

TEnumProperty::~TEnumProperty() = default;

// Adds to the base flags instead of replacing them, so a property that cannot be written keeps
// paReadOnly. TPropertyEditor::Edit does nothing without paValueList, so that flag is what makes
// stepping through the values work.
TPropertyAttributes TEnumProperty::GetAttributes() {
  return TPropertyEditor::GetAttributes() | paValueList | paSortList;
}

std::string TEnumProperty::GetValue() { return TypInfo::GetEnumName(GetPropType(), GetOrdValue()); }

// Passes on the names from MinValue to MaxValue inclusive, in ordinal order. They come from
// GetEnumName, as the text of GetValue does, which lets TPropertyEditor::Edit find the current
// value in the list.
void TEnumProperty::GetValues(const TGetStrProc& proc) {
  const TypInfo::TTypeData* data = TypInfo::GetTypeData(GetPropType());
  for (Longint value = data->MinValue; value <= data->MaxValue; ++value) {
    proc(TypInfo::GetEnumName(GetPropType(), value));
  }
}

void TEnumProperty::SetValue(const std::string& value) {
  const Longint ordinal = TypInfo::GetEnumValue(GetPropType(), value);
  // The ordinal is checked against the bounds of the property's own type before any component is
  // touched, so a refused name leaves the whole selection as it was.
  if (!TypInfo::GetOrdinalBounds(GetPropType()).Contain(ordinal)) {
    throw SysUtils::EPropertyError(
        System::RuntimeFormat(System::TRuntimeMessage::SNotAValueOfType,
                              {SysUtils::ShortenToken(value), GetPropType()->Name}));
  }
  SetOrdValue(ordinal);
}

// ---- TSetProperty -------------------------------------------------------------------------------

TSetProperty::~TSetProperty() = default;

std::string TSetProperty::GetValue() { return TypInfo::SetToString(GetPropType(), GetOrdValue()); }

void TSetProperty::SetValue(const std::string& value) {
  // The text is converted in full before SetOrdValue runs, so an exception from the conversion
  // leaves every component unchanged.
  SetOrdValue(TypInfo::StringToSet(GetPropType(), value));
}

// ---- TCharProperty ------------------------------------------------------------------------------

TCharProperty::~TCharProperty() = default;

int TCharProperty::GetEditLimit() { return 7; }

std::string TCharProperty::GetValue() {
  const Longint code = GetOrdValue();
  // Printable ASCII is shown as the character itself and any other code as "#" and its decimal
  // number: 65 gives "A", 10 gives "#10". Code 35 gives a lone "#", which SetValue reads back as
  // that character.
  if (code >= 32 && code <= 126) return std::string(1, static_cast<char>(code));
  return "#" + SysUtils::IntToStr(code);
}

void TCharProperty::SetValue(const std::string& value) {
  Int64 code = 0;
  // A single byte is always taken literally, so "7" means code 55, while "#7" means code 7. The
  // length test must come first, or a lone "#" would be parsed as a code with no digits.
  bool parsed = value.size() == 1;
  if (parsed) {
    code = static_cast<unsigned char>(value[0]);
  } else {
    // What follows "#" obeys the grammar of TryStrToInt64, so hexadecimal works too: "#$41" gives
    // 65, the same as "A".
    parsed = value.size() > 1 && value[0] == '#' &&
             SysUtils::TryStrToInt64(std::string_view(value).substr(1), code);
  }
  if (!parsed) {
    throw SysUtils::EPropertyError(System::RuntimeFormat(System::TRuntimeMessage::SNotACharacter,
                                                         {SysUtils::ShortenToken(value)}));
  }
  const TypInfo::TOrdinalBounds bounds = TypInfo::GetOrdinalBounds(GetPropType());
  // The check is made on the 64-bit code, before the cast to Longint could cut a huge number down
  // to one that seems to fit.
  if (!bounds.Contain(code)) {
    throw SysUtils::ERangeError(System::RuntimeFormat(System::TRuntimeMessage::SCharCodeOutOfBounds,
                                                      {bounds.Lower, bounds.Upper}));
  }
  SetOrdValue(static_cast<Longint>(code));
}

// ---- TStringProperty ----------------------------------------------------------------------------

TStringProperty::~TStringProperty() = default;

// Compares the other components with the first one; a selection of one skips the loop and counts
// as equal.
bool TStringProperty::AllEqual() {
  const std::string first = GetStrValue();
  for (int i = 1; i < PropCount(); ++i) {
    if (GetStrValueAt(i) != first) return false;
  }
  return true;
}

int TStringProperty::GetEditLimit() {
  // Only the tkString kind takes its limit from the MaxLength in its type data; other kinds use
  // the general limit of the base class.
  if (GetPropType()->Kind == TypInfo::tkString)
    return TypInfo::GetTypeData(GetPropType())->MaxLength;
  return TPropertyEditor::GetEditLimit();
}

std::string TStringProperty::GetValue() { return GetStrValue(); }

void TStringProperty::SetValue(const std::string& value) { SetStrValue(value); }

// ---- TClassProperty -----------------------------------------------------------------------------

TClassProperty::~TClassProperty() = default;

// Built without the base flags, so paRevertable is absent and paReadOnly is set even when the
// property has a setter. The sub-properties are what gets edited.
TPropertyAttributes TClassProperty::GetAttributes() {
  return paMultiSelect | paSubProperties | paReadOnly;
}

void TClassProperty::GetProperties(const TGetPropEditProc& proc) {
  TComponentList objects;
  for (int i = 0; i < PropCount(); ++i) {
    auto* object =
        dynamic_cast<Classes::TPersistent*>(TypInfo::GetObjectProp(GetComponent(i), GetPropInfo()));
    // One component without a TPersistent object here is enough to show no sub-properties at all,
    // since the sub-editors need an object from every selected component.
    if (object == nullptr) return;
    objects.push_back(object);
  }
  // Objects of one class show all of that class's properties; a mixed selection only those its
  // declared type guarantees.
  TClass shown = TypInfo::ClassInfo(objects[0]);
  for (Classes::TPersistent* object : objects) {
    if (TypInfo::ClassInfo(object) != shown) {
      shown = GetPropType();
      break;
    }
  }
  for (PPropInfo prop : TypInfo::GetPropList(shown)) {
    // The new editor works on the nested objects, not on the components that own them, so its
    // stores go straight into those objects.
    proc(CreatePropertyEditor(objects, prop));
  }
}

// Names the declared type, not the class of the object held: a property declared as TFont reads
// "(TFont)" even when it holds a descendant.
std::string TClassProperty::GetValue() { return "(" + GetPropType()->Name + ")"; }

// ---- TMethodProperty ----------------------------------------------------------------------------

TMethodProperty::~TMethodProperty() = default;

bool TMethodProperty::AllEqual() {
  const TypInfo::TMethod first = TypInfo::GetMethodProp(GetComponent(0), GetPropInfo());
  for (int i = 1; i < PropCount(); ++i) {
    if (!(TypInfo::GetMethodProp(GetComponent(i), GetPropInfo()) == first)) return false;
  }
  return true;
}

int TMethodProperty::GetEditLimit() { return 63; }

std::string TMethodProperty::GetValue() {
  return TypInfo::GetMethodProp(GetComponent(0), GetPropInfo()).Name;
}

void TMethodProperty::SetValue(const std::string& value) {
  // Empty text passes the check and stores a handler with an empty name.
  if (!value.empty() && !IsIdentifier(value)) {
    throw SysUtils::EPropertyError(System::RuntimeFormat(
        System::TRuntimeMessage::SInvalidHandlerName, {SysUtils::ShortenToken(value)}));
  }
  TypInfo::TMethod handler;
  handler.Name = value;
  std::vector<TypInfo::TMethod> old;
  for (int i = 0; i < PropCount(); ++i) {
    // Every old handler is read before the first store, so a setter that affects other components
    // cannot alter what would be restored.
    old.push_back(TypInfo::GetMethodProp(GetComponent(i), GetPropInfo()));
  }
  // Same all-or-nothing rule as the value setters.
  int stored = 0;
  try {
    for (; stored < PropCount(); ++stored) {
      TypInfo::SetMethodProp(GetComponent(stored), GetPropInfo(), handler);
    }
  } catch (...) {
    // Here stored is the index of the component whose setter threw. If the third of three fails,
    // it is 2, and components 0 and 1 get their old handlers back.
    for (int i = 0; i < stored; ++i) {
      try {
        TypInfo::SetMethodProp(GetComponent(i), GetPropInfo(), old[static_cast<std::size_t>(i)]);
      } catch (...) {
      }
    }
    // Errors during the restore are swallowed above, so the caller receives the exception of the
    // failed store.
    throw;
  }
}

// ---- TInt64Property -----------------------------------------------------------------------------

TInt64Property::~TInt64Property() = default;

bool TInt64Property::AllEqual() {
  const Int64 first = GetInt64Value();
  for (int i = 1; i < PropCount(); ++i) {
    if (GetInt64ValueAt(i) != first) return false;
  }
  return true;
}

int TInt64Property::GetEditLimit() { return 63; }

std::string TInt64Property::GetValue() { return SysUtils::IntToStr(GetInt64Value()); }

void TInt64Property::SetValue(const std::string& value) {
  // Text that is not a number throws EConvertError here, before anything is stored. Hexadecimal
  // text is read as a 64-bit pattern, so "$FFFFFFFFFFFFFFFF" gives -1, and that signed value is
  // what the bounds check sees.
  const Int64 number = SysUtils::StrToInt64(value);
  const TypInfo::TOrdinalBounds bounds = TypInfo::GetOrdinalBounds(GetPropType());
  if (!bounds.Contain(number)) {
    throw SysUtils::ERangeError(System::RuntimeFormat(System::TRuntimeMessage::SValueOutOfBounds,
                                                      {bounds.Lower, bounds.Upper}));
  }
  SetInt64Value(number);
}

// ---- TReadOnlyProperty --------------------------------------------------------------------------

TReadOnlyProperty::~TReadOnlyProperty() = default;

// Leaves out paMultiSelect as well as the other base flags.
TPropertyAttributes TReadOnlyProperty::GetAttributes() { return paReadOnly; }

}  // namespace Dsgnintf
