// The message catalogue's text format, read strictly: a localised catalogue is data from outside
// the program, so anything that is not exactly the format rejects the whole file.
#include <map>
#include <string>
#include <string_view>

#include "CharClass.h"
#include "System.h"

namespace System {

namespace {
// Turns catalogue text into a map from numeric identifiers to strings, stopping at the first fault
// with a message. The outer parser splits the text into lines, checks the header and skips blank
// and comment lines. It hands each remaining line to the entry parser, whose reason for a refusal
// gets the line number put in front. Entries gather in a local map that reaches the caller only
// once the whole text has passed.
constexpr std::string_view kHeader = "KESTRUM-CATALOGUE 1";

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// One entry line: identifier, blanks, quoted text, optional trailing blanks.
bool ParseEntry(std::string_view line, int& id, std::string& text, std::string& error) {
  std::size_t i = 0;
  long value = 0;
  while (i < line.size() && SysUtils::IsDecimalDigit(line[i])) {
    value = value * 10 + (line[i] - '0');
    // Testing after each digit keeps the value small however long the digit run is: 65535 followed
    // by 0 gives 655350 and stops here.
    if (value > 65535) {
      error = "the identifier is larger than 65535";
      return false;
    }
    ++i;
  }
  if (i == 0) {
    error = "a line must begin with a numeric identifier";
    return false;
  }
  const std::size_t digitsEnd = i;
  while (i < line.size() && IsBlank(line[i])) ++i;
  // Comparing with the end of the digits makes at least one blank compulsory, so 12"x" is refused.
  if (i == digitsEnd || i >= line.size() || line[i] != '"') {
    error = "the identifier must be followed by a blank and a quoted text";
    return false;
  }
  ++i;
  text.clear();
  bool closed = false;
  while (i < line.size()) {
    const char c = line[i++];
    if (c == '"') {
      closed = true;
      break;
    }
    // The cast matters where char is signed: bytes from 0x80 up would be negative and count as
    // control characters. A raw tab is refused too and must be written \t.
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) {
      error = "the text holds a control character; write it as an escape";
      return false;
    }
    if (c != '\\') {
      text += c;
      continue;
    }
    // A backslash that ends the line leaves the text unclosed, so the check after the loop reports
    // it.
    if (i >= line.size()) break;
    const char e = line[i++];
    switch (e) {
      case '\\':
        text += '\\';
        break;
      case '"':
        text += '"';
        break;
      case 'n':
        text += '\n';
        break;
      case 't':
        text += '\t';
        break;
      case 'x': {
        // Both digits are bounds-checked before they are read. For \x41 they are 4 and 1, giving 4
        // * 16 + 1 = 65, the letter A.
        const int hi = i < line.size() ? SysUtils::HexDigitValue(line[i]) : -1;
        const int lo = i + 1 < line.size() ? SysUtils::HexDigitValue(line[i + 1]) : -1;
        if (hi < 0 || lo < 0 || (hi == 0 && lo == 0)) {
          error = "\\x must be followed by two hexadecimal digits other than 00";
          return false;
        }
        text += static_cast<char>(hi * 16 + lo);
        i += 2;
        break;
      }
      default:
        error = std::string("unknown escape \\") + e;
        return false;
    }
  }
  if (!closed) {
    error = "the quoted text is not closed";
    return false;
  }
  while (i < line.size() && IsBlank(line[i])) ++i;
  if (i != line.size()) {
    error = "there is text after the closing quote";
    return false;
  }
  id = static_cast<int>(value);
  return true;
}
}  // namespace

bool ParseCatalogue(std::string_view text, std::map<int, std::string>& strings,
                    std::string& error) {
  std::map<int, std::string> result;
  std::size_t lineNumber = 0;
  std::size_t pos = 0;
  // The <= lets the empty piece after a final newline count as a line; the break on the last piece
  // ends the loop.
  while (pos <= text.size()) {
    std::size_t end = text.find('\n', pos);
    const bool last = end == std::string_view::npos;
    if (last) end = text.size();
    std::string_view line = text.substr(pos, end - pos);
    pos = end + 1;
    ++lineNumber;
    // One carriage return is dropped, so files with CRLF line ends match the header and entries
    // too.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.find('\0') != std::string_view::npos) {
      error = "line " + std::to_string(lineNumber) + ": the file holds a zero byte";
      return false;
    }
    if (lineNumber == 1) {
      if (line != kHeader) {
        error = "line 1: the file must begin with \"" + std::string(kHeader) + "\"";
        return false;
      }
    } else {
      std::size_t first = 0;
      while (first < line.size() && IsBlank(line[first])) ++first;
      if (first < line.size() && line[first] != '#') {
        if (first != 0) {
          error = "line " + std::to_string(lineNumber) + ": an entry must not be indented";
          return false;
        }
        int id = 0;
        std::string entry, reason;
        if (!ParseEntry(line, id, entry, reason)) {
          error = "line " + std::to_string(lineNumber) + ": " + reason;
          return false;
        }
        // Duplicates are judged by numeric value, so 7 and 007 collide.
        if (!result.emplace(id, std::move(entry)).second) {
          error = "line " + std::to_string(lineNumber) + ": identifier " + std::to_string(id) +
                  " appears twice";
          return false;
        }
      }
    }
    if (last) break;
  }
  if (lineNumber == 0 || text.empty()) {
    error = "the file is empty";
    return false;
  }
  // Replaces whatever the caller's map held; on any earlier failure that map is left untouched.
  strings = std::move(result);
  return true;
}

}  // namespace System
