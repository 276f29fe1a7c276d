// Evaluates one expression over the component as the expression editors do, and gives the
// result as the line kestrum-eval prints.
#pragma once

#include <string>

#include "Arguments.h"
#include "Classes.h"

namespace KestrumEval {

// The result in the view asked for: the Extended value in its shortest exact decimal form, or
// its 32-bit or 64-bit integer view. Every failure of the evaluation passes through unchanged,
// and a text that is not one whole expression raises the editors' "Syntax error in expression".
std::string EvaluateExpression(Classes::TPersistent& component, const std::string& text,
                               TResultView view);

}  // namespace KestrumEval
