// The tokenizer: one one-byte read of the wrapped stream per character, and a seek back by one
// for the byte that ends a token, so the wrapped stream is the only buffer.
#include <array>
#include <utility>

#include "CharClass.h"
#include "Quorvel.h"
#include "SysUtils.h"
#include "evaluator/TokenizerSteps.h"
#include "messages/Messages.h"

namespace Quorvel {

namespace {

// The most digits whose value the scan sums: below 10^18, every such number is exact in Int64.
constexpr std::size_t kMostPlainDigits = 18;

// The kinds of the operator words, in the order of SysUtils::kOperatorWords.
constexpr TParseTokenKind kOperatorWordKinds[] = {ptDiv, ptMod, ptAnd, ptOr,
                                                  ptNot, ptXor, ptShr, ptShl};
static_assert(std::size(kOperatorWordKinds) == SysUtils::kOperatorWords.size());

}  // namespace

void RaiseUnknownCharacter(char c) {
  throw SysUtils::Exception(System::LoadResString(SUnknownCharacter), {std::string(1, c)});
}

bool TParseStream::IsEof() {
  if (Classes::TStringStream* source = StringSource()) {
    return source->Classes::TStringStream::Seek(0, Classes::soFromCurrent) ==
           source->Classes::TStringStream::GetSize();
  }
  return FStream->GetPosition() == FStream->GetSize();
}

void TParseStream::BackupStream() { StepBack(); }

void TParseStream::SkipWhiteSpace() {
  char c;
  while (ReadByte(c)) {
    if (!SysUtils::IsTokenBlank(c)) {
      StepBack();
      return;
    }
  }
}

// The public step and the grammar's own are one and the same.
bool TParseStream::GetToken() { return NextToken(); }

// An identifier, or an operator word when the whole identifier is one in any letter case; the
// text keeps the letters as typed. A name of one letter, the commonest in a text, is complete
// after one look at the byte that follows it, and no operator word is that short.
void TParseStream::ScanIdentifier() {
  static_assert(SysUtils::kShortestOperatorWord > 1);
  char c;
  if (!ReadByte(c)) {
    FToken.Kind = ptIdentifier;
    return;
  }
  if (!SysUtils::HasCharClass(c, SysUtils::CharClassBits::kIdentPart)) {
    StepBack();
    FToken.Kind = ptIdentifier;
    return;
  }
  FToken.Text += c;
  AppendWhile(SysUtils::CharClassBits::kIdentPart, c);
  const int word = SysUtils::OperatorWordIndex(FToken.Text);
  FToken.Kind = word < 0 ? ptIdentifier : kOperatorWordKinds[word];
}

// "$" and the hexadecimal digits after it, none or more: the conversion judges the text.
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

// Digits, then a fraction if the byte that ended them is ".", then an exponent if the byte that
// ended the digits so far is "E" or "e", with an optional sign and digits. The ending byte has
// been given back, so the fraction point and the exponent letter are read again. When the digits
// ran to the end of the input there is nothing more; asking IsEof only once one of those bytes
// is at hand keeps the question off the common path of a plain number.
//
// The value of the leading digits is summed while they are read, which the grammar takes for a
// number of digits alone instead of reading the text again. Below 10^18 such a number is an
// integer that Extended holds exactly, so the sum is what the correctly rounded conversion would
// give.
void TParseStream::ScanLongerNumber() {
  FToken.Kind = ptNumber;
  char c = FToken.Text.back();
  Int64 whole = c - '0';
  std::size_t digits = 1;
  while (ReadByte(c)) {
    if (!SysUtils::IsDecimalDigit(c)) {
      StepBack();
      break;
    }
    FToken.Text += c;
    // Past 18 digits the sum is not used, and it must not overflow.
    if (++digits <= kMostPlainDigits) whole = whole * 10 + (c - '0');
  }
  // A "." or an "E" that ended the digits belongs to the number unless it was the last byte; an
  // input that ended inside the digits leaves the last digit in `c`.
  const bool more = (c == '.' || c == 'E' || c == 'e') && !IsEof();
  if (!more && digits <= kMostPlainDigits) {
    FScannedWhole = whole;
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

void TParseStream::BackupToken() {
  System::Assert(
      FBackupToken.Kind == ptNone,
      [] { return SysUtils::Format(System::LoadResString(SBackupTokenTwice), {}); }, "Quorvel",
      105);
  FBackupToken = FToken;
  FBackupIsCurrent = false;
}

}  // namespace Quorvel
