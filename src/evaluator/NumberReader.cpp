// The number reader: the text of a number token as the tokenizer scans it, and its value.
//
// A decimal number is digits, then a fraction if the byte that ended them is ".", then an
// exponent if the byte that ended the digits so far is "E" or "e", with an optional sign and
// digits. "$" starts a hexadecimal number. The reader only takes the text; the conversions judge
// it ('1.', '1e+' and '$' are tokens that fail to convert).
#include "evaluator/NumberReader.h"

#include "CharClass.h"
#include "SysUtils.h"
#include "evaluator/TokenizerSteps.h"

namespace Quorvel {

// "$" and the hexadecimal digits after it, none or more.
void TParseStream::ScanHexNumber() {
  FToken.Kind = ptNumber;
  char c;
  AppendWhile(SysUtils::CharClassBits::kHexDigit, c);
}

// Most numbers in a text are one digit. When the byte after it cannot go on a number, or there
// is none, the token is complete without the loops of ScanLongerNumber, whose registers this
// path does not pay for; otherwise that byte is given back and they read on from the first digit.
void TParseStream::ScanDecimalNumber() {
  char c;
  if (ReadByte(c)) {
    StepBack();
    if (SysUtils::IsDecimalDigit(c) || c == '.' || c == 'E' || c == 'e') return ScanLongerNumber();
  }
  FToken.Kind = ptNumber;
  FScannedWhole = FToken.Text[0] - '0';
  FScannedDigits = true;
}

// A number of more than one digit, or with a fraction or an exponent; out of line, so that the
// one-digit path above keeps a small frame. The byte that ended the digits has been given back,
// so the fraction point and the exponent letter are read again. When the digits ran to the end
// of the input there is nothing more; asking IsEof only once one of those bytes is at hand keeps
// the question off the common path of a plain number.
__attribute__((noinline)) void TParseStream::ScanLongerNumber() {
  FToken.Kind = ptNumber;
  char c = FToken.Text.back();
  TDigitSum sum;
  sum.Add(c);
  while (ReadByte(c)) {
    if (!SysUtils::IsDecimalDigit(c)) {
      StepBack();
      break;
    }
    FToken.Text += c;
    sum.Add(c);
  }
  // A "." or an "E" that ended the digits belongs to the number unless it was the last byte; an
  // input that ended inside the digits leaves the last digit in `c`.
  const bool more = (c == '.' || c == 'E' || c == 'e') && !IsEof();
  if (!more && sum.Exact()) {
    FScannedWhole = sum.Whole();
    FScannedDigits = true;
    return;
  }
  if (c == '.' && more) {
    ReadByte(c);
    FToken.Text += c;
    AppendWhile(SysUtils::CharClassBits::kDecimalDigit, c);
  }
  if ((c == 'E' || c == 'e') && !IsEof()) {
    ReadByte(c);
    FToken.Text += c;
    if (!ReadByte(c)) return;
    if (c == '+' || c == '-')
      FToken.Text += c;
    else
      StepBack();
    AppendWhile(SysUtils::CharClassBits::kDecimalDigit, c);
  }
}

namespace {

// The value of a text of decimal digits alone, if it is one and short enough to sum exactly.
bool SumPlainDigits(const std::string& text, Extended& value) {
  if (text.size() > TDigitSum::kMostSummedDigits) return false;
  TDigitSum sum;
  for (const char c : text) {
    if (!SysUtils::IsDecimalDigit(c)) return false;
    sum.Add(c);
  }
  StoreInt64(value, sum.Whole());
  return true;
}

}  // namespace

Extended NumberTextValue(const std::string& text) {
  // StrToInt64 reads "$" and hexadecimal digits; every such value is exact in Extended.
  if (text[0] == '$') return static_cast<Extended>(SysUtils::StrToInt64(text));
  if (Extended whole; SumPlainDigits(text, whole)) return whole;
  // Number tokens always use the point, whatever separator the settings give string values.
  return SysUtils::StrToFloat(text, SysUtils::TFormatSettings{'.'});
}

}  // namespace Quorvel
