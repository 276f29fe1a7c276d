// The tokenizer: one one-byte read of the wrapped stream per character, and a seek back by one
// for the byte that ends a token, so the wrapped stream is the only buffer. The steps run for
// every byte are in TokenizerSteps.h, the numbers in NumberReader.cpp, the spellings in
// include/QuorvelTokens.h.
#include "CharClass.h"
#include "Quorvel.h"
#include "SysUtils.h"
#include "evaluator/TokenizerSteps.h"
#include "messages/Messages.h"

namespace Quorvel {

void RaiseUnknownCharacter(char c) {
  throw SysUtils::Exception(System::LoadResString(SUnknownCharacter), {std::string(1, c)});
}

bool ReplayBackupToken(TParseStream& stream) {
  stream.FToken = stream.FBackupToken;
  stream.FBackupToken.Kind = ptNone;
  return stream.FToken.Kind != ptEOF;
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

// The one push-back slot, a copy of the current token, which the next token step copies back.
// The grammar pushes back only where its interface leaves a token pushed back: its levels hand
// the token that ended them to each other directly (Grammar.cpp). The message, unit and line of
// the assertion are part of the interface.
void TParseStream::BackupToken() {
  System::Assert(
      FBackupToken.Kind == ptNone,
      [] { return SysUtils::Format(System::LoadResString(SBackupTokenTwice), {}); }, "Quorvel",
      105);
  FBackupToken = FToken;
}

// An identifier, or an operator word when the whole identifier is one in any letter case; the
// text keeps the letters as typed. A name of one letter, the commonest in a text, is complete
// after one look at the byte that follows it, and no operator word is that short.
void TParseStream::ScanIdentifier() {
  static_assert(ShortestOperatorWord > 1);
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
  const TParseTokenKind word = OperatorWordKind(FToken.Text);
  FToken.Kind = word == ptNone ? ptIdentifier : word;
}

}  // namespace Quorvel
