// The columns of escaped text, found piece by piece with the class library's own escaping, so the
// caret can never disagree with the text it stands under.
#include "DisplayText.h"

namespace Designer {

namespace {

// One column per character of the shown text: every byte that does not continue a character.
std::size_t Width(std::string_view shown) {
  std::size_t columns = 0;
  for (const char c : shown) {
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++columns;
  }
  return columns;
}

}  // namespace

TDisplayColumns DisplayColumns(std::string_view text, std::size_t offset) {
  std::size_t column = 0;
  for (std::size_t i = 0; i < text.size();) {
    // A well-formed character is shown, or escaped, as a whole; any other byte on its own.
    std::size_t next = i;
    char32_t character = 0;
    if (!SysUtils::DecodeUtf8(text, next, character)) next = i + 1;
    const std::size_t columns = Width(EscapeForDisplay(text.substr(i, next - i)));
    if (offset < next) return {column, column + columns};
    column += columns;
    i = next;
  }
  return {column, column};
}

}  // namespace Designer
