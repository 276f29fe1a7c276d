// The floor of the comparison: the least an evaluator of the same texts can do, a recursive
// descent straight over the characters in double, with no streams, no tokens kept and no checks
// beyond what the texts need.
#pragma once

#include <string_view>
#include <utility>
#include <vector>

namespace KestrumBench {

class TFloorEvaluator {
 public:
  using TVariables = std::vector<std::pair<std::string_view, double>>;
  explicit TFloorEvaluator(const TVariables& variables) : FVariables(variables) {}

  // The value of `text`, or NaN when it is not one expression of numbers, variables, + - * /,
  // unary signs and parentheses.
  double Evaluate(std::string_view text);

 private:
  double Expr();
  double Term();
  double Factor();
  void SkipBlanks();

  const TVariables& FVariables;
  const char* FPos = nullptr;
  const char* FEnd = nullptr;
  bool FFailed = false;
};

}  // namespace KestrumBench
