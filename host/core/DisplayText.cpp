// The columns of escaped text, found piece by piece with the class library's own escaping, so the
// caret can never disagree with the text it stands under.
#include "DisplayText.h"

#include <algorithm>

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

TPlaceLines PlaceLines(std::string_view text, std::size_t offset, std::size_t length) {
  // How much of a long text is shown: this many bytes before the place, of the token, and after.
  constexpr std::size_t kAround = 64;
  constexpr std::string_view kEllipsis = "\xE2\x80\xA6";
  const auto continues = [&](std::size_t at) {
    return at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80;
  };
  offset = std::min(offset, text.size());
  const std::size_t last = offset + std::max<std::size_t>(length, 1) - 1;
  std::size_t from = 0;
  std::size_t to = text.size();
  if (text.size() > SysUtils::ShortenedTokenLimit) {
    // Both ends on the first byte of a character. From there the characters are read as they
    // are from the start of the text: no well-formed character holds a byte that begins one.
    from = offset > kAround ? offset - kAround : 0;
    while (from < offset && continues(from)) ++from;
    to = std::min(text.size(), std::min(last + 1, offset + kAround) + kAround);
    while (continues(to)) ++to;
  }
  const std::string_view shown = text.substr(from, to - from);
  const std::size_t lead = from > 0 ? 1 : 0;  // the ellipsis takes one column
  const std::size_t begin = DisplayColumns(shown, offset - from).Begin + lead;
  // A token that ran out of text still gets its caret, just after the text; one cut short is
  // marked as far as it is shown.
  const std::size_t end =
      std::max(DisplayColumns(shown, std::min(last, to - 1) - from).End + lead, begin + 1);
  TPlaceLines lines;
  if (from > 0) lines.Text += kEllipsis;
  lines.Text += EscapeForDisplay(shown);
  if (to < text.size()) lines.Text += kEllipsis;
  lines.Caret = std::string(begin, ' ') + std::string(end - begin, '^');
  return lines;
}

}  // namespace Designer
