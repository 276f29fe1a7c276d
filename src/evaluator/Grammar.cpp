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

// One level of nesting for the duration of a "(" or unary operator.
class TNestingLevel {
 public:
  explicit TNestingLevel(int& depth) : FDepth(depth) {
    if (++FDepth > MaxNestingDepth) {
      --FDepth;
      RaiseNestingTooDeep();
    }
  }
  ~TNestingLevel() { --FDepth; }
  TNestingLevel(const TNestingLevel&) = delete;
  TNestingLevel& operator=(const TNestingLevel&) = delete;

 private:
  int& FDepth;
};

Extended FromInt64(Int64 value) { return static_cast<Extended>(value); }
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
  const bool found = GetExpr(FValue);
  const bool more = GetToken();
  return found && !more;
}

bool TParseStream::GetExpr(Extended& Value) {
  if (!GetTerm(Value)) return false;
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
  switch (FToken.Kind) {
    case ptEOF:
      return false;
    case ptAdd: {
      TNestingLevel level(FDepth);
      return GetFactor(Value);
    }
    case ptSub: {
      TNestingLevel level(FDepth);
      if (!GetFactor(Value)) return false;
      Value = -Value;
      return true;
    }
    case ptNot: {
      TNestingLevel level(FDepth);
      if (!GetFactor(Value)) return false;
      Value = FromInt64(~System::Round(Value));
      return true;
    }
    case ptLParen: {
      TNestingLevel level(FDepth);
      if (!GetExpr(Value) || !GetToken() || FToken.Kind != ptRParen)
        RaiseMessage(SUnbalancedParens);
      return true;
    }
    case ptNumber:
    case ptIdentifier:
      Value = GetTokenValue();
      return true;
    default:
      BackupToken();
      return false;
  }
}

Extended TParseStream::GetTokenValue() {
  switch (FToken.Kind) {
    case ptNumber:
      if (FToken.Text[0] == '$') return FromInt64(SysUtils::StrToInt64(FToken.Text));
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
