// The integer view of a value: its nearest signed 64-bit integer as the class library's Round
// gives it, with Round's errors for a value that has none.
#pragma once

#include <cstdint>
#include <limits>

#include "System.h"

namespace Quorvel {

// Round asks the C library's nearbyintl, which saves and restores the whole floating-point
// environment so as not to raise the inexact flag: about as costly as the rest of a short
// evaluation. The x87 unit's own store-as-integer rounds by the same rule (the rounding mode in
// force, to nearest inside an evaluation) in one instruction. For every value whose view exists
// the two give the same integer; for a NaN, an infinity or a value out of range the store gives
// the "integer indefinite", the most negative value, and only then, or for a true most negative
// value, does Round itself decide, raising its error where it must. The flags that the store
// may raise are the evaluation's, which hands the host back its own.
inline System::Int64 IntegerView(System::Extended value) {
#if defined(__x86_64__) || defined(__i386__)
  System::Int64 view;
  __asm__("fistpll %0" : "=m"(view) : "t"(value) : "st");
  if (view != std::numeric_limits<System::Int64>::min()) [[likely]]
    return view;
#endif
  return System::Round(value);
}

// Whether `value` is a whole number with |value| < 2^63, and then its integer view, decided from
// the bits of the 80-bit format alone (64-bit significand with an explicit leading bit, 15-bit
// exponent biased by 16383). No floating-point instruction runs, so nothing depends on the
// rounding mode and no flag is raised: such a value can be read outside the evaluation's
// floating-point environment, which is what lets a whole result skip setting it up.
inline bool IsWholeInt64(System::Extended value, System::Int64& view) {
  static_assert(std::numeric_limits<System::Extended>::digits == 64);
  unsigned char bytes[sizeof(System::Extended)];
  __builtin_memcpy(bytes, &value, sizeof bytes);
  std::uint64_t significand;
  std::uint16_t signAndExponent;
  __builtin_memcpy(&significand, bytes, 8);
  __builtin_memcpy(&signAndExponent, bytes + 8, 2);
  if (significand == 0) {  // a zero (or a pseudo-denormal, which the unit never produces)
    view = 0;
    return (signAndExponent & 0x7FFF) == 0;
  }
  const int exponent = (signAndExponent & 0x7FFF) - 16383;
  if (exponent < 0 || exponent > 62) return false;
  const int fractionBits = 63 - exponent;
  if ((significand & ((std::uint64_t{1} << fractionBits) - 1)) != 0) return false;
  const auto magnitude = static_cast<System::Int64>(significand >> fractionBits);
  view = (signAndExponent & 0x8000) != 0 ? -magnitude : magnitude;
  return true;
}

}  // namespace Quorvel
