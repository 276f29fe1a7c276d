// Classes declared while the program runs (forms of the designer, objects of the command-line
// evaluator): their objects keep one value slot per property, numbered on from the parent's.
#include <cstdint>
#include <map>
#include <mutex>

#include "SysUtils.h"
#include "TypInfo.h"

namespace TypInfo {

namespace {

using SysUtils::EPropertyError;

// How many value slots the objects of each run-time class carry. A class absent from the table
// was not declared at run time, so its objects cannot be TRuntimeObjects.
class TSlotTable {
 public:
  void Set(PTypeInfo classInfo, std::size_t slots) {
    std::lock_guard<std::mutex> guard(FLock);
    FSlots[classInfo] = slots;
  }
  bool Find(PTypeInfo classInfo, std::size_t& slots) const {
    std::lock_guard<std::mutex> guard(FLock);
    const auto found = FSlots.find(classInfo);
    if (found == FSlots.end()) return false;
    slots = found->second;
    return true;
  }

 private:
  mutable std::mutex FLock;
  std::map<PTypeInfo, std::size_t> FSlots;
};

TSlotTable& Slots() {
  // Never destroyed, like the class records it describes.
  static TSlotTable* const table = new TSlotTable;
  return *table;
}

bool IsStorableKind(TTypeKind kind) {
  switch (kind) {
    case tkInteger:
    case tkChar:
    case tkWChar:
    case tkEnumeration:
    case tkSet:
    case tkInt64:
    case tkFloat:
    case tkString:
    case tkLString:
    case tkWString:
    case tkClass:
    case tkMethod:
      return true;
    default:
      return false;
  }
}

// Keeps in a slot what a variable of the property's type would hold after the store.
Int64 FitOrdinal(PTypeInfo type, Int64 value) {
  if (type == &Predefined::Boolean) return value != 0;
  if (type->Kind == tkInt64) return value;
  switch (type->Data.OrdType) {
    case otSByte:
      return static_cast<std::int8_t>(value);
    case otUByte:
      return static_cast<std::uint8_t>(value);
    case otSWord:
      return static_cast<std::int16_t>(value);
    case otUWord:
      return static_cast<std::uint16_t>(value);
    case otSLong:
      return static_cast<std::int32_t>(value);
    case otULong:
      return static_cast<std::uint32_t>(value);
  }
  return value;
}

// Reads and writes one slot of a TRuntimeObject. An access of the wrong kind goes to the default
// members, which report it like any other accessor does.
class TSlotAccessor final : public TPropAccessor {
 public:
  TSlotAccessor(PTypeInfo owner, PTypeInfo type, std::size_t slot, std::string name)
      : FOwner(owner), FType(type), FSlot(slot), FName(std::move(name)) {}

  Int64 GetOrd(const TObject* o) const override {
    return IsOrdinal() ? Slot(o).Ord : TPropAccessor::GetOrd(o);
  }
  void SetOrd(TObject* o, Int64 v) const override {
    if (!IsOrdinal()) return TPropAccessor::SetOrd(o, v);
    Slot(o).Ord = FitOrdinal(FType, v);
  }
  Extended GetFloat(const TObject* o) const override {
    return FType->Kind == tkFloat ? Slot(o).Float : TPropAccessor::GetFloat(o);
  }
  void SetFloat(TObject* o, const Extended& v) const override {
    if (FType->Kind != tkFloat) return TPropAccessor::SetFloat(o, v);
    Slot(o).Float = NarrowToFloatType(FType->Data.FloatType, v);
  }
  std::string GetStr(const TObject* o) const override {
    return IsString() ? Slot(o).Str : TPropAccessor::GetStr(o);
  }
  void SetStr(TObject* o, const std::string& v) const override {
    if (!IsString()) return TPropAccessor::SetStr(o, v);
    TRuntimeObject::TValue& slot = Slot(o);
    // The checks raise before the slot changes, as a typed field would refuse the text.
    if (FType->Kind == tkString) detail::CheckShortString(v);
    if (FType->Kind == tkWString) detail::NarrowToWide(v);
    slot.Str = v;
  }
  TObject* GetObject(const TObject* o) const override {
    return FType->Kind == tkClass ? Slot(o).Object : TPropAccessor::GetObject(o);
  }
  void SetObject(TObject* o, TObject* v) const override {
    if (FType->Kind != tkClass) return TPropAccessor::SetObject(o, v);
    Slot(o).Object = v;
  }
  TMethod GetMethod(const TObject* o) const override {
    return FType->Kind == tkMethod ? Slot(o).Method : TPropAccessor::GetMethod(o);
  }
  void SetMethod(TObject* o, const TMethod& v) const override {
    if (FType->Kind != tkMethod) return TPropAccessor::SetMethod(o, v);
    Slot(o).Method = v;
  }

 private:
  bool IsOrdinal() const {
    const TTypeKind k = FType->Kind;
    return k == tkInteger || k == tkChar || k == tkWChar || k == tkEnumeration || k == tkSet ||
           k == tkInt64;
  }
  bool IsString() const {
    const TTypeKind k = FType->Kind;
    return k == tkString || k == tkLString || k == tkWString;
  }

  // The property belongs to its class and the classes derived from it; any other object would
  // be read at a slot that means something else, or at none.
  const TRuntimeObject& Target(const TObject* o) const {
    const auto* object = dynamic_cast<const TRuntimeObject*>(o);
    if (object == nullptr || !InheritsFrom(object->ClassInfo(), FOwner)) {
      throw EPropertyError("Property '" + FName + "' of class '" + FOwner->Name +
                           "' does not belong to an object of class '" +
                           (o != nullptr ? o->ClassName() : std::string("(none)")) + "'.");
    }
    return *object;
  }
  const TRuntimeObject::TValue& Slot(const TObject* o) const { return Target(o).ValueAt(FSlot); }
  TRuntimeObject::TValue& Slot(TObject* o) const {
    return const_cast<TRuntimeObject&>(Target(o)).ValueAt(FSlot);
  }

  PTypeInfo FOwner;
  PTypeInfo FType;
  std::size_t FSlot;
  std::string FName;
};

}  // namespace

// ---- TRuntimeObject -----------------------------------------------------------------------------

namespace {
std::size_t SlotCountOf(PTypeInfo classInfo) {
  std::size_t slots = 0;
  if (classInfo == nullptr || !Slots().Find(classInfo, slots)) {
    throw EPropertyError("Class '" + (classInfo ? classInfo->Name : std::string("(none)")) +
                         "' was not declared at run time, so it has no run-time objects.");
  }
  return slots;
}
}  // namespace

TRuntimeObject::TRuntimeObject(PTypeInfo classInfo)
    : FClassInfo(classInfo), FValues(SlotCountOf(classInfo)) {}

TRuntimeObject::~TRuntimeObject() = default;

// ---- TRuntimeClassBuilder -----------------------------------------------------------------------

namespace {
// Run-time objects are TPersistents in C++, so their class must descend from TPersistent through
// classes whose properties live in slots: a compiled class's fields are not there to be read.
TClass CheckedParent(const std::string& name, TClass parent) {
  if (parent == nullptr) return Classes::TPersistent::StaticClassInfo();
  std::size_t slots = 0;
  if (parent == Classes::TPersistent::StaticClassInfo() || Slots().Find(parent, slots)) {
    return parent;
  }
  throw EPropertyError("Class '" + name + "' cannot derive from '" + parent->Name +
                       "': a class declared at run time derives from TPersistent or from another "
                       "class declared at run time.");
}
}  // namespace

TRuntimeClassBuilder::TRuntimeClassBuilder(std::string name, TClass parent, std::string unitName)
    : FInfo(nullptr), FFirstSlot(0) {
  const TClass checkedParent = CheckedParent(name, parent);
  Slots().Find(checkedParent, FFirstSlot);
  FInfo = static_cast<TTypeInfo*>(detail::NewTypeRecord());
  FInfo->Kind = tkClass;
  FInfo->Name = std::move(name);
  FInfo->Data.ParentInfo = checkedParent;
  FInfo->Data.UnitName = std::move(unitName);
}

TRuntimeClassBuilder& TRuntimeClassBuilder::Add(std::string name, PTypeInfo type) {
  if (type == nullptr || !IsStorableKind(type->Kind)) {
    throw EPropertyError("Property '" + name + "' of class '" + FInfo->Name +
                         "' cannot have the type '" + (type ? type->Name : std::string("(none)")) +
                         "'.");
  }
  auto prop = std::make_unique<TPropInfo>();
  prop->PropType = type;
  prop->Name = name;
  prop->Access =
      std::make_unique<TSlotAccessor>(FInfo, type, FFirstSlot + FInfo->Data.Props.size(), name);
  FInfo->Data.Props.push_back(std::move(prop));
  return *this;
}

PTypeInfo TRuntimeClassBuilder::Build() {
  detail::FinishClass(FInfo);
  Slots().Set(FInfo, FFirstSlot + FInfo->Data.Props.size());
  const PTypeInfo info = FInfo;
  FInfo->Data.Create = [info]() -> TObject* { return new TRuntimeObject(info); };
  return info;
}

}  // namespace TypInfo
