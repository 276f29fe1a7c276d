// The grammar: three precedence levels evaluated while parsing, one token of look-ahead, every
// value carried as Extended and the left operand accumulated in the caller's target.
#include <limits>

#include "Quorvel.h"
#include "SysUtils.h"
#include "messages/Messages.h"

namespace Quorvel {

namespace {
// Raising builds strings; keeping it out of line keeps the recursive frames small, which is what
// lets a thousand levels fit on a small thread stack.
[[noreturn]] __attribute__((noinline)) void RaiseMessage(const System::TResStringRec& rec) {
  throw SysUtils::Exception(System::LoadResString(rec));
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
System::Cardinal ShiftCount(Extended count) {
  return static_cast<System::Cardinal>(static_cast<System::UInt64>(System::Round(count)));
}

void ApplyAdditive(TParseTokenKind op, Extended& target, Extended right) {
  switch (op) {
    case ptAdd: target = System::FloatAdd(target, right); break;
    case ptSub: target = System::FloatSub(target, right); break;
    case ptOr: {
      const Int64 l = System::Round(target), r = System::Round(right);
      target = FromInt64(l | r);
      break;
    }
    default: {  // ptXor
      const Int64 l = System::Round(target), r = System::Round(right);
      target = FromInt64(l ^ r);
      break;
    }
  }
}

void ApplyMultiplicative(TParseTokenKind op, Extended& target, Extended right) {
  if (op == ptMul) {
    target = System::FloatMul(target, right);
    return;
  }
  if (op == ptFDiv) {
    target = System::FloatDiv(target, right);
    return;
  }
  const Int64 l = System::Round(target);
  if (op == ptShr || op == ptShl) {
    const System::Cardinal count = ShiftCount(right);
    target = FromInt64(op == ptShr ? System::Int64Shr(l, count) : System::Int64Shl(l, count));
    return;
  }
  const Int64 r = System::Round(right);
  switch (op) {
    case ptDiv: target = FromInt64(System::Int64Div(l, r)); break;
    case ptMod: target = FromInt64(System::Int64Mod(l, r)); break;
    default: target = FromInt64(l & r); break;  // ptAnd
  }
}
}  // namespace

bool TParseStream::Parse() {
  FDepth = 0;
  const bool found = GetExpr(FValue);
  const bool more = GetToken();
  return found && !more;
}

// Each level keeps its frame small: the right operand and the loop over the pairs live in a
// helper entered only once an operator has been seen, so a chain of "(" costs three small frames
// per level, and a thousand levels fit on a small thread stack even in an instrumented build.
bool TParseStream::GetExpr(Extended& Value) {
  if (!GetTerm(Value)) return false;
  return GetExprTail(Value);
}

bool TParseStream::GetExprTail(Extended& Value) {
  Extended right = 0;
  while (GetToken()) {
    const TParseTokenKind op = FToken.Kind;
    if (op != ptAdd && op != ptSub && op != ptOr && op != ptXor) {
      BackupToken();
      return true;
    }
    if (!GetTerm(right)) RaiseMessage(SMissingOperand);
    ApplyAdditive(op, Value, right);
  }
  return true;
}

bool TParseStream::GetTerm(Extended& Value) {
  if (!GetFactor(Value)) return false;
  return GetTermTail(Value);
}

bool TParseStream::GetTermTail(Extended& Value) {
  Extended right = 0;
  while (GetToken()) {
    const TParseTokenKind op = FToken.Kind;
    if (op != ptMul && op != ptFDiv && op != ptDiv && op != ptMod && op != ptAnd &&
        op != ptShr && op != ptShl) {
      BackupToken();
      return true;
    }
    if (!GetFactor(right)) RaiseMessage(SMissingTerm);
    ApplyMultiplicative(op, Value, right);
  }
  return true;
}

bool TParseStream::GetFactor(Extended& Value) {
  GetToken();
  const TParseTokenKind kind = FToken.Kind;
  switch (kind) {
    case ptEOF:
      return false;
    case ptNumber:
    case ptIdentifier:
      Value = GetTokenValue();
      return true;
    case ptAdd:
    case ptSub:
    case ptNot:
    case ptLParen:
      break;
    default:
      BackupToken();
      return false;
  }
  // A "(" or a unary operator opens a level. An exception abandons the evaluation, so the count
  // is only restored on the way back out; Parse starts it afresh.
  if (++FDepth > MaxNestingDepth) RaiseNestingTooDeep();
  bool found = true;
  if (kind == ptLParen) {
    if (!GetExpr(Value) || !GetToken() || FToken.Kind != ptRParen) RaiseMessage(SUnbalancedParens);
  } else {
    found = GetFactor(Value);
    if (found && kind == ptSub) Value = -Value;
    if (found && kind == ptNot) Value = FromInt64(~System::Round(Value));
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

Integer TParseStream::IntegerValue() {
  const Int64 value = System::Round(FValue);
  if (value < std::numeric_limits<Integer>::min() || value > std::numeric_limits<Integer>::max())
    System::RangeError();
  return static_cast<Integer>(value);
}

Int64 TParseStream::Int64Value() { return System::Round(FValue); }

}  // namespace Quorvel
