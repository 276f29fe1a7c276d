// The expression texts of the comparison rows and the one-shot evaluation exactly as the
// expression editors perform it. The rows evaluate over the tests' TGauge, whose a, b and c the
// texts read, and store into its Value (Integer) and Precise (Extended).
#pragma once

#include <string>
#include <vector>

#include "Classes.h"
#include "System.h"
#include "TestComponents.h"

namespace KestrumBench {

struct TBenchText {
  std::string Label;  // the rows' name: oneshot/<Label>, floor/<Label>, ...
  std::string Text;
};

// The texts every comparison row evaluates, in the order they are reported.
const std::vector<TBenchText>& ComparisonTexts();

// '1+1+...+1', `bytes` long (rounded down to an odd length so that it ends with an operand).
std::string FlatSum(std::size_t bytes);
// `levels` parentheses around 1.
std::string Nesting(int levels);

// A string stream over a copy of the text, a parse stream over it and the component, Parse, the
// result, both freed: what each expression editor does per committed value. Raises the
// evaluator's errors, and the editors' syntax error when Parse reports false.
System::Extended EvaluateOnce(Classes::TPersistent* component, const std::string& text);

}  // namespace KestrumBench
