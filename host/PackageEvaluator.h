// Evaluating an expression with the parse stream that a loaded package exports. The designer
// knows the class only from its public header: it reaches the constructor and Parse through the
// module's symbol table, so nothing of the package is linked into the designer.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "Classes.h"
#include "PackageLoader.h"
#include "System.h"

namespace Designer {

struct TEvaluation {
  bool Succeeded = false;  // Parse took the whole text as one expression
  System::Extended Value = 0;
  bool Raised = false;  // evaluation ended in an exception
  std::string Message;  // that exception's message, exactly as raised
  // Where evaluation stopped: the byte offset of the string stream, and the token last read.
  System::Longint StopOffset = 0;
  bool StoppedAtEnd = false;  // the last token read was the end of the text
  std::string LastTokenText;
};

class TPackageEvaluator {
 public:
  // The first loaded package that exports the parse stream's constructor and Parse; nothing when
  // no package does.
  static std::optional<TPackageEvaluator> Find(
      const std::vector<SysUtils::TLoadedPackage*>& packages);

  // Runs a fresh parse stream over the text and the component, as the expression editors do,
  // and reports where it stopped. Stores nothing.
  TEvaluation Evaluate(Classes::TPersistent* component, const std::string& text) const;

  const std::string& PackageFile() const { return FPackageFile; }

 private:
  using TConstructor = void (*)(void* self, Classes::TPersistent* component,
                                Classes::TStream* stream);
  using TParse = bool (*)(void* self);

  TConstructor FConstructor = nullptr;
  TParse FParse = nullptr;
  std::string FPackageFile;
};

// The caret line that marks where evaluation stopped under the text: the last token read, or the
// place after the text when the text ran out.
std::string CaretLine(const std::string& text, const TEvaluation& evaluation);

}  // namespace Designer
