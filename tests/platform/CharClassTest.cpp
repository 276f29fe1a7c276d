// The class library's character classes: every byte against each class as the language defines
// it, the operator words in any letter case, and identifier texts. Nothing depends on the locale.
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
    {"operator", IsOperatorChar,
     [](int b) { return b == '(' || b == ')' || b == '*' || b == '+' || b == '-' || b == '/'; }},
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

TEST(CharClass, OperatorWordsInAnyLetterCase) {
  const struct {
    std::string Text;
    int Index;
  } table[] = {
      {"div", 0},
      {"DIV", 0},
      {"dIv", 0},
      {"mod", 1},
      {"and", 2},
      {"AND", 2},
      {"or", 3},
      {"Or", 3},
      {"not", 4},
      {"xor", 5},
      {"shr", 6},
      {"SHL", 7},
      {"divx", -1},
      {"di", -1},
      {"d", -1},
      {"", -1},
      {"_or", -1},
      {"or_", -1},
      {"o", -1},
      {"dIV2", -1},
      {"DIW", -1},
      // Bytes one case bit away from a letter without being its capital ('@' and '`', 'D' - 32).
      {"\x04iv", -1},
      {"`nd", -1},
      {"@ND", -1},
      {"$iv", -1},
  };
  for (const auto& c : table) EXPECT_EQ(OperatorWordIndex(c.Text), c.Index) << "'" << c.Text << "'";
  for (std::size_t i = 0; i < kOperatorWords.size(); ++i)
    EXPECT_EQ(OperatorWordIndex(kOperatorWords[i]), static_cast<int>(i));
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
