// Unit System: the class library's basic types, the assertion, integer and rounding helpers,
// resource strings, the module list and package loading.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace System {

// The basic types by their class-library names. Extended must be the 80-bit format: every
// signed 64-bit integer has to convert to it exactly.
using Extended = long double;
static_assert(std::numeric_limits<Extended>::digits == 64,
              "Extended must have a 64-bit significand");

using Integer = std::int32_t;
using Longint = std::int32_t;
using Cardinal = std::uint32_t;
using Byte = std::uint8_t;
using Word = std::uint16_t;
using Smallint = std::int16_t;
using Shortint = std::int8_t;
using Int64 = std::int64_t;
using UInt64 = std::uint64_t;
using Boolean = bool;
using Single = float;
using Double = double;
using Char = char;
using WideChar = char16_t;
using string = std::string;
using AnsiString = std::string;
using WideString = std::u16string;

// A 64-bit integer carried as a floating-point type.
struct Comp {
  Int64 Value = 0;
  friend bool operator==(const Comp&, const Comp&) = default;
};
// A fixed-point number with four decimal places, stored scaled by 10,000.
struct Currency {
  Int64 Scaled = 0;
  friend bool operator==(const Currency&, const Currency&) = default;
};
// A string of at most 255 characters.
struct ShortString {
  std::string Text;
  friend bool operator==(const ShortString&, const ShortString&) = default;
};

// ---- Assertion --------------------------------------------------------------------------------

// Raises SysUtils::EAssertionFailed with the message, the unit and the line.
[[noreturn]] void AssertErrorHandler(const string& message, const string& unitName, int lineNumber);

// The message is produced only once the condition has failed, so a message that is loaded from a
// resource costs nothing on the good path.
template <class MessageFn>
inline void Assert(bool condition, MessageFn&& message, const char* unitName, int lineNumber) {
  if (!condition) AssertErrorHandler(message(), unitName, lineNumber);
}

// ---- Integer and rounding helpers ---------------------------------------------------------------

// Nearest signed 64-bit integer, ties to even. NaN, infinities and values outside the 64-bit range
// raise EInvalidOp.
Int64 Round(Extended value);

// Truncating division and its remainder (sign of the dividend). A zero divisor raises EDivByZero,
// the most negative value by -1 raises EIntOverflow.
Int64 Int64Div(Int64 dividend, Int64 divisor);
Int64 Int64Mod(Int64 dividend, Int64 divisor);

// Logical shifts of the 64-bit pattern; a count of 64 or more gives 0.
Int64 Int64Shr(Int64 value, Cardinal count);
Int64 Int64Shl(Int64 value, Cardinal count);

// The range-check and integer-overflow errors of compiled code.
[[noreturn]] void RangeError();
[[noreturn]] void IntOverflowError();

// Extended arithmetic under the default floating-point environment: an invalid operation, a
// division by zero and an overflow raise their errors; underflow and inexact results are silent.
// The evaluator does one of these per operator, so the checks are inline and only the raising is
// out of line.

// Raises the error for a result that is not finite: EInvalidOp for a NaN, EOverflow otherwise.
[[noreturn]] void RaiseNonFiniteResult(Extended result);
// Raises the error of a division by zero: EInvalidOp for 0/0 and NaN/0, EZeroDivide otherwise.
[[noreturn]] void RaiseFloatDivisionByZero(Extended dividend);

// A value is finite when its magnitude is below infinity; a NaN compares below nothing. The
// compiler would load the bound as an 80-bit constant, a microcoded load on every checked
// operation; infinity is exact as a Single, whose load is one plain instruction.
inline constexpr float kFloatInfinity = std::numeric_limits<float>::infinity();
inline Extended CheckedResult(Extended result) {
#if defined(__x86_64__) || defined(__i386__)
  Extended infinity;
  __asm__("flds %1" : "=t"(infinity) : "m"(kFloatInfinity));
#else
  const Extended infinity = kFloatInfinity;
#endif
  if (!(std::fabs(result) < infinity)) [[unlikely]]
    RaiseNonFiniteResult(result);
  return result;
}
inline Extended FloatAdd(Extended left, Extended right) { return CheckedResult(left + right); }
inline Extended FloatSub(Extended left, Extended right) { return CheckedResult(left - right); }
inline Extended FloatMul(Extended left, Extended right) { return CheckedResult(left * right); }
inline Extended FloatDiv(Extended left, Extended right) {
  if (right == 0) [[unlikely]]
    RaiseFloatDivisionByZero(left);
  return CheckedResult(left / right);
}

// ---- Resources and modules ----------------------------------------------------------------------

// A module's resources: named binary resources and a string table. The package module carries
// an image of them in a section of its own; a localised catalogue carries only strings.
class TResourceInstance {
 public:
  virtual ~TResourceInstance();
  // The text under `identifier`, or false when this instance has none.
  virtual bool FindString(int identifier, std::string& text) const = 0;
  // The bytes of the named resource, or false when this instance has none.
  virtual bool FindResource(std::string_view name, std::string_view& data) const = 0;
};
using HINST = const TResourceInstance*;

// A resource image as the package module carries it (see ResourceFormat.h); its string table is
// in the catalogue's text format. Raises EResourceError when the image is malformed. The bytes
// are referenced, not copied.
HINST CreateImageInstance(std::string_view image);
void FreeImageInstance(HINST instance);

// A message catalogue parsed strictly from its text (see README); false when malformed.
bool ParseCatalogue(std::string_view text, std::map<int, std::string>& strings, std::string& error);

// One message of a module's string table: which module holds it and under which identifier.
struct TResStringRec {
  const HINST* Module;  // the module's own variable holding its instance
  int Identifier;
};

// The text under the record's identifier, from the resource instance chosen for its module at load
// time, falling back to the module's own table for an identifier the localised one lacks.
string LoadResString(const TResStringRec& rec);

struct TLibModule {
  TLibModule* Next = nullptr;
  HINST Instance = nullptr;     // the module's own resources
  HINST ResInstance = nullptr;  // where its texts are read from: a catalogue or Instance itself
  std::string FileName;
};

void RegisterModule(TLibModule* module);
void UnregisterModule(TLibModule* module);
// The registered module whose own instance is `instance`, or nullptr.
TLibModule* FindModule(HINST instance);
// The text under `identifier` from the instance that the first registered module carrying it
// reads its texts from; false when none does. The class library's own messages are found so.
bool FindModuleString(int identifier, std::string& text);

// The suffixes under which a localised file of the process's language is looked for, most
// particular first: "de_DE", then "de", from the first of LC_ALL, LC_MESSAGES and LANG that is
// set. None for C, POSIX, nothing set, or a value that is not a plain language tag. Every
// localised text of the program, catalogue or translation, is chosen by this one rule.
std::vector<std::string> LocaleSuffixes();

// The localised catalogue for a module file: "<file>.<suffix>" for each of LocaleSuffixes() in
// turn. nullptr when there is none or it is malformed.
HINST LoadResourceModule(const std::string& moduleFileName);
void FreeResourceModule(HINST instance);

// ---- Packages -----------------------------------------------------------------------------------

using TUnitProc = void (*)();

struct PackageUnitEntry {
  TUnitProc Init;
  TUnitProc FInit;
};

struct PackageInfoTable {
  Integer UnitCount;
  const PackageUnitEntry* UnitInfo;
};

// Runs the units' initialization procedures in order / finalization procedures in reverse order.
void PackageLoad(const PackageInfoTable* table);
void PackageUnload(const PackageInfoTable* table);

// A host may watch the module life cycle (tests record the order of the steps).
enum class TModuleEvent { Registered, Unregistered, ResourceFreed, PackageLoaded, PackageUnloaded };
using TModuleObserver = void (*)(TModuleEvent event, const void* subject);
void SetModuleObserver(TModuleObserver observer);

}  // namespace System
