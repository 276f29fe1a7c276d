// Unit SysUtils: the exception family, Format, string comparison and number conversion.
#pragma once

#include <cstddef>
#include <exception>
#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>

#include "System.h"

namespace SysUtils {

using System::Extended;
using System::Int64;
using System::string;

// Every exception class has an out-of-line virtual member, so its type information lives in the
// runtime library alone and a host catches by class what a loaded package raises.
class Exception : public std::exception {
 public:
  explicit Exception(string message);
  // The formatting constructor: the pattern filled with the arguments by Format's rules.
  Exception(const string& pattern, std::initializer_list<struct TVarRec> args);
  ~Exception() override;
  const char* what() const noexcept override;
  const string& Message() const noexcept { return FMessage; }
  virtual const char* ClassName() const noexcept;

 private:
  string FMessage;
};

#define KESTRUM_EXCEPTION_CLASS(Name, Base)          \
  class Name : public Base {                         \
   public:                                           \
    using Base::Base;                                \
    ~Name() override;                                \
    const char* ClassName() const noexcept override; \
  }

KESTRUM_EXCEPTION_CLASS(EConvertError, Exception);
KESTRUM_EXCEPTION_CLASS(EIntError, Exception);
KESTRUM_EXCEPTION_CLASS(EDivByZero, EIntError);
KESTRUM_EXCEPTION_CLASS(ERangeError, EIntError);
KESTRUM_EXCEPTION_CLASS(EIntOverflow, EIntError);
KESTRUM_EXCEPTION_CLASS(EMathError, Exception);
KESTRUM_EXCEPTION_CLASS(EInvalidOp, EMathError);
KESTRUM_EXCEPTION_CLASS(EZeroDivide, EMathError);
KESTRUM_EXCEPTION_CLASS(EOverflow, EMathError);
KESTRUM_EXCEPTION_CLASS(EUnderflow, EMathError);
KESTRUM_EXCEPTION_CLASS(EStreamError, Exception);
KESTRUM_EXCEPTION_CLASS(EResourceError, Exception);
KESTRUM_EXCEPTION_CLASS(EPackageError, Exception);
KESTRUM_EXCEPTION_CLASS(EPropertyError, Exception);

#undef KESTRUM_EXCEPTION_CLASS

class EAssertionFailed : public Exception {
 public:
  EAssertionFailed(const string& message, const string& unitName, int lineNumber);
  ~EAssertionFailed() override;
  const char* ClassName() const noexcept override;
  const string& AssertMessage() const noexcept { return FAssertMessage; }
  const string& UnitName() const noexcept { return FUnitName; }
  int LineNumber() const noexcept { return FLineNumber; }

 private:
  string FAssertMessage;
  string FUnitName;
  int FLineNumber;
};

// ---- Format -------------------------------------------------------------------------------------

// One argument of Format. Each placeholder states the type it expects; an argument of another type
// raises the format error instead of being read as that type.
struct TVarRec {
  std::variant<Int64, Extended, string> Value;
  TVarRec(int v) : Value(Int64{v}) {}
  TVarRec(long v) : Value(Int64{v}) {}
  TVarRec(long long v) : Value(Int64{v}) {}
  TVarRec(unsigned v) : Value(Int64{v}) {}
  TVarRec(unsigned long v) : Value(static_cast<Int64>(v)) {}
  TVarRec(unsigned long long v) : Value(static_cast<Int64>(v)) {}
  TVarRec(double v) : Value(Extended{v}) {}
  TVarRec(long double v) : Value(v) {}
  TVarRec(const char* v) : Value(string(v)) {}
  TVarRec(string v) : Value(std::move(v)) {}
  TVarRec(std::string_view v) : Value(string(v)) {}
};

// The class library's notation: "%" [index ":"] ["-"] [width] ["." precision] type, with the
// types d (integer), u (unsigned), x (hexadecimal), s (string), e, f, g, n (floating point) and
// "%%". A width or precision may be "*", taken from the arguments. A pattern that does not fit
// its arguments raises EConvertError.
string Format(std::string_view pattern, std::initializer_list<TVarRec> args);

// ---- Strings and conversions --------------------------------------------------------------------

// Compares without regard to the case of ASCII letters: <0, 0 or >0.
int CompareText(std::string_view left, std::string_view right);
bool SameText(std::string_view left, std::string_view right);

struct TFormatSettings {
  char DecimalSeparator = '.';
};
// The process-wide settings that Format, StrToFloat and FloatToStr use, as one snapshot. Reading
// them is safe from any thread at any time: SetFormatSettings replaces the whole snapshot at
// once, so a reader gets the old settings or the new ones, never a mixture, and a Format call
// uses one snapshot throughout. Changing them while other threads format numbers is allowed, but
// which settings such a call sees is then up to timing: a host that needs a definite answer
// serialises its changes with its own work.
TFormatSettings FormatSettings();
void SetFormatSettings(const TFormatSettings& settings);

// A decimal number with optional blanks around it, an optional sign, digits, an optional fraction
// after the decimal separator and an optional exponent; correctly rounded to Extended whatever the
// C locale. Anything else, and a value beyond Extended's range, raises EConvertError.
Extended StrToFloat(std::string_view text);
Extended StrToFloat(std::string_view text, const TFormatSettings& settings);
bool TryStrToFloat(std::string_view text, Extended& value, const TFormatSettings& settings);

// Decimal with an optional sign, or "$" and one to sixteen hexadecimal digits read as a 64-bit
// pattern; anything else, and a value that does not fit, raises EConvertError.
Int64 StrToInt64(std::string_view text);
bool TryStrToInt64(std::string_view text, Int64& value);
System::Integer StrToInt(std::string_view text);

string IntToStr(Int64 value);

// The shortest decimal text that reads back as the same value of the given precision
// (digits: 64 for Extended, 53 for Double, 24 for Single); integers without fraction or exponent.
string FloatToStr(Extended value, int significandBits = 64);

// ---- UTF-8 and text shown to users --------------------------------------------------------------

// The character of the well-formed UTF-8 sequence at `text[pos]`: true with `pos` moved past it,
// or false with `pos` unchanged when the bytes there begin no character (a stray continuation
// byte, an overlong form, a surrogate, a value beyond U+10FFFF, a cut-off sequence).
bool DecodeUtf8(std::string_view text, std::size_t& pos, char32_t& character);
// Appends the UTF-8 form of a character up to U+10FFFF.
void AppendUtf8(string& text, char32_t character);
bool IsValidUtf8(std::string_view text);

// Text from outside the program made safe to show on one line of a terminal: printable ASCII and
// well-formed UTF-8 characters stay as they are, a line feed and a carriage return read "\n"
// and "\r", and every other control byte, DEL, byte of a C1 control character (U+0080 to U+009F)
// and byte that begins no character reads "\xHH".
string EscapeForDisplay(std::string_view text);

// A token as a message shows it: whole when it has at most ShortenedTokenLimit bytes, or else
// its first ShortenedTokenStart bytes (cut at a character boundary), an ellipsis and its length,
// "abc… (123456 bytes)", so a message stays small whatever was typed. ShortenToken gives the
// text for a placeholder that the message quotes itself; QuoteToken adds the quotes.
inline constexpr std::size_t ShortenedTokenLimit = 256;
inline constexpr std::size_t ShortenedTokenStart = 64;
string ShortenToken(std::string_view text);
string QuoteToken(std::string_view text);

}  // namespace SysUtils
