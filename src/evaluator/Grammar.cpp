// The grammar: three precedence levels evaluated while parsing, one token of look-ahead, every
// value carried as Extended and the left operand accumulated in the caller's target.
#include <array>
#include <initializer_list>
#include <limits>
#include <utility>

#include "Quorvel.h"
#include "SysUtils.h"
#include "evaluator/FloatEnvironment.h"
#include "evaluator/IntegerView.h"
#include "evaluator/TokenizerSteps.h"
#include "messages/Messages.h"

namespace Quorvel {

namespace {
// Raising builds strings; keeping it out of line keeps the recursive frames small, which is what
// lets a thousand levels fit on a small thread stack. A message without arguments is still a
// pattern: a catalogue text that asks for an argument raises the format error, as it does where
// the message has arguments of another kind.
[[noreturn]] __attribute__((noinline)) void RaiseMessage(const System::TResStringRec& rec) {
  throw SysUtils::Exception(System::LoadResString(rec), {});
}
[[noreturn]] __attribute__((noinline)) void RaiseNestingTooDeep() {
  throw SysUtils::Exception(System::LoadResString(SNestingTooDeep), {MaxNestingDepth});
}
[[noreturn]] __attribute__((noinline)) void RaiseUnknownTokenType(TParseTokenKind kind) {
  throw SysUtils::Exception(System::LoadResString(SUnknownTokenType), {static_cast<int>(kind)});
}

Extended FromInt64(Int64 value) { return static_cast<Extended>(value); }

// Most number tokens are a few digits alone. Below 10^18 such a number is an integer that Extended
// holds exactly, so summing its digits gives what the correctly rounded conversion would, at a
// fraction of the cost.
bool ReadPlainDigits(const std::string& text, Extended& value) {
  if (text.size() > 18) return false;
  Int64 whole = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return false;
    whole = whole * 10 + (c - '0');
  }
  value = static_cast<Extended>(whole);
  return true;
}
System::Cardinal ShiftCount(const Extended& count) {
  return static_cast<System::Cardinal>(static_cast<System::UInt64>(IntegerView(count)));
}

// How each operator applies: T, the target, is the left operand and receives the result; R is
// the right operand, passed by reference so that the 80-bit value is not copied for the call.
// The integer operators round their operands in that order.
using TInfixOperation = void (*)(Extended& T, const Extended& R);
using TPrefixOperation = void (*)(Extended& T);

void Add(Extended& T, const Extended& R) { T = System::FloatAdd(T, R); }
void Subtract(Extended& T, const Extended& R) { T = System::FloatSub(T, R); }
void Multiply(Extended& T, const Extended& R) { T = System::FloatMul(T, R); }
void Divide(Extended& T, const Extended& R) { T = System::FloatDiv(T, R); }
void BitOr(Extended& T, const Extended& R) {
  const Int64 l = IntegerView(T), r = IntegerView(R);
  StoreInt64(T, l | r);
}
void BitXor(Extended& T, const Extended& R) {
  const Int64 l = IntegerView(T), r = IntegerView(R);
  StoreInt64(T, l ^ r);
}
void BitAnd(Extended& T, const Extended& R) {
  const Int64 l = IntegerView(T), r = IntegerView(R);
  StoreInt64(T, l & r);
}
void IntDiv(Extended& T, const Extended& R) {
  const Int64 l = IntegerView(T), r = IntegerView(R);
  StoreInt64(T, System::Int64Div(l, r));
}
void IntMod(Extended& T, const Extended& R) {
  const Int64 l = IntegerView(T), r = IntegerView(R);
  StoreInt64(T, System::Int64Mod(l, r));
}
void ShiftRight(Extended& T, const Extended& R) {
  const Int64 l = IntegerView(T);
  StoreInt64(T, System::Int64Shr(l, ShiftCount(R)));
}
void ShiftLeft(Extended& T, const Extended& R) {
  const Int64 l = IntegerView(T);
  StoreInt64(T, System::Int64Shl(l, ShiftCount(R)));
}
void Plus(Extended&) {}
void Negate(Extended& T) { T = -T; }
void Complement(Extended& T) { StoreInt64(T, ~IntegerView(T)); }

constexpr std::size_t kKindCount = ptIdentifier + 1;

template <class TOperation>
using TOperatorTable = std::array<TOperation, kKindCount>;

template <class TOperation>
constexpr TOperatorTable<TOperation> Operators(
    std::initializer_list<std::pair<TParseTokenKind, TOperation>> entries) {
  TOperatorTable<TOperation> table{};
  for (const auto& [kind, operation] : entries) table[kind] = operation;
  return table;
}

// The unary operators of the factor level; every other kind of token is not one.
constexpr TOperatorTable<TPrefixOperation> kPrefixOperators =
    Operators<TPrefixOperation>({{ptAdd, Plus}, {ptSub, Negate}, {ptNot, Complement}});

}  // namespace

// An infix level: the operators it takes and how each applies (a kind without an operation is
// not one of its operators), the level below it that supplies the operands, and the error for an
// operator that no operand follows. The levels bind tighter in the order below, so precedence is
// where a level stands in that order, and every level associates to the left.
struct TInfixLevel {
  TOperatorTable<TInfixOperation> Operators;
  bool (TParseStream::*Operand)(Extended&);
  const System::TResStringRec* MissingOperand;
};

namespace {

constexpr TInfixLevel kExpressionLevel{
    Operators<TInfixOperation>({{ptAdd, Add}, {ptSub, Subtract}, {ptOr, BitOr}, {ptXor, BitXor}}),
    &TParseStream::GetTerm, &SMissingOperand};

constexpr TInfixLevel kTermLevel{Operators<TInfixOperation>({{ptMul, Multiply},
                                                             {ptFDiv, Divide},
                                                             {ptDiv, IntDiv},
                                                             {ptMod, IntMod},
                                                             {ptAnd, BitAnd},
                                                             {ptShr, ShiftRight},
                                                             {ptShl, ShiftLeft}}),
                                 &TParseStream::GetFactor, &SMissingTerm};

}  // namespace

// The floating-point environment is the evaluation's own for the whole of Parse, and the host's
// again afterwards.
bool TParseStream::Parse() {
  const TFloatEnvironmentScope environment;
  FDepth = 0;
  const bool found = GetExpr(FValue);
  const bool more = NextToken();
  return found && !more;
}

// Each level keeps its frames small and few: the right operand and the loop over the pairs live
// in GetInfixTail, entered only once the first operand has been found; GetFactor hands "(" and
// the unary operators to GetOpeningFactor as its last step; GetExpr takes its first term's
// steps itself. A chain of "(" costs two small frames per level (three in a build that does not
// turn that last step into a jump), and a thousand levels fit on a small thread stack even in
// an instrumented build.

// expression = term { ("+" | "-" | "or" | "xor") term }
bool TParseStream::GetExpr(Extended& Value) {
  // The first term's steps are written out here rather than called: one call fewer for every
  // expression, and one frame fewer for every level of nesting.
  if (!GetFactor(Value) || !GetInfixTail(kTermLevel, Value)) return false;
  return GetInfixTail(kExpressionLevel, Value);
}

// term = factor { ("*" | "/" | "div" | "mod" | "and" | "shr" | "shl") factor }
bool TParseStream::GetTerm(Extended& Value) {
  if (!GetFactor(Value)) return false;
  return GetInfixTail(kTermLevel, Value);
}

// tail = { operator operand }: a token that is not one of the level's operators is pushed back
// and ends the level; an operator without an operand is the level's syntax error.
bool TParseStream::GetInfixTail(const TInfixLevel& level, Extended& Value) {
  // The operand routine writes the right operand whenever it is used: every path that finds no
  // operand raises before the operation. So it starts unset, saving a store of an 80-bit zero.
  Extended right;
  while (NextToken()) {
    const TInfixOperation apply = level.Operators[FToken.Kind];
    if (apply == nullptr) {
      PushBack();
      return true;
    }
    if (!(this->*level.Operand)(right)) RaiseMessage(*level.MissingOperand);
    apply(Value, right);
  }
  return true;
}

// factor = number | identifier | "(" expression ")" | ("+" | "-" | "not") factor
bool TParseStream::GetFactor(Extended& Value) {
  NextToken();
  const TParseTokenKind kind = FToken.Kind;
  if (kind != ptNumber && kind != ptIdentifier) return GetOpeningFactor(Value);
  // A number of digits alone that was scanned just now had its value summed by the scan;
  // GetTokenValue would read the same value from its text again. An identifier's property is
  // read into the target, as GetTokenValue would return it.
  if (kind == ptIdentifier)
    ReadProperty(FToken.Text, Value);
  else if (FScannedDigits)
    StoreInt64(Value, FScannedWhole);
  else
    Value = GetTokenValue();
  return true;
}

// The rest of a factor whose token is not a number or an identifier. GetFactor reads the token
// inline and hands over as its last step, so its wide frame is gone before this one nests: the
// frames that stay on the stack for every level are this routine's and GetExpr's.
bool TParseStream::GetOpeningFactor(Extended& Value) {
  const TParseTokenKind kind = FToken.Kind;
  if (kind == ptEOF) return false;
  const TPrefixOperation prefix = kPrefixOperators[kind];
  if (prefix == nullptr && kind != ptLParen) {
    PushBack();
    return false;
  }
  // A "(" or a unary operator opens a level. An exception abandons the evaluation, so the count
  // is only restored on the way back out; Parse starts it afresh.
  if (++FDepth > MaxNestingDepth) RaiseNestingTooDeep();
  bool found = true;
  if (prefix == nullptr) {
    // The public step, which is not inlined: the reading of a token would widen this frame.
    if (!GetExpr(Value) || !GetToken() || FToken.Kind != ptRParen) RaiseMessage(SUnbalancedParens);
  } else {
    found = GetFactor(Value);
    if (found) prefix(Value);
  }
  --FDepth;
  return found;
}

Extended TParseStream::GetTokenValue() {
  switch (FToken.Kind) {
    case ptNumber:
      if (FToken.Text[0] == '$') return FromInt64(SysUtils::StrToInt64(FToken.Text));
      if (Extended whole; ReadPlainDigits(FToken.Text, whole)) return whole;
      // Number tokens always use the point, whatever separator the settings give string values.
      return SysUtils::StrToFloat(FToken.Text, SysUtils::TFormatSettings{'.'});
    case ptIdentifier:
      return GetProperty(FToken.Text);
    default:
      RaiseUnknownTokenType(FToken.Kind);
  }
}

// A result below 2^63 is rounded from its bits; only a larger one, an infinity or a NaN needs
// the evaluation's floating-point environment again, for Round to judge it.
Integer TParseStream::IntegerValue() {
  Int64 value;
  if (!NearestInt64(FValue, value)) {
    const TFloatEnvironmentScope environment;
    value = IntegerView(FValue);
  }
  if (value < std::numeric_limits<Integer>::min() || value > std::numeric_limits<Integer>::max())
    System::RangeError();
  return static_cast<Integer>(value);
}

Int64 TParseStream::Int64Value() {
  if (Int64 value; NearestInt64(FValue, value)) return value;
  const TFloatEnvironmentScope environment;
  return IntegerView(FValue);
}

}  // namespace Quorvel
