// The command line of kestrum-eval as data, and the parser that reads it.
//
//   kestrum-eval [--prop NAME:TYPE=VALUE]... [--int | --int64] [--] EXPRESSION
#pragma once

#include <string>
#include <vector>

#include "PropertyArgument.h"

namespace KestrumEval {

// How the result is printed: the Extended value itself, or one of its integer views.
enum class TResultView { kFloat, kInteger, kInt64 };

struct TEvalArguments {
  bool Help = false;  // print the usage and nothing else
  std::vector<TPropertyArgument> Properties;
  TResultView View = TResultView::kFloat;
  bool FromStandardInput = false;  // the expression was given as "-"
  std::string Expression;
};

// Reads the arguments after the program name. "--help" anywhere before "--" asks for the usage
// alone. Raises EUsageError with a sentence for anything that cannot be run.
TEvalArguments ParseArguments(const std::vector<std::string>& arguments);

// The usage text, ending in a newline.
std::string UsageText();

}  // namespace KestrumEval
