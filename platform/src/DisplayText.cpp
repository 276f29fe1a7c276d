// Text from outside the program as messages show it: escaped so that no byte can move the
// cursor, retitle the terminal or break the line, and cut short when a token is huge.
#include "SysUtils.h"

namespace SysUtils {

string EscapeForDisplay(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  string line;
  line.reserve(text.size());
  std::size_t pos = 0;
  while (pos < text.size()) {
    const auto byte = static_cast<unsigned char>(text[pos]);
    if (byte == '\n') {
      line += "\\n";
    } else if (byte == '\r') {
      line += "\\r";
    } else if (byte >= 0x20 && byte < 0x7F) {
      line += text[pos];
    } else {
      std::size_t next = pos;
      char32_t character = 0;
      // U+0080..U+009F are well-formed, but terminals may obey them as controls (U+009B opens
      // a control sequence as ESC [ does): they are escaped byte by byte like the others.
      if (byte >= 0x80 && DecodeUtf8(text, next, character) && character > 0x9F) {
        line.append(text.substr(pos, next - pos));
        pos = next;
        continue;
      }
      line += "\\x";
      line += kHex[byte >> 4];
      line += kHex[byte & 0x0F];
    }
    ++pos;
  }
  return line;
}

string ShortenToken(std::string_view text) {
  if (text.size() <= ShortenedTokenLimit) return string(text);
  // Back up to the first byte of a character, so the start shown is whole characters.
  std::size_t cut = ShortenedTokenStart;
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
  return string(text.substr(0, cut)) + "\xE2\x80\xA6 (" + std::to_string(text.size()) + " bytes)";
}

string QuoteToken(std::string_view text) { return "'" + ShortenToken(text) + "'"; }

}  // namespace SysUtils
