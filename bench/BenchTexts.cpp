// The shared fixture of the evaluation rows: the texts and the one-shot evaluation.
#include "BenchTexts.h"

#include "Quorvel.h"
#include "SysUtils.h"

namespace KestrumBench {

namespace {
// 'a+1' a thousand times over, joined by '+': 3,999 bytes, half of the terms references.
std::string ThousandRepeats() {
  std::string text = "a+1";
  for (int repeats = 1; repeats < 1000; ++repeats) text += "+a+1";
  return text;
}
}  // namespace

const std::vector<TBenchText>& ComparisonTexts() {
  static const std::vector<TBenchText> texts{
      {"precedence", "2+3*4"},
      {"references", "(a - 2*b) / 3"},
      {"half", "a/2 + 16"},
      {"mixed", "-(2+3)*a + b*c - 7.5e1"},
      {"repeat1000", ThousandRepeats()},
  };
  return texts;
}

std::string FlatSum(std::size_t bytes) {
  const std::size_t length = bytes % 2 == 1 ? bytes : bytes - 1;
  std::string text;
  text.reserve(length);
  text += '1';
  while (text.size() + 2 <= length) text += "+1";
  return text;
}

std::string Nesting(int levels) {
  const auto n = static_cast<std::size_t>(levels);
  return std::string(n, '(') + "1" + std::string(n, ')');
}

System::Extended EvaluateOnce(Classes::TPersistent* component, const std::string& text) {
  // In the caller's frame, source first, so the parse stream goes first, as in the editors.
  Classes::TStringStream source(text);
  Quorvel::TParseStream parser(component, &source);
  if (!parser.Parse()) throw SysUtils::Exception("Syntax error in expression");
  return parser.FValue;
}

}  // namespace KestrumBench
