// Escaping and quoting of outside text, strict about UTF-8 so that a broken sequence is shown as
// its bytes rather than passed to the terminal to guess at.
#include "DisplayText.h"

namespace Designer {

namespace {

// The length of the well-formed UTF-8 character at the start of the text, or 0 when its first
// byte begins none (a stray continuation byte, an overlong form, a surrogate, a value beyond
// U+10FFFF, a cut-off sequence).
std::size_t Utf8Length(std::string_view text) {
  const auto byte = [&text](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  std::size_t length = 0;
  char32_t lowest = 0;
  if (byte(0) >= 0xC0 && byte(0) <= 0xDF) {
    length = 2, lowest = 0x80;
  } else if (byte(0) >= 0xE0 && byte(0) <= 0xEF) {
    length = 3, lowest = 0x800;
  } else if (byte(0) >= 0xF0 && byte(0) <= 0xF7) {
    length = 4, lowest = 0x10000;
  } else {
    return 0;
  }
  if (text.size() < length) return 0;
  char32_t code = byte(0) & (0x7Fu >> length);
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(i) & 0xC0) != 0x80) return 0;
    code = (code << 6) | (byte(i) & 0x3Fu);
  }
  const bool surrogate = code >= 0xD800 && code <= 0xDFFF;
  return code >= lowest && code <= 0x10FFFF && !surrogate ? length : 0;
}

// U+0080 to U+009F: well-formed UTF-8, but controls that terminals in UTF-8 mode may obey (U+009B
// starts a control sequence as ESC [ does), so they are escaped byte by byte like the others.
bool IsC1Control(std::string_view character) {
  return character.size() == 2 && static_cast<unsigned char>(character[0]) == 0xC2 &&
         static_cast<unsigned char>(character[1]) < 0xA0;
}

// Appends the shown form of the piece of text at `i` (a character as it is, or one byte as its
// escape), sets `columns` to the columns it takes, and returns the bytes it covers.
std::size_t ShowPiece(std::string_view text, std::size_t i, std::string& shown,
                      std::size_t& columns) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  const auto byte = static_cast<unsigned char>(text[i]);
  columns = 1;
  if (byte == '\n' || byte == '\r') {
    shown += byte == '\n' ? "\\n" : "\\r";
    columns = 2;
    return 1;
  }
  if (byte >= 0x20 && byte < 0x7F) {
    shown += text[i];
    return 1;
  }
  if (const std::size_t length = byte >= 0x80 ? Utf8Length(text.substr(i)) : 0;
      length > 0 && !IsC1Control(text.substr(i, length))) {
    shown += text.substr(i, length);
    return length;
  }
  shown += "\\x";
  shown += kHex[byte >> 4];
  shown += kHex[byte & 0x0F];
  columns = 4;
  return 1;
}

}  // namespace

std::string EscapeForDisplay(std::string_view text) {
  std::string shown;
  shown.reserve(text.size());
  std::size_t columns = 0;
  for (std::size_t i = 0; i < text.size();) i += ShowPiece(text, i, shown, columns);
  return shown;
}

TDisplayColumns DisplayColumns(std::string_view text, std::size_t offset) {
  std::string scratch;
  std::size_t column = 0, columns = 0;
  for (std::size_t i = 0; i < text.size();) {
    scratch.clear();
    const std::size_t bytes = ShowPiece(text, i, scratch, columns);
    if (offset < i + bytes) return {column, column + columns};
    column += columns;
    i += bytes;
  }
  return {column, column};
}

std::string QuoteToken(std::string_view text) {
  if (text.size() <= QuotedTokenLimit) return "'" + std::string(text) + "'";
  // Back up to the first byte of a character, so the start shown is whole characters.
  std::size_t cut = QuotedTokenStart;
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
  return "'" + std::string(text.substr(0, cut)) + "\xE2\x80\xA6 (" + std::to_string(text.size()) +
         " bytes)'";
}

}  // namespace Designer
