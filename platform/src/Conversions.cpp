// Text to number and number to text: the strict grammar of StrToFloat and StrToInt64, and the
// shortest round-trip text of FloatToStr. None of it depends on the process's C locale.
#include <array>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <optional>

#include "CharClass.h"
#include "RuntimeMessages.h"
#include "SysUtils.h"

namespace SysUtils {

namespace {

using System::UInt64;

// The "C" locale, made once: strtold under the caller's locale would expect that locale's decimal
// point and would silently stop at ours.
locale_t CLocale() {
  static const locale_t locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
  return locale;
}

// Most numbers converted are short: at most 18 significant digits and a power of ten within
// 10^27. Such a number is an exact integer times or divided by an exact power of ten (5^27 still
// fits the 64-bit significand), and one correctly rounded operation on two exact values gives
// what the full conversion would, in the same rounding mode. This reads such a text in one pass,
// straight from the caller's characters, checking the same grammar as Canonicalise, so a typed
// number needs no canonical copy. `valid` is false when the text breaks the grammar; the result
// is empty for a valid number that is not short (or whose body exceeds 64 bytes, which also keeps
// the counts from overflowing) and needs the full conversion.
std::optional<Extended> ReadShortDecimalText(std::string_view text, char separator, bool& valid) {
  constexpr int kMaxDigits = 18;
  constexpr int kMaxExactPower = 27;
  constexpr std::size_t kMaxLength = 64;
  constexpr int kMaxExponent = 1000;
  valid = false;
  std::size_t first = 0;
  std::size_t last = text.size();
  while (first < last && IsNumberSpace(text[first])) ++first;
  while (last > first && IsNumberSpace(text[last - 1])) --last;
  const char* p = text.data() + first;
  const char* const end = text.data() + last;
  bool exact = last - first <= kMaxLength;
  bool negative = false;
  if (p != end && (*p == '+' || *p == '-')) negative = *p++ == '-';
  System::Int64 digits = 0;
  int significant = 0;
  int power = 0;
  // Digits of the integer part or of the fraction; false when there is none.
  const auto readDigits = [&](bool fraction) {
    const char* const start = p;
    for (; p != end && IsDecimalDigit(*p); ++p) {
      if (fraction) --power;
      if (significant == 0 && *p == '0') continue;
      if (++significant > kMaxDigits) {
        exact = false;
        continue;
      }
      digits = digits * 10 + (*p - '0');
    }
    return p != start;
  };
  if (!readDigits(false)) return std::nullopt;
  if (p != end && *p == separator) {
    ++p;
    if (!readDigits(true)) return std::nullopt;
  }
  if (p != end && (*p == 'e' || *p == 'E')) {
    ++p;
    bool negativeExponent = false;
    if (p != end && (*p == '+' || *p == '-')) negativeExponent = *p++ == '-';
    const char* const start = p;
    int exponent = 0;
    for (; p != end && IsDecimalDigit(*p); ++p) {
      if (exponent <= kMaxExponent) exponent = exponent * 10 + (*p - '0');
    }
    if (p == start) return std::nullopt;
    if (exponent > kMaxExponent) exact = false;
    power += negativeExponent ? -exponent : exponent;
  }
  if (p != end) return std::nullopt;
  valid = true;
  if (!exact) return std::nullopt;
  static constexpr auto kPowers = [] {
    std::array<Extended, kMaxExactPower + 1> powers{};
    powers[0] = 1;
    for (int k = 1; k <= kMaxExactPower; ++k) powers[k] = powers[k - 1] * 10;
    return powers;
  }();
  Extended value = static_cast<Extended>(digits);
  if (digits != 0) {
    if (power > kMaxExactPower || power < -kMaxExactPower) return std::nullopt;
    value = power >= 0 ? value * kPowers[power] : value / kPowers[-power];
  }
  return negative ? -value : value;
}

// Reads text already in the canonical form "[-+]digits[.digits][e[-+]digits]" that the short
// path does not take. The C library's strtold rounds correctly, to the nearest denormal or zero
// on underflow; only an overflow, which it reports as an infinity, is refused.
std::optional<Extended> ReadLongDecimal(const string& canonical) {
  if (CLocale() == static_cast<locale_t>(nullptr)) return std::nullopt;
  char* end = nullptr;
  const Extended value = strtold_l(canonical.c_str(), &end, CLocale());
  if (end != canonical.c_str() + canonical.size() || std::isinf(value)) return std::nullopt;
  return value;
}

std::optional<Extended> ReadCanonical(const string& canonical) {
  bool valid = false;
  if (const std::optional<Extended> quick = ReadShortDecimalText(canonical, '.', valid))
    return quick;
  return ReadLongDecimal(canonical);
}

// Checks the grammar and rewrites the text with "." as the separator, so that only text that was
// fully validated here ever reaches strtold, which on its own would accept "inf", hex and more.
std::optional<string> Canonicalise(std::string_view text, char separator) {
  std::size_t first = 0;
  std::size_t last = text.size();
  while (first < last && IsNumberSpace(text[first])) ++first;
  while (last > first && IsNumberSpace(text[last - 1])) --last;
  const std::string_view body = text.substr(first, last - first);

  string canonical;
  canonical.reserve(body.size());
  std::size_t i = 0;
  const auto copyDigits = [&] {
    const std::size_t start = i;
    while (i < body.size() && IsDecimalDigit(body[i])) canonical += body[i++];
    return i > start;
  };
  if (i < body.size() && (body[i] == '+' || body[i] == '-')) canonical += body[i++];
  if (!copyDigits()) return std::nullopt;
  if (i < body.size() && body[i] == separator) {
    canonical += '.';
    ++i;
    if (!copyDigits()) return std::nullopt;
  }
  if (i < body.size() && (body[i] == 'e' || body[i] == 'E')) {
    canonical += 'e';
    ++i;
    if (i < body.size() && (body[i] == '+' || body[i] == '-')) canonical += body[i++];
    if (!copyDigits()) return std::nullopt;
  }
  if (i != body.size()) return std::nullopt;
  return canonical;
}

// The text is quoted as every message quotes a token: a huge one by its start and its length.
[[noreturn]] void RaiseFloatError(std::string_view text) {
  throw EConvertError(
      System::RuntimeFormat(System::TRuntimeMessage::SInvalidFloat, {QuoteToken(text)}));
}

[[noreturn]] void RaiseIntegerError(std::string_view text) {
  throw EConvertError(
      System::RuntimeFormat(System::TRuntimeMessage::SInvalidInteger, {QuoteToken(text)}));
}

// "$" and one to `maxDigits` hexadecimal digits, as an unsigned bit pattern.
std::optional<UInt64> ReadHex(std::string_view text, std::size_t maxDigits) {
  const std::string_view digits = text.substr(1);
  if (digits.empty() || digits.size() > maxDigits) return std::nullopt;
  UInt64 pattern = 0;
  for (const char c : digits) {
    const int digit = HexDigitValue(c);
    if (digit < 0) return std::nullopt;
    pattern = (pattern << 4) | static_cast<UInt64>(digit);
  }
  return pattern;
}

// An optional sign and decimal digits; the magnitude is checked against the limit of its sign
// before each step, so no overflow ever happens on the way.
std::optional<Int64> ReadDecimal(std::string_view text) {
  std::size_t i = 0;
  const bool negative = !text.empty() && text[0] == '-';
  if (!text.empty() && (text[0] == '-' || text[0] == '+')) ++i;
  if (i == text.size()) return std::nullopt;
  const UInt64 limit = negative ? UInt64{1} << 63 : (UInt64{1} << 63) - 1;
  UInt64 magnitude = 0;
  for (; i < text.size(); ++i) {
    if (!IsDecimalDigit(text[i])) return std::nullopt;
    const auto digit = static_cast<UInt64>(text[i] - '0');
    if (magnitude > (limit - digit) / 10) return std::nullopt;
    magnitude = magnitude * 10 + digit;
  }
  // Two's complement negation of the magnitude, written so that 2^63 needs no signed overflow.
  return static_cast<Int64>(negative ? ~magnitude + 1 : magnitude);
}

// ---- FloatToStr -------------------------------------------------------------------------------

// A finite non-zero value as significant digits (no leading or trailing zeros) and the decimal
// exponent of the first digit: value = 0.d1d2... * 10^(exponent + 1).
struct DecimalForm {
  bool Negative = false;
  string Digits;
  int Exponent = 0;
};

// Splits to_chars's scientific text "-d.ddde+xx".
DecimalForm SplitScientific(std::string_view text) {
  DecimalForm form;
  std::size_t i = 0;
  if (text[i] == '-') {
    form.Negative = true;
    ++i;
  }
  for (; i < text.size() && text[i] != 'e'; ++i) {
    if (text[i] != '.') form.Digits += text[i];
  }
  int exponent = 0;
  std::from_chars(text.data() + i + 1 + (text[i + 1] == '+'), text.data() + text.size(), exponent);
  while (form.Digits.size() > 1 && form.Digits.back() == '0') form.Digits.pop_back();
  form.Exponent = exponent;
  return form;
}

template <class Narrow>
bool ReadsBackAs(const DecimalForm& form, Narrow expected) {
  string canonical = form.Negative ? "-" : "";
  canonical += form.Digits + "e" + std::to_string(form.Exponent - int(form.Digits.size()) + 1);
  const std::optional<Extended> read = ReadCanonical(canonical);
  return read && static_cast<Narrow>(*read) == expected;
}

// The digits come from the shortest form of the narrow type, and are then proven by reading them
// back the way StrToFloat does: reading into Extended and then narrowing rounds twice, which in
// rare cases needs one more digit than the narrow type's own shortest form.
template <class Narrow>
DecimalForm ShortestDigits(Narrow value) {
  char buffer[64];
  auto written =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
  DecimalForm form = SplitScientific(std::string_view(buffer, written.ptr - buffer));
  if (ReadsBackAs(form, value)) return form;
  const int maxDigits = std::numeric_limits<Narrow>::max_digits10;
  for (int digits = int(form.Digits.size()) + 1; digits <= maxDigits + 2; ++digits) {
    written = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific,
                            digits - 1);
    form = SplitScientific(std::string_view(buffer, written.ptr - buffer));
    if (ReadsBackAs(form, value)) break;
  }
  return form;
}

// Plain notation for magnitudes from 1e-5 up to (not including) 1e21, so that every 64-bit integer
// and round numbers such as 1e20 read as integers; exponent notation beyond.
string Compose(const DecimalForm& form, char separator) {
  constexpr int kLowestPlain = -5;
  constexpr int kHighestPlain = 20;
  const int count = int(form.Digits.size());
  string text = form.Negative ? "-" : "";
  if (form.Exponent < kLowestPlain || form.Exponent > kHighestPlain) {
    text += form.Digits[0];
    if (count > 1) text += separator + form.Digits.substr(1);
    text += form.Exponent < 0 ? "E-" : "E+";
    text += std::to_string(std::abs(form.Exponent));
  } else if (form.Exponent < 0) {
    text += "0";
    text += separator;
    text += string(std::size_t(-form.Exponent - 1), '0') + form.Digits;
  } else if (count <= form.Exponent + 1) {
    text += form.Digits + string(std::size_t(form.Exponent + 1 - count), '0');
  } else {
    text += form.Digits.substr(0, std::size_t(form.Exponent + 1));
    text += separator;
    text += form.Digits.substr(std::size_t(form.Exponent + 1));
  }
  return text;
}

}  // namespace

// ---- Public routines ----------------------------------------------------------------------------

bool TryStrToFloat(std::string_view text, Extended& value, const TFormatSettings& settings) {
  bool valid = false;
  if (const std::optional<Extended> quick =
          ReadShortDecimalText(text, settings.DecimalSeparator, valid)) {
    value = *quick;
    return true;
  }
  if (!valid) return false;
  const std::optional<string> canonical = Canonicalise(text, settings.DecimalSeparator);
  if (!canonical) return false;
  const std::optional<Extended> read = ReadLongDecimal(*canonical);
  if (!read) return false;
  value = *read;
  return true;
}

Extended StrToFloat(std::string_view text, const TFormatSettings& settings) {
  Extended value = 0;
  if (!TryStrToFloat(text, value, settings)) RaiseFloatError(text);
  return value;
}

Extended StrToFloat(std::string_view text) { return StrToFloat(text, FormatSettings()); }

bool TryStrToInt64(std::string_view text, Int64& value) {
  if (!text.empty() && text[0] == '$') {
    const std::optional<UInt64> pattern = ReadHex(text, 16);
    if (!pattern) return false;
    value = static_cast<Int64>(*pattern);
    return true;
  }
  const std::optional<Int64> decimal = ReadDecimal(text);
  if (!decimal) return false;
  value = *decimal;
  return true;
}

Int64 StrToInt64(std::string_view text) {
  Int64 value = 0;
  if (!TryStrToInt64(text, value)) RaiseIntegerError(text);
  return value;
}

// The 32-bit counterpart: hexadecimal text is a 32-bit pattern of at most eight digits, decimal
// text must lie in the 32-bit range.
System::Integer StrToInt(std::string_view text) {
  if (!text.empty() && text[0] == '$') {
    const std::optional<UInt64> pattern = ReadHex(text, 8);
    if (!pattern) RaiseIntegerError(text);
    return static_cast<System::Integer>(static_cast<System::Cardinal>(*pattern));
  }
  const std::optional<Int64> decimal = ReadDecimal(text);
  if (!decimal || *decimal < std::numeric_limits<System::Integer>::min() ||
      *decimal > std::numeric_limits<System::Integer>::max()) {
    RaiseIntegerError(text);
  }
  return static_cast<System::Integer>(*decimal);
}

string IntToStr(Int64 value) { return std::to_string(value); }

string FloatToStr(Extended value, int significandBits) {
  if (std::isnan(value)) return "NAN";
  // A value too large for the narrower type becomes its infinity, and says so.
  const auto infinity = [](bool negative) { return string(negative ? "-INF" : "INF"); };
  const char separator = FormatSettings().DecimalSeparator;
  DecimalForm form;
  if (significandBits <= std::numeric_limits<float>::digits) {
    const auto narrow = static_cast<float>(value);
    if (std::isinf(narrow)) return infinity(narrow < 0);
    if (narrow == 0) return "0";
    form = ShortestDigits(narrow);
  } else if (significandBits <= std::numeric_limits<double>::digits) {
    const auto narrow = static_cast<double>(value);
    if (std::isinf(narrow)) return infinity(narrow < 0);
    if (narrow == 0) return "0";
    form = ShortestDigits(narrow);
  } else {
    if (std::isinf(value)) return infinity(value < 0);
    if (value == 0) return "0";
    form = ShortestDigits(value);
  }
  return Compose(form, separator);
}

}  // namespace SysUtils
