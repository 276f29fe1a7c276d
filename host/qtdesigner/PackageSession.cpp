// Loading the package for the plugin. Qt Designer may load two copies of the plugin (one from
// the build, one installed); both share the runtime and its loader, so the second finds the
// package the first loaded instead of loading it again.
#include "PackageSession.h"

#include <dlfcn.h>

#include <cstdlib>
#include <exception>
#include <filesystem>

#include "PackageLoader.h"

namespace QtDesignerHost {

namespace {

// Any address inside this library, to ask the dynamic loader which file it came from.
void Anchor() {}

}  // namespace

std::string ModuleFileName() {
  if (const char* chosen = std::getenv("KESTRUM_MODULE"); chosen != nullptr && *chosen != 0) {
    return chosen;
  }
  Dl_info info{};
  void* anchor = reinterpret_cast<void*>(&Anchor);
  if (::dladdr(anchor, &info) != 0 && info.dli_fname != nullptr) {
    // In a build the plugin sits in plugins/designer/ and the module in bin/.
    std::error_code error;
    const std::filesystem::path built =
        std::filesystem::path(info.dli_fname).parent_path() / "../../bin/Kestrum.so";
    if (std::filesystem::is_regular_file(built, error)) {
      return std::filesystem::weakly_canonical(built, error).string();
    }
  }
  return KESTRUM_INSTALLED_MODULE_FILE;
}

TPackageSession& TPackageSession::Instance() {
  // Never destroyed: the package stays loaded for the life of Qt Designer, whose property
  // editor may hold the plugin's cells until the very end.
  static TPackageSession* const session = new TPackageSession;
  return *session;
}

TPackageSession::TPackageSession() {
  FEvaluator = Designer::TPackageEvaluator::Find(PackageLoader::LoadedPackages());
  if (FEvaluator) return;
  FModuleFile = ModuleFileName();
  try {
    PackageLoader::LoadPackage(FModuleFile);
    FEvaluator = Designer::TPackageEvaluator::Find(PackageLoader::LoadedPackages());
    if (!FEvaluator) {
      FProblem = "The package '" + FModuleFile + "' offers no expression evaluator.";
    }
  } catch (const std::exception& error) {
    FProblem = error.what();
  }
}

}  // namespace QtDesignerHost
