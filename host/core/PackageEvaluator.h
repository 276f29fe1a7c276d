// Evaluating an expression with the parse stream of a loaded package, without storing anything.
// The designer reaches the package's evaluation entry point through the module's symbol table,
// by the name its export list gives, so nothing of the package is linked into the designer and
// nothing depends on the size or the fields of the package's classes.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "Classes.h"
#include "PackageLoader.h"
#include "System.h"

namespace Designer {

// Where in a text evaluation stopped: the bytes of the token last read, or, when the text ran
// out where more was needed, the one place just after the text.
struct TCaretPlace {
  std::size_t Offset = 0;  // in bytes from the start of the text
  std::size_t Length = 1;  // in bytes; at least one
};

struct TEvaluation {
  bool Succeeded = false;  // Parse took the whole text as one expression
  System::Extended Value = 0;
  bool Raised = false;  // evaluation ended in an exception
  std::string Message;  // that exception's message, exactly as raised
  TCaretPlace Place;    // where reading stopped
};

class TPackageEvaluator {
 public:
  // The first loaded package that exports the evaluation entry point; nothing when none does.
  static std::optional<TPackageEvaluator> Find(
      const std::vector<PackageLoader::TLoadedPackage*>& packages);

  // Runs a fresh parse stream of the package over the text and the component, as the expression
  // editors do, and reports where it stopped. Stores nothing.
  TEvaluation Evaluate(Classes::TPersistent* component, const std::string& text) const;

 private:
  void* FEntry = nullptr;  // the package's QuorvelEvaluate
};

}  // namespace Designer
