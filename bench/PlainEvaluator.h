// The yardsticks of the evaluation rows: the plainest correct evaluator of the expression
// language that a person would write for speed, in two instances.
//
// The floor reads a pointer and an end over the text, one byte at a time, and computes in long
// double, as the evaluator does: recursive descent, digits accumulated in the loop, no
// allocation, no std::string, no exceptions, no virtual call, a new instance for every value.
// The design's shape is the same code reading one byte per virtual call of a stream: what the
// evaluator's design costs before anything else. The same floor in double is shown beside them.
#pragma once

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string_view>

namespace KestrumBench {

// A source of bytes: the current byte (or -1 at the end) and a step to the next one.
struct TPointerSource {
  const char* Position;
  const char* End;
  int Peek() const { return Position != End ? static_cast<unsigned char>(*Position) : -1; }
  void Next() { ++Position; }
};

template <class TSource, class TNumber>
class TPlainEvaluator {
 public:
  struct TVariable {
    std::string_view Name;
    TNumber Value;
  };

  TPlainEvaluator(const TVariable* variables, std::size_t count)
      : FVariables(variables), FVariableCount(count) {}

  // The value of the whole text, or NaN when it is not one expression.
  TNumber Evaluate(TSource& source) {
    FSource = &source;
    FFailed = false;
    FPending = kNoOperator;
    const TNumber value = Expr();
    if (PeekOperator() != kEnd) FFailed = true;
    return FFailed ? std::numeric_limits<TNumber>::quiet_NaN() : value;
  }

 private:
  // Operators and the other things that can follow an operand.
  enum TOperator : std::uint8_t {
    kNoOperator,
    kEnd,
    kAdd,
    kSub,
    kOr,
    kXor,
    kMul,
    kFDiv,
    kDiv,
    kMod,
    kAnd,
    kShr,
    kShl,
    kRParen,
    kOther
  };

  static bool IsLetter(int c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
  }
  static bool IsDigit(int c) { return c >= '0' && c <= '9'; }
  static bool IsIdentChar(int c) { return IsLetter(c) || IsDigit(c); }
  static int Lower(int c) { return c | 0x20; }

  void SkipBlanks() {
    while (FSource->Peek() >= 0 && FSource->Peek() <= ' ') FSource->Next();
  }

  // Reads an identifier into a small buffer; longer names keep their length for the comparison.
  std::size_t ReadWord(char (&word)[16]) {
    std::size_t length = 0;
    while (IsIdentChar(FSource->Peek())) {
      if (length < sizeof word) word[length] = static_cast<char>(FSource->Peek());
      ++length;
      FSource->Next();
    }
    return length;
  }

  static bool WordIs(const char (&word)[16], std::size_t length, const char* keyword) {
    std::size_t i = 0;
    for (; keyword[i] != 0; ++i) {
      if (i >= length || Lower(word[i]) != keyword[i]) return false;
    }
    return i == length;
  }

  // The operator that follows an operand. One-character operators are consumed by Accept;
  // operator words have been read already and wait in FPending.
  TOperator PeekOperator() {
    if (FPending != kNoOperator) return FPending;
    SkipBlanks();
    const int c = FSource->Peek();
    switch (c) {
      case -1:
        return kEnd;
      case '+':
        return kAdd;
      case '-':
        return kSub;
      case '*':
        return kMul;
      case '/':
        return kFDiv;
      case ')':
        return kRParen;
      default:
        break;
    }
    if (!IsLetter(c)) return kOther;
    char word[16];
    const std::size_t length = ReadWord(word);
    FPending = WordIs(word, length, "or")    ? kOr
               : WordIs(word, length, "xor") ? kXor
               : WordIs(word, length, "div") ? kDiv
               : WordIs(word, length, "mod") ? kMod
               : WordIs(word, length, "and") ? kAnd
               : WordIs(word, length, "shr") ? kShr
               : WordIs(word, length, "shl") ? kShl
                                             : kOther;
    return FPending;
  }

  void Accept() {
    if (FPending != kNoOperator)
      FPending = kNoOperator;
    else
      FSource->Next();
  }

  static std::int64_t View(TNumber value) { return std::llrint(value); }
  static TNumber Shift(TNumber value, TNumber count, bool right) {
    const auto bits = static_cast<std::uint64_t>(View(value));
    const auto n = static_cast<std::uint32_t>(View(count));
    if (n >= 64) return 0;
    return static_cast<TNumber>(static_cast<std::int64_t>(right ? bits >> n : bits << n));
  }

  TNumber Expr() {
    TNumber value = Term();
    for (;;) {
      const TOperator op = PeekOperator();
      if (op != kAdd && op != kSub && op != kOr && op != kXor) return value;
      Accept();
      const TNumber right = Term();
      if (op == kAdd)
        value += right;
      else if (op == kSub)
        value -= right;
      else if (op == kOr)
        value = static_cast<TNumber>(View(value) | View(right));
      else
        value = static_cast<TNumber>(View(value) ^ View(right));
    }
  }

  TNumber Term() {
    TNumber value = Factor();
    for (;;) {
      const TOperator op = PeekOperator();
      if (op < kMul || op > kShl) return value;
      Accept();
      const TNumber right = Factor();
      switch (op) {
        case kMul:
          value *= right;
          break;
        case kFDiv:
          value /= right;
          break;
        case kDiv:
        case kMod: {
          const std::int64_t l = View(value), r = View(right);
          if (r == 0 || (r == -1 && l == std::numeric_limits<std::int64_t>::min())) {
            FFailed = true;
            return 0;
          }
          value = static_cast<TNumber>(op == kDiv ? l / r : l % r);
          break;
        }
        case kAnd:
          value = static_cast<TNumber>(View(value) & View(right));
          break;
        default:
          value = Shift(value, right, op == kShr);
          break;
      }
    }
  }

  TNumber Factor() {
    SkipBlanks();
    const int c = FSource->Peek();
    if (c == '+' || c == '-') {
      FSource->Next();
      const TNumber value = Factor();
      return c == '-' ? -value : value;
    }
    if (c == '(') {
      FSource->Next();
      const TNumber value = Expr();
      if (PeekOperator() != kRParen) {
        FFailed = true;
        return 0;
      }
      Accept();
      return value;
    }
    if (IsDigit(c)) return Number();
    if (c == '$') return Hexadecimal();
    if (!IsLetter(c)) {
      FFailed = true;
      return 0;
    }
    char word[16];
    const std::size_t length = ReadWord(word);
    if (WordIs(word, length, "not")) return static_cast<TNumber>(~View(Factor()));
    for (std::size_t i = 0; i < FVariableCount; ++i) {
      const std::string_view name = FVariables[i].Name;
      if (name.size() == length && length <= sizeof word && std::string_view(word, length) == name)
        return FVariables[i].Value;
    }
    FFailed = true;
    return 0;
  }

  // Up to 19 significant digits accumulate in an integer; the point and the exponent only move
  // the power of ten that scales it once at the end.
  TNumber Number() {
    std::uint64_t digits = 0;
    int significant = 0, power = 0;
    const auto take = [&](bool fraction) {
      while (IsDigit(FSource->Peek())) {
        if (significant < 19) {
          digits = digits * 10 + static_cast<std::uint64_t>(FSource->Peek() - '0');
          if (digits != 0) ++significant;
          if (fraction) --power;
        } else if (!fraction) {
          ++power;
        }
        FSource->Next();
      }
    };
    take(false);
    if (FSource->Peek() == '.') {
      FSource->Next();
      take(true);
    }
    if (FSource->Peek() == 'e' || FSource->Peek() == 'E') {
      FSource->Next();
      const bool negative = FSource->Peek() == '-';
      if (negative || FSource->Peek() == '+') FSource->Next();
      int exponent = 0;
      while (IsDigit(FSource->Peek())) {
        if (exponent < 100000) exponent = exponent * 10 + (FSource->Peek() - '0');
        FSource->Next();
      }
      power += negative ? -exponent : exponent;
    }
    static constexpr std::array<TNumber, 23> kPowers = [] {
      std::array<TNumber, 23> powers{};
      powers[0] = 1;
      for (std::size_t i = 1; i < powers.size(); ++i) powers[i] = powers[i - 1] * 10;
      return powers;
    }();
    const auto value = static_cast<TNumber>(digits);
    if (power == 0) return value;
    if (power > 0 && power < 23) return value * kPowers[static_cast<std::size_t>(power)];
    if (power < 0 && power > -23) return value / kPowers[static_cast<std::size_t>(-power)];
    return value * std::pow(TNumber{10}, static_cast<TNumber>(power));
  }

  TNumber Hexadecimal() {
    FSource->Next();
    std::uint64_t bits = 0;
    for (;;) {
      const int c = FSource->Peek();
      int digit;
      if (IsDigit(c))
        digit = c - '0';
      else if (Lower(c) >= 'a' && Lower(c) <= 'f')
        digit = Lower(c) - 'a' + 10;
      else
        break;
      bits = bits << 4 | static_cast<std::uint64_t>(digit);
      FSource->Next();
    }
    return static_cast<TNumber>(static_cast<std::int64_t>(bits));
  }

  const TVariable* FVariables;
  std::size_t FVariableCount;
  TSource* FSource = nullptr;
  TOperator FPending = kNoOperator;
  bool FFailed = false;
};

}  // namespace KestrumBench
