// The tokenizer: one one-byte read of the wrapped stream per character, and a seek back by one
// for the byte that ends a token, so the wrapped stream is the only buffer.
#include <string_view>
#include <utility>

#include "Quorvel.h"
#include "SysUtils.h"
#include "messages/Messages.h"

namespace Quorvel {

namespace {
constexpr bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
constexpr bool IsDigit(char c) { return c >= '0' && c <= '9'; }
constexpr bool IsIdentStart(char c) { return IsLetter(c) || c == '_'; }
constexpr bool IsIdentChar(char c) { return IsIdentStart(c) || IsDigit(c); }
constexpr bool IsHexDigit(char c) {
  return IsDigit(c) || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}
constexpr bool IsBlank(char c) { return static_cast<unsigned char>(c) <= 32; }

struct TKeyword {
  std::string_view Text;  // a view, so that comparing does not measure the keyword every time
  TParseTokenKind Kind;
};
constexpr TKeyword kKeywords[] = {{"div", ptDiv}, {"mod", ptMod}, {"and", ptAnd},
                                  {"or", ptOr},   {"not", ptNot}, {"xor", ptXor},
                                  {"shr", ptShr}, {"shl", ptShl}};
constexpr std::size_t kShortestKeyword = 2, kLongestKeyword = 3;

[[noreturn]] __attribute__((noinline)) void RaiseUnknownCharacter(char c) {
  throw SysUtils::Exception(System::LoadResString(SUnknownCharacter), {std::string(1, c)});
}
}  // namespace

bool TParseStream::GetToken() {
  if (FBackupToken.Kind != ptNone) {
    // Swapping hands the text over without copying it; the emptied backup only needs its kind.
    std::swap(FToken, FBackupToken);
    FBackupToken.Kind = ptNone;
    return FToken.Kind != ptEOF;
  }
  SkipWhiteSpace();
  char c;
  if (FStream->Read(&c, 1) != 1) {
    FToken.Kind = ptEOF;
    return false;
  }
  // The token's text starts with this byte. Clearing keeps the text's storage for the next token,
  // where assigning would go out of line.
  FToken.Text.clear();
  FToken.Text.push_back(c);
  // Reads the next byte into `c`; false when there is none.
  auto readByte = [&] { return FStream->Read(&c, 1) == 1; };
  // Appends bytes while they satisfy `accept`; the first other byte is given back.
  auto readWhile = [&](auto accept) {
    while (readByte()) {
      if (!accept(c)) {
        BackupStream();
        return;
      }
      FToken.Text += c;
    }
  };

  if (IsIdentStart(c)) {
    FToken.Kind = ptIdentifier;
    readWhile(IsIdentChar);
    // Every keyword has two or three letters; other names need no comparing.
    if (FToken.Text.size() >= kShortestKeyword && FToken.Text.size() <= kLongestKeyword) {
      for (const TKeyword& keyword : kKeywords) {
        if (SysUtils::CompareText(FToken.Text, keyword.Text) == 0) {
          FToken.Kind = keyword.Kind;
          break;
        }
      }
    }
    return true;
  }
  if (c == '$') {
    FToken.Kind = ptNumber;
    readWhile(IsHexDigit);
    return true;
  }
  if (IsDigit(c)) {
    FToken.Kind = ptNumber;
    readWhile(IsDigit);
    // `c` is now the byte that ended the digits (given back), unless the input ended there.
    if (!IsEof() && c == '.') {
      readByte();
      FToken.Text += c;
      readWhile(IsDigit);
    }
    if (!IsEof() && (c == 'E' || c == 'e')) {
      readByte();
      FToken.Text += c;
      if (!readByte()) return true;
      if (c == '+' || c == '-')
        FToken.Text += c;
      else
        BackupStream();
      readWhile(IsDigit);
    }
    return true;
  }
  switch (c) {
    case '(': FToken.Kind = ptLParen; return true;
    case ')': FToken.Kind = ptRParen; return true;
    case '*': FToken.Kind = ptMul; return true;
    case '+': FToken.Kind = ptAdd; return true;
    case '-': FToken.Kind = ptSub; return true;
    case '/': FToken.Kind = ptFDiv; return true;
    default: RaiseUnknownCharacter(c);
  }
}

void TParseStream::BackupToken() {
  System::Assert(
      FBackupToken.Kind == ptNone, [] { return System::LoadResString(SBackupTokenTwice); },
      "Quorvel", 105);
  FBackupToken = FToken;
}

void TParseStream::SkipWhiteSpace() {
  char c;
  while (FStream->Read(&c, 1) == 1) {
    if (!IsBlank(c)) {
      BackupStream();
      return;
    }
  }
}

void TParseStream::BackupStream() { FStream->Seek(-1, Classes::soFromCurrent); }

bool TParseStream::IsEof() { return FStream->GetPosition() == FStream->GetSize(); }

}  // namespace Quorvel
