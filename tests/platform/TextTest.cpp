// The class library's text helpers: the strict UTF-8 codec, escaping for display and the quoting
// of long tokens in messages.
#include <gtest/gtest.h>

#include <string>

#include "SysUtils.h"

namespace {

TEST(Utf8, DecodesWellFormedCharactersAndRefusesTheRest) {
  struct Case {
    std::string Text;
    char32_t Character;  // 0 where the bytes begin no character
    std::size_t Length;
  };
  const Case cases[] = {
      {"A", U'A', 1},
      {std::string(1, '\0'), 0, 1},
      {"\xC3\xA9", U'\u00E9', 2},
      {"\xE2\x82\xAC", U'\u20AC', 3},
      {"\xF0\x9D\x84\x9E", U'\U0001D11E', 4},
      {"\xF4\x8F\xBF\xBF", U'\U0010FFFF', 4},
      {"\x80", 0, 0},              // a continuation byte alone
      {"\xC3", 0, 0},              // cut off
      {"\xC0\xAF", 0, 0},          // overlong
      {"\xE0\x80\xAF", 0, 0},      // overlong
      {"\xED\xA0\x80", 0, 0},      // an encoded surrogate
      {"\xF4\x90\x80\x80", 0, 0},  // beyond U+10FFFF
      {"\xFF", 0, 0},
      {"\xC3(", 0, 0},
  };
  for (const Case& c : cases) {
    std::size_t pos = 0;
    char32_t character = 0;
    const bool decoded = SysUtils::DecodeUtf8(c.Text, pos, character);
    EXPECT_EQ(decoded, c.Length > 0) << c.Text;
    EXPECT_EQ(pos, c.Length) << c.Text;
    if (decoded) {
      EXPECT_EQ(character, c.Character) << c.Text;
      std::string encoded;
      SysUtils::AppendUtf8(encoded, character);
      EXPECT_EQ(encoded, c.Text);
    }
    EXPECT_EQ(SysUtils::IsValidUtf8(c.Text), c.Length == c.Text.size()) << c.Text;
  }
}

TEST(DisplayText, ControlBytesAndBrokenCharactersAreEscaped) {
  const std::pair<std::string, std::string> cases[] = {
      {"plain text", "plain text"},
      {"line\nbreak\r", "line\\nbreak\\r"},
      {"\x1B]0;title\x07", "\\x1B]0;title\\x07"},
      {"tab\there", "tab\\x09here"},
      {"\x7F", "\\x7F"},
      {"\xC3\xBCnicode \xE2\x82\xAC", "\xC3\xBCnicode \xE2\x82\xAC"},
      {"\xFF\xC3", "\\xFF\\xC3"},
      // U+0080..U+009F are well-formed but controls: U+009B opens a control sequence as ESC [
      // does. U+00A0 after them is a character again.
      {"\xC2\x9B"
       "2J\xC2\x80\xC2\x9F\xC2\xA0",
       "\\xC2\\x9B2J\\xC2\\x80\\xC2\\x9F\xC2\xA0"},
      {std::string("a\0b", 3), "a\\x00b"},
  };
  for (const auto& [text, shown] : cases) EXPECT_EQ(SysUtils::EscapeForDisplay(text), shown);
}

TEST(ShortenedToken, ALongTokenIsShownByItsStartAndItsLength) {
  const std::string ellipsis = "\xE2\x80\xA6";
  const std::size_t limit = SysUtils::ShortenedTokenLimit;
  const std::size_t start = SysUtils::ShortenedTokenStart;
  EXPECT_EQ(SysUtils::QuoteToken("abc"), "'abc'");
  EXPECT_EQ(SysUtils::ShortenToken(std::string(limit, 'x')), std::string(limit, 'x'));
  EXPECT_EQ(SysUtils::ShortenToken(std::string(limit + 1, 'x')),
            std::string(start, 'x') + ellipsis + " (" + std::to_string(limit + 1) + " bytes)");
  EXPECT_EQ(SysUtils::QuoteToken(std::string(100000, 'x')),
            "'" + std::string(start, 'x') + ellipsis + " (100000 bytes)'");
  // The start ends before a character that the cut would split in two.
  const std::string text = std::string(start - 1, 'x') + "\xC3\xA9" + std::string(limit, 'y');
  EXPECT_EQ(SysUtils::ShortenToken(text), std::string(start - 1, 'x') + ellipsis + " (" +
                                              std::to_string(text.size()) + " bytes)");
}

}  // namespace
