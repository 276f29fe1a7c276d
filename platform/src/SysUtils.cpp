// The exception family, the case-blind comparison of names and the process-wide number settings.
// Every class's destructor and ClassName live here, so each type has its one home in the runtime.
#include "SysUtils.h"

#include <algorithm>
#include <atomic>
#include <utility>

namespace SysUtils {

Exception::Exception(string message) : FMessage(std::move(message)) {}

Exception::Exception(const string& pattern, std::initializer_list<TVarRec> args)
    : FMessage(Format(pattern, args)) {}

Exception::~Exception() = default;

const char* Exception::what() const noexcept { return FMessage.c_str(); }

const char* Exception::ClassName() const noexcept { return "Exception"; }

#define KESTRUM_EXCEPTION_MEMBERS(Name) \
  Name::~Name() = default;              \
  const char* Name::ClassName() const noexcept { return #Name; }

KESTRUM_EXCEPTION_MEMBERS(EConvertError)
KESTRUM_EXCEPTION_MEMBERS(EIntError)
KESTRUM_EXCEPTION_MEMBERS(EDivByZero)
KESTRUM_EXCEPTION_MEMBERS(ERangeError)
KESTRUM_EXCEPTION_MEMBERS(EIntOverflow)
KESTRUM_EXCEPTION_MEMBERS(EMathError)
KESTRUM_EXCEPTION_MEMBERS(EInvalidOp)
KESTRUM_EXCEPTION_MEMBERS(EZeroDivide)
KESTRUM_EXCEPTION_MEMBERS(EOverflow)
KESTRUM_EXCEPTION_MEMBERS(EUnderflow)
KESTRUM_EXCEPTION_MEMBERS(EStreamError)
KESTRUM_EXCEPTION_MEMBERS(EResourceError)
KESTRUM_EXCEPTION_MEMBERS(EPackageError)
KESTRUM_EXCEPTION_MEMBERS(EPropertyError)

#undef KESTRUM_EXCEPTION_MEMBERS

namespace {
// The text a user sees: the message (or a generic one when the assertion gave none) followed by
// where the check stands, so a report names the line without a debugger.
string AssertionText(const string& message, const string& unitName, int lineNumber) {
  const string& shown = message.empty() ? string("Assertion failed") : message;
  return shown + " (" + unitName + ", line " + std::to_string(lineNumber) + ")";
}
}  // namespace

EAssertionFailed::EAssertionFailed(const string& message, const string& unitName, int lineNumber)
    : Exception(AssertionText(message, unitName, lineNumber)),
      FAssertMessage(message),
      FUnitName(unitName),
      FLineNumber(lineNumber) {}

EAssertionFailed::~EAssertionFailed() = default;

const char* EAssertionFailed::ClassName() const noexcept { return "EAssertionFailed"; }

namespace {
// Only ASCII letters fold: the folding must not depend on the C locale, and bytes of 128 and
// above keep their order as unsigned values.
unsigned char FoldCase(char c) {
  auto byte = static_cast<unsigned char>(c);
  return (byte >= 'a' && byte <= 'z') ? static_cast<unsigned char>(byte - 'a' + 'A') : byte;
}
}  // namespace

int CompareText(std::string_view left, std::string_view right) {
  const std::size_t common = std::min(left.size(), right.size());
  for (std::size_t i = 0; i < common; ++i) {
    const int difference = int{FoldCase(left[i])} - int{FoldCase(right[i])};
    if (difference != 0) return difference;
  }
  if (left.size() == right.size()) return 0;
  return left.size() < right.size() ? -1 : 1;
}

bool SameText(std::string_view left, std::string_view right) {
  return left.size() == right.size() && CompareText(left, right) == 0;
}

namespace {
// Small enough to be replaced by one atomic store and read by one atomic load, so reading the
// settings costs a Format call nothing and takes no lock.
std::atomic<TFormatSettings> gFormatSettings{TFormatSettings{}};
static_assert(std::atomic<TFormatSettings>::is_always_lock_free,
              "the settings must stay small enough to be swapped atomically");
}  // namespace

TFormatSettings FormatSettings() { return gFormatSettings.load(std::memory_order_acquire); }

void SetFormatSettings(const TFormatSettings& settings) {
  gFormatSettings.store(settings, std::memory_order_release);
}

}  // namespace SysUtils
