// Text from outside the designer (form files, catalogues, what the person typed) as the front
// ends show it: no byte of it can move the cursor, retitle the terminal or break a line, and a
// huge token in a message is cut to its start and its length.
//
// The class library is gaining these very helpers for kestrum-eval; until they are in the
// runtime the designer keeps its own, with the same rules, so that swapping them is a rename.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace Designer {

// Printable ASCII and well-formed UTF-8 characters stay as they are; a line feed and a carriage
// return read "\n" and "\r", and every other control byte, DEL, byte that begins no character
// and byte of a C1 control character (U+0080 to U+009F) reads "\xHH".
std::string EscapeForDisplay(std::string_view text);

// Where the character that holds byte `offset` of the text stands once the text is shown
// escaped: the first column it takes and the column after it, counting one per character of the
// shown text. An offset at or past the end gives the column after the whole text, twice.
struct TDisplayColumns {
  std::size_t Begin = 0;
  std::size_t End = 0;
};
TDisplayColumns DisplayColumns(std::string_view text, std::size_t offset);

// A token as a message quotes it: 'text' whole when it has at most QuotedTokenLimit bytes, or
// else its first QuotedTokenStart bytes (cut at a character boundary), an ellipsis and its
// length: 'abc… (123456 bytes)'.
inline constexpr std::size_t QuotedTokenLimit = 256;
inline constexpr std::size_t QuotedTokenStart = 64;
std::string QuoteToken(std::string_view text);

}  // namespace Designer
