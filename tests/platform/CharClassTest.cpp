// The class library's character classes: every byte against each class as the language defines
// it, hexadecimal digit values, and identifier texts. Nothing depends on the locale.
#include <gtest/gtest.h>

#include <clocale>
#include <string>

#include "CharClass.h"

namespace {

using namespace SysUtils;

// Each class written out as a range test, independently of the table.
struct TClassCase {
  const char* Name;
  bool (*Classify)(char);
  bool (*Expected)(int);
};

bool Letter(int b) { return (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z'); }
bool Digit(int b) { return b >= '0' && b <= '9'; }

const TClassCase kClasses[] = {
    {"token blank", IsTokenBlank, [](int b) { return b <= 32; }},
    {"number space", IsNumberSpace, [](int b) { return b == ' ' || b == '\t'; }},
    {"identifier start", IsIdentStart, [](int b) { return Letter(b) || b == '_'; }},
    {"identifier part", IsIdentPart, [](int b) { return Letter(b) || Digit(b) || b == '_'; }},
    {"decimal digit", IsDecimalDigit, Digit},
    {"hexadecimal digit", IsHexDigit,
     [](int b) { return Digit(b) || (b >= 'A' && b <= 'F') || (b >= 'a' && b <= 'f'); }},
};

void ExpectEveryByteClassified() {
  for (const TClassCase& c : kClasses) {
    for (int b = 0; b < 256; ++b) {
      EXPECT_EQ(c.Classify(static_cast<char>(b)), c.Expected(b)) << c.Name << ", byte " << b;
    }
  }
}

TEST(CharClass, EveryByteBelongsToExactlyItsClasses) { ExpectEveryByteClassified(); }

// A locale whose ctype would call bytes above 127 letters or blanks changes nothing.
TEST(CharClass, TheLocaleChangesNothing) {
  const std::string before = std::setlocale(LC_ALL, nullptr);
  for (const char* name : {"C.UTF-8", "de_DE.ISO-8859-1", "de_DE.UTF-8", "en_US.ISO-8859-1"}) {
    if (std::setlocale(LC_ALL, name) == nullptr) continue;
    SCOPED_TRACE(name);
    ExpectEveryByteClassified();
  }
  std::setlocale(LC_ALL, before.c_str());
}

TEST(CharClass, HexDigitValues) {
  for (int b = 0; b < 256; ++b) {
    const char c = static_cast<char>(b);
    int expected = -1;
    if (Digit(b)) expected = b - '0';
    if (b >= 'a' && b <= 'f') expected = b - 'a' + 10;
    if (b >= 'A' && b <= 'F') expected = b - 'A' + 10;
    EXPECT_EQ(HexDigitValue(c), expected) << "byte " << b;
  }
}

TEST(CharClass, IdentifierTexts) {
  const struct {
    std::string Text;
    bool Identifier;
  } table[] = {
      {"Left", true},
      {"_x1", true},
      {"x1_y", true},
      {"", false},
      {"1x", false},
      {"a b", false},
      {"a.b", false},
      {"\xC3\x9C"
       "ber",
       false},
      {"\xE9t\xE9", false},
      {"a\x7f", false},
  };
  for (const auto& c : table)
    EXPECT_EQ(IsIdentifierText(c.Text), c.Identifier) << "'" << c.Text << "'";
}

}  // namespace
