// Number conversions and name comparison: the forms StrToFloat and StrToInt64 accept and refuse,
// correct rounding, independence from the C locale, and FloatToStr's round trip.
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "LocaleScope.h"
#include "SysUtils.h"

namespace {

using namespace SysUtils;
using Limits = std::numeric_limits<long double>;

// ---- StrToFloat --------------------------------------------------------------------------------

struct FloatCase {
  const char* Text;
  long double Expected;
};

TEST(StrToFloat, AcceptsTheDecimalForms) {
  // The expected values are exact in binary, so plain equality is the right check. Blanks and tabs
  // may surround the number. A zero mantissa stays zero however large its exponent, and leading
  // zeros in the exponent do not count: 1e0000003 is 1000.
  const FloatCase cases[] = {
      {"0", 0.0L},           {"42", 42.0L},          {"-42", -42.0L},     {"+42", 42.0L},
      {"1.5", 1.5L},         {"-0.25", -0.25L},      {"007.50", 7.5L},    {"1e3", 1000.0L},
      {"1E3", 1000.0L},      {"1e+3", 1000.0L},      {"2.5e-1", 0.25L},   {"-1.25E+2", -125.0L},
      {"  12.5", 12.5L},     {"12.5  ", 12.5L},      {"\t12.5\t", 12.5L}, {"0.00001e5", 1.0L},
      {"0e999999999", 0.0L}, {"1e0000003", 1000.0L},
  };
  for (const FloatCase& c : cases) {
    EXPECT_EQ(StrToFloat(c.Text), c.Expected) << "text: '" << c.Text << "'";
  }
}

TEST(StrToFloat, RoundsCorrectlyToExtended) {
  const long double one = 1.0L;
  // The second text is the exact decimal expansion of the Extended nearest to 0.1, so both rows
  // must give the same value. Near the bottom of the range the smallest denormal is about
  // 3.6e-4951 and half of it about 1.82e-4951, which is why 1.9e-4951 rounds up to it and
  // 1.8e-4951 down to zero.
  const FloatCase cases[] = {
      {"0.1", 0xc.ccccccccccccccdp-7L},
      {"0.1000000000000000000013552527156068805425093160010874271392822265625",
       0xc.ccccccccccccccdp-7L},
      // 2^64 + 1 and 2^64 + 3 lie halfway between neighbours two apart: ties go to even.
      {"18446744073709551617", 0x1p64L},
      {"18446744073709551618", 0x1p64L + 2},
      {"18446744073709551619", 0x1p64L + 4},
      {"9223372036854775807", 0x1p63L - 1},
      // 1 + 2^-64 is the midpoint after 1; the smallest excess above it rounds up.
      {"1.0000000000000000000542101086242752217003726400434970855712890625", one},
      {"1.0000000000000000000542101086242752217003726400434970855712890626",
       std::nextafter(one, 2.0L)},
      {"1.18973149535723176502e+4932", Limits::max()},
      {"3.3621031431120935063e-4932", Limits::min()},
      // Underflow: the nearest denormal, or zero below half the smallest one.
      {"3.6e-4951", Limits::denorm_min()},
      {"1.9e-4951", Limits::denorm_min()},
      {"1.8e-4951", 0.0L},
      {"1e-5000", 0.0L},
  };
  for (const FloatCase& c : cases) {
    EXPECT_EQ(StrToFloat(c.Text), c.Expected) << "text: '" << c.Text << "'";
  }
  // Equality treats -0 and 0 as the same, so the sign needs its own check. A negative number that
  // underflows keeps its sign too.
  EXPECT_TRUE(std::signbit(StrToFloat("-0")));
  EXPECT_TRUE(std::signbit(StrToFloat("-1e-5000")));
}

// Short numbers take a quicker road than the C library's conversion; both must give the same bits.
// The table holds the edges of that road (digit count, power of ten, zeros before and after the
// digits); the random part covers the shapes in between.
TEST(StrToFloat, ShortNumbersReadAsTheFullConversionReadsThem) {
  // The reference conversion runs in an explicit C locale, so the process locale cannot alter the
  // expected values. The handle is freed at the end of the test.
  const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
  ASSERT_NE(c, static_cast<locale_t>(nullptr));
  const auto full = [&](const std::string& text) { return strtold_l(text.c_str(), nullptr, c); };
  std::vector<std::string> texts = {
      "999999999999999999",
      "9999999999999999999",
      "123456789012345678e27",
      "123456789012345678e28",
      "123456789012345678e-27",
      "123456789012345678e-28",
      "1e27",
      "1e28",
      "1e-27",
      "1e-28",
      "0.000000000000000000000000001",
      "0.3",
      "0.7e-3",
      "-7.5e1",
      "000000000000000000001.5",
      "1.500000000000000000",
      "1.5000000000000000000",
      "100000000000000000e10",
      "0.1e+28",
      "4.9e-324",
      "-0.0e5",
      "12345.678901234567e-20",
  };
  // The seed is fixed and the engine's sequence is defined by the standard, so a failing text
  // comes up again on the next run.
  std::mt19937_64 random(20261222);
  for (int i = 0; i < 20000; ++i) {
    // The remainder keeps the number below 10^18, which is at most 18 digits.
    std::string digits = std::to_string(random() % 1000000000000000000ULL);
    // The point may fall before the first digit, after the last or anywhere between. An empty
    // integer part gets a "0" and the fraction a trailing "0", because StrToFloat refuses ".5" and
    // "1.". With digits 1234, point 0 gives "0.12340" and point 4 gives "1234.0".
    const std::size_t point = random() % (digits.size() + 1);
    std::string text =
        digits.substr(0, point) + (point == 0 ? "0" : "") + "." + digits.substr(point) + "0";
    // The remainder is made signed before 30 is subtracted, so the exponent runs from -30 to 30
    // and crosses the limit of 27 on both sides.
    text += "e" + std::to_string(static_cast<int>(random() % 61) - 30);
    texts.push_back(text);
  }
  for (const std::string& text : texts) {
    const long double expected = full(text);
    const long double read = StrToFloat(text);
    // The sign is compared as well because a lost minus on zero, as in "-0.0e5", would pass the
    // equality.
    EXPECT_TRUE(read == expected && std::signbit(read) == std::signbit(expected))
        << "text: '" << text << "'";
  }
  freelocale(c);
}

// The short path reads the text in one pass; at each of its limits (64 bytes, 18 significant
// digits, a power of ten of 27, an exponent of 1000) the value is still the full conversion's.
TEST(StrToFloat, TheOnePassReadingAgreesAtItsLimits) {
  const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
  ASSERT_NE(c, static_cast<locale_t>(nullptr));
  const std::string zeros60(60, '0');
  // The two columns differ where blanks surround the number. In the third row the given text is 68
  // bytes long, but 64 once the two blanks on either side are gone, so the row shows whether
  // blanks count towards the length limit.
  const struct {
    std::string Text;     // as given to StrToFloat
    std::string Trimmed;  // as given to strtold
  } table[] = {
      {zeros60 + "1.25", zeros60 + "1.25"},    // a body of 64 bytes
      {zeros60 + "12.25", zeros60 + "12.25"},  // 65 bytes
      {" \t-" + zeros60 + "1.5\t ", "-" + zeros60 + "1.5"},
      {"123456789012345678.5", "123456789012345678.5"},  // the 19th digit is a fraction
      {"0.123456789012345678", "0.123456789012345678"},
      {"0.0123456789012345678", "0.0123456789012345678"},
      {"1.000000000000000000000000001", "1.000000000000000000000000001"},
      {"5e-1000", "5e-1000"},
      {"5e-1001", "5e-1001"},
      {"0e1001", "0e1001"},
      {"1e+0027", "1e+0027"},
      {"10e-28", "10e-28"},
      {"-0", "-0"},
  };
  for (const auto& row : table) {
    const long double expected = strtold_l(row.Trimmed.c_str(), nullptr, c);
    const long double read = StrToFloat(row.Text);
    EXPECT_TRUE(read == expected && std::signbit(read) == std::signbit(expected))
        << "text: '" << row.Text << "'";
  }
  freelocale(c);
}

TEST(StrToFloat, RefusesEverythingElseWithTheConversionError) {
  // The grammar is narrower than the C library's, which would take "inf", "nan", "0x10", "1." and
  // ".5". A digit is needed on both sides of the point and after the exponent mark. Line breaks
  // and the no-break space are not blanks here, though space and tab are. Overflow is refused,
  // while underflow is accepted: 1.18973149535723176508e+4932 lies more than half a step above the
  // largest Extended, so it would round out of range.
  const char* const rejected[] = {
      "",
      " ",
      "1.",
      ".5",
      "-.5",
      "1e",
      "1e+",
      "1E-",
      "e5",
      "+",
      "-",
      "--1",
      "+-1",
      "1.5.2",
      "1e2.5",
      "1e5e5",
      "12a",
      "1 000",
      "1,000",
      "1_000",
      "inf",
      "-inf",
      "INF",
      "infinity",
      "nan",
      "NAN",
      "0x1p3",
      "0x10",
      "$10",
      "1e5000",
      "-1e5000",
      "1.18973149535723176508e+4932",
      "\n1.5",
      "1.5\n",
      "1.5f",
      "1d5",
      "\xC2\xA0"
      "1",
  };
  for (const char* text : rejected) {
    try {
      const long double value = StrToFloat(text);
      // A non-fatal failure lets the loop go on to the remaining texts. An exception of another
      // class is not caught here and fails the test.
      ADD_FAILURE() << "'" << text << "' read as " << static_cast<double>(value);
    } catch (const EConvertError& error) {
      EXPECT_EQ(error.Message(), "'" + std::string(text) + "' is not a valid floating point value");
    }
  }
  // A NUL inside the text is not the end of it.
  EXPECT_THROW(StrToFloat(std::string_view("1\0"
                                           "5",
                                           3)),
               EConvertError);
}

TEST(StrToFloat, TheSettingsChooseTheDecimalSeparator) {
  TFormatSettings comma;
  comma.DecimalSeparator = ',';
  EXPECT_EQ(StrToFloat("1,5", comma), 1.5L);
  EXPECT_EQ(StrToFloat("-2,25e1", comma), -22.5L);
  // The chosen separator replaces the point instead of being accepted beside it, and the default
  // settings still refuse the comma.
  EXPECT_THROW(StrToFloat("1.5", comma), EConvertError);
  EXPECT_THROW(StrToFloat("1,5"), EConvertError);

  long double value = 7;
  EXPECT_TRUE(TryStrToFloat("0,5", value, comma));
  EXPECT_EQ(value, 0.5L);
  EXPECT_FALSE(TryStrToFloat("0.5", value, comma));
  EXPECT_EQ(value, 0.5L) << "a refused text leaves the value as it was";

  // The one-argument form reads the process-wide settings.
  const TestSupport::TDecimalSeparatorScope guard(',');
  EXPECT_EQ(StrToFloat("3,75"), 3.75L);
  EXPECT_THROW(StrToFloat("3.75"), EConvertError);
}

// A locale whose decimal point is "," must change neither what is read nor what is written.
TEST(CLocale, ChangesNeitherReadingNorWritingNumbers) {
  // The name is copied because later setlocale calls may overwrite the string that the pointer
  // refers to.
  const std::string saved = std::setlocale(LC_ALL, nullptr);
  const char* const candidates[] = {"de_DE.UTF-8", "de_DE.utf8", "de_DE", "fr_FR.UTF-8"};
  const char* chosen = nullptr;
  for (const char* name : candidates) {
    // A successful call also switches the locale, so leaving the loop keeps the chosen one active.
    // A failed call changes nothing, which is why the skip below has nothing to restore.
    if (std::setlocale(LC_ALL, name) != nullptr) {
      chosen = name;
      break;
    }
  }
  if (chosen == nullptr) GTEST_SKIP() << "no locale with a decimal comma is installed";
  // Confirms that the chosen locale really uses a comma; with a point in its place the other
  // checks would prove nothing.
  const bool hasComma = *std::localeconv()->decimal_point == ',';
  const long double read = StrToFloat("1.5");
  long double ignored = 0;
  const bool commaRefused = !TryStrToFloat("1,5", ignored, FormatSettings());
  const std::string written = FloatToStr(1.75L);
  const std::string formatted = Format("%.2f %g", {2.5L, 0.125L});
  // The results are gathered first and the locale is put back before they are checked, so the
  // comparisons and their messages run under the original one.
  std::setlocale(LC_ALL, saved.c_str());

  EXPECT_TRUE(hasComma) << chosen;
  EXPECT_EQ(read, 1.5L);
  EXPECT_TRUE(commaRefused);
  EXPECT_EQ(written, "1.75");
  EXPECT_EQ(formatted, "2.50 0.125");
}

// ---- StrToInt64 and StrToInt -------------------------------------------------------------------

struct IntCase {
  const char* Text;
  long long Expected;
};

constexpr long long kMinInt64 = std::numeric_limits<long long>::min();
constexpr long long kMaxInt64 = std::numeric_limits<long long>::max();

TEST(StrToInt64, AcceptsDecimalAndHexadecimalText) {
  // Decimal text may carry as many leading zeros as it likes. Hexadecimal text is a bit pattern of
  // up to 16 digits, so $8000000000000000 is the minimum and sixteen F digits are -1, not an
  // overflow.
  const IntCase cases[] = {
      {"0", 0},
      {"-0", 0},
      {"+7", 7},
      {"007", 7},
      {"00000000000000000000000000001", 1},
      {"-9223372036854775808", kMinInt64},
      {"9223372036854775807", kMaxInt64},
      {"$0", 0},
      {"$ff", 255},
      {"$FF", 255},
      {"$10", 16},
      {"$7FFFFFFFFFFFFFFF", kMaxInt64},
      {"$8000000000000000", kMinInt64},
      {"$FFFFFFFFFFFFFFFF", -1},
      {"$0000000000000001", 1},
  };
  for (const IntCase& c : cases) {
    EXPECT_EQ(StrToInt64(c.Text), c.Expected) << "text: '" << c.Text << "'";
    System::Int64 value = 0;
    EXPECT_TRUE(TryStrToInt64(c.Text, value));
    EXPECT_EQ(value, c.Expected);
  }
}

TEST(StrToInt64, RefusesEverythingElseWithTheConversionError) {
  // Unlike StrToFloat, this conversion takes no surrounding blanks. A sign cannot be combined with
  // "$". A hexadecimal text of 17 digits is refused even when the first is zero, and decimal text
  // stops at the ends of the range: 9223372036854775808 is one too many.
  const char* const rejected[] = {
      "",
      "$",
      "-",
      "+",
      "9223372036854775808",
      "-9223372036854775809",
      "18446744073709551616",
      "99999999999999999999",
      "$10000000000000000",
      "$00000000000000001",
      " 1",
      "1 ",
      "1.0",
      "1e3",
      "0x10",
      "-$10",
      "$-1",
      "$ 1",
      "$G",
      "12a",
      "+-1",
      "1,000",
  };
  for (const char* text : rejected) {
    // The value 99 is a marker: a refused text must leave the caller's variable untouched.
    System::Int64 value = 99;
    EXPECT_FALSE(TryStrToInt64(text, value)) << "text: '" << text << "'";
    EXPECT_EQ(value, 99);
    try {
      const long long read = StrToInt64(text);
      ADD_FAILURE() << "'" << text << "' read as " << read;
    } catch (const EConvertError& error) {
      EXPECT_EQ(error.Message(), "'" + std::string(text) + "' is not a valid integer value");
    }
  }
}

// A text of a million digits is refused by its start and its length, as every message quotes a
// huge token; a text of 256 bytes is still quoted whole.
TEST(ConversionError, QuotesAHugeTextByItsStartAndItsLength) {
  const std::string digits(1'000'000, '9');
  // The shortened form is the first 64 bytes, an ellipsis in UTF-8 and the full length in bytes.
  // The StrToFloat row appends an "x", so its message reports 1000001.
  const std::string shown = "'" + std::string(64, '9') + "\xE2\x80\xA6 (1000000 bytes)'";
  // One digit and 255 letters make exactly 256 bytes, a length that is still quoted in full.
  const std::string whole = "1" + std::string(255, 'x');
  const struct {
    const char* Conversion;
    // The conversions return different types, so each is wrapped in a callable that drops its
    // result. The lambdas refer to the local strings, which live until the loop has run them.
    std::function<void()> Convert;
    std::string Message;
  } cases[] = {
      {"StrToInt64", [&] { StrToInt64(digits); }, shown + " is not a valid integer value"},
      {"StrToInt", [&] { StrToInt(digits); }, shown + " is not a valid integer value"},
      {"StrToFloat", [&] { StrToFloat(digits + "x"); },
       "'" + std::string(64, '9') +
           "\xE2\x80\xA6 (1000001 bytes)' is not a valid floating point "
           "value"},
      {"StrToInt64, 256 bytes", [&] { StrToInt64(whole); },
       "'" + whole + "' is not a valid integer value"},
      {"StrToFloat, 256 bytes", [&] { StrToFloat(whole); },
       "'" + whole + "' is not a valid floating point value"},
  };
  for (const auto& c : cases) {
    try {
      c.Convert();
      ADD_FAILURE() << c.Conversion << " converted the text";
    } catch (const EConvertError& error) {
      EXPECT_EQ(error.Message(), c.Message) << c.Conversion;
    }
  }
}

TEST(StrToInt, KeepsTo32Bits) {
  // Hexadecimal text is read as a 32-bit pattern here, so $FFFFFFFF is -1 and $80000000 is the
  // minimum, although StrToInt64 would read both as positive numbers. The refused $100000000 is
  // 2^32, the first pattern that needs a 33rd bit.
  const IntCase accepted[] = {
      {"2147483647", 2147483647}, {"-2147483648", -2147483647 - 1}, {"$7FFFFFFF", 2147483647},
      {"$FFFFFFFF", -1},          {"$80000000", -2147483647 - 1},   {"-12", -12},
  };
  for (const IntCase& c : accepted) {
    EXPECT_EQ(StrToInt(c.Text), c.Expected) << "text: '" << c.Text << "'";
  }
  for (const char* text : {"2147483648", "-2147483649", "$100000000", "", "$", "1.5"}) {
    EXPECT_THROW(StrToInt(text), EConvertError) << "text: '" << text << "'";
  }
}

TEST(IntToStr, WritesSignedDecimal) {
  const IntCase cases[] = {{"0", 0},
                           {"-1", -1},
                           {"9223372036854775807", kMaxInt64},
                           {"-9223372036854775808", kMinInt64}};
  for (const IntCase& c : cases) EXPECT_EQ(IntToStr(c.Expected), c.Text);
}

// ---- FloatToStr ---------------------------------------------------------------------------------

struct TextCase {
  long double Value;
  // The significand width the text has to distinguish: 64 for Extended, 53 for double and 24 for
  // float.
  int Bits;
  const char* Expected;
};

TEST(FloatToStr, WritesTheShortestPlainOrExponentText) {
  // Plain notation reaches up to 1e20 and down to 0.00001; 1e21 and 1e-6 switch to an exponent.
  // The value is first rounded to the stated width: 16777217 is 2^24 + 1, a tie at 24 bits, and is
  // written as 16777216, while 1e400 exceeds a double and becomes INF. The double 0.1 needs more
  // digits at 64 bits because its difference from the Extended 0.1 shows there. Negative zero
  // loses its sign.
  const TextCase cases[] = {
      {53, 64, "53"},
      {-2, 64, "-2"},
      {1099511627776.0L, 64, "1099511627776"},
      {1e20L, 64, "100000000000000000000"},
      {1e21L, 64, "1E+21"},
      {0x1p63L - 1, 64, "9223372036854775807"},
      {-0x1p63L, 64, "-9223372036854775808"},
      {1.75L, 64, "1.75"},
      {-0.5L, 64, "-0.5"},
      {0.1L, 64, "0.1"},
      {1.0L / 3, 64, "0.33333333333333333334"},
      {1e-5L, 64, "0.00001"},
      {1.25e-5L, 64, "0.0000125"},
      {1e-6L, 64, "1E-6"},
      {1.5e-30L, 64, "1.5E-30"},
      {1e300L, 64, "1E+300"},
      {Limits::max(), 64, "1.189731495357231765E+4932"},
      {Limits::denorm_min(), 64, "4E-4951"},
      {0.0L, 64, "0"},
      {-0.0L, 64, "0"},
      {0.1, 53, "0.1"},
      {0.1, 64, "0.10000000000000000555"},
      {1.0 / 3, 53, "0.3333333333333333"},
      {1e23, 53, "1E+23"},
      {0.1f, 24, "0.1"},
      {16777217.0L, 24, "16777216"},
      {1e400L, 53, "INF"},
      {-1e400L, 24, "-INF"},
      {Limits::infinity(), 64, "INF"},
      {-Limits::infinity(), 64, "-INF"},
      {Limits::quiet_NaN(), 64, "NAN"},
  };
  for (const TextCase& c : cases) {
    EXPECT_EQ(FloatToStr(c.Value, c.Bits), c.Expected)
        << "value " << static_cast<double>(c.Value) << " at " << c.Bits << " bits";
  }
}

TEST(FloatToStr, FollowsTheDecimalSeparator) {
  const TestSupport::TDecimalSeparatorScope guard(',');
  EXPECT_EQ(FloatToStr(1.75L), "1,75");
  EXPECT_EQ(FloatToStr(1.5e-30L), "1,5E-30");
  // Writing and reading use the same process-wide separator, so the text still reads back under a
  // comma.
  EXPECT_EQ(StrToFloat(FloatToStr(0.1L)), 0.1L);
}

// The text reads back as the same value at the stated precision, and never needs more digits
// than that precision can distinguish.
template <class Narrow>
void ExpectRoundTrip(long double source, int bits) {
  const auto value = static_cast<Narrow>(source);
  // A value too large for the narrow type has become infinite, and its text "INF" is one that the
  // reader refuses, so there is no round trip to check.
  if (!std::isfinite(value)) return;
  const std::string text = FloatToStr(value, bits);
  long double read = 0;
  ASSERT_TRUE(TryStrToFloat(text, read, FormatSettings())) << text;
  // The text is read at Extended precision and then narrowed, which rounds twice. The result must
  // still be the starting value.
  EXPECT_EQ(static_cast<Narrow>(read), value)
      << "'" << text << "' at " << bits << " bits, from " << static_cast<double>(source);
  // Leading zeros, and the trailing zeros that pad a plain integer, are not significant.
  std::string mantissa;
  // Gathers the digits before the exponent and skips zeros until the first other digit, so
  // "-0.000123" leaves "123". Without an "E" the whole text is scanned.
  for (const char c : text.substr(0, text.find('E'))) {
    if (c >= '0' && c <= '9' && !(c == '0' && mantissa.empty())) mantissa += c;
  }
  // A plain integer such as "100000000000000000000" has zeros that merely hold places, and it
  // counts as one digit. Texts with a separator or an exponent keep their trailing zeros, so
  // needless padding there counts against the limit.
  if (text.find_first_of(".,E") == std::string::npos) {
    while (!mantissa.empty() && mantissa.back() == '0') mantissa.pop_back();
  }
  const std::size_t digits = mantissa.size();
  EXPECT_LE(digits, std::size_t(std::numeric_limits<Narrow>::max_digits10)) << text;
}

TEST(FloatToStr, RoundTripsATableOfValuesAtEachPrecision) {
  // Each value is narrowed to the three widths, so one row tests different numbers:
  // 9007199254740993 is 2^53 + 1, exact in Extended but rounded to 9007199254740992 as a double.
  // 5e-324 becomes zero as a float, and Limits::max() becomes infinite as a double and is passed
  // over there.
  const long double values[] = {
      0.1L,
      1.0L / 3,
      2.0L / 3,
      3.14159265358979323846264338327950288L,
      2.71828182845904523536028747135266250L,
      123456.789L,
      -0.000123L,
      0x1p63L,
      0x1p64L + 2,
      1e23L,
      9007199254740993.0L,
      8.589973e9L,
      0.3L,
      5e-324L,
      2.2250738585072014e-308L,
      1.17549435e-38L,
      1.4e-45L,
      3.4028234663852886e38L,
      1.7976931348623157e308L,
      Limits::max(),
      Limits::min(),
      Limits::denorm_min(),
      -Limits::epsilon(),
      1 + Limits::epsilon(),
      // Doubles whose own shortest text, read into Extended and then narrowed, lands on the
      // neighbouring double.
      -0x1.e99c501e62893p-757L,
      0x1.dd379a332efe1p-689L,
      -0x1.6e871124a6f67p-23L,
  };
  for (const long double v : values) {
    ExpectRoundTrip<long double>(v, 64);
    ExpectRoundTrip<double>(v, 53);
    ExpectRoundTrip<float>(v, 24);
  }
}

TEST(FloatToStr, RoundTripsValuesSpreadOverTheWholeRange) {
  std::mt19937_64 random(20240611);
  // The lower bound goes 64 below the smallest normal exponent, so denormals are drawn too. The
  // upper bound stays one below the largest because the significand can come close to 1 and must
  // not overflow.
  std::uniform_int_distribution<int> wideExponent(Limits::min_exponent - 64,
                                                  Limits::max_exponent - 1);
  // Few values from the wide range fit a float or even a double; exponents from -80 to 80 keep the
  // narrower types supplied with ordinary finite numbers.
  std::uniform_int_distribution<int> narrowExponent(-80, 80);
  for (int i = 0; i < 3000; ++i) {
    // Extended holds all 64 random bits exactly, and scaling by 2^-64 brings the number into the
    // range from 0 up to but not including 1.
    const long double significand = std::ldexp(static_cast<long double>(random()), -64);
    const int exponent = (i % 2 == 0) ? wideExponent(random) : narrowExponent(random);
    // The sign follows i modulo 3 and the range follows i modulo 2, so both ranges get negative
    // and positive values.
    const long double value = std::ldexp(i % 3 == 0 ? -significand : significand, exponent);
    ExpectRoundTrip<long double>(value, 64);
    ExpectRoundTrip<double>(value, 53);
    ExpectRoundTrip<float>(value, 24);
  }
}

// ---- CompareText and SameText ------------------------------------------------------------------

struct CompareCase {
  const char* Left;
  const char* Right;
  int Sign;
};

TEST(CompareText, FoldsOnlyAsciiLetters) {
  // A text that is a prefix of the other sorts first. Bytes above 127 are compared as unsigned and
  // are not folded: 0xE9 and 0xC9 stay different, and 0xE9 comes after "e". In the last row the
  // first letters fold to the same value, so the second bytes decide.
  const CompareCase cases[] = {
      {"", "", 0},
      {"div", "DIV", 0},
      {"Left", "lEFT", 0},
      {"divx", "div", 1},
      {"div", "divx", -1},
      {"abc", "abd", -1},
      {"B", "a", 1},
      // Letters fold to upper case, so "_" (after "Z") sorts after every letter.
      {"_", "a", 1},
      {"\xE9", "\xC9", 1},
      {"\xE9", "e", 1},
      {"a\xFF", "A\x01", 1},
  };
  for (const CompareCase& c : cases) {
    const int result = CompareText(c.Left, c.Right);
    // Only the sign of the result is compared, because its size is not fixed by this test: a
    // difference of 32 gives 1 - 0 = 1.
    EXPECT_EQ((result > 0) - (result < 0), c.Sign) << "'" << c.Left << "' vs '" << c.Right << "'";
    EXPECT_EQ(SameText(c.Left, c.Right), c.Sign == 0);
  }
  // The view is three bytes long with a NUL in the middle, so a comparison that stopped at the NUL
  // would wrongly find the texts equal.
  EXPECT_FALSE(SameText(std::string_view("a\0b", 3), "a"));
}

}  // namespace
