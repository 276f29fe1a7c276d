// The package module as the plugin uses it: found beside the build or the installation, loaded
// once per process through the project's loader, and shared with any other copy of the plugin.
#pragma once

#include <optional>
#include <string>

#include "PackageEvaluator.h"

namespace QtDesignerHost {

class TPackageSession {
 public:
  // Loads the module on the first call; later calls give the outcome of that first one.
  static TPackageSession& Instance();

  bool Ready() const { return FEvaluator.has_value(); }
  // Why the package is not there, as a sentence; empty when it is.
  const std::string& Problem() const { return FProblem; }
  const Designer::TPackageEvaluator& Evaluator() const { return *FEvaluator; }
  const std::string& ModuleFile() const { return FModuleFile; }

 private:
  TPackageSession();
  std::optional<Designer::TPackageEvaluator> FEvaluator;
  std::string FProblem;
  std::string FModuleFile;
};

// Where the plugin looks for the module: $KESTRUM_MODULE when set, else the build's bin folder
// relative to the plugin's own file, else the installed module.
std::string ModuleFileName();

}  // namespace QtDesignerHost
