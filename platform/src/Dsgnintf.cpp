// The editor base classes: the selection an editor works on, the value helpers that store into
// every selected component all-or-nothing, and the ordinal, integer and float editors.
#include "Dsgnintf.h"

#include <cmath>
#include <limits>
#include <utility>

#include "RuntimeMessages.h"
#include "SysUtils.h"

namespace Dsgnintf {

namespace {

// Stores one value into every component, all or nothing: a store failing part-way is undone,
// the components already stored get their old value back and the original error passes on. A
// restore that fails itself is ignored, since the error the user must see is the first one.
//
// A component needs its old value only when a store after its own can fail, so the last one (the
// only one of a single selection) is neither read nor kept: when its own store fails, nothing
// after it has been stored and nothing is left to undo. The old values are read before the first
// store, so that a setter with effects on other components cannot change what is restored. A single
// component, the common case of a committed cell, is stored with no list at all.
template <class T, class Load, class Store>
void StoreAll(const TComponentList& components, Load load, Store store, const T& value) {
  if (components.size() <= 1) {
    if (!components.empty()) store(components.front(), value);
    return;
  }
  // The caller's value may live in a component that a setter changes, so every component gets
  // the value as it was when the edit began.
  const T kept = value;
  const std::size_t restorable = components.size() - 1;
  std::vector<T> old;
  old.reserve(restorable);
  for (std::size_t i = 0; i < restorable; ++i) old.push_back(load(components[i]));
  std::size_t stored = 0;
  try {
    for (; stored < components.size(); ++stored) store(components[stored], kept);
  } catch (...) {
    for (std::size_t i = 0; i < stored; ++i) {
      try {
        store(components[i], old[i]);
      } catch (...) {
      }
    }
    throw;
  }
}

const char* FloatTypeName(TypInfo::TFloatType type) {
  switch (type) {
    case TypInfo::ftSingle:
      return "Single";
    case TypInfo::ftDouble:
      return "Double";
    case TypInfo::ftExtended:
      return "Extended";
    case TypInfo::ftComp:
      return "Comp";
    case TypInfo::ftCurr:
      return "Currency";
  }
  return "float";
}

}  // namespace

// ---- TPropertyEditor ----------------------------------------------------------------------------

TPropertyEditor::TPropertyEditor(const TComponentList& components, PPropInfo prop)
    : FComponents(components), FPropInfo(prop) {
  if (FPropInfo == nullptr) {
    throw SysUtils::EPropertyError("A property editor needs the property it edits.");
  }
  if (FComponents.empty()) {
    throw SysUtils::EPropertyError(SysUtils::Format(
        "The editor of property '%s' needs at least one component.", {FPropInfo->Name}));
  }
  for (Classes::TPersistent* component : FComponents) {
    if (component == nullptr) {
      throw SysUtils::EPropertyError(SysUtils::Format(
          "The selection edited through property '%s' holds no component.", {FPropInfo->Name}));
    }
  }
}

TPropertyEditor::~TPropertyEditor() = default;

const TypInfo::TTypeInfo* TPropertyEditor::ClassInfo() const { return StaticClassInfo(); }

const TypInfo::TTypeInfo* TPropertyEditor::StaticClassInfo() {
  static const PTypeInfo info =
      TypInfo::TClassBuilder<TPropertyEditor>("TPropertyEditor",
                                              Classes::TObject::StaticClassInfo(), "Dsgnintf")
          .Build();
  return info;
}

void TPropertyEditor::Activate() {}

bool TPropertyEditor::AllEqual() { return FComponents.size() == 1; }

bool TPropertyEditor::AutoFill() { return true; }

void TPropertyEditor::Edit() {
  if ((GetAttributes() & paValueList) == 0) return;
  std::vector<std::string> values;
  GetValues([&values](const std::string& value) { values.push_back(value); });
  if (values.empty()) return;
  // Double-clicking a value list steps to the value after the current one, wrapping around.
  const std::string current = GetValue();
  std::size_t next = 0;
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (SysUtils::SameText(values[i], current)) {
      next = (i + 1) % values.size();
      break;
    }
  }
  SetValue(values[next]);
}

TPropertyAttributes TPropertyEditor::GetAttributes() {
  TPropertyAttributes attributes = paMultiSelect | paRevertable;
  if (FPropInfo->Access != nullptr && !FPropInfo->Access->IsWritable()) attributes |= paReadOnly;
  return attributes;
}

int TPropertyEditor::GetEditLimit() { return 255; }

std::string TPropertyEditor::GetName() { return FPropInfo->Name; }

void TPropertyEditor::GetProperties(const TGetPropEditProc&) {}

std::string TPropertyEditor::GetValue() { return "(unknown)"; }

void TPropertyEditor::GetValues(const TGetStrProc&) {}

void TPropertyEditor::Initialize() {}

void TPropertyEditor::SetValue(const std::string&) {
  throw SysUtils::EPropertyError(System::RuntimeFormat(
      System::TRuntimeMessage::SCannotSetFromText,
      {FPropInfo->Name, FPropInfo->PropType != nullptr ? FPropInfo->PropType->Name : "unknown"}));
}

Classes::TPersistent* TPropertyEditor::GetComponent(int index) const {
  if (index < 0 || static_cast<std::size_t>(index) >= FComponents.size()) {
    throw SysUtils::ERangeError(
        SysUtils::Format("Component %d is not in the selection, which holds %d components.",
                         {index, static_cast<int>(FComponents.size())}));
  }
  return FComponents[static_cast<std::size_t>(index)];
}

int TPropertyEditor::PropCount() const { return static_cast<int>(FComponents.size()); }

PPropInfo TPropertyEditor::GetPropInfo() const { return FPropInfo; }

PTypeInfo TPropertyEditor::GetPropType() const { return FPropInfo->PropType; }

Longint TPropertyEditor::GetOrdValue() const { return GetOrdValueAt(0); }

Longint TPropertyEditor::GetOrdValueAt(int index) const {
  return TypInfo::GetOrdProp(GetComponent(index), FPropInfo);
}

Int64 TPropertyEditor::GetInt64Value() const { return GetInt64ValueAt(0); }

Int64 TPropertyEditor::GetInt64ValueAt(int index) const {
  return TypInfo::GetInt64Prop(GetComponent(index), FPropInfo);
}

Extended TPropertyEditor::GetFloatValue() const { return GetFloatValueAt(0); }

Extended TPropertyEditor::GetFloatValueAt(int index) const {
  return TypInfo::GetFloatProp(GetComponent(index), FPropInfo);
}

std::string TPropertyEditor::GetStrValue() const { return GetStrValueAt(0); }

std::string TPropertyEditor::GetStrValueAt(int index) const {
  return TypInfo::GetStrProp(GetComponent(index), FPropInfo);
}

void TPropertyEditor::SetOrdValue(Longint value) {
  const PPropInfo prop = FPropInfo;
  StoreAll<Longint>(
      FComponents, [prop](Classes::TPersistent* c) { return TypInfo::GetOrdProp(c, prop); },
      [prop](Classes::TPersistent* c, Longint v) { TypInfo::SetOrdProp(c, prop, v); }, value);
}

void TPropertyEditor::SetInt64Value(Int64 value) {
  const PPropInfo prop = FPropInfo;
  StoreAll<Int64>(
      FComponents, [prop](Classes::TPersistent* c) { return TypInfo::GetInt64Prop(c, prop); },
      [prop](Classes::TPersistent* c, Int64 v) { TypInfo::SetInt64Prop(c, prop, v); }, value);
}

void TPropertyEditor::SetFloatValue(const Extended& value) {
  const PPropInfo prop = FPropInfo;
  const TypInfo::TFloatType type = TypInfo::GetTypeData(prop->PropType)->FloatType;
  if (!TypInfo::FloatTypeHolds(type, value)) {
    throw SysUtils::EOverflow(System::RuntimeFormat(
        System::TRuntimeMessage::SFloatTooLarge,
        {SysUtils::FloatToStr(value), prop->Name, std::string(FloatTypeName(type))}));
  }
  StoreAll<Extended>(
      FComponents, [prop](Classes::TPersistent* c) { return TypInfo::GetFloatProp(c, prop); },
      [prop](Classes::TPersistent* c, const Extended& v) { TypInfo::SetFloatProp(c, prop, v); },
      value);
}

void TPropertyEditor::SetStrValue(const std::string& value) {
  const PPropInfo prop = FPropInfo;
  StoreAll<std::string>(
      FComponents, [prop](Classes::TPersistent* c) { return TypInfo::GetStrProp(c, prop); },
      [prop](Classes::TPersistent* c, const std::string& v) { TypInfo::SetStrProp(c, prop, v); },
      value);
}

// ---- TOrdinalProperty ---------------------------------------------------------------------------

TOrdinalProperty::~TOrdinalProperty() = default;

const TypInfo::TTypeInfo* TOrdinalProperty::ClassInfo() const { return StaticClassInfo(); }

const TypInfo::TTypeInfo* TOrdinalProperty::StaticClassInfo() {
  static const PTypeInfo info =
      TypInfo::TClassBuilder<TOrdinalProperty>("TOrdinalProperty",
                                               TPropertyEditor::StaticClassInfo(), "Dsgnintf")
          .Build();
  return info;
}

bool TOrdinalProperty::AllEqual() {
  const Longint first = GetOrdValue();
  for (int i = 1; i < PropCount(); ++i) {
    if (GetOrdValueAt(i) != first) return false;
  }
  return true;
}

int TOrdinalProperty::GetEditLimit() { return 63; }

// ---- TIntegerProperty ---------------------------------------------------------------------------

namespace {

[[noreturn]] void RaiseValueOutOfBounds(Int64 lower, Int64 upper) {
  throw SysUtils::ERangeError(
      System::RuntimeFormat(System::TRuntimeMessage::SValueOutOfBounds, {lower, upper}));
}

}  // namespace

TIntegerProperty::~TIntegerProperty() = default;

const TypInfo::TTypeInfo* TIntegerProperty::ClassInfo() const { return StaticClassInfo(); }

const TypInfo::TTypeInfo* TIntegerProperty::StaticClassInfo() {
  static const PTypeInfo info =
      TypInfo::TClassBuilder<TIntegerProperty>("TIntegerProperty",
                                               TOrdinalProperty::StaticClassInfo(), "Dsgnintf")
          .Build();
  return info;
}

std::string TIntegerProperty::GetValue() {
  const Longint value = GetOrdValue();
  if (TypInfo::GetTypeData(GetPropType())->OrdType == TypInfo::otULong) {
    return SysUtils::IntToStr(static_cast<System::Cardinal>(value));
  }
  return SysUtils::IntToStr(value);
}

void TIntegerProperty::SetValue(const std::string& value) {
  const Int64 number = SysUtils::StrToInt64(value);
  const TypInfo::TOrdinalBounds bounds = TypInfo::GetOrdinalBounds(GetPropType());
  if (!bounds.Contain(number)) RaiseValueOutOfBounds(bounds.Lower, bounds.Upper);
  // An unsigned 32-bit value travels as its bit pattern.
  SetOrdValue(static_cast<Longint>(static_cast<System::Cardinal>(number)));
}

// ---- TFloatProperty -----------------------------------------------------------------------------

TFloatProperty::~TFloatProperty() = default;

const TypInfo::TTypeInfo* TFloatProperty::ClassInfo() const { return StaticClassInfo(); }

const TypInfo::TTypeInfo* TFloatProperty::StaticClassInfo() {
  static const PTypeInfo info =
      TypInfo::TClassBuilder<TFloatProperty>("TFloatProperty", TPropertyEditor::StaticClassInfo(),
                                             "Dsgnintf")
          .Build();
  return info;
}

bool TFloatProperty::AllEqual() {
  const Extended first = GetFloatValue();
  for (int i = 1; i < PropCount(); ++i) {
    if (GetFloatValueAt(i) != first) return false;
  }
  return true;
}

std::string TFloatProperty::GetValue() {
  const TypInfo::TFloatType type = TypInfo::GetTypeData(GetPropType())->FloatType;
  return SysUtils::FloatToStr(GetFloatValue(), TypInfo::SignificandBitsOf(type));
}

void TFloatProperty::SetValue(const std::string& value) {
  SetFloatValue(SysUtils::StrToFloat(value));
}

}  // namespace Dsgnintf
