// The floor evaluator: one pass over a plain character buffer, values in double.
#include "FloorEvaluator.h"

#include <charconv>
#include <limits>

namespace KestrumBench {

namespace {
// Evaluates by recursive descent, computing values while it reads. Expr joins Terms, Term joins
// Factors, and Factor reads a sign, a parenthesised Expr, a variable or a number. They share the
// cursor FPos and the flag FFailed, which Evaluate resets on entry and checks once at the end.
bool IsIdentStart(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }
bool IsIdentChar(char c) { return IsIdentStart(c) || (c >= '0' && c <= '9'); }
}  // namespace

double TFloorEvaluator::Evaluate(std::string_view text) {
  FPos = text.data();
  FEnd = text.data() + text.size();
  FFailed = false;
  const double value = Expr();
  SkipBlanks();
  // Leftover text fails too: '2 3' ends Expr at the 3 with FFailed still false.
  if (FFailed || FPos != FEnd) return std::numeric_limits<double>::quiet_NaN();
  return value;
}

void TFloorEvaluator::SkipBlanks() {
  while (FPos != FEnd && static_cast<unsigned char>(*FPos) <= ' ') ++FPos;
}

double TFloorEvaluator::Expr() {
  double value = Term();
  for (;;) {
    SkipBlanks();
    if (FPos == FEnd || (*FPos != '+' && *FPos != '-')) return value;
    const char op = *FPos++;
    const double right = Term();
    // Folding into value groups from the left: 8-3-2 gives 5, then 3.
    value = op == '+' ? value + right : value - right;
  }
}

double TFloorEvaluator::Term() {
  double value = Factor();
  for (;;) {
    SkipBlanks();
    if (FPos == FEnd || (*FPos != '*' && *FPos != '/')) return value;
    const char op = *FPos++;
    const double right = Factor();
    value = op == '*' ? value * right : value / right;
  }
}

double TFloorEvaluator::Factor() {
  SkipBlanks();
  if (FPos == FEnd) {
    FFailed = true;
    // The 0 is only a filler: callers compute on, and FFailed turns the result into NaN.
    return 0;
  }
  const char c = *FPos;
  if (c == '+' || c == '-') {
    ++FPos;
    // Recursing into Factor binds the sign tighter than * and lets signs repeat, as in --2.
    const double value = Factor();
    return c == '-' ? -value : value;
  }
  if (c == '(') {
    ++FPos;
    const double value = Expr();
    SkipBlanks();
    if (FPos == FEnd || *FPos != ')') {
      FFailed = true;
      return 0;
    }
    ++FPos;
    return value;
  }
  if (IsIdentStart(c)) {
    const char* start = FPos;
    while (FPos != FEnd && IsIdentChar(*FPos)) ++FPos;
    const std::string_view name(start, static_cast<std::size_t>(FPos - start));
    for (const auto& [variable, value] : FVariables) {
      if (variable == name) return value;
    }
    FFailed = true;
    return 0;
  }
  double value = 0;
  // Needs no terminating zero and stops by itself: '7.5e1*2' yields 75 with end at the '*'.
  const auto [end, error] = std::from_chars(FPos, FEnd, value);
  if (error != std::errc()) {
    FFailed = true;
    return 0;
  }
  FPos = end;
  return value;
}

}  // namespace KestrumBench
