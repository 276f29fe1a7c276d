// The integer view worked out from the bits of a result: the same integer as the class library's
// Round under rounding to nearest, for every value below 2^63, ties included, and no answer for
// the values that Round must judge itself.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

#include "System.h"
#include "evaluator/IntegerView.h"

namespace {

using System::Extended;
using System::Int64;

TEST(IntegerView, NearestFromTheBitsAtTheEdges) {
  const Extended twoTo62 = std::ldexp(1.0L, 62), twoTo63 = std::ldexp(1.0L, 63);
  const struct {
    Extended Value;
    bool Answered;
    Int64 View;
  } table[] = {
      {0.0L, true, 0},
      {-0.0L, true, 0},
      {std::numeric_limits<Extended>::denorm_min(), true, 0},
      {-std::numeric_limits<Extended>::min(), true, 0},
      {0.25L, true, 0},
      {0.5L, true, 0},
      {0.75L, true, 1},
      {1.5L, true, 2},
      {2.5L, true, 2},
      {3.5L, true, 4},
      {-2.5L, true, -2},
      {-3.5L, true, -4},
      {std::nextafter(0.5L, 1.0L), true, 1},
      {std::nextafter(2.5L, 0.0L), true, 2},
      {twoTo62 + 0.5L, true, (Int64{1} << 62)},
      {twoTo62 + 1.5L, true, (Int64{1} << 62) + 2},
      {twoTo63 - 1, true, std::numeric_limits<Int64>::max()},
      {-(twoTo63 - 1), true, -std::numeric_limits<Int64>::max()},
      {twoTo63 - 1.5L, true, std::numeric_limits<Int64>::max() - 1},
      {twoTo63 - 0.5L, false, 0},  // rounds up to 2^63
      {-(twoTo63 - 0.5L), false, 0},
      {twoTo63, false, 0},
      {-twoTo63, false, 0},
      {std::numeric_limits<Extended>::infinity(), false, 0},
      {-std::numeric_limits<Extended>::infinity(), false, 0},
      {std::numeric_limits<Extended>::quiet_NaN(), false, 0},
  };
  for (const auto& c : table) {
    Int64 view = 12345;
    EXPECT_EQ(Quorvel::NearestInt64(c.Value, view), c.Answered) << c.Value;
    if (c.Answered) {
      EXPECT_EQ(view, c.View) << c.Value;
    }
  }
}

TEST(IntegerView, AgreesWithRoundOverTheWholeRange) {
  std::mt19937_64 random(20261224);
  for (int i = 0; i < 200000; ++i) {
    // Random significands at every exponent below 63, and every fourth one a tie.
    const int exponent = static_cast<int>(random() % 66) - 3;
    Extended value = std::ldexp(static_cast<Extended>(random() | (1ull << 63)), exponent - 63);
    if (i % 4 == 0) value = std::floor(value) + 0.5L;
    if (random() % 2 == 0) value = -value;
    Int64 view = 0;
    ASSERT_TRUE(Quorvel::NearestInt64(value, view)) << value;
    EXPECT_EQ(view, System::Round(value)) << std::hexfloat << value;
    EXPECT_EQ(Quorvel::IntegerView(value), System::Round(value)) << std::hexfloat << value;
  }
}

// Writing an integer by the bits of the format gives the very value the conversion gives, sign
// of zero included, at the edges of every significand width and of the type.
TEST(IntegerView, StoredByTheBitsAsTheConversionGivesIt) {
  constexpr Int64 most = std::numeric_limits<Int64>::max(),
                  least = std::numeric_limits<Int64>::min();
  std::vector<Int64> values{0, 1, -1, 2, 3, 9, 10, 75, -75, 1000000007, most, least, least + 1};
  for (int bits = 1; bits < 63; ++bits) {
    const Int64 power = Int64{1} << bits;
    for (const Int64 v : {power - 1, power, power + 1, -power - 1, -power, -power + 1})
      values.push_back(v);
  }
  std::mt19937_64 random(20261224);
  for (int i = 0; i < 10000; ++i) values.push_back(static_cast<Int64>(random() >> (random() % 64)));
  for (const Int64 value : values) {
    Extended stored = 12345.678L;  // something else first, so every byte of the value is written
    Quorvel::StoreInt64(stored, value);
    const Extended converted = static_cast<Extended>(value);
    unsigned char storedBytes[10], convertedBytes[10];
    std::memcpy(storedBytes, &stored, sizeof storedBytes);
    std::memcpy(convertedBytes, &converted, sizeof convertedBytes);
    EXPECT_EQ(std::memcmp(storedBytes, convertedBytes, sizeof storedBytes), 0) << value;
    EXPECT_EQ(stored, converted) << value;
  }
}

}  // namespace
