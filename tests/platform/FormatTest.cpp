// Format: each placeholder type with its width, precision, justification and index, and the
// patterns that do not fit their arguments.
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <limits>
#include <string>
#include <thread>
#include <vector>

#include "LocaleScope.h"
#include "SysUtils.h"

namespace {

using namespace SysUtils;

// One row of a table: the outcome of a call is taken when the row is built, so that a raising
// call marks only its own row as failed.
struct Row {
  std::string Pattern;
  std::string Expected;
  std::string Actual;
};

// The outcome becomes data instead of a test failure: on success Actual holds the text, and on an
// error derived from std::exception it holds "raised: " and the message. That text differs from
// the expected one, so the row fails and shows the reason in ExpectRows.
Row Formats(std::string_view pattern, std::initializer_list<TVarRec> args, std::string expected) {
  std::string actual;
  try {
    // The list's array and temporaries such as std::string("two") live until the caller's full
    // expression ends, so they still exist while Format reads them.
    actual = Format(pattern, args);
  } catch (const std::exception& error) {
    actual = std::string("raised: ") + error.what();
  }
  // A string_view does not own its characters, so the row takes a copy that stays valid until the
  // table is checked.
  return {std::string(pattern), std::move(expected), std::move(actual)};
}

void ExpectRows(const std::vector<Row>& rows) {
  // EXPECT_EQ does not stop the test, so one run reports each failing row of the table.
  for (const Row& row : rows) EXPECT_EQ(row.Actual, row.Expected) << "pattern: " << row.Pattern;
}

// This cannot be written as a literal: the minus would apply to 9223372036854775808, which is one
// more than long long holds.
constexpr long long kMinInt64 = std::numeric_limits<long long>::min();

// Width is a minimum and precision a maximum, and the cut comes before the padding. "[%5.1s]"
// first shortens "abc" to "a" and then adds four spaces, while "[%2s]" leaves the six letters
// whole. The lone byte E9 is not valid UTF-8 and must pass through unchanged.
TEST(Format, TextAndPercent) {
  ExpectRows({
      Formats("", {}, ""),
      Formats("plain text", {}, "plain text"),
      Formats("100%%", {}, "100%"),
      Formats("%%d", {}, "%d"),
      Formats("%s", {"abc"}, "abc"),
      Formats("[%5s]", {"abc"}, "[  abc]"),
      Formats("[%-5s]", {"abc"}, "[abc  ]"),
      Formats("[%.2s]", {"abc"}, "[ab]"),
      Formats("[%5.1s]", {"abc"}, "[    a]"),
      Formats("[%2s]", {"abcdef"}, "[abcdef]"),
      Formats("%s and %s", {"one", std::string("two")}, "one and two"),
      Formats("Unknown character: '%s'", {std::string(1, '\xE9')}, "Unknown character: '\xE9'"),
      Formats("%S", {"upper type letter"}, "upper type letter"),
  });
}

// Precision counts digits without the sign and pads with zeros, so -42 under "%.5d" gives
// "-00042", and "%.1d" does not shorten 123. Unsigned and hexadecimal forms read a negative number
// as 64 bits: -1 becomes 2^64 - 1, or sixteen F digits.
TEST(Format, Integers) {
  ExpectRows({
      Formats("%d", {0}, "0"),
      Formats("%d", {-42}, "-42"),
      Formats("%d", {1234567}, "1234567"),
      Formats("%d", {kMinInt64}, "-9223372036854775808"),
      Formats("%d", {9223372036854775807LL}, "9223372036854775807"),
      Formats("[%6d]", {-42}, "[   -42]"),
      Formats("[%-6d]", {-42}, "[-42   ]"),
      Formats("[%.5d]", {-42}, "[-00042]"),
      Formats("[%8.5d]", {42}, "[   00042]"),
      Formats("[%.1d]", {123}, "[123]"),
      Formats("%u", {42u}, "42"),
      Formats("%u", {-1}, "18446744073709551615"),
      Formats("%x", {255}, "FF"),
      Formats("%x", {-1}, "FFFFFFFFFFFFFFFF"),
      Formats("[%.4x]", {10}, "[000A]"),
      Formats("[%-6x]", {0xBEEF}, "[BEEF  ]"),
      Formats("Expression result %d must be in the range [%d, %d]", {300, 0, 255},
              "Expression result 300 must be in the range [0, 255]"),
  });
}

// For %f and %n precision counts decimals, two by default. For %e it counts all significant
// digits, so "%.3e" gives "1.23", and the exponent has at least three digits. The general form
// turns to an exponent when the whole part needs more digits than the precision: 12345 with three
// digits becomes "1.23E+4". The tie 2.5 goes to the even 2, and negative zero prints without its
// sign.
TEST(Format, FloatingPoint) {
  ExpectRows({
      Formats("%f", {1.5L}, "1.50"),
      Formats("%.0f", {2.5L}, "2"),
      Formats("%.1f", {-0.07L}, "-0.1"),
      Formats("[%8.2f]", {3.14159L}, "[    3.14]"),
      Formats("[%-8.2f]", {3.14159L}, "[3.14    ]"),
      Formats("%f", {0.0L}, "0.00"),
      Formats("%f", {-0.0L}, "0.00"),
      Formats("%e", {1234.5L}, "1.23450000000000E+003"),
      Formats("%.3e", {-0.00012345L}, "-1.23E-004"),
      Formats("%.3e", {1e300L}, "1.00E+300"),
      Formats("%.3e", {1e-4000L}, "1.00E-4000"),
      Formats("%g", {1.5L}, "1.5"),
      Formats("%g", {100.0L}, "100"),
      Formats("%g", {0.0001L}, "0.0001"),
      Formats("%g", {1e-7L}, "1E-7"),
      Formats("%.3g", {12345.0L}, "1.23E+4"),
      Formats("%g", {0.1L}, "0.1"),
      Formats("%g", {0.0L}, "0"),
      Formats("%n", {1234567.891L}, "1,234,567.89"),
      Formats("%.0n", {-1234.0L}, "-1,234"),
      Formats("%n", {999.0L}, "999.00"),
      Formats("%f %e %g",
              {std::numeric_limits<long double>::infinity(),
               -std::numeric_limits<long double>::infinity(),
               std::numeric_limits<long double>::quiet_NaN()},
              "INF -INF NAN"),
      Formats("%f", {1.25}, "1.25"),
  });
}

TEST(Format, FloatingPointFollowsTheDecimalSeparator) {
  // The object needs a name: an unnamed temporary would be destroyed at the end of its own
  // statement, before the rows below are formatted. With a comma as decimal separator, %n is
  // expected to group thousands with dots.
  const TestSupport::TDecimalSeparatorScope comma(',');
  ExpectRows({
      Formats("%f", {1.5L}, "1,50"),
      Formats("%.2e", {1.5L}, "1,5E+000"),
      Formats("%g", {0.25L}, "0,25"),
      Formats("%n", {1234567.5L}, "1.234.567,50"),
  });
}

// A host may change the settings while another thread formats: each call sees one snapshot, so
// the placeholders of one call never disagree about the separator.
TEST(Format, OneCallSeesOneSnapshotOfTheSettingsWhileAnotherThreadChangesThem) {
  // Declared before the thread, so it is destroyed after the join, when no other thread is still
  // changing the settings.
  const TestSupport::TDecimalSeparatorScope restore('.');
  // Both threads use this flag, so it must be atomic; with a plain bool the loop in the writer
  // would be a data race and might not see the change.
  std::atomic<bool> done{false};
  std::thread writer([&] {
    for (int i = 0; !done.load(); ++i) {
      SysUtils::TFormatSettings settings;
      // Even passes store a comma and odd passes a dot, so each pass changes what a concurrent
      // call may read.
      settings.DecimalSeparator = i % 2 == 0 ? ',' : '.';
      SysUtils::SetFormatSettings(settings);
    }
  });
  int mixed = 0;
  for (int i = 0; i < 20000; ++i) {
    // Four placeholders give the writer several chances to change the separator within one call. A
    // result such as "1.5 2,5 3.5 4.5" would mean the settings were read more than once.
    const std::string text = Format("%.1f %.1f %.1f %.1f", {1.5L, 2.5L, 3.5L, 4.5L});
    if (text != "1.5 2.5 3.5 4.5" && text != "1,5 2,5 3,5 4,5") ++mixed;
  }
  // The flag is set before the join, because join waits for a loop that ends only when it sees the
  // flag.
  done = true;
  writer.join();
  EXPECT_EQ(mixed, 0);
}

TEST(Format, IndexAndStar) {
  ExpectRows({
      Formats("%1:s %0:s", {"a", "b"}, "b a"),
      // After an indexed placeholder the following ones continue from there.
      Formats("%1:s %s %0:s %s", {"a", "b", "c"}, "b c a b"),
      Formats("%0:s%0:s", {"echo"}, "echoecho"),
      Formats("[%*d]", {5, 42}, "[   42]"),
      Formats("[%-*d]", {5, 42}, "[42   ]"),
      Formats("[%*d]", {-5, 42}, "[42   ]"),
      Formats("[%.*s]", {2, "abc"}, "[ab]"),
      Formats("[%*.*f]", {8, 3, 2.0L}, "[   2.000]"),
      Formats("[%.*s]", {-1, "abc"}, "[abc]"),
  });
}

TEST(Format, PatternsThatDoNotFitTheirArgumentsRaiseTheFormatError) {
  struct Case {
    std::string Why;
    // The call is stored rather than made, so that it raises inside the try block below and not
    // while the table is being built.
    std::function<std::string()> Call;
  };
  const Case cases[] = {
      {"string for %d", [] { return Format("abc %d", {"x"}); }},
      {"float for %d", [] { return Format("%d", {1.5}); }},
      {"integer for %s", [] { return Format("%s", {1}); }},
      {"integer for %f", [] { return Format("%f", {1}); }},
      {"string for %g", [] { return Format("%g", {"1.5"}); }},
      {"float for %x", [] { return Format("%x", {1.0}); }},
      {"too few arguments", [] { return Format("%s %s", {"only one"}); }},
      {"no arguments", [] { return Format("%d", {}); }},
      {"unknown type", [] { return Format("%q", {1}); }},
      {"pointer type", [] { return Format("%p", {1}); }},
      {"pattern ends after %", [] { return Format("trailing %", {1}); }},
      {"pattern ends in width", [] { return Format("%5", {1}); }},
      {"pattern ends after index", [] { return Format("%0:", {1}); }},
      {"flag after width", [] { return Format("%5-d", {1}); }},
      {"dot without precision", [] { return Format("%.d", {1}); }},
      {"index out of range",
       [] {
         // Indexes count from zero, so two arguments have the indexes 0 and 1, and 2 is one past
         // the end.
         return Format("%2:s", {"a", "b"});
       }},
      {"star takes a string",
       [] {
         // The first argument supplies the width, and text is refused there even though "5" reads
         // as a number.
         return Format("%*d", {"5", 1});
       }},
      {"star without its value", [] { return Format("%*d", {5}); }},
      {"huge width", [] { return Format("%99999999999999999999d", {1}); }},
      {"huge star width",
       [] {
         // The low 32 bits of 2^40 are all zero, so a width cut to 32 bits would become 0 and be
         // accepted unnoticed.
         return Format("%*d", {1LL << 40, 1});
       }},
      {"most negative star width",
       [] {
         // A negative width is turned into a positive one, but this value has no positive
         // counterpart in a long long.
         return Format("%*d", {std::numeric_limits<long long>::min(), 1});
       }},
      {"one argument repeated at full width until the text is huge",
       [] {
         std::string pattern;
         // Each placeholder names argument 0 again, so a single letter would grow to 64 * 65536 =
         // 4194304 characters.
         for (int i = 0; i < 64; ++i) pattern += "%0:65536s";
         return Format(pattern, {"x"});
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Why);
    try {
      const std::string text = c.Call();
      // Reached only when nothing was raised; the failure is not fatal, so the remaining cases
      // still run.
      ADD_FAILURE() << "formatted as '" << text << "'";
    } catch (const EConvertError& error) {
      const std::string message = error.Message();
      // Searching backwards from position 0 can match only at the start, so this checks a prefix.
      EXPECT_EQ(message.rfind("Format '", 0), 0u) << message;
      EXPECT_NE(message.find("invalid or incompatible"), std::string::npos) << message;
    }
  }
}

TEST(Format, TheFormatErrorNamesThePattern) {
  try {
    Format("abc %d", {"x"});
    // FAIL returns from the test at once, so the long pattern below is not tried if this one is
    // accepted.
    FAIL() << "nothing was raised";
  } catch (const EConvertError& error) {
    EXPECT_STREQ(error.what(), "Format 'abc %d' is invalid or incompatible with its arguments");
  }
  // A catalogue's text may run to a megabyte; it is quoted by its start and its length.
  const string pattern = string(100000, 'a') + "%d";
  try {
    Format(pattern, {"x"});
    FAIL() << "nothing was raised";
  } catch (const EConvertError& error) {
    // The quoted start is 64 bytes long and does not reach the "%d", but the length counts it:
    // 100000 + 2.
    EXPECT_EQ(error.Message(), "Format '" + string(64, 'a') +
                                   "\xE2\x80\xA6 (100002 bytes)' is invalid or incompatible with "
                                   "its arguments");
  }
}

}  // namespace
