// The names an expression in a cell can read, with what it would read: each name evaluated by
// the package itself over the object that holds the row's property, so the list holds what the
// evaluator reads and not a rule of the core's about which properties are numbers.
#include "Designer.h"
#include "SysUtils.h"
#include "TypInfo.h"

namespace Designer {

namespace {

// The object holding the property at the end of the path, as the row's editor reaches it.
Classes::TPersistent* HolderAt(Classes::TPersistent* component, const std::string& path) {
  Classes::TPersistent* object = component;
  std::size_t start = 0;
  for (std::size_t dot = path.find('.'); dot != std::string::npos && object != nullptr;
       dot = path.find('.', start)) {
    const TypInfo::PPropInfo prop = TypInfo::GetPropInfo(object, path.substr(start, dot - start));
    object = prop != nullptr && prop->PropType->Kind == TypInfo::tkClass
                 ? dynamic_cast<Classes::TPersistent*>(TypInfo::GetObjectProp(object, prop))
                 : nullptr;
    start = dot + 1;
  }
  return object;
}

}  // namespace

std::vector<TReadableName> TDesigner::ReadableNames(const std::string& path) const {
  std::vector<TReadableName> readable;
  if (FSelection.empty() || !FEvaluator) return readable;
  Classes::TPersistent* holder = HolderAt(FSelection[0]->Object.get(), path);
  if (holder == nullptr) holder = FSelection[0]->Object.get();
  for (const std::string& name : ExpressionNames(path)) {
    const TEvaluation evaluation = FEvaluator->Evaluate(holder, name);
    if (!evaluation.Succeeded || evaluation.Raised) continue;
    readable.push_back({name, evaluation.Value, SysUtils::FloatToStr(evaluation.Value)});
  }
  return readable;
}

}  // namespace Designer
