// Rounding, the 64-bit integer helpers and checked extended arithmetic: every operand gives a
// value or the class library's error, never undefined behaviour, an infinity or a NaN.
#include <cmath>
#include <limits>

#include "RuntimeMessages.h"
#include "SysUtils.h"
#include "System.h"

namespace System {

namespace {
constexpr Extended kTwoTo63 = 9223372036854775808.0L;

[[noreturn]] void InvalidOp() {
  throw SysUtils::EInvalidOp(RuntimeText(TRuntimeMessage::SInvalidOp));
}
}  // namespace

void AssertErrorHandler(const string& message, const string& unitName, int lineNumber) {
  throw SysUtils::EAssertionFailed(message, unitName, lineNumber);
}

Int64 Round(Extended value) {
  if (!std::isfinite(value)) InvalidOp();
  // nearbyintl follows the rounding mode, which is round-half-to-even unless someone changed it.
  const Extended rounded = std::nearbyintl(value);
  if (rounded < -kTwoTo63 || rounded >= kTwoTo63) InvalidOp();
  return static_cast<Int64>(rounded);
}

Int64 Int64Div(Int64 dividend, Int64 divisor) {
  if (divisor == 0) throw SysUtils::EDivByZero(RuntimeText(TRuntimeMessage::SDivByZero));
  if (dividend == std::numeric_limits<Int64>::min() && divisor == -1) IntOverflowError();
  return dividend / divisor;
}

Int64 Int64Mod(Int64 dividend, Int64 divisor) {
  if (divisor == 0) throw SysUtils::EDivByZero(RuntimeText(TRuntimeMessage::SDivByZero));
  // The remainder is 0, but the quotient that the division would produce overflows.
  if (dividend == std::numeric_limits<Int64>::min() && divisor == -1) IntOverflowError();
  return dividend % divisor;
}

Int64 Int64Shr(Int64 value, Cardinal count) {
  if (count >= 64) return 0;
  return static_cast<Int64>(static_cast<UInt64>(value) >> count);
}

Int64 Int64Shl(Int64 value, Cardinal count) {
  if (count >= 64) return 0;
  return static_cast<Int64>(static_cast<UInt64>(value) << count);
}

void RangeError() { throw SysUtils::ERangeError(RuntimeText(TRuntimeMessage::SRangeError)); }
void IntOverflowError() {
  throw SysUtils::EIntOverflow(RuntimeText(TRuntimeMessage::SIntOverflow));
}

void RaiseNonFiniteResult(Extended result) {
  if (std::isnan(result)) InvalidOp();
  throw SysUtils::EOverflow(RuntimeText(TRuntimeMessage::SOverflow));
}

void RaiseFloatDivisionByZero(Extended dividend) {
  if (dividend == 0 || std::isnan(dividend)) InvalidOp();
  throw SysUtils::EZeroDivide(RuntimeText(TRuntimeMessage::SZeroDivide));
}

}  // namespace System
