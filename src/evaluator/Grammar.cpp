// The grammar: the infix levels as a table that one loop reads, the factor below them, one token
// of look-ahead; every value is carried as Extended, and the left operand is accumulated in the
// caller's target as the value is parsed.
#include <array>
#include <initializer_list>
#include <limits>
#include <utility>

#include "Quorvel.h"
#include "SysUtils.h"
#include "evaluator/FloatEnvironment.h"
#include "evaluator/IntegerView.h"
#include "evaluator/NumberReader.h"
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

constexpr std::size_t kKindCount = std::size(TokenRows);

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

// An infix level of the grammar: the operators it takes and how each applies (a kind without an
// operation is not one of its operators), and the error for an operator that no operand follows.
struct TInfixLevel {
  TOperatorTable<TInfixOperation> Operators;
  const System::TResStringRec* MissingOperand;
};

// The infix levels, loosest first; each one's operands are the level after it, and the last
// one's are factors. Every level associates to the left.
constexpr TInfixLevel kInfixLevels[] = {
    // expression = term { ("+" | "-" | "or" | "xor") term }
    {Operators<TInfixOperation>({{ptAdd, Add}, {ptSub, Subtract}, {ptOr, BitOr}, {ptXor, BitXor}}),
     &SMissingOperand},
    // term = factor { ("*" | "/" | "div" | "mod" | "and" | "shr" | "shl") factor }
    {Operators<TInfixOperation>({{ptMul, Multiply},
                                 {ptFDiv, Divide},
                                 {ptDiv, IntDiv},
                                 {ptMod, IntMod},
                                 {ptAnd, BitAnd},
                                 {ptShr, ShiftRight},
                                 {ptShl, ShiftLeft}}),
     &SMissingTerm},
};
constexpr int kExpressionLevel = 0;
constexpr int kTermLevel = 1;
// The level below the last infix one: a factor alone.
constexpr int kFactorLevel = std::size(kInfixLevels);

}  // namespace

// How a level ended: without its first operand (the factor has pushed its token back, unless it
// was the end of the input), with the input ended inside it, or before the token now current,
// read but not consumed. A level hands that token to its caller instead of pushing it back to be
// read again, so the grammar's push-backs are only those the interface requires.
enum TParseStream::TLevelEnd : std::uint8_t { kNotFound, kAtEnd, kBeforeToken };

// The floating-point environment is the evaluation's own for the whole of Parse, and the host's
// again afterwards.
bool TParseStream::Parse() {
  const TFloatEnvironmentScope environment;
  FDepth = 0;
  const TLevelEnd end = GetLevel<kExpressionLevel>(FValue);
  const bool more = end == kBeforeToken || NextToken();
  return end != kNotFound && !more;
}

// expression = term { ... } and term = factor { ... }, as the table above has them. The token
// that ended the level is pushed back, for the caller's next GetToken.
bool TParseStream::GetExpr(Extended& Value) {
  const TLevelEnd end = GetLevel<kExpressionLevel>(Value);
  if (end == kBeforeToken) BackupToken();
  return end != kNotFound;
}
bool TParseStream::GetTerm(Extended& Value) {
  const TLevelEnd end = GetLevel<kTermLevel>(Value);
  if (end == kBeforeToken) BackupToken();
  return end != kNotFound;
}

// A level is its first operand and then its tail of (operator, operand) pairs. The first operand
// of every level down to the factor begins with the same factor, so a level is read as one
// factor followed by the tails of the levels from the tightest up to its own, each taking over
// the token that ended the one before: no level below needs a call of its own to find its first
// operand, and a chain of "(" keeps only this frame and GetOpeningFactor's per level.
template <int Level>
TParseStream::TLevelEnd TParseStream::GetLevel(Extended& Value) {
  if (!GetFactor(Value)) return kNotFound;
  if constexpr (Level == kFactorLevel) {
    return kAtEnd;
  } else {
    return GetInfixTails<Level>(Value) ? kBeforeToken : kAtEnd;
  }
}

// The tails of the levels from the tightest up to Level, in that order, run at compile time: each
// level's code calls the routines of the levels next to it directly, and no variable of this
// walk lives in the frame that stays on the stack while factors nest. True when the last tail
// ended before a token it left current.
template <int Level>
bool TParseStream::GetInfixTails(Extended& Value) {
  bool pending = false;
  if constexpr (Level + 1 < kFactorLevel) pending = GetInfixTails<Level + 1>(Value);
  return GetInfixTail<Level>(pending, Value);
}

// tail = { operator operand }, starting with the current token when Pending says it has not
// been consumed, else with the next one. Ends at the end of the input (false) or before a token
// that is none of the level's operators, which stays current (true). An operator without an
// operand is the level's syntax error.
template <int Level>
bool TParseStream::GetInfixTail(bool Pending, Extended& Value) {
  const TInfixLevel& level = kInfixLevels[Level];
  // The operand routine writes the right operand whenever it is used: every path that finds no
  // operand raises before the operation. So it starts unset, saving a store of an 80-bit zero.
  Extended right;
  for (;;) {
    if (!Pending && !NextToken()) return false;
    const TInfixOperation apply = level.Operators[FToken.Kind];
    if (apply == nullptr) return true;
    const TLevelEnd end = GetLevel<Level + 1>(right);
    if (end == kNotFound) RaiseMessage(*level.MissingOperand);
    apply(Value, right);
    Pending = end == kBeforeToken;
  }
}

// factor = number | identifier | "(" expression ")" | ("+" | "-" | "not") factor
bool TParseStream::GetFactor(Extended& Value) {
  NextToken();
  const TParseTokenKind kind = FToken.Kind;
  if (kind != ptNumber && kind != ptIdentifier) return GetOpeningFactor(Value);
  // The values GetTokenValue would give, written into the target.
  if (kind == ptIdentifier)
    ReadProperty(FToken.Text, Value);
  else
    TakeNumberValue(Value);
  return true;
}

// The rest of a factor whose token is not a number or an identifier. GetFactor reads its token
// inline and hands over to this routine as its last step, which an optimizing build turns into a
// jump, so GetFactor's wide frame is gone before this one nests: per level of nesting the stack
// keeps this frame and GetLevel's. Out of line for that reason.
__attribute__((noinline)) bool TParseStream::GetOpeningFactor(Extended& Value) {
  const TParseTokenKind kind = FToken.Kind;
  if (kind == ptEOF) return false;
  const TPrefixOperation prefix = kPrefixOperators[kind];
  if (prefix == nullptr && kind != ptLParen) {
    BackupToken();
    return false;
  }
  // A "(" or a unary operator opens a level. An exception abandons the evaluation, so the count
  // is only restored on the way back out; Parse starts it afresh.
  if (++FDepth > MaxNestingDepth) RaiseNestingTooDeep();
  bool found = true;
  if (prefix == nullptr) {
    // ")" must follow, as the token that ended the expression. When the input ended inside it,
    // the next token is asked for, through the public step: reading a token inline would widen
    // this frame, and so would keeping `end` past that call.
    const TLevelEnd end = GetLevel<kExpressionLevel>(Value);
    if ((end != kBeforeToken && (end == kNotFound || !GetToken())) || FToken.Kind != ptRParen)
      RaiseMessage(SUnbalancedParens);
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
      return NumberTextValue(FToken.Text);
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
