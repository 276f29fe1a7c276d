// Unit TypInfo: run-time type information, published properties and their accessors.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "Classes.h"
#include "System.h"

namespace TypInfo {

using Classes::TObject;
using System::Extended;
using System::Int64;
using System::Longint;

// The class library's kind codes; the code is the first byte of every TTypeInfo.
enum TTypeKind : std::uint8_t {
  tkUnknown = 0,
  tkInteger = 1,
  tkChar = 2,
  tkEnumeration = 3,
  tkFloat = 4,
  tkString = 5,
  tkSet = 6,
  tkClass = 7,
  tkMethod = 8,
  tkWChar = 9,
  tkLString = 10,
  tkWString = 11,
  tkVariant = 12,
  tkArray = 13,
  tkRecord = 14,
  tkInterface = 15,
  tkInt64 = 16,
  tkDynArray = 17,
};

enum TOrdType : std::uint8_t { otSByte, otUByte, otSWord, otUWord, otSLong, otULong };
enum TFloatType : std::uint8_t { ftSingle, ftDouble, ftExtended, ftComp, ftCurr };

struct TTypeInfo;
struct TPropInfo;
using PTypeInfo = const TTypeInfo*;
using PPropInfo = const TPropInfo*;
// A class reference is the type information of the class.
using TClass = PTypeInfo;

// A method pointer as a property holds it; at design time only the handler's name matters.
struct TMethod {
  void* Code = nullptr;
  void* Data = nullptr;
  std::string Name;
  friend bool operator==(const TMethod& a, const TMethod& b) { return a.Name == b.Name; }
};

// ASCII-case-insensitive hashing, so a property is found in one probe whatever the case typed.
struct TextHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view text) const noexcept;
};
struct TextEqual {
  using is_transparent = void;
  bool operator()(std::string_view a, std::string_view b) const noexcept;
};

// A class's published properties by name, found without regard to ASCII case. Open addressing
// over a power-of-two table of hashes: a lookup is one pass over the name, a mask and, as a rule,
// one comparison. A name in an expression is looked up afresh at every occurrence, so this is on
// the path of every property reference, where a hash table's division by a prime bucket count
// was a third of the cost.
class TPropertyIndex {
 public:
  // The property of that name, or nullptr.
  PPropInfo Find(std::string_view name) const noexcept;
  // Adds the property, or puts it in the place of the one of the same name, which is returned.
  PPropInfo Assign(PPropInfo prop);
  void Clear() noexcept;

 private:
  struct TSlot {
    std::size_t Hash = 0;
    PPropInfo Prop = nullptr;  // nullptr: free
  };
  const TSlot* Probe(std::string_view name, std::size_t hash) const noexcept;
  void Grow();

  std::vector<TSlot> FSlots;  // empty, or a power of two at least twice FCount
  std::size_t FCount = 0;
};

struct TTypeData {
  // Ordinal types (integer, char, wide char, enumeration) and sets (of their element type).
  TOrdType OrdType = otSLong;
  Longint MinValue = 0;
  Longint MaxValue = 0;
  // 64-bit integers.
  Int64 MinInt64Value = 0;
  Int64 MaxInt64Value = 0;
  // Floating-point types.
  TFloatType FloatType = ftExtended;
  // Short strings: the longest text they hold.
  int MaxLength = 255;
  // Enumerations: the names of the values MinValue..MaxValue.
  std::vector<std::string> EnumNames;
  // Sets: the element type (an enumeration).
  PTypeInfo CompType = nullptr;
  // Classes.
  TClass ParentInfo = nullptr;
  std::string UnitName;
  // Empty for a class that cannot be created. A function object, so that a class declared at run
  // time can create objects that know their class.
  std::function<TObject*()> Create;
  std::vector<std::unique_ptr<TPropInfo>> Props;  // published here, in declaration order
  std::vector<PPropInfo> AllProps;                // ancestors' first, then these
  TPropertyIndex PropIndex;
};

struct TTypeInfo {
  TTypeKind Kind;
  std::string Name;
  TTypeData Data;
};
// Kind is declared first, so the kind code is the first byte of every record.
static_assert(sizeof(TTypeKind) == 1);

// Inline, as every property reference in an expression asks for it.
inline const TTypeData* GetTypeData(PTypeInfo typeInfo) {
  return typeInfo == nullptr ? nullptr : &typeInfo->Data;
}

// How a property is read and written: through a field, or through getter and setter functions.
// Values pass in the widest form of their kind. An Extended goes in by reference: passed by value
// it is stored and loaded again through the stack at every layer, and an 80-bit store followed
// soon by a load of it is far slower than a 64-bit one.
class TPropAccessor {
 public:
  virtual ~TPropAccessor();
  virtual Int64 GetOrd(const TObject* instance) const;
  virtual void SetOrd(TObject* instance, Int64 value) const;
  virtual Extended GetFloat(const TObject* instance) const;
  virtual void SetFloat(TObject* instance, const Extended& value) const;
  virtual std::string GetStr(const TObject* instance) const;
  virtual void SetStr(TObject* instance, const std::string& value) const;
  virtual TObject* GetObject(const TObject* instance) const;
  virtual void SetObject(TObject* instance, TObject* value) const;
  virtual TMethod GetMethod(const TObject* instance) const;
  virtual void SetMethod(TObject* instance, const TMethod& value) const;
  virtual bool IsWritable() const { return true; }
};

struct TPropInfo {
  PTypeInfo PropType;
  std::string Name;
  std::unique_ptr<TPropAccessor> Access;
};

// ---- Predefined types ---------------------------------------------------------------------------

// One record per type; the record's identity is the type.
namespace Predefined {
extern const TTypeInfo Integer, Byte, Word, Cardinal, Smallint, Shortint, Int64, Char, WideChar,
    Boolean, Single, Double, Extended, Comp, Currency, ShortString, AnsiString, WideString;
}

// The type information that belongs to a C++ type. Hosts specialise it for their own
// enumerations, sets and named subranges (see KESTRUM_ENUMERATION and KESTRUM_SUBRANGE).
template <class T, class = void>
struct TypeInfoTraits;

#define KESTRUM_PREDEFINED_TYPE(CppType, Record)           \
  template <>                                              \
  struct TypeInfoTraits<CppType> {                         \
    static PTypeInfo Get() { return &Predefined::Record; } \
  }
KESTRUM_PREDEFINED_TYPE(System::Integer, Integer);
KESTRUM_PREDEFINED_TYPE(System::Byte, Byte);
KESTRUM_PREDEFINED_TYPE(System::Word, Word);
KESTRUM_PREDEFINED_TYPE(System::Cardinal, Cardinal);
KESTRUM_PREDEFINED_TYPE(System::Smallint, Smallint);
KESTRUM_PREDEFINED_TYPE(System::Shortint, Shortint);
KESTRUM_PREDEFINED_TYPE(System::Int64, Int64);
KESTRUM_PREDEFINED_TYPE(System::Char, Char);
KESTRUM_PREDEFINED_TYPE(System::WideChar, WideChar);
KESTRUM_PREDEFINED_TYPE(System::Boolean, Boolean);
KESTRUM_PREDEFINED_TYPE(System::Single, Single);
KESTRUM_PREDEFINED_TYPE(System::Double, Double);
KESTRUM_PREDEFINED_TYPE(System::Extended, Extended);
KESTRUM_PREDEFINED_TYPE(System::Comp, Comp);
KESTRUM_PREDEFINED_TYPE(System::Currency, Currency);
KESTRUM_PREDEFINED_TYPE(System::ShortString, ShortString);
KESTRUM_PREDEFINED_TYPE(System::AnsiString, AnsiString);
KESTRUM_PREDEFINED_TYPE(System::WideString, WideString);
#undef KESTRUM_PREDEFINED_TYPE

// Object references: the class's own type information.
template <class T>
struct TypeInfoTraits<T*, std::enable_if_t<std::is_base_of_v<TObject, T>>> {
  static PTypeInfo Get() { return T::StaticClassInfo(); }
};
template <>
struct TypeInfoTraits<TMethod> {
  static PTypeInfo Get();
};

template <class T>
PTypeInfo TypeInfo() {
  return TypeInfoTraits<T>::Get();
}

// A set of up to 32 elements of an enumeration, held as a bit mask.
template <class E>
struct TSet {
  System::Cardinal Bits = 0;
  bool Contains(E e) const { return (Bits >> static_cast<unsigned>(e)) & 1u; }
  TSet& Include(E e) {
    Bits |= 1u << static_cast<unsigned>(e);
    return *this;
  }
  friend bool operator==(const TSet&, const TSet&) = default;
};

// Builders for host-declared types; each returns a record that lives as long as the process.
PTypeInfo MakeEnumerationType(std::string name, std::vector<std::string> names);
PTypeInfo MakeSetType(std::string name, PTypeInfo elementType);
PTypeInfo MakeSubrangeType(std::string name, TOrdType ordType, Longint minValue, Longint maxValue);

#define KESTRUM_ENUMERATION(Type, ...)                                                           \
  template <>                                                                                    \
  struct TypInfo::TypeInfoTraits<Type> {                                                         \
    static TypInfo::PTypeInfo Get() {                                                            \
      static const TypInfo::PTypeInfo info = TypInfo::MakeEnumerationType(#Type, {__VA_ARGS__}); \
      return info;                                                                               \
    }                                                                                            \
  };                                                                                             \
  template <>                                                                                    \
  struct TypInfo::TypeInfoTraits<TypInfo::TSet<Type>> {                                          \
    static TypInfo::PTypeInfo Get() {                                                            \
      static const TypInfo::PTypeInfo info =                                                     \
          TypInfo::MakeSetType("set of " #Type, TypInfo::TypeInfo<Type>());                      \
      return info;                                                                               \
    }                                                                                            \
  }

// A named subrange: a distinct C++ type (an enum class over the storage type) with a record of
// its own, so that an editor registered for the base type does not cover it.
#define KESTRUM_SUBRANGE(Type, Low, High)                                        \
  template <>                                                                    \
  struct TypInfo::TypeInfoTraits<Type> {                                         \
    static TypInfo::PTypeInfo Get() {                                            \
      static const TypInfo::PTypeInfo info = TypInfo::MakeSubrangeType(          \
          #Type, TypInfo::OrdTypeOf<std::underlying_type_t<Type>>(), Low, High); \
      return info;                                                               \
    }                                                                            \
  }

template <class T>
constexpr TOrdType OrdTypeOf() {
  static_assert(std::is_integral_v<T> && sizeof(T) <= 4);
  if constexpr (sizeof(T) == 1) return std::is_signed_v<T> ? otSByte : otUByte;
  if constexpr (sizeof(T) == 2) return std::is_signed_v<T> ? otSWord : otUWord;
  return std::is_signed_v<T> ? otSLong : otULong;
}

// The bounds of an ordinal type as the numbers they stand for. An unsigned 32-bit type keeps its
// bounds as bit patterns, which read as signed would put the upper bound below the lower.
struct TOrdinalBounds {
  Int64 Lower;
  Int64 Upper;
  bool Contain(Int64 value) const { return value >= Lower && value <= Upper; }
};
// Integer, character, enumeration and 64-bit integer types.
TOrdinalBounds GetOrdinalBounds(PTypeInfo type);
// What the storage of an ordinal type can hold, whatever the bounds of the type itself.
TOrdinalBounds GetStorageBounds(TOrdType ordType);

// ---- Value rules of the float types -------------------------------------------------------------

// The significand width in bits: 24 for Single, 53 for Double, 64 for the others.
int SignificandBitsOf(TFloatType type);
namespace detail {
// Rounding to nearest takes every value below the midpoint between the largest finite number and
// the next power of two to that largest number; the midpoint itself and beyond become infinity.
// The thresholds are exact, so the rule does not depend on the rounding mode of the moment.
template <class T>
constexpr Extended OverflowThreshold() {
  Extended halfStep = 1;  // 2^(max_exponent - digits - 1), half a unit in the last place of max
  for (int i = 0; i < std::numeric_limits<T>::max_exponent - std::numeric_limits<T>::digits - 1;
       ++i) {
    halfStep *= 2;
  }
  return Extended{std::numeric_limits<T>::max()} + halfStep;
}
}  // namespace detail

// Whether the float type holds the value without it becoming an infinity: for Single and Double,
// a finite value that rounds to a finite one, so a value just above the largest Single that rounds
// to it fits Single. Extended, Comp and Currency hold whatever an Extended holds (Comp and Currency
// refuse what does not fit their 64 bits when the value is written). Defined here, since every
// float store asks it and for the wide types it is one comparison of the type.
inline bool FloatTypeHolds(TFloatType type, const Extended& value) {
  if (type != ftSingle && type != ftDouble) return true;
  constexpr Extended singleThreshold = detail::OverflowThreshold<float>();
  constexpr Extended doubleThreshold = detail::OverflowThreshold<double>();
  return std::isfinite(value) &&
         std::fabs(value) < (type == ftSingle ? singleThreshold : doubleThreshold);
}
// The value as a variable of the float type keeps it (rounded to nearest).
Extended NarrowToFloatType(TFloatType type, Extended value);

// ---- Lookup and access --------------------------------------------------------------------------

// The type information of the object's actual class.
inline PTypeInfo ClassInfo(const TObject* instance) {
  return instance == nullptr ? nullptr : instance->ClassInfo();
}
// Whether `classInfo` is `ancestor` or derives from it.
bool InheritsFrom(TClass classInfo, TClass ancestor);
// The published property of that name, declared by the class or an ancestor, found without
// regard to ASCII case; nullptr when there is none.
PPropInfo GetPropInfo(PTypeInfo classInfo, std::string_view name);
PPropInfo GetPropInfo(const TObject* instance, std::string_view name);
// Every published property of the class, ancestors' first.
const std::vector<PPropInfo>& GetPropList(PTypeInfo classInfo);

// Ordinal value (integer, char, wide char, enumeration, set) widened or wrapped to 32 bits.
Longint GetOrdProp(const TObject* instance, PPropInfo prop);
// Stores the low bits that the property's ordinal type holds.
void SetOrdProp(TObject* instance, PPropInfo prop, Longint value);
Int64 GetInt64Prop(const TObject* instance, PPropInfo prop);
void SetInt64Prop(TObject* instance, PPropInfo prop, Int64 value);
// Any float type, as Extended.
Extended GetFloatProp(const TObject* instance, PPropInfo prop);
// Narrowed to the property's float type.
void SetFloatProp(TObject* instance, PPropInfo prop, const Extended& value);
std::string GetStrProp(const TObject* instance, PPropInfo prop);
void SetStrProp(TObject* instance, PPropInfo prop, const std::string& value);
TObject* GetObjectProp(const TObject* instance, PPropInfo prop);
void SetObjectProp(TObject* instance, PPropInfo prop, TObject* value);
TMethod GetMethodProp(const TObject* instance, PPropInfo prop);
void SetMethodProp(TObject* instance, PPropInfo prop, const TMethod& value);

// A property's value in the form its kind is read and written in: ordinals (integers, characters,
// enumerations, sets) as Longint, 64-bit integers as Int64, floats as Extended, strings as text,
// event handlers as TMethod, objects as references (not owned).
using TPropValue = std::variant<Longint, Int64, Extended, std::string, TMethod, TObject*>;
TPropValue GetPropValue(const TObject* instance, PPropInfo prop);
// Stores through the Set function of the property's kind; a value of another form raises
// EPropertyError.
void SetPropValue(TObject* instance, PPropInfo prop, const TPropValue& value);

std::string GetEnumName(PTypeInfo typeInfo, Longint value);
// The value of the named element, or -1 when there is none (case-insensitive).
Longint GetEnumValue(PTypeInfo typeInfo, std::string_view name);
std::string SetToString(PTypeInfo setType, Longint bits);  // "[akLeft,akTop]"
// Raises EPropertyError for an unknown element name.
Longint StringToSet(PTypeInfo setType, std::string_view text);

// ---- Declaring classes --------------------------------------------------------------------------

namespace detail {
void* NewTypeRecord();  // keeps the records alive for the life of the process
PTypeInfo FinishClass(TTypeInfo* info);
[[noreturn]] void ReadOnlyProperty(const std::string& name);

template <class T>
struct ValueTraits;  // how a C++ value maps onto the accessor's widest forms

template <class T>
constexpr bool IsOrdinalValue = (std::is_integral_v<T> && sizeof(T) <= 4) || std::is_enum_v<T>;

template <class T>
Int64 ToOrd(const T& v) {
  if constexpr (std::is_enum_v<T>) {
    return static_cast<Int64>(static_cast<std::underlying_type_t<T>>(v));
  } else if constexpr (std::is_same_v<T, System::Char>) {
    return static_cast<unsigned char>(v);
  } else {
    return static_cast<Int64>(v);
  }
}
template <class T>
T FromOrd(Int64 v) {
  if constexpr (std::is_enum_v<T>) {
    using U = std::underlying_type_t<T>;
    return static_cast<T>(static_cast<U>(static_cast<std::make_unsigned_t<U>>(v)));
  } else if constexpr (std::is_same_v<T, bool>) {
    return v != 0;
  } else {
    // Wraps to the width of T, as storing into a narrower ordinal does.
    return static_cast<T>(static_cast<std::make_unsigned_t<T>>(static_cast<System::UInt64>(v)));
  }
}

Extended CompToExtended(System::Comp v);
System::Comp ExtendedToComp(Extended v);
Extended CurrencyToExtended(System::Currency v);
System::Currency ExtendedToCurrency(Extended v);
std::string WideToNarrow(const System::WideString& text);
System::WideString NarrowToWide(const std::string& text);
std::string CheckShortString(const std::string& text);

// Reads and writes a value of C++ type T, whichever way the property reaches it.
template <class T>
class TValueAccessor : public TPropAccessor {
 protected:
  virtual T Load(const TObject* instance) const = 0;
  virtual void Store(TObject* instance, const T& value) const = 0;

 public:
  Int64 GetOrd(const TObject* o) const override {
    if constexpr (IsOrdinalValue<T> || std::is_same_v<T, System::Int64>) {
      return ToOrd(Load(o));
    } else if constexpr (requires(T t) { t.Bits; }) {
      return Load(o).Bits;
    } else {
      return TPropAccessor::GetOrd(o);
    }
  }
  void SetOrd(TObject* o, Int64 v) const override {
    if constexpr (IsOrdinalValue<T> || std::is_same_v<T, System::Int64>) {
      Store(o, FromOrd<T>(v));
    } else if constexpr (requires(T t) { t.Bits; }) {
      T s;
      s.Bits = static_cast<System::Cardinal>(v);
      Store(o, s);
    } else {
      TPropAccessor::SetOrd(o, v);
    }
  }
  Extended GetFloat(const TObject* o) const override {
    if constexpr (std::is_floating_point_v<T>) {
      return Load(o);
    } else if constexpr (std::is_same_v<T, System::Comp>) {
      return CompToExtended(Load(o));
    } else if constexpr (std::is_same_v<T, System::Currency>) {
      return CurrencyToExtended(Load(o));
    } else {
      return TPropAccessor::GetFloat(o);
    }
  }
  void SetFloat(TObject* o, const Extended& v) const override {
    if constexpr (std::is_same_v<T, Extended>) {
      // The caller's value itself, not a copy of it.
      Store(o, v);
    } else if constexpr (std::is_floating_point_v<T>) {
      Store(o, static_cast<T>(v));
    } else if constexpr (std::is_same_v<T, System::Comp>) {
      Store(o, ExtendedToComp(v));
    } else if constexpr (std::is_same_v<T, System::Currency>) {
      Store(o, ExtendedToCurrency(v));
    } else {
      TPropAccessor::SetFloat(o, v);
    }
  }
  std::string GetStr(const TObject* o) const override {
    if constexpr (std::is_same_v<T, std::string>) {
      return Load(o);
    } else if constexpr (std::is_same_v<T, System::ShortString>) {
      return Load(o).Text;
    } else if constexpr (std::is_same_v<T, System::WideString>) {
      return WideToNarrow(Load(o));
    } else {
      return TPropAccessor::GetStr(o);
    }
  }
  void SetStr(TObject* o, const std::string& v) const override {
    if constexpr (std::is_same_v<T, std::string>) {
      Store(o, v);
    } else if constexpr (std::is_same_v<T, System::ShortString>) {
      Store(o, System::ShortString{CheckShortString(v)});
    } else if constexpr (std::is_same_v<T, System::WideString>) {
      Store(o, NarrowToWide(v));
    } else {
      TPropAccessor::SetStr(o, v);
    }
  }
  TObject* GetObject(const TObject* o) const override {
    if constexpr (std::is_pointer_v<T>) {
      return Load(o);
    } else {
      return TPropAccessor::GetObject(o);
    }
  }
  void SetObject(TObject* o, TObject* v) const override {
    if constexpr (std::is_pointer_v<T>) {
      using Pointee = std::remove_pointer_t<T>;
      Pointee* p = dynamic_cast<Pointee*>(v);
      if (v != nullptr && p == nullptr) TPropAccessor::SetObject(o, v);
      Store(o, p);
    } else {
      TPropAccessor::SetObject(o, v);
    }
  }
  TMethod GetMethod(const TObject* o) const override {
    if constexpr (std::is_same_v<T, TMethod>) {
      return Load(o);
    } else {
      return TPropAccessor::GetMethod(o);
    }
  }
  void SetMethod(TObject* o, const TMethod& v) const override {
    if constexpr (std::is_same_v<T, TMethod>) {
      Store(o, v);
    } else {
      TPropAccessor::SetMethod(o, v);
    }
  }
};

template <class C, class T>
class TFieldAccessor final : public TValueAccessor<T> {
 public:
  explicit TFieldAccessor(T C::*field) : FField(field) {}

 protected:
  T Load(const TObject* o) const override { return static_cast<const C*>(o)->*FField; }
  void Store(TObject* o, const T& v) const override { static_cast<C*>(o)->*FField = v; }

 private:
  T C::*FField;
};

template <class C, class T, class Getter, class Setter>
class TMethodAccessor final : public TValueAccessor<T> {
 public:
  TMethodAccessor(Getter getter, Setter setter, std::string name)
      : FGetter(getter), FSetter(setter), FName(std::move(name)) {}
  bool IsWritable() const override { return FSetter != nullptr; }

 protected:
  T Load(const TObject* o) const override { return (static_cast<const C*>(o)->*FGetter)(); }
  void Store(TObject* o, const T& v) const override {
    if (FSetter == nullptr) ReadOnlyProperty(FName);
    (static_cast<C*>(o)->*FSetter)(v);
  }

 private:
  Getter FGetter;
  Setter FSetter;
  std::string FName;
};
}  // namespace detail

// Declares the published properties of a C++ class. The property's type comes from the C++ type
// of its field or getter, so a property cannot be bound to storage of another type:
//
//   TypInfo::TClassBuilder<TShape>("TShape", TControl::StaticClassInfo(), "Shapes")
//       .Field<System::Byte>("Opacity", &TShape::FOpacity)
//       .Property("Angle", &TShape::GetAngle, &TShape::SetAngle)
//       .Build();
template <class C>
class TClassBuilder {
 public:
  TClassBuilder(std::string name, TClass parent, std::string unitName)
      : TClassBuilder(*static_cast<TTypeInfo*>(detail::NewTypeRecord()), std::move(name), parent,
                      std::move(unitName)) {}
  // Builds into a record the caller owns. A module that can be unloaded keeps its class records in
  // its own static storage, so they go with the module instead of piling up in the runtime on
  // every load.
  TClassBuilder(TTypeInfo& storage, std::string name, TClass parent, std::string unitName)
      : FInfo(&storage) {
    static_assert(std::is_base_of_v<TObject, C>);
    FInfo->Kind = tkClass;
    FInfo->Name = std::move(name);
    FInfo->Data.ParentInfo = parent;
    FInfo->Data.UnitName = std::move(unitName);
    if constexpr (std::is_default_constructible_v<C> && !std::is_abstract_v<C>) {
      FInfo->Data.Create = []() -> TObject* { return new C(); };
    }
  }

  template <class T>
  TClassBuilder& Field(std::string name, T C::*field) {
    return Add(TypeInfo<T>(), std::move(name),
               std::make_unique<detail::TFieldAccessor<C, T>>(field));
  }
  // A field of a host type shown with explicit type information (a named subrange, say); the
  // record's storage must match the field's C++ type.
  template <class T, class S>
  TClassBuilder& Property(std::string name, S (C::*getter)() const, void (C::*setter)(T)) {
    using V = std::remove_cvref_t<S>;
    static_assert(std::is_same_v<V, std::remove_cvref_t<T>>,
                  "getter and setter must use the same type");
    using A = detail::TMethodAccessor<C, V, S (C::*)() const, void (C::*)(T)>;
    return Add(TypeInfo<V>(), name, std::make_unique<A>(getter, setter, name));
  }
  template <class S>
  TClassBuilder& ReadOnly(std::string name, S (C::*getter)() const) {
    using V = std::remove_cvref_t<S>;
    using A = detail::TMethodAccessor<C, V, S (C::*)() const, void (C::*)(V)>;
    return Add(TypeInfo<V>(), name, std::make_unique<A>(getter, nullptr, name));
  }

  PTypeInfo Build() { return detail::FinishClass(FInfo); }

 private:
  TClassBuilder& Add(PTypeInfo type, std::string name, std::unique_ptr<TPropAccessor> access) {
    auto prop = std::make_unique<TPropInfo>();
    prop->PropType = type;
    prop->Name = std::move(name);
    prop->Access = std::move(access);
    FInfo->Data.Props.push_back(std::move(prop));
    return *this;
  }
  TTypeInfo* FInfo;
};

// Declares the class-information members of a C++ class with published properties; define
// StaticClassInfo in the class's source file with a TClassBuilder.
#define KESTRUM_CLASS_INFO                            \
 public:                                              \
  static const TypInfo::TTypeInfo* StaticClassInfo(); \
  const TypInfo::TTypeInfo* ClassInfo() const override { return StaticClassInfo(); }

// ---- Classes declared at run time ---------------------------------------------------------------

// An object of a class declared at run time: its property values live in the object.
class TRuntimeObject : public Classes::TPersistent {
 public:
  explicit TRuntimeObject(PTypeInfo classInfo);
  ~TRuntimeObject() override;
  const TTypeInfo* ClassInfo() const override { return FClassInfo; }

  struct TValue {
    Int64 Ord = 0;
    Extended Float = 0;
    std::string Str;
    TObject* Object = nullptr;  // not owned
    TMethod Method;
  };
  TValue& ValueAt(std::size_t index) { return FValues[index]; }
  const TValue& ValueAt(std::size_t index) const { return FValues[index]; }

 private:
  PTypeInfo FClassInfo;
  std::vector<TValue> FValues;
};

// Declares a class at run time, derived from TPersistent or another run-time class. Its objects
// are TRuntimeObjects; Create makes one with every property zero or empty.
class TRuntimeClassBuilder {
 public:
  explicit TRuntimeClassBuilder(std::string name, TClass parent = nullptr,
                                std::string unitName = "Runtime");
  TRuntimeClassBuilder& Add(std::string name, PTypeInfo type);
  PTypeInfo Build();

 private:
  TTypeInfo* FInfo;
  std::size_t FFirstSlot;
};

}  // namespace TypInfo
