// The integer view of a value: its nearest signed 64-bit integer as the class library's Round
// gives it, with Round's errors for a value that has none.
#pragma once

#include <cstdint>
#include <limits>

#include "System.h"
#include "evaluator/X87.h"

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
  System::Int64 view;
  __asm__("fistpll %0" : "=m"(view) : "t"(value) : "st");
  if (view != std::numeric_limits<System::Int64>::min()) [[likely]]
    return view;
  return System::Round(value);
}

// The nearest signed 64-bit integer of a value with |value| < 2^63, ties to even, worked out
// from the bits of the 80-bit format alone (64-bit significand with an explicit leading bit,
// 15-bit exponent biased by 16383): exactly what Round gives inside an evaluation, where the
// rounding is to nearest. No floating-point instruction runs, so the answer does not depend on
// the rounding mode the caller left and raises no flag: the result of a finished evaluation can
// be read without setting up the evaluation's floating-point environment again. False for a NaN,
// an infinity and a magnitude of 2^63 or more, which Round itself must judge.
inline bool NearestInt64(System::Extended value, System::Int64& view) {
  unsigned char bytes[sizeof(System::Extended)];
  __builtin_memcpy(bytes, &value, sizeof bytes);
  std::uint64_t significand;
  std::uint16_t signAndExponent;
  __builtin_memcpy(&significand, bytes, 8);
  __builtin_memcpy(&signAndExponent, bytes + 8, 2);
  const int exponent = (signAndExponent & 0x7FFF) - 16383;
  if (exponent > 62) return false;  // 2^63 and beyond, infinities and NaNs
  std::uint64_t magnitude = 0;
  if (exponent >= -1) {
    // value = significand * 2^(exponent - 63): the whole part and the bits below it.
    const int fractionBits = 63 - exponent;  // 1 to 64
    const std::uint64_t half = std::uint64_t{1} << (fractionBits - 1);
    const std::uint64_t fraction =
        fractionBits == 64 ? significand : significand & ((std::uint64_t{1} << fractionBits) - 1);
    magnitude = fractionBits == 64 ? 0 : significand >> fractionBits;
    if (fraction > half || (fraction == half && (magnitude & 1) != 0)) ++magnitude;
  }  // below one half (zeros and denormals among them) the nearest integer is 0
  // Just below 2^63 a value can round up to 2^63 itself, which Round must judge as well.
  if (magnitude > static_cast<std::uint64_t>(std::numeric_limits<System::Int64>::max()))
    return false;
  const auto whole = static_cast<System::Int64>(magnitude);
  view = (signAndExponent & 0x8000) != 0 ? -whole : whole;
  return true;
}

// Writes a signed 64-bit integer into an Extended by the bits of the 80-bit format: the same
// value the conversion gives (every such integer is exact in a 64-bit significand), as two
// integer stores. The floating-point unit's store of an 80-bit value is a long microcoded
// sequence, and every number of a text and every integer operation's result would pay it.
inline void StoreInt64(System::Extended& target, System::Int64 value) {
  const bool negative = value < 0;
  // The magnitude of the most negative value, 2^63, is still an unsigned 64-bit number.
  const std::uint64_t magnitude = negative ? std::uint64_t{0} - static_cast<std::uint64_t>(value)
                                           : static_cast<std::uint64_t>(value);
  std::uint64_t significand = 0;
  std::uint16_t signAndExponent = 0;
  if (magnitude != 0) {
    const int shift = __builtin_clzll(magnitude);
    significand = magnitude << shift;
    signAndExponent = static_cast<std::uint16_t>(16383 + 63 - shift);
  }
  if (negative) signAndExponent |= 0x8000;
  unsigned char* bytes = reinterpret_cast<unsigned char*>(&target);
  __builtin_memcpy(bytes, &significand, 8);
  __builtin_memcpy(bytes + 8, &signAndExponent, 2);
}

}  // namespace Quorvel
