// Run-time type information: the predefined type records, the builders for host types, property
// lookup by name and the accessors through which designers and tools read and write properties.
#include "TypInfo.h"

#include <cmath>
#include <deque>
#include <limits>
#include <mutex>
#include <unordered_set>

#include "RuntimeMessages.h"
#include "SysUtils.h"

namespace TypInfo {

namespace {

using SysUtils::EPropertyError;

// Raised by the default accessor members, which do not know the name of the property they serve;
// the Get/Set functions below turn it into an error that names the property.
class EPropertyKindError : public EPropertyError {
 public:
  explicit EPropertyKindError(const std::string& action)
      : EPropertyError("The property cannot be " + action + ".") {}
};

// Each phrase completes both "The property cannot be ..." and "Property 'X' cannot be ...", so a
// new one must fit the same grammar.
constexpr const char* kReadOrd = "read as an ordinal value";
constexpr const char* kWriteOrd = "written as an ordinal value";
constexpr const char* kReadInt64 = "read as a 64-bit integer";
constexpr const char* kWriteInt64 = "written as a 64-bit integer";
constexpr const char* kReadFloat = "read as a floating-point number";
constexpr const char* kWriteFloat = "written as a floating-point number";
constexpr const char* kReadStr = "read as a string";
constexpr const char* kWriteStr = "written as a string";
constexpr const char* kReadObject = "read as an object reference";
constexpr const char* kWriteObject = "written as an object reference";
constexpr const char* kReadMethod = "read as an event handler";
constexpr const char* kWriteMethod = "written as an event handler";

// Throws the plain EPropertyError, not EPropertyKindError, so the error passes through an
// enclosing Guarded without being renamed a second time.
[[noreturn]] void KindError(PPropInfo prop, const char* action) {
  throw EPropertyError("Property '" + prop->Name + "' cannot be " + action + ".");
}

// Leaves out tkInt64 on purpose: GetOrdProp and SetOrdProp carry a 32-bit Longint, which would cut
// such a value. The 64-bit functions use the wider test below.
bool IsOrdinalKind(TTypeKind kind) {
  return kind == tkInteger || kind == tkChar || kind == tkWChar || kind == tkEnumeration ||
         kind == tkSet;
}
bool IsOrdinalOrInt64Kind(TTypeKind kind) { return IsOrdinalKind(kind) || kind == tkInt64; }
bool IsFloatKind(TTypeKind kind) { return kind == tkFloat; }
bool IsStringKind(TTypeKind kind) {
  return kind == tkString || kind == tkLString || kind == tkWString;
}
bool IsClassKind(TTypeKind kind) { return kind == tkClass; }
bool IsMethodKind(TTypeKind kind) { return kind == tkMethod; }

// Checks what every Get/Set function relies on before it touches the object, so that a misuse
// reads as a sentence instead of crashing.
void CheckAccess(const TObject* instance, PPropInfo prop, bool (*kindFits)(TTypeKind),
                 const char* action) {
  // The property comes first because the later messages quote its name and the kind test reads its
  // type. Once this function returns, callers may dereference all three pointers.
  if (prop == nullptr || prop->PropType == nullptr || !prop->Access) {
    throw EPropertyError("No property was given to access.");
  }
  if (instance == nullptr) {
    throw EPropertyError("Property '" + prop->Name + "' cannot be accessed without an object.");
  }
  if (!kindFits(prop->PropType->Kind)) KindError(prop, action);
}

// Call it after CheckAccess, which has made sure that the accessor exists.
void CheckWritable(PPropInfo prop) {
  if (!prop->Access->IsWritable()) detail::ReadOnlyProperty(prop->Name);
}

// Runs one accessor call for a Get/Set function. CheckAccess has compared only the kind of the
// type, and an accessor may still lack the member for that kind. The default member then throws
// without a name, and the name is added here. Other exceptions, such as those of the property's
// own setter, pass through unchanged.
template <class Fn>
auto Guarded(PPropInfo prop, const char* action, Fn&& fn) {
  try {
    return fn(*prop->Access);
  } catch (const EPropertyKindError&) {
    KindError(prop, action);
  }
}

// Independent of the C locale. Bytes of 128 and above stay as they are, so the letters of a UTF-8
// name outside ASCII must match exactly.
char FoldAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// Only spaces and tabs count as blanks. The result is a view into the caller's text, and it is
// empty when the text is nothing but blanks.
std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

// The smallest unsigned storage that holds every value up to `maxValue`.
TOrdType UnsignedStorageFor(std::uint64_t maxValue) {
  // A maximum of 255 still fits otUByte, 256 needs otUWord, and everything from 65536 on gets
  // otULong.
  if (maxValue <= 0xFF) return otUByte;
  if (maxValue <= 0xFFFF) return otUWord;
  return otULong;
}

// The predefined records are built from these, so that the record definitions read as a table.
TTypeData OrdData(TOrdType ordType, std::int64_t minValue, std::int64_t maxValue) {
  TTypeData data;
  data.OrdType = ordType;
  // otULong bounds are kept as their 32-bit patterns; OrdType says how to read them.
  data.MinValue = static_cast<Longint>(static_cast<std::uint32_t>(minValue));
  // For Cardinal, 4294967295 becomes the pattern FFFFFFFF and is held as -1; GetOrdinalBounds
  // turns it back. The bounds of signed types come through the two casts unchanged: -128 is still
  // -128.
  data.MaxValue = static_cast<Longint>(static_cast<std::uint32_t>(maxValue));
  return data;
}
TTypeData BooleanData() {
  // The position of a name is its value less the minimum, so "False" must stand first to belong to
  // 0.
  TTypeData data = OrdData(otUByte, 0, 1);
  data.EnumNames = {"False", "True"};
  return data;
}
// The 64-bit limits have fields of their own, since MinValue and MaxValue are Longints. OrdType
// keeps its default, so code that handles ordinals has to test for tkInt64 before it looks at
// OrdType.
TTypeData Int64Data() {
  TTypeData data;
  data.MinInt64Value = std::numeric_limits<std::int64_t>::min();
  data.MaxInt64Value = std::numeric_limits<std::int64_t>::max();
  return data;
}
TTypeData FloatData(TFloatType floatType) {
  TTypeData data;
  data.FloatType = floatType;
  return data;
}
// Everything keeps its default, including MaxLength, which SetStrProp enforces for tkString types.
TTypeData StringData() { return TTypeData{}; }

[[noreturn]] void InvalidUtf8() {
  throw SysUtils::EConvertError(System::RuntimeText(System::TRuntimeMessage::SInvalidUtf8));
}

// The list behind NewTypeRecord owns the record and never gives it up. The Make functions
// therefore validate their arguments first, so that a refused type leaves no half-filled record
// behind.
TTypeInfo* NewRecord(TTypeKind kind, std::string name) {
  auto* info = static_cast<TTypeInfo*>(detail::NewTypeRecord());
  info->Kind = kind;
  info->Name = std::move(name);
  return info;
}

}  // namespace

// ---- Predefined types ---------------------------------------------------------------------------

const TTypeInfo Predefined::Integer{tkInteger, "Integer",
                                    OrdData(otSLong, -2147483648LL, 2147483647LL)};
const TTypeInfo Predefined::Byte{tkInteger, "Byte", OrdData(otUByte, 0, 255)};
const TTypeInfo Predefined::Word{tkInteger, "Word", OrdData(otUWord, 0, 65535)};
const TTypeInfo Predefined::Cardinal{tkInteger, "Cardinal", OrdData(otULong, 0, 4294967295LL)};
const TTypeInfo Predefined::Smallint{tkInteger, "Smallint", OrdData(otSWord, -32768, 32767)};
const TTypeInfo Predefined::Shortint{tkInteger, "Shortint", OrdData(otSByte, -128, 127)};
const TTypeInfo Predefined::Int64{tkInt64, "Int64", Int64Data()};
const TTypeInfo Predefined::Char{tkChar, "Char", OrdData(otUByte, 0, 255)};
const TTypeInfo Predefined::WideChar{tkWChar, "WideChar", OrdData(otUWord, 0, 65535)};
const TTypeInfo Predefined::Boolean{tkEnumeration, "Boolean", BooleanData()};
const TTypeInfo Predefined::Single{tkFloat, "Single", FloatData(ftSingle)};
const TTypeInfo Predefined::Double{tkFloat, "Double", FloatData(ftDouble)};
const TTypeInfo Predefined::Extended{tkFloat, "Extended", FloatData(ftExtended)};
const TTypeInfo Predefined::Comp{tkFloat, "Comp", FloatData(ftComp)};
const TTypeInfo Predefined::Currency{tkFloat, "Currency", FloatData(ftCurr)};
const TTypeInfo Predefined::ShortString{tkString, "ShortString", StringData()};
const TTypeInfo Predefined::AnsiString{tkLString, "AnsiString", StringData()};
const TTypeInfo Predefined::WideString{tkWString, "WideString", StringData()};

// The static local gives the type a single record, built on first use even when several threads
// ask at once. Types are told apart by the address of their record, so a second copy would count
// as a different type.
PTypeInfo TypeInfoTraits<TMethod>::Get() {
  static const TTypeInfo info{tkMethod, "TMethod", TTypeData{}};
  return &info;
}

std::size_t TextHash::operator()(std::string_view text) const noexcept {
  std::uint64_t hash = 14695981039346656037ull;
  for (char c : text) {
    // Folding before mixing makes "Caption" and "CAPTION" hash alike. A hashed container needs
    // that, because TextEqual calls them equal; the two must go on using the same folding.
    hash ^= static_cast<unsigned char>(FoldAscii(c));
    hash *= 1099511628211ull;
  }
  return static_cast<std::size_t>(hash);
}

bool TextEqual::operator()(std::string_view a, std::string_view b) const noexcept {
  // Folding never changes the length, so names of different sizes cannot match.
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (FoldAscii(a[i]) != FoldAscii(b[i])) return false;
  }
  return true;
}

// ---- Default accessor members -------------------------------------------------------------------

TPropAccessor::~TPropAccessor() = default;
// An accessor overrides the pair of members that suits its property's type and inherits the rest
// from here. A call of the wrong kind then ends in an exception instead of a misread field, and
// Guarded adds the property's name to it.
Int64 TPropAccessor::GetOrd(const TObject*) const { throw EPropertyKindError(kReadOrd); }
void TPropAccessor::SetOrd(TObject*, Int64) const { throw EPropertyKindError(kWriteOrd); }
Extended TPropAccessor::GetFloat(const TObject*) const { throw EPropertyKindError(kReadFloat); }
void TPropAccessor::SetFloat(TObject*, const Extended&) const {
  throw EPropertyKindError(kWriteFloat);
}
std::string TPropAccessor::GetStr(const TObject*) const { throw EPropertyKindError(kReadStr); }
void TPropAccessor::SetStr(TObject*, const std::string&) const {
  throw EPropertyKindError(kWriteStr);
}
TObject* TPropAccessor::GetObject(const TObject*) const { throw EPropertyKindError(kReadObject); }
void TPropAccessor::SetObject(TObject*, TObject*) const { throw EPropertyKindError(kWriteObject); }
TMethod TPropAccessor::GetMethod(const TObject*) const { throw EPropertyKindError(kReadMethod); }
void TPropAccessor::SetMethod(TObject*, const TMethod&) const {
  throw EPropertyKindError(kWriteMethod);
}

// ---- Builders for host types --------------------------------------------------------------------

PTypeInfo MakeEnumerationType(std::string name, std::vector<std::string> names) {
  // Has to come before the arithmetic below: with no names, size() - 1 would wrap round to the
  // largest unsigned number.
  if (names.empty()) throw EPropertyError("Enumeration '" + name + "' has no elements.");
  TTypeInfo* info = NewRecord(tkEnumeration, std::move(name));
  // The storage follows the highest value, not the count: 256 names end at 255 and still fit
  // otUByte, while 257 need otUWord.
  info->Data.OrdType = UnsignedStorageFor(names.size() - 1);
  info->Data.MinValue = 0;
  info->Data.MaxValue = static_cast<Longint>(names.size() - 1);
  // Moved last, because the lines above still need the size of the list.
  info->Data.EnumNames = std::move(names);
  return info;
}

PTypeInfo MakeSetType(std::string name, PTypeInfo elementType) {
  // A null element type ends up in the same error as one of the wrong kind. Cardinal has to be
  // refused by its storage, since its maximum is held as -1 and would pass the comparison with 31.
  const bool ordinal =
      elementType != nullptr && (elementType->Kind == tkEnumeration ||
                                 elementType->Kind == tkInteger || elementType->Kind == tkChar);
  // A set is a 32-bit mask, so its elements must be the values 0 to 31.
  if (!ordinal || elementType->Data.OrdType == otULong || elementType->Data.MinValue < 0 ||
      elementType->Data.MaxValue > 31) {
    throw EPropertyError("Set '" + name +
                         "' needs an ordinal element type whose values lie between 0 and 31.");
  }
  TTypeInfo* info = NewRecord(tkSet, std::move(name));
  // Works out the mask with every element present and picks storage for it. A highest element of 7
  // gives 255 and otUByte; 31 gives 4294967295 and otULong. The shift is done in 64 bits because
  // shifting a 32-bit number by 32 is undefined.
  info->Data.OrdType =
      UnsignedStorageFor((std::uint64_t{1} << (elementType->Data.MaxValue + 1)) - 1);
  info->Data.CompType = elementType;
  return info;
}

PTypeInfo MakeSubrangeType(std::string name, TOrdType ordType, Longint minValue, Longint maxValue) {
  // A bound must fit the storage as well as the order: 0..300 in otUByte is refused because that
  // storage ends at 255. For otULong every pattern fits, so only the order matters, and 1..-1 is
  // accepted as 1..4294967295.
  const TOrdinalBounds storage = GetStorageBounds(ordType);
  // Unsigned 32-bit bounds are bit patterns, so they are compared as unsigned numbers.
  const bool fits =
      ordType == otULong
          ? static_cast<std::uint32_t>(minValue) <= static_cast<std::uint32_t>(maxValue)
          : (minValue <= maxValue && storage.Contain(minValue) && storage.Contain(maxValue));
  if (!fits) {
    throw EPropertyError("Subrange '" + name + "' has bounds " + std::to_string(minValue) + ".." +
                         std::to_string(maxValue) + " that are empty or do not fit its storage.");
  }
  TTypeInfo* info = NewRecord(tkInteger, std::move(name));
  info->Data.OrdType = ordType;
  info->Data.MinValue = minValue;
  info->Data.MaxValue = maxValue;
  return info;
}

// ---- Value rules per type ----------------------------------------------------------------------

TOrdinalBounds GetStorageBounds(TOrdType ordType) {
  // These are the limits of the storage itself. A subrange kept in it may be narrower, and
  // GetOrdinalBounds gives those limits.
  switch (ordType) {
    case otSByte:
      return {std::numeric_limits<std::int8_t>::min(), std::numeric_limits<std::int8_t>::max()};
    case otUByte:
      return {0, std::numeric_limits<std::uint8_t>::max()};
    case otSWord:
      return {std::numeric_limits<std::int16_t>::min(), std::numeric_limits<std::int16_t>::max()};
    case otUWord:
      return {0, std::numeric_limits<std::uint16_t>::max()};
    case otSLong:
      return {std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()};
    case otULong:
      return {0, std::numeric_limits<std::uint32_t>::max()};
  }
  return {0, 0};
}

// The type must not be null and should be an ordinal or Int64, since other kinds leave the bounds
// at their defaults.
TOrdinalBounds GetOrdinalBounds(PTypeInfo type) {
  const TTypeData& data = type->Data;
  if (type->Kind == tkInt64) return {data.MinInt64Value, data.MaxInt64Value};
  // Reads the stored patterns as unsigned before widening them. Cardinal's maximum, held as -1,
  // comes back as 4294967295.
  if (data.OrdType == otULong) {
    return {static_cast<std::uint32_t>(data.MinValue), static_cast<std::uint32_t>(data.MaxValue)};
  }
  return {data.MinValue, data.MaxValue};
}

int SignificandBitsOf(TFloatType type) {
  switch (type) {
    case ftSingle:
      return std::numeric_limits<float>::digits;
    case ftDouble:
      return std::numeric_limits<double>::digits;
    // Comp and Currency share the answer for Extended, the type in which their values are passed
    // around.
    default:
      return std::numeric_limits<Extended>::digits;
  }
}

// Gives the value that a variable of the type would hold after the assignment, widened again to
// Extended. A run-time object's slot uses it so that reading a property back shows the same loss
// of precision as a typed field.
Extended NarrowToFloatType(TFloatType type, Extended value) {
  switch (type) {
    case ftSingle:
      return static_cast<float>(value);
    case ftDouble:
      return static_cast<double>(value);
    case ftExtended:
      return value;
    case ftComp:
      // Going through the integer form and back drops the fraction.
      return detail::CompToExtended(detail::ExtendedToComp(value));
    case ftCurr:
      // Going through the scaled integer leaves at most four decimals.
      return detail::CurrencyToExtended(detail::ExtendedToCurrency(value));
  }
  return value;
}

// ---- Lookup -------------------------------------------------------------------------------------

bool InheritsFrom(TClass classInfo, TClass ancestor) {
  // A class counts as its own ancestor, and a null class inherits from nothing. Records are
  // compared by address, so two classes with the same name stay distinct.
  for (TClass c = classInfo; c != nullptr; c = c->Data.ParentInfo) {
    if (c == ancestor) return true;
  }
  return false;
}

// No walk up the ancestors is needed, because FinishClass has merged the inherited properties into
// the index. An unknown name gives null, which the Get/Set functions accept and report as an
// error.
PPropInfo GetPropInfo(PTypeInfo classInfo, std::string_view name) {
  if (classInfo == nullptr || classInfo->Kind != tkClass) return nullptr;
  return classInfo->Data.PropIndex.Find(name);
}

PPropInfo GetPropInfo(const TObject* instance, std::string_view name) {
  return GetPropInfo(ClassInfo(instance), name);
}

const std::vector<PPropInfo>& GetPropList(PTypeInfo classInfo) {
  // A static list, so that the reference returned for a null or non-class type stays valid after
  // the call.
  static const std::vector<PPropInfo> none;
  if (classInfo == nullptr || classInfo->Kind != tkClass) return none;
  return classInfo->Data.AllProps;
}

// ---- Access -------------------------------------------------------------------------------------

Longint GetOrdProp(const TObject* instance, PPropInfo prop) {
  CheckAccess(instance, prop, IsOrdinalKind, kReadOrd);
  const Int64 value =
      Guarded(prop, kReadOrd, [&](const TPropAccessor& a) { return a.GetOrd(instance); });
  // Wrapping keeps the 32-bit pattern: an unsigned 32-bit value above 2^31 reads as negative.
  return static_cast<Longint>(static_cast<std::uint32_t>(value));
}

void SetOrdProp(TObject* instance, PPropInfo prop, Longint value) {
  CheckAccess(instance, prop, IsOrdinalKind, kWriteOrd);
  // Runs before the accessor is called, so a refused write leaves the object untouched.
  CheckWritable(prop);
  // An unsigned 32-bit property takes the pattern of a negative value as its unsigned reading.
  const Int64 wide = prop->PropType->Data.OrdType == otULong
                         ? Int64{static_cast<std::uint32_t>(value)}
                         : Int64{value};
  Guarded(prop, kWriteOrd, [&](const TPropAccessor& a) { a.SetOrd(instance, wide); });
}

// Also serves the smaller ordinals, and without the wrapping of GetOrdProp: a Cardinal property
// holding 3000000000 reads as that number here and as -1294967296 there.
Int64 GetInt64Prop(const TObject* instance, PPropInfo prop) {
  CheckAccess(instance, prop, IsOrdinalOrInt64Kind, kReadInt64);
  return Guarded(prop, kReadInt64, [&](const TPropAccessor& a) { return a.GetOrd(instance); });
}

void SetInt64Prop(TObject* instance, PPropInfo prop, Int64 value) {
  CheckAccess(instance, prop, IsOrdinalOrInt64Kind, kWriteInt64);
  CheckWritable(prop);
  // The value goes to the accessor at full width, and no range is checked here. The slot accessor
  // of a run-time class wraps it to the storage, so 300 written to a Byte property is kept as 44.
  Guarded(prop, kWriteInt64, [&](const TPropAccessor& a) { a.SetOrd(instance, value); });
}

Extended GetFloatProp(const TObject* instance, PPropInfo prop) {
  CheckAccess(instance, prop, IsFloatKind, kReadFloat);
  return Guarded(prop, kReadFloat, [&](const TPropAccessor& a) { return a.GetFloat(instance); });
}

void SetFloatProp(TObject* instance, PPropInfo prop, const Extended& value) {
  CheckAccess(instance, prop, IsFloatKind, kWriteFloat);
  CheckWritable(prop);
  // Narrowing a number to an infinity would silently turn it into something else; an infinity
  // or NaN that is already one narrows to itself.
  if (std::isfinite(value) && !FloatTypeHolds(prop->PropType->Data.FloatType, value)) {
    throw SysUtils::EOverflow(System::RuntimeText(System::TRuntimeMessage::SOverflow));
  }
  Guarded(prop, kWriteFloat, [&](const TPropAccessor& a) { a.SetFloat(instance, value); });
}

std::string GetStrProp(const TObject* instance, PPropInfo prop) {
  CheckAccess(instance, prop, IsStringKind, kReadStr);
  return Guarded(prop, kReadStr, [&](const TPropAccessor& a) { return a.GetStr(instance); });
}

void SetStrProp(TObject* instance, PPropInfo prop, const std::string& value) {
  CheckAccess(instance, prop, IsStringKind, kWriteStr);
  CheckWritable(prop);
  const TTypeInfo& type = *prop->PropType;
  // The length counts bytes, not characters, so a text with accented letters in UTF-8 reaches the
  // limit sooner. Other string kinds skip this test.
  if (type.Kind == tkString && value.size() > static_cast<std::size_t>(type.Data.MaxLength)) {
    throw EPropertyError(System::RuntimeFormat(System::TRuntimeMessage::STextTooLong,
                                               {prop->Name, type.Data.MaxLength, value.size()}));
  }
  Guarded(prop, kWriteStr, [&](const TPropAccessor& a) { a.SetStr(instance, value); });
}

TObject* GetObjectProp(const TObject* instance, PPropInfo prop) {
  CheckAccess(instance, prop, IsClassKind, kReadObject);
  return Guarded(prop, kReadObject, [&](const TPropAccessor& a) { return a.GetObject(instance); });
}

void SetObjectProp(TObject* instance, PPropInfo prop, TObject* value) {
  CheckAccess(instance, prop, IsClassKind, kWriteObject);
  CheckWritable(prop);
  // Null is always accepted and clears the reference. Otherwise the object's class must be the
  // declared class or one derived from it, because readers of the property rely on that type.
  if (value != nullptr && !InheritsFrom(value->ClassInfo(), prop->PropType)) {
    throw EPropertyError("Property '" + prop->Name + "' holds objects of class '" +
                         prop->PropType->Name + "', and an object of class '" + value->ClassName() +
                         "' cannot be stored in it.");
  }
  Guarded(prop, kWriteObject, [&](const TPropAccessor& a) { a.SetObject(instance, value); });
}

TMethod GetMethodProp(const TObject* instance, PPropInfo prop) {
  CheckAccess(instance, prop, IsMethodKind, kReadMethod);
  return Guarded(prop, kReadMethod, [&](const TPropAccessor& a) { return a.GetMethod(instance); });
}

void SetMethodProp(TObject* instance, PPropInfo prop, const TMethod& value) {
  CheckAccess(instance, prop, IsMethodKind, kWriteMethod);
  CheckWritable(prop);
  Guarded(prop, kWriteMethod, [&](const TPropAccessor& a) { a.SetMethod(instance, value); });
}

TPropValue GetPropValue(const TObject* instance, PPropInfo prop) {
  // Accepts every kind, so the action text is never shown. The call is here to make sure that the
  // property and its type exist before the kind is read.
  CheckAccess(
      instance, prop, [](TTypeKind) { return true; }, kReadOrd);
  const TTypeKind kind = prop->PropType->Kind;
  if (kind == tkInt64) return GetInt64Prop(instance, prop);
  if (IsFloatKind(kind)) return GetFloatProp(instance, prop);
  if (IsStringKind(kind)) return GetStrProp(instance, prop);
  if (IsMethodKind(kind)) return GetMethodProp(instance, prop);
  if (IsClassKind(kind)) return GetObjectProp(instance, prop);
  // Whatever is left goes to the ordinal function, whose own check refuses kinds that have no
  // value form. The function chosen also decides which alternative of TPropValue the caller
  // receives.
  return GetOrdProp(instance, prop);
}

void SetPropValue(TObject* instance, PPropInfo prop, const TPropValue& value) {
  CheckAccess(
      instance, prop, [](TTypeKind) { return true; }, kWriteOrd);
  const TTypeKind kind = prop->PropType->Kind;
  // The pointer argument is always null and only carries the wanted type into the lambda.
  const auto as = [&](auto* form) {
    using T = std::remove_pointer_t<decltype(form)>;
    // The alternative must match exactly, with no conversion between numbers: a Longint offered to
    // an Int64 or floating-point property is refused. A value returned by GetPropValue for the
    // same property always fits.
    const T* held = std::get_if<T>(&value);
    if (held == nullptr) {
      throw EPropertyError(System::RuntimeFormat(System::TRuntimeMessage::SWrongValueKind,
                                                 {prop->Name, prop->PropType->Name}));
    }
    return *held;
  };
  if (kind == tkInt64) {
    SetInt64Prop(instance, prop, as(static_cast<Int64*>(nullptr)));
  } else if (IsFloatKind(kind)) {
    SetFloatProp(instance, prop, as(static_cast<Extended*>(nullptr)));
  } else if (IsStringKind(kind)) {
    SetStrProp(instance, prop, as(static_cast<std::string*>(nullptr)));
  } else if (IsMethodKind(kind)) {
    SetMethodProp(instance, prop, as(static_cast<TMethod*>(nullptr)));
  } else if (IsClassKind(kind)) {
    SetObjectProp(instance, prop, as(static_cast<TObject**>(nullptr)));
  } else {
    SetOrdProp(instance, prop, as(static_cast<Longint*>(nullptr)));
  }
}

// ---- Enumerations and sets ----------------------------------------------------------------------

std::string GetEnumName(PTypeInfo typeInfo, Longint value) {
  // Anything but an element of an enumeration has no name.
  if (typeInfo == nullptr || typeInfo->Kind != tkEnumeration) return {};
  const TTypeData& data = typeInfo->Data;
  if (value < data.MinValue || value > data.MaxValue) return {};
  // Subtracts in 64 bits, so a negative minimum cannot overflow the difference.
  const auto index = static_cast<std::size_t>(Int64{value} - data.MinValue);
  // The list of names may be shorter than the range; a value beyond it gives an empty text, like a
  // value out of range.
  return index < data.EnumNames.size() ? data.EnumNames[index] : std::string{};
}

// Ignores the case of ASCII letters and returns the first match. The result -1 means that nothing
// was found, and StringToSet relies on it.
Longint GetEnumValue(PTypeInfo typeInfo, std::string_view name) {
  if (typeInfo == nullptr || typeInfo->Kind != tkEnumeration) return -1;
  const TTypeData& data = typeInfo->Data;
  for (std::size_t i = 0; i < data.EnumNames.size(); ++i) {
    if (TextEqual{}(data.EnumNames[i], name)) return static_cast<Longint>(data.MinValue + i);
  }
  return -1;
}

namespace {
// Both set conversions call this first, so that they can use the element type without further
// checks.
PTypeInfo SetElementType(PTypeInfo setType) {
  if (setType == nullptr || setType->Kind != tkSet || setType->Data.CompType == nullptr) {
    throw EPropertyError("Type '" + (setType ? setType->Name : std::string("(none)")) +
                         "' is not a set type.");
  }
  return setType->Data.CompType;
}
}  // namespace

std::string SetToString(PTypeInfo setType, Longint bits) {
  const PTypeInfo element = SetElementType(setType);
  // Unsigned, so that a set containing element 31, whose Longint is negative, shifts without
  // copies of the sign bit.
  const auto mask = static_cast<std::uint32_t>(bits);
  std::string text = "[";
  // MakeSetType has limited the elements to 0..31, which keeps the shift within the mask. Bits
  // outside the element range are passed over in silence. With the elements Red, Green and Blue,
  // the bits 5 give "[Red,Blue]".
  for (Longint v = element->Data.MinValue; v <= element->Data.MaxValue; ++v) {
    if (((mask >> v) & 1u) == 0) continue;
    if (text.size() > 1) text += ',';
    // An element type without names, such as a subrange of integers, shows its elements as
    // numbers.
    const std::string name = GetEnumName(element, v);
    text += name.empty() ? std::to_string(v) : name;
  }
  return text + "]";
}

Longint StringToSet(PTypeInfo setType, std::string_view text) {
  const PTypeInfo element = SetElementType(setType);
  std::string_view rest = TrimBlanks(text);
  // The brackets are optional but must come as a pair: "Red,Blue" and "[Red,Blue]" mean the same,
  // while "[Red,Blue" is refused.
  const bool opened = !rest.empty() && rest.front() == '[';
  const bool closed = !rest.empty() && rest.back() == ']';
  if (opened != closed || (opened && rest.size() < 2)) {
    throw EPropertyError(System::RuntimeFormat(System::TRuntimeMessage::SInvalidSetValue,
                                               {SysUtils::QuoteToken(text), setType->Name}));
  }
  // With nothing between the brackets the loop does not run, and the result is the empty set, 0.
  if (opened) rest = TrimBlanks(rest.substr(1, rest.size() - 2));
  std::uint32_t bits = 0;
  while (!rest.empty()) {
    const std::size_t comma = rest.find(',');
    // Without a comma, find gives npos and substr takes all the rest, so the last item needs no
    // special case. An empty item, as in "Red,,Blue", matches no name and is reported below.
    const std::string_view item = TrimBlanks(rest.substr(0, comma));
    const Longint value = GetEnumValue(element, item);
    if (value < 0) {
      throw EPropertyError(System::RuntimeFormat(System::TRuntimeMessage::SNotASetElement,
                                                 {SysUtils::QuoteToken(item), setType->Name}));
    }
    // Naming an element twice sets the same bit again and does no harm. The unsigned 1 allows the
    // shift to reach bit 31.
    bits |= std::uint32_t{1} << value;
    if (comma == std::string_view::npos) break;
    rest = rest.substr(comma + 1);
    // A trailing comma leaves an empty element, which is as wrong as an unknown one.
    if (TrimBlanks(rest).empty()) {
      throw EPropertyError(System::RuntimeFormat(System::TRuntimeMessage::SNotASetElement,
                                                 {SysUtils::QuoteToken(""), setType->Name}));
    }
  }
  return static_cast<Longint>(bits);
}

// ---- Support for the declaration templates ------------------------------------------------------

namespace detail {

void* NewTypeRecord() {
  // Never destroyed: classes and types declared by loaded modules may be looked up until the very
  // end of the process, after the static objects of this library are gone.
  static std::mutex* const lock = new std::mutex;
  static auto* const records = new std::deque<std::unique_ptr<TTypeInfo>>;
  // Guards only the list. The caller fills in the record after the lock is released, so it must
  // not publish the pointer to other threads before that is done.
  std::lock_guard<std::mutex> guard(*lock);
  records->push_back(std::make_unique<TTypeInfo>());
  // The list holds pointers, so the address of a record stays the same however many are added
  // later.
  return records->back().get();
}

// Completes a class once its own properties are in Props. The parent must be finished already,
// because its list and index are copied as they are now; a property added to the parent later
// would not show up in this class.
PTypeInfo FinishClass(TTypeInfo* info) {
  TTypeData& data = info->Data;
  if (data.ParentInfo != nullptr && data.ParentInfo->Kind != tkClass) {
    throw EPropertyError("Class '" + info->Name + "' cannot derive from '" + data.ParentInfo->Name +
                         "', which is not a class.");
  }
  // Holds views of the names inside Props, which does not change while the set is alive. It
  // ignores case, so "Caption" and "caption" in one class clash.
  std::unordered_set<std::string_view, TextHash, TextEqual> own;
  for (const auto& prop : data.Props) {
    if (!own.insert(prop->Name).second) {
      throw EPropertyError("Class '" + info->Name + "' declares property '" + prop->Name +
                           "' twice.");
    }
  }
  // Starting from empty makes a repeated call rebuild the tables instead of listing the properties
  // twice.
  data.AllProps.clear();
  data.PropIndex.Clear();
  if (data.ParentInfo != nullptr) {
    data.AllProps = data.ParentInfo->Data.AllProps;
    data.PropIndex = data.ParentInfo->Data.PropIndex;
  }
  for (const auto& prop : data.Props) {
    // Puts the property in the index and returns the entry it displaced, or null if the name is
    // new. With A and B in the parent, a class that redeclares A and adds C lists its own A, then
    // B, then C.
    const PPropInfo inherited = data.PropIndex.Assign(prop.get());
    if (inherited == nullptr) {
      data.AllProps.push_back(prop.get());
    } else {
      // A redeclaration hides the ancestor's property and takes its place in the list.
      for (PPropInfo& listed : data.AllProps) {
        if (listed == inherited) listed = prop.get();
      }
    }
  }
  return info;
}

void ReadOnlyProperty(const std::string& name) {
  throw EPropertyError(System::RuntimeFormat(System::TRuntimeMessage::SPropertyReadOnly, {name}));
}

Extended CompToExtended(System::Comp v) { return static_cast<Extended>(v.Value); }

System::Comp ExtendedToComp(Extended v) { return System::Comp{System::Round(v)}; }

// The scaled integer counts ten-thousandths, so 15000 stands for 1.5.
Extended CurrencyToExtended(System::Currency v) {
  return static_cast<Extended>(v.Scaled) / Extended{10000};
}

System::Currency ExtendedToCurrency(Extended v) {
  // Multiplies before rounding, so four decimals survive: 1.5 becomes 15000.
  return System::Currency{System::Round(v * Extended{10000})};
}

std::string WideToNarrow(const System::WideString& text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const std::uint32_t unit = text[i];
    // The pair is joined only when a second half follows; the length test comes before text[i + 1]
    // is read.
    if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
        text[i + 1] <= 0xDFFF) {
      // Each half carries ten bits of the code point less 0x10000. D83D DE00 gives 0x10000 +
      // 0xF400 + 0x200, which is U+1F600.
      SysUtils::AppendUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (text[i + 1] - 0xDC00u));
      ++i;
    } else if (unit >= 0xD800 && unit <= 0xDFFF) {
      // A lone surrogate has no UTF-8 form; reading a property must not fail over it.
      SysUtils::AppendUtf8(out, 0xFFFD);
    } else {
      SysUtils::AppendUtf8(out, unit);
    }
  }
  return out;
}

System::WideString NarrowToWide(const std::string& text) {
  System::WideString out;
  // Enough for any text: no UTF-8 sequence turns into more UTF-16 units than it has bytes.
  out.reserve(text.size());
  std::size_t pos = 0;
  char32_t cp = 0;
  while (pos < text.size()) {
    // DecodeUtf8 moves pos past the character it read. Unlike WideToNarrow, which puts in a
    // replacement character, this direction raises an error, so that a faulty text is refused
    // before it is stored.
    if (!SysUtils::DecodeUtf8(text, pos, cp)) InvalidUtf8();
    if (cp < 0x10000) {
      out += static_cast<char16_t>(cp);
    } else {
      // Splits the code point into a surrogate pair, the reverse of WideToNarrow. U+1F600 less
      // 0x10000 is 0xF600; its upper bits, 0x3D, give D83D and its lower ten, 0x200, give DE00.
      out += static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10));
      out += static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF));
    }
  }
  return out;
}

// The limit is 255 bytes, not characters. The text is returned unchanged so that the check can
// stand inside an expression; a caller that only wants the exception may drop the result.
std::string CheckShortString(const std::string& text) {
  if (text.size() > 255) {
    throw EPropertyError(
        System::RuntimeFormat(System::TRuntimeMessage::SShortStringTooLong, {text.size()}));
  }
  return text;
}

}  // namespace detail

}  // namespace TypInfo
