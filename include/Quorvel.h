// Unit Quorvel: expression property editors. A TParseStream evaluates the text typed into a
// numeric property cell; the two editors store the result; Register hands them to the designer.
#pragma once

#include <cstdint>
#include <string>

#include "Classes.h"
#include "Dsgnintf.h"
#include "QuorvelTokens.h"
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

struct TParseToken {
  TParseTokenKind Kind = ptNone;
  std::string Text;  // the token's characters exactly as typed
};

// Nesting deeper than this many levels ("(" and unary operators) is refused with SNestingTooDeep,
// so no input can exhaust the stack of the designer's thread.
inline constexpr int MaxNestingDepth = 1000;

// A stream over the text of one expression: splits it into tokens and evaluates it over the
// published properties of one component. Reading, writing and seeking forward to the wrapped
// stream. It reports its life to the class library's life watch.
class QUORVEL_EXPORT TParseStream : public Classes::TStream {
 public:
  TParseStream(Classes::TPersistent* AComponent, Classes::TStream* AStream);
  ~TParseStream() override;
  const TypInfo::TTypeInfo* ClassInfo() const override;
  static const TypInfo::TTypeInfo* StaticClassInfo();

  Longint Read(void* Buffer, Longint Count) override;
  Longint Write(const void* Buffer, Longint Count) override;
  Longint Seek(Longint Offset, Word Origin) override;

  // Tokenizer. GetToken makes the next token current and returns false at the end of the input;
  // BackupToken pushes the current token back (one at a time) for the next GetToken to deliver.
  bool GetToken();
  void BackupToken();
  void SkipWhiteSpace();
  void BackupStream();
  bool IsEof();

  // Evaluation. Parse evaluates the whole text into FValue and returns whether it was exactly
  // one expression; the three levels below it return whether they found their operand.
  bool Parse();
  bool GetExpr(Extended& Value);
  bool GetTerm(Extended& Value);
  bool GetFactor(Extended& Value);
  Extended GetTokenValue();
  Extended GetProperty(const std::string& Name);
  // FValue's nearest integer (ties to even); IntegerValue raises the range error outside Integer.
  Integer IntegerValue();
  Int64 Int64Value();

  Classes::TStream* FStream;         // not owned
  Classes::TPersistent* FComponent;  // not owned
  Extended FValue;
  TParseToken FToken;        // the current token
  TParseToken FBackupToken;  // the pushed-back token; empty when its Kind is ptNone

 private:
  // The steps behind the interface above, in src/evaluator.
  bool NextToken();
  Classes::TStringStream* StringSource() const;
  bool ReadByte(char& c);
  void StepBack();
  bool ReadNonBlank(char& c);
  void AppendWhile(std::uint8_t classes, char& c);
  void ScanIdentifier();
  void ScanHexNumber();
  void ScanDecimalNumber();
  void ScanLongerNumber();
  void TakeNumberValue(Extended& Value);
  enum TLevelEnd : std::uint8_t;
  template <int Level>
  TLevelEnd GetLevel(Extended& Value);
  template <int Level>
  bool GetInfixTails(Extended& Value);
  template <int Level>
  bool GetInfixTail(bool Pending, Extended& Value);
  bool GetOpeningFactor(Extended& Value);
  void ReadProperty(const std::string& Name, Extended& Value);

  Classes::TStringStream* FStringSource = nullptr;  // FStream, when exactly a TStringStream
  int FDepth = 0;                                   // "(" and unary operators now open
  Int64 FScannedWhole = 0;      // the value of the number just scanned, when FScannedDigits
  bool FScannedDigits = false;  // says that it is decimal digits alone, few enough to sum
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
