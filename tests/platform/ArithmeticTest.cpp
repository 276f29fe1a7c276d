// Rounding, the 64-bit integer helpers and checked extended arithmetic.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "SysUtils.h"
#include "System.h"

namespace {

using System::Extended;
using System::Int64;

constexpr Int64 kMin = std::numeric_limits<Int64>::min();
constexpr Int64 kMax = std::numeric_limits<Int64>::max();

struct RoundCase {
  Extended value;
  Int64 expected;
};

TEST(Round, TiesGoToEven) {
  // Ties are exact in binary, so 2.5 goes down to 2 and 3.5 up to 4, while 2.4999 and 2.6 simply
  // go to the nearer integer. The last two rows are the ends of Int64, and a 64-bit significand
  // holds both exactly.
  const RoundCase cases[] = {
      {2.5L, 2},
      {3.5L, 4},
      {-2.5L, -2},
      {-3.5L, -4},
      {0.5L, 0},
      {1.5L, 2},
      {2.4999L, 2},
      {2.6L, 3},
      {-0.4L, 0},
      {1e18L, 1000000000000000000},
      {-9223372036854775808.0L, kMin},
      {9223372036854775807.0L, kMax},
  };
  for (const auto& c : cases) EXPECT_EQ(System::Round(c.value), c.expected) << c.value;
}

TEST(Round, RefusesWhatHasNoIntegerView) {
  // The first two values are 2^63 and -2^63 - 1, the nearest integers outside Int64. Extended
  // stores both without rounding, so neither slips back onto a valid end of the range.
  const Extended cases[] = {9223372036854775808.0L,
                            -9223372036854775809.0L,
                            1e30L,
                            -1e30L,
                            std::numeric_limits<Extended>::infinity(),
                            -std::numeric_limits<Extended>::infinity(),
                            std::numeric_limits<Extended>::quiet_NaN()};
  for (Extended v : cases) EXPECT_THROW(System::Round(v), SysUtils::EInvalidOp) << v;
}

TEST(Int64Division, TruncatesAndTakesTheDividendsSign) {
  struct Case {
    // The rows satisfy a = b * quotient + remainder: -7 by 2 gives -3 and -1, since 2 * -3 - 1 =
    // -7. A flooring division would give -4 and 1 instead.
    Int64 a, b, quotient, remainder;
  } const cases[] = {
      {7, 2, 3, 1},       {-7, 2, -3, -1},      {7, -2, -3, 1},         {-7, -2, 3, -1},
      {kMin, 1, kMin, 0}, {kMax, -1, -kMax, 0}, {kMin, 2, kMin / 2, 0}, {0, 5, 0, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(System::Int64Div(c.a, c.b), c.quotient) << c.a << " div " << c.b;
    EXPECT_EQ(System::Int64Mod(c.a, c.b), c.remainder) << c.a << " mod " << c.b;
  }
}

TEST(Int64Division, ZeroDivisorAndOverflowAreErrors) {
  EXPECT_THROW(System::Int64Div(7, 0), SysUtils::EDivByZero);
  EXPECT_THROW(System::Int64Mod(7, 0), SysUtils::EDivByZero);
  // The quotient would be 2^63, one more than kMax. Int64Mod must raise as well, although the
  // mathematical remainder is 0.
  EXPECT_THROW(System::Int64Div(kMin, -1), SysUtils::EIntOverflow);
  EXPECT_THROW(System::Int64Mod(kMin, -1), SysUtils::EIntOverflow);
}

TEST(Int64Shifts, AreLogicalAndEmptyFromSixtyFourOn) {
  struct Case {
    Int64 value;
    System::Cardinal count;
    // The right shift fills with zeros even for a negative value: -1 shr 60 keeps the top four
    // bits, which gives 15. The count is unsigned, so -1 arrives as 0xFFFFFFFF and shifts
    // everything out.
    Int64 shr, shl;
  } const cases[] = {
      {-1, 0, -1, -1},          {-1, 60, 15, -1152921504606846976},
      {-1, 63, 1, kMin},        {1, 63, 0, kMin},
      {-1, 64, 0, 0},           {1, 0xFFFFFFFFu, 0, 0},  // a count of -1 from the low 32 bits
      {0x123, 4, 0x12, 0x1230},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(System::Int64Shr(c.value, c.count), c.shr) << c.value << " shr " << c.count;
    EXPECT_EQ(System::Int64Shl(c.value, c.count), c.shl) << c.value << " shl " << c.count;
  }
}

TEST(FloatArithmetic, RaisesInsteadOfProducingInfinityOrNaN) {
  // Doubling the largest finite value leaves the range, and dividing it by 0.5 is the same
  // doubling.
  const Extended big = std::numeric_limits<Extended>::max();
  // Zero over zero has no defined result and is an invalid operation; a nonzero dividend over zero
  // is a zero divide, whatever its sign.
  EXPECT_THROW(System::FloatDiv(0, 0), SysUtils::EInvalidOp);
  EXPECT_THROW(System::FloatDiv(1, 0), SysUtils::EZeroDivide);
  EXPECT_THROW(System::FloatDiv(-1, 0), SysUtils::EZeroDivide);
  EXPECT_THROW(System::FloatMul(big, 2), SysUtils::EOverflow);
  EXPECT_THROW(System::FloatAdd(big, big), SysUtils::EOverflow);
  EXPECT_THROW(System::FloatSub(-big, big), SysUtils::EOverflow);
  EXPECT_THROW(System::FloatDiv(big, 0.5L), SysUtils::EOverflow);
  // Underflow is silent: the nearest representable value, here zero.
  const Extended tiny = std::numeric_limits<Extended>::denorm_min();
  EXPECT_EQ(System::FloatMul(tiny, tiny), 0);
  // The 80-bit carry keeps what a 64-bit double would lose.
  EXPECT_NE(System::FloatSub(System::FloatAdd(1, 1e-19L), 1), 0);
}

TEST(Errors, AreTheClassLibrarysClasses) {
  EXPECT_THROW(System::RangeError(), SysUtils::ERangeError);
  EXPECT_THROW(System::IntOverflowError(), SysUtils::EIntOverflow);
  try {
    // The message is passed as a callable. Its text, the unit name and the line number must all
    // reach the exception; FAIL runs only if Assert returns normally.
    System::Assert(
        false, [] { return std::string("broken"); }, "Unit", 42);
    FAIL() << "the assertion did not fail";
  } catch (const SysUtils::EAssertionFailed& e) {
    EXPECT_EQ(e.AssertMessage(), "broken");
    EXPECT_EQ(e.UnitName(), "Unit");
    EXPECT_EQ(e.LineNumber(), 42);
  }
}

}  // namespace
