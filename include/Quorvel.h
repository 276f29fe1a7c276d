// Unit Quorvel: expression property editors. A TParseStream evaluates the text typed into a
// numeric property cell; the two editors store the result; Register hands them to the designer.
#pragma once

#include <cstdint>
#include <iterator>
#include <string>

#include "Classes.h"
#include "Dsgnintf.h"
#include "QuorvelTokenKinds.h"
#include "System.h"
#include "TypInfo.h"

// Symbols the package module exports; everything else in the module is hidden.
#define QUORVEL_EXPORT __attribute__((visibility("default")))

namespace Quorvel {

using System::Extended;
using System::Int64;
using System::Integer;
using System::Longint;
using System::Word;

// The ordinals are part of the interface: an internal error message prints them.
enum TParseTokenKind : std::uint8_t {
#define QUORVEL_TOKEN_KIND_MEMBER(Name) Name,
  QUORVEL_TOKEN_KINDS(QUORVEL_TOKEN_KIND_MEMBER)
#undef QUORVEL_TOKEN_KIND_MEMBER
};
// The members' names, indexed by ordinal.
inline constexpr const char* TokenKindNames[] = {
#define QUORVEL_TOKEN_KIND_NAME(Name) #Name,
    QUORVEL_TOKEN_KINDS(QUORVEL_TOKEN_KIND_NAME)
#undef QUORVEL_TOKEN_KIND_NAME
};
static_assert(sizeof(TParseTokenKind) == 1 && ptIdentifier == 17 &&
              std::size(TokenKindNames) == ptIdentifier + 1);

struct TParseToken {
  TParseTokenKind Kind = ptNone;
  std::string Text;  // the token's characters exactly as typed
};

// Nesting deeper than this many levels ("(" and unary operators) is refused with SNestingTooDeep,
// so no input can exhaust the stack of the designer's thread.
inline constexpr int MaxNestingDepth = 1000;

// One infix level of the grammar: its operators, its operands and its error (see Grammar.cpp).
struct TInfixLevel;

// A stream over the text of one expression: splits it into tokens and evaluates it over the
// properties of one component. Reading, writing and seeking forward to the wrapped stream. It
// reports its life to the class library's life watch.
class QUORVEL_EXPORT TParseStream : public Classes::TStream {
 public:
  TParseStream(Classes::TPersistent* AComponent, Classes::TStream* AStream);
  ~TParseStream() override;
  const TypInfo::TTypeInfo* ClassInfo() const override;
  static const TypInfo::TTypeInfo* StaticClassInfo();

  Longint Read(void* Buffer, Longint Count) override;
  Longint Write(const void* Buffer, Longint Count) override;
  Longint Seek(Longint Offset, Word Origin) override;

  // Tokenizer.
  bool GetToken();
  void BackupToken();
  void SkipWhiteSpace();
  void BackupStream();
  bool IsEof();

  // Evaluation.
  bool Parse();
  bool GetExpr(Extended& Value);
  bool GetTerm(Extended& Value);
  bool GetFactor(Extended& Value);
  Extended GetTokenValue();
  Extended GetProperty(const std::string& Name);
  Integer IntegerValue();
  Int64 Int64Value();

  Classes::TStream* FStream;         // not owned
  Classes::TPersistent* FComponent;  // not owned
  Extended FValue;
  TParseToken FToken;
  TParseToken FBackupToken;

 private:
  // The tokenizer's steps (see TokenizerSteps.h and Tokenizer.cpp).
  bool NextToken();
  // The factor whose token is not a number or an identifier; kept apart from GetFactor so that
  // only its small frame stays on the stack while factors nest (see Grammar.cpp).
  __attribute__((noinline)) bool GetOpeningFactor(Extended& Value);
  // GetProperty with the value written into a target.
  void ReadProperty(const std::string& Name, Extended& Value);
  Classes::TStringStream* StringSource() const;
  bool ReadByte(char& c);
  void StepBack();
  bool ReadNonBlank(char& c);
  void AppendWhile(std::uint8_t classes, char& c);
  void ScanIdentifier();
  void ScanHexNumber();
  void ScanDecimalNumber();
  // A number of more than one digit, or with a fraction or an exponent.
  __attribute__((noinline)) void ScanLongerNumber();
  void PushBack();

  // The loop of an infix level over its (operator, operand) pairs, entered once the level's first
  // operand has been found.
  bool GetInfixTail(const TInfixLevel& level, Extended& Value);

  // The stream given to the constructor when its class is exactly the class library's string
  // stream, else null.
  Classes::TStringStream* FStringSource = nullptr;
  // Whether the push-back slot stands for FToken itself (the grammar's own push-back).
  bool FBackupIsCurrent = false;
  // Levels of "(" and unary operators currently open.
  int FDepth = 0;
  // The value of the number token just scanned, when it is decimal digits alone and fewer than
  // 19 of them; FScannedDigits says whether it is. Only a token scanned afresh has it: every
  // other way a token becomes current (push-back, BackupToken) clears it.
  Int64 FScannedWhole = 0;
  bool FScannedDigits = false;
};

class QUORVEL_EXPORT TIntegerExpressionProperty : public Dsgnintf::TIntegerProperty {
 public:
  using Dsgnintf::TIntegerProperty::TIntegerProperty;
  ~TIntegerExpressionProperty() override;
  void SetValue(const std::string& Value) override;
  const TypInfo::TTypeInfo* ClassInfo() const override;
  static const TypInfo::TTypeInfo* StaticClassInfo();
};

class QUORVEL_EXPORT TFloatExpressionProperty : public Dsgnintf::TFloatProperty {
 public:
  using Dsgnintf::TFloatProperty::TFloatProperty;
  ~TFloatExpressionProperty() override;
  void SetValue(const std::string& Value) override;
  const TypInfo::TTypeInfo* ClassInfo() const override;
  static const TypInfo::TTypeInfo* StaticClassInfo();
};

// Evaluation for a host that shows a result without storing it (a designer's evaluation line, the
// place in the text that an error marks). The module makes and frees the parse stream itself, so
// a host depends on neither the class's size nor its fields. Runs Parse over the stream and the
// component and returns its result; Value receives FValue, StopKind and StopText the token that
// was current where reading stopped. Both are written also when Parse raises, whose exception
// then passes on unchanged. Plain C linkage keeps the symbol the name in the export list.
extern "C" QUORVEL_EXPORT bool QuorvelEvaluate(Classes::TPersistent* AComponent,
                                               Classes::TStream* AStream, Extended& Value,
                                               TParseTokenKind& StopKind, std::string& StopText);

// Registers the two editors for the nine property types.
QUORVEL_EXPORT void Register();

// The unit's initialization and finalization sections; the unit has no work in either.
QUORVEL_EXPORT void Initialization();
QUORVEL_EXPORT void Finalization();

// Type information of the unit's record and enumeration.
QUORVEL_EXPORT const TypInfo::TTypeInfo* TParseTokenTypeInfo();
QUORVEL_EXPORT const TypInfo::TTypeInfo* TParseTokenKindTypeInfo();

}  // namespace Quorvel
