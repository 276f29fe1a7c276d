// The tokenizer: one one-byte read of the wrapped stream per character, and a seek back by one
// for the byte that ends a token, so the wrapped stream is the only buffer.
#include <array>
#include <utility>

#include "CharClass.h"
#include "Quorvel.h"
#include "SysUtils.h"
#include "messages/Messages.h"

namespace Quorvel {

namespace {

// The kinds of the operator words, in the order of SysUtils::kOperatorWords.
constexpr TParseTokenKind kOperatorWordKinds[] = {ptDiv, ptMod, ptAnd, ptOr,
                                                  ptNot, ptXor, ptShr, ptShl};
static_assert(std::size(kOperatorWordKinds) == SysUtils::kOperatorWords.size());

// The kind of each one-character operator; ptNone for every byte that is not one.
constexpr std::array<TParseTokenKind, 256> kOperatorKinds = [] {
  std::array<TParseTokenKind, 256> kinds{};
  kinds['('] = ptLParen;
  kinds[')'] = ptRParen;
  kinds['*'] = ptMul;
  kinds['+'] = ptAdd;
  kinds['-'] = ptSub;
  kinds['/'] = ptFDiv;
  return kinds;
}();

[[noreturn]] __attribute__((noinline)) void RaiseUnknownCharacter(char c) {
  throw SysUtils::Exception(System::LoadResString(SUnknownCharacter), {std::string(1, c)});
}

}  // namespace

// The three stream operations of the tokenizer. The editors always wrap the text in the class
// library's string stream; when the wrapped stream is exactly that class (decided once, in the
// constructor), its own Read, Seek and GetSize are called by name: the same functions, still one
// byte per read, only without the virtual dispatch, so that they inline here. Any other stream,
// a class derived from the string stream included, is called through its virtual functions.
inline bool TParseStream::ReadByte(char& c) {
  if (FStringSource != nullptr) return FStringSource->Classes::TStringStream::Read(&c, 1) == 1;
  return FStream->Read(&c, 1) == 1;
}

inline void TParseStream::StepBack() {
  if (FStringSource != nullptr)
    FStringSource->Classes::TStringStream::Seek(-1, Classes::soFromCurrent);
  else
    FStream->Seek(-1, Classes::soFromCurrent);
}

bool TParseStream::IsEof() {
  if (FStringSource != nullptr) {
    return FStringSource->Classes::TStringStream::Seek(0, Classes::soFromCurrent) ==
           FStringSource->Classes::TStringStream::GetSize();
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

// Skipping blanks and reading the first byte of the token in one go: the byte that ends the
// blanks is the token's first byte, so it is kept rather than given back and read again. The
// bytes read are the same, minus that one step back and re-read.
inline bool TParseStream::ReadNonBlank(char& c) {
  while (ReadByte(c)) {
    if (!SysUtils::IsTokenBlank(c)) return true;
  }
  return false;
}

// Appends bytes of the given classes to the token; the first other byte is given back and left
// in `c`. When the input ends first, `c` keeps the last byte appended (or whatever the failed
// read left in it), and the callers then ask IsEof before they look at it.
inline void TParseStream::AppendWhile(std::uint8_t classes, char& c) {
  while (ReadByte(c)) {
    if (!SysUtils::HasCharClass(c, classes)) {
      StepBack();
      return;
    }
    FToken.Text += c;
  }
}

bool TParseStream::GetToken() {
  if (FBackupToken.Kind != ptNone) {
    // The grammar's own push-back leaves the token where it is; a BackupToken copy is handed
    // over by swapping, without copying the text again. Either way the slot is empty afterwards.
    if (!FBackupIsCurrent) std::swap(FToken, FBackupToken);
    FBackupIsCurrent = false;
    FBackupToken.Kind = ptNone;
    return FToken.Kind != ptEOF;
  }
  char c;
  if (!ReadNonBlank(c)) {
    FToken.Kind = ptEOF;
    return false;
  }
  // Clearing keeps the text's storage for the next token, where assigning would go out of line.
  FToken.Text.clear();
  FToken.Text.push_back(c);
  if (SysUtils::IsIdentStart(c)) {
    ScanIdentifier();
  } else if (c == '$') {
    FToken.Kind = ptNumber;
    AppendWhile(SysUtils::CharClassBits::kHexDigit, c);
  } else if (SysUtils::IsDecimalDigit(c)) {
    ScanDecimalNumber();
  } else {
    const TParseTokenKind kind = kOperatorKinds[static_cast<unsigned char>(c)];
    if (kind == ptNone) RaiseUnknownCharacter(c);
    FToken.Kind = kind;
  }
  return true;
}

// An identifier, or an operator word when the whole identifier is one in any letter case; the
// text keeps the letters as typed.
void TParseStream::ScanIdentifier() {
  char c;
  AppendWhile(SysUtils::CharClassBits::kIdentPart, c);
  const int word = SysUtils::OperatorWordIndex(FToken.Text);
  FToken.Kind = word < 0 ? ptIdentifier : kOperatorWordKinds[word];
}

// Digits, then a fraction if the byte that ended them is ".", then an exponent if the byte that
// ended the digits so far is "E" or "e", with an optional sign and digits. The ending byte has
// been given back, so the fraction point and the exponent letter are read again. When the digits
// ran to the end of the input there is nothing more; asking IsEof only once one of those bytes
// is at hand keeps the question off the common path of a plain number.
void TParseStream::ScanDecimalNumber() {
  FToken.Kind = ptNumber;
  char c = FToken.Text.back();
  AppendWhile(SysUtils::CharClassBits::kDecimalDigit, c);
  if (c == '.' && !IsEof()) {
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
      FBackupToken.Kind == ptNone, [] { return System::LoadResString(SBackupTokenTwice); },
      "Quorvel", 105);
  FBackupToken = FToken;
  FBackupIsCurrent = false;
}

// The grammar pushes back only the token it has just read, and reads nothing before it takes
// that token again, so the slot can stand for the current token instead of holding a copy of
// its text: a thousand-term sum pushes back a thousand times. The rule of one push-back holds
// as for BackupToken, with the same assertion.
void TParseStream::PushBack() {
  if (FBackupToken.Kind != ptNone) BackupToken();
  FBackupToken.Kind = FToken.Kind;
  FBackupIsCurrent = true;
}

}  // namespace Quorvel
