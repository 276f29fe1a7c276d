// The tokenizer's steps that run for every byte and every token, defined here so that the
// grammar, which asks for a token at every step, has them inlined as the tokenizer itself does.
// The rarer ones stay out of line: scanning identifiers and raising in Tokenizer.cpp, scanning
// numbers in NumberReader.cpp.
#pragma once

#include "CharClass.h"
#include "Quorvel.h"

namespace Quorvel {

[[noreturn]] __attribute__((noinline)) void RaiseUnknownCharacter(char c);
// Delivers the token in the push-back slot (BackupToken) and empties the slot; out of line, as no
// common path has a token waiting there.
__attribute__((noinline)) bool ReplayBackupToken(TParseStream& stream);

// The three stream operations of the tokenizer. The editors always wrap the text in the class
// library's string stream; when the wrapped stream is exactly that class (decided once, in the
// constructor), its own Read, Seek and GetSize are called by name: the same functions, still one
// byte per read, only without the virtual dispatch, so that they inline here. Any other stream,
// a class derived from the string stream included, is called through its virtual functions.
// FStream is a public field: should anyone point it at another stream, the comparison turns the
// short way off and that stream gets its virtual calls.
inline Classes::TStringStream* TParseStream::StringSource() const {
  return FStream == FStringSource ? FStringSource : nullptr;
}

// A failed read leaves `c` as it was. The virtual read is given a byte of its own, so that `c`,
// whose address no call then sees, can live in a register on the string stream's path.
inline bool TParseStream::ReadByte(char& c) {
  if (Classes::TStringStream* source = StringSource())
    return source->Classes::TStringStream::Read(&c, 1) == 1;
  char byte;
  if (FStream->Read(&byte, 1) != 1) return false;
  c = byte;
  return true;
}

inline void TParseStream::StepBack() {
  if (Classes::TStringStream* source = StringSource())
    source->Classes::TStringStream::Seek(-1, Classes::soFromCurrent);
  else
    FStream->Seek(-1, Classes::soFromCurrent);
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

// Reading a token is inlined wherever the grammar asks for one: a call there costs as much as a
// short token. GetFactor hands its other cases over as its last step, which an optimizing build
// turns into a jump, so the wide frame that this makes is not kept while factors nest. A build
// with address checking pads every frame and may make no such jump, so there the compiler
// decides as usual.
#if defined(__OPTIMIZE__) && !defined(__SANITIZE_ADDRESS__)
#define QUORVEL_TOKEN_STEP __attribute__((always_inline)) inline
#else
#define QUORVEL_TOKEN_STEP inline
#endif

QUORVEL_TOKEN_STEP bool TParseStream::NextToken() {
  FScannedDigits = false;
  if (FBackupToken.Kind != ptNone) [[unlikely]]
    return ReplayBackupToken(*this);
  char c;
  if (!ReadNonBlank(c)) {
    FToken.Kind = ptEOF;
    return false;
  }
  // The text becomes the one byte read. Most tokens are one byte, and so was the last one, whose
  // text is then overwritten in place; otherwise clearing keeps the storage for the next token,
  // where assigning would go out of line.
  if (FToken.Text.size() == 1) {
    FToken.Text[0] = c;
  } else {
    FToken.Text.clear();
    FToken.Text.push_back(c);
  }
  if (SysUtils::IsIdentStart(c)) {
    ScanIdentifier();
  } else if (c == '$') {
    ScanHexNumber();
  } else if (SysUtils::IsDecimalDigit(c)) {
    ScanDecimalNumber();
  } else {
    const TParseTokenKind kind = OperatorSymbolKinds[static_cast<unsigned char>(c)];
    if (kind == ptNone) RaiseUnknownCharacter(c);
    FToken.Kind = kind;
  }
  return true;
}

}  // namespace Quorvel
