// Format: fills "%" placeholders from a type-checked argument list. A placeholder that does not
// fit its argument, or that cannot be read, raises EConvertError; no argument is ever
// reinterpreted as another type.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include "RuntimeMessages.h"
#include "SysUtils.h"

namespace SysUtils {

namespace {

using System::UInt64;

// A width or precision beyond this is taken as a broken pattern rather than a request for a
// megabyte of blanks.
constexpr Int64 kMaxField = 1 << 16;
// Extended carries a little over 19 significant decimal digits; more would only show noise.
constexpr int kMaxFloatDigits = 18;

struct TPlaceholder {
  bool LeftJustify = false;
  std::optional<Int64> Width;
  std::optional<Int64> Precision;
  char Type = 0;
};

// The digits of to_chars's scientific text, with the exponent apart: "-1.25e+03" gives
// Negative, "125" and 3.
struct TScientific {
  bool Negative = false;
  string Digits;
  int Exponent = 0;
};

TScientific ToScientific(Extended value, int significantDigits) {
  char buffer[64];
  const auto written = std::to_chars(buffer, buffer + sizeof buffer, value,
                                     std::chars_format::scientific, significantDigits - 1);
  const std::string_view text(buffer, written.ptr - buffer);
  TScientific result;
  std::size_t i = 0;
  if (text[i] == '-') {
    result.Negative = true;
    ++i;
  }
  for (; text[i] != 'e'; ++i) {
    if (text[i] != '.') result.Digits += text[i];
  }
  ++i;
  if (text[i] == '+') ++i;
  std::from_chars(text.data() + i, text.data() + text.size(), result.Exponent);
  return result;
}

string NonFinite(Extended value) {
  if (std::isnan(value)) return "NAN";
  return value < 0 ? "-INF" : "INF";
}

// "d.ddd" with the given separator between the first digit and the rest.
string Mantissa(const string& digits, char separator) {
  string text(1, digits[0]);
  if (digits.size() > 1) text += separator + digits.substr(1);
  return text;
}

string FormatScientific(Extended value, int precision, char separator) {
  if (!std::isfinite(value)) return NonFinite(value);
  const TScientific sci = ToScientific(value == 0 ? 0.0L : value, precision);
  string exponent = std::to_string(std::abs(sci.Exponent));
  if (exponent.size() < 3) exponent.insert(0, 3 - exponent.size(), '0');
  return (sci.Negative ? "-" : "") + Mantissa(sci.Digits, separator) +
         (sci.Exponent < 0 ? "E-" : "E+") + exponent;
}

// Plain notation unless the exponent falls outside what `precision` digits can show plainly.
string FormatGeneral(Extended value, int precision, char separator) {
  if (!std::isfinite(value)) return NonFinite(value);
  if (value == 0) return "0";
  TScientific sci = ToScientific(value, precision);
  while (sci.Digits.size() > 1 && sci.Digits.back() == '0') sci.Digits.pop_back();
  const int count = int(sci.Digits.size());
  string text = sci.Negative ? "-" : "";
  if (sci.Exponent < -5 || sci.Exponent >= precision) {
    text += Mantissa(sci.Digits, separator);
    text += sci.Exponent < 0 ? "E-" : "E+";
    text += std::to_string(std::abs(sci.Exponent));
  } else if (sci.Exponent < 0) {
    text += '0';
    text += separator;
    text += string(std::size_t(-sci.Exponent - 1), '0') + sci.Digits;
  } else if (count <= sci.Exponent + 1) {
    text += sci.Digits + string(std::size_t(sci.Exponent + 1 - count), '0');
  } else {
    text += sci.Digits.substr(0, std::size_t(sci.Exponent + 1));
    text += separator;
    text += sci.Digits.substr(std::size_t(sci.Exponent + 1));
  }
  return text;
}

// Fixed notation; the integer part of a large Extended can run to thousands of digits.
string FormatFixed(Extended value, int decimals, char separator, std::optional<char> grouping) {
  if (!std::isfinite(value)) return NonFinite(value);
  string buffer(std::size_t(std::numeric_limits<Extended>::max_exponent10 + decimals + 8), '\0');
  const auto written = std::to_chars(buffer.data(), buffer.data() + buffer.size(),
                                     value == 0 ? 0.0L : value, std::chars_format::fixed, decimals);
  buffer.resize(std::size_t(written.ptr - buffer.data()));
  const std::size_t signLength = buffer[0] == '-' ? 1 : 0;
  std::size_t point = buffer.find('.');
  if (point == string::npos) point = buffer.size();
  string integer = buffer.substr(signLength, point - signLength);
  if (grouping) {
    for (std::size_t at = integer.size(); at > 3; at -= 3) integer.insert(at - 3, 1, *grouping);
  }
  string text = buffer.substr(0, signLength) + integer;
  if (point < buffer.size()) text += separator + buffer.substr(point + 1);
  return text;
}

string ZeroPadded(string digits, const std::optional<Int64>& precision) {
  if (precision && Int64(digits.size()) < *precision) {
    digits.insert(0, std::size_t(*precision) - digits.size(), '0');
  }
  return digits;
}

class TFormatter {
 public:
  // The settings are taken once, so every placeholder of one call uses the same ones.
  TFormatter(std::string_view pattern, std::initializer_list<TVarRec> args)
      : FPattern(pattern), FArgs(args), FSeparator(FormatSettings().DecimalSeparator) {}

  string Run() {
    while (FPos < FPattern.size()) {
      const char c = FPattern[FPos++];
      if (c != '%') {
        FResult += c;
      } else if (Peek() == '%') {
        ++FPos;
        FResult += '%';
      } else {
        Placeholder();
      }
    }
    return FResult;
  }

 private:
  [[noreturn]] void Fail() const {
    // A pattern from a catalogue may be long; it is quoted as any token is.
    throw EConvertError(
        System::RuntimeFormat(System::TRuntimeMessage::SInvalidFormat, {QuoteToken(FPattern)}));
  }

  char Peek() const { return FPos < FPattern.size() ? FPattern[FPos] : '\0'; }

  const TVarRec& NextArg() {
    if (FArgIndex >= FArgs.size()) Fail();
    return FArgs.begin()[FArgIndex++];
  }

  template <class T>
  const T& NextArgAs() {
    const T* value = std::get_if<T>(&NextArg().Value);
    if (value == nullptr) Fail();
    return *value;
  }

  // Digits, or "*" for a value from the next argument; nothing when neither stands here.
  std::optional<Int64> Number() {
    if (Peek() == '*') {
      ++FPos;
      return NextArgAs<Int64>();
    }
    if (!(Peek() >= '0' && Peek() <= '9')) return std::nullopt;
    Int64 value = 0;
    while (Peek() >= '0' && Peek() <= '9') {
      value = value * 10 + (FPattern[FPos++] - '0');
      if (value > kMaxField) Fail();
    }
    return value;
  }

  void Placeholder() {
    TPlaceholder placeholder;
    std::optional<Int64> first = Number();
    if (first && Peek() == ':') {
      ++FPos;
      if (*first < 0 || std::size_t(*first) >= FArgs.size()) Fail();
      FArgIndex = std::size_t(*first);
      first.reset();
    }
    if (!first) {
      if (Peek() == '-') {
        ++FPos;
        placeholder.LeftJustify = true;
      }
      first = Number();
    }
    placeholder.Width = first;
    if (Peek() == '.') {
      ++FPos;
      placeholder.Precision = Number();
      if (!placeholder.Precision) Fail();
    }
    // A negative width from "*" justifies to the left; a negative precision counts as none.
    if (placeholder.Width && *placeholder.Width < 0) {
      if (*placeholder.Width < -kMaxField) Fail();
      placeholder.LeftJustify = true;
      placeholder.Width = -*placeholder.Width;
    }
    if (placeholder.Precision && *placeholder.Precision < 0) placeholder.Precision.reset();
    if ((placeholder.Width && *placeholder.Width > kMaxField) ||
        (placeholder.Precision && *placeholder.Precision > kMaxField)) {
      Fail();
    }
    if (FPos >= FPattern.size()) Fail();
    placeholder.Type = FPattern[FPos++];
    Pad(placeholder, Convert(placeholder));
  }

  string Convert(const TPlaceholder& placeholder) {
    const char separator = FSeparator;
    const auto floatDigits = [&](int fallback, int lowest) {
      const Int64 digits = placeholder.Precision.value_or(fallback);
      return int(std::clamp<Int64>(digits, lowest, kMaxFloatDigits));
    };
    switch (placeholder.Type) {
      case 'd':
      case 'D': {
        const Int64 value = NextArgAs<Int64>();
        const UInt64 magnitude = value < 0 ? ~UInt64(value) + 1 : UInt64(value);
        return (value < 0 ? "-" : "") +
               ZeroPadded(std::to_string(magnitude), placeholder.Precision);
      }
      case 'u':
      case 'U':
        return ZeroPadded(std::to_string(UInt64(NextArgAs<Int64>())), placeholder.Precision);
      case 'x':
      case 'X': {
        char buffer[17];
        const auto written =
            std::to_chars(buffer, buffer + sizeof buffer, UInt64(NextArgAs<Int64>()), 16);
        string digits(buffer, written.ptr);
        for (char& c : digits) {
          if (c >= 'a' && c <= 'f') c = char(c - 'a' + 'A');
        }
        return ZeroPadded(digits, placeholder.Precision);
      }
      case 's':
      case 'S': {
        const string& text = NextArgAs<string>();
        if (placeholder.Precision && std::size_t(*placeholder.Precision) < text.size()) {
          return text.substr(0, std::size_t(*placeholder.Precision));
        }
        return text;
      }
      case 'e':
      case 'E':
        return FormatScientific(NextArgAs<Extended>(), floatDigits(15, 1), separator);
      case 'f':
      case 'F':
        return FormatFixed(NextArgAs<Extended>(), floatDigits(2, 0), separator, std::nullopt);
      case 'g':
      case 'G':
        return FormatGeneral(NextArgAs<Extended>(), floatDigits(15, 1), separator);
      case 'n':
      case 'N':
        // The grouping mark is whichever of "," and "." is not the decimal separator.
        return FormatFixed(NextArgAs<Extended>(), floatDigits(2, 0), separator,
                           separator == ',' ? '.' : ',');
      default:
        Fail();
    }
  }

  void Pad(const TPlaceholder& placeholder, const string& text) {
    const std::size_t width = std::size_t(placeholder.Width.value_or(0));
    const std::size_t fill = width > text.size() ? width - text.size() : 0;
    // Argument indexes let one argument be repeated at full width any number of times; a pattern
    // from a catalogue must not turn a short message into gigabytes.
    if (FResult.size() + fill + text.size() > ResultLimit()) Fail();
    if (!placeholder.LeftJustify) FResult.append(fill, ' ');
    FResult += text;
    if (placeholder.LeftJustify) FResult.append(fill, ' ');
  }

  // Generous for any real message, and linear in what the caller passed.
  std::size_t ResultLimit() const {
    std::size_t inputs = FPattern.size();
    for (const TVarRec& arg : FArgs)
      if (const auto* text = std::get_if<string>(&arg.Value)) inputs += text->size();
    return (1u << 20) + 16 * inputs;
  }

  std::string_view FPattern;
  std::initializer_list<TVarRec> FArgs;
  char FSeparator;
  std::size_t FPos = 0;
  std::size_t FArgIndex = 0;
  string FResult;
};

}  // namespace

string Format(std::string_view pattern, std::initializer_list<TVarRec> args) {
  return TFormatter(pattern, args).Run();
}

}  // namespace SysUtils
