// The editors' evaluation step, outside any editor: a string stream over the text as given and
// a parse stream over it and the component, both freed on every way out.
#include "Evaluation.h"

#include <memory>

#include "Quorvel.h"
#include "SysUtils.h"
#include "messages/Messages.h"

namespace KestrumEval {

std::string EvaluateExpression(Classes::TPersistent& component, const std::string& text,
                               TResultView view) {
  // Declared source first, so the parse stream goes first, as in the editors.
  auto source = std::make_unique<Classes::TStringStream>(text);
  auto parser = std::make_unique<Quorvel::TParseStream>(&component, source.get());
  if (!parser->Parse()) {
    throw SysUtils::Exception(System::LoadResString(Quorvel::SSyntaxError), {});
  }
  switch (view) {
    case TResultView::kInteger:
      return SysUtils::IntToStr(parser->IntegerValue());
    case TResultView::kInt64:
      return SysUtils::IntToStr(parser->Int64Value());
    case TResultView::kFloat:
      break;
  }
  return SysUtils::FloatToStr(parser->FValue);
}

}  // namespace KestrumEval
