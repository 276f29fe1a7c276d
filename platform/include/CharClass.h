// Character classes of the class library: one 256-entry table says which classes each byte
// belongs to, so every reader of text asks the same question the same way. Only ASCII bytes
// belong to any class, and nothing here depends on the C locale.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace SysUtils {

namespace CharClassBits {
// The expression tokenizer's blank: every control character and the space (bytes 0 to 32).
inline constexpr std::uint8_t kTokenBlank = 1 << 0;
// What the number conversions trim around a number: the space and the tab only.
inline constexpr std::uint8_t kNumberSpace = 1 << 1;
inline constexpr std::uint8_t kIdentStart = 1 << 2;  // "A" to "Z", "a" to "z", "_"
inline constexpr std::uint8_t kIdentPart = 1 << 3;   // identifier start and "0" to "9"
inline constexpr std::uint8_t kDecimalDigit = 1 << 4;
inline constexpr std::uint8_t kHexDigit = 1 << 5;
}  // namespace CharClassBits

inline constexpr std::array<std::uint8_t, 256> kCharClasses = [] {
  using namespace CharClassBits;
  std::array<std::uint8_t, 256> table{};
  for (int c = 0; c <= 32; ++c) table[c] |= kTokenBlank;
  table[' '] |= kNumberSpace;
  table['\t'] |= kNumberSpace;
  for (int c = 'A'; c <= 'Z'; ++c) table[c] |= kIdentStart | kIdentPart;
  for (int c = 'a'; c <= 'z'; ++c) table[c] |= kIdentStart | kIdentPart;
  table['_'] |= kIdentStart | kIdentPart;
  for (int c = '0'; c <= '9'; ++c) table[c] |= kIdentPart | kDecimalDigit | kHexDigit;
  for (int c = 'A'; c <= 'F'; ++c) table[c] |= kHexDigit;
  for (int c = 'a'; c <= 'f'; ++c) table[c] |= kHexDigit;
  return table;
}();

constexpr bool HasCharClass(char c, std::uint8_t classes) {
  return (kCharClasses[static_cast<unsigned char>(c)] & classes) != 0;
}

constexpr bool IsTokenBlank(char c) { return HasCharClass(c, CharClassBits::kTokenBlank); }
constexpr bool IsNumberSpace(char c) { return HasCharClass(c, CharClassBits::kNumberSpace); }
constexpr bool IsIdentStart(char c) { return HasCharClass(c, CharClassBits::kIdentStart); }
constexpr bool IsIdentPart(char c) { return HasCharClass(c, CharClassBits::kIdentPart); }
constexpr bool IsDecimalDigit(char c) { return HasCharClass(c, CharClassBits::kDecimalDigit); }
constexpr bool IsHexDigit(char c) { return HasCharClass(c, CharClassBits::kHexDigit); }

// The value of a hexadecimal digit, or -1 for any other byte.
constexpr int HexDigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// A name that could be an identifier: an identifier start followed by identifier parts.
constexpr bool IsIdentifierText(std::string_view text) {
  if (text.empty() || !IsIdentStart(text[0])) return false;
  for (const char c : text)
    if (!IsIdentPart(c)) return false;
  return true;
}

}  // namespace SysUtils
