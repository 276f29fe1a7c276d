// The names an expression in a cell can read, with what it would read: each name evaluated by
// the package itself over the object that holds the row's property, so the list holds what the
// evaluator reads and not a rule of the core's about which properties are numbers.
#include "Designer.h"
#include "PropertyHolder.h"
#include "SysUtils.h"

namespace Designer {

std::vector<TReadableName> TDesigner::ReadableNames(const std::string& path) const {
  std::vector<TReadableName> readable;
  if (FSelection.empty() || !FEvaluator) return readable;
  auto* holder = dynamic_cast<Classes::TPersistent*>(HolderOf(FSelection[0]->Object.get(), path));
  if (holder == nullptr) holder = FSelection[0]->Object.get();
  for (const std::string& name : ExpressionNames(path)) {
    const TEvaluation evaluation = FEvaluator->Evaluate(holder, name);
    if (!evaluation.Succeeded || evaluation.Raised) continue;
    readable.push_back({name, evaluation.Value, SysUtils::FloatToStr(evaluation.Value)});
  }
  return readable;
}

}  // namespace Designer
