// The module's start-up unit: at process attach it picks where the texts are read from and
// registers the module; at process detach it unregisters it and then frees a separate catalogue.
#include <dlfcn.h>
#include <link.h>
#include <unistd.h>

#include <climits>
#include <string>

#include "Kestrum.h"
#include "PackageResources.h"
#include "System.h"
#include "messages/Messages.h"

namespace SysInit {

System::HINST HInstance = nullptr;

namespace {
// Made at process attach and freed at process detach. A static record would be destroyed by the
// C++ run time before the detach code runs when the package is linked into a program.
constinit System::TLibModule* gModule = nullptr;

// The file this code was loaded from: the package module, or the program that links it. For a
// program the loader reports the name it was started by, which may be a bare name found on the
// search path; the catalogue must be looked for beside the real file, never in the current folder.
std::string OwnFileName() {
  Dl_info info{};
  if (dladdr(reinterpret_cast<const void*>(&HInstance), &info) == 0 || info.dli_fname == nullptr)
    return {};
  std::string name = info.dli_fname;
  if (name.find('/') == std::string::npos) {
    char buffer[PATH_MAX];
    const ssize_t length = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    name = length > 0 ? std::string(buffer, static_cast<std::size_t>(length)) : std::string();
  }
  return name;
}

// Whether this code was loaded as a module of its own rather than linked into a program. Only the
// package module looks for a catalogue: a program that links the package code (kestrum-eval, the
// tests) keeps the module's own English texts, which scripts compare and rely on.
bool LoadedAsModule() {
  Dl_info info{};
  link_map* map = nullptr;
  if (dladdr1(reinterpret_cast<const void*>(&HInstance), &info, reinterpret_cast<void**>(&map),
              RTLD_DL_LINKMAP) == 0 ||
      map == nullptr)
    return false;
  // The loader names the program itself with an empty string.
  return map->l_name != nullptr && map->l_name[0] != '\0';
}

// The loader's calls into the module. They live here, beside HInstance, so that a program that
// links the package code statically gets its texts too.
__attribute__((constructor)) void OnProcessAttach() {
  Kestrum::Initialization(Kestrum::ProcessAttachReason);
}
__attribute__((destructor)) void OnProcessDetach() {
  Kestrum::Initialization(Kestrum::ProcessDetachReason);
}
}  // namespace

// The load must never be refused: if anything here fails the module simply has no texts, and
// raising a message reports that instead of the process failing to start.
void ProcessAttach() {
  try {
    HInstance = System::CreateImageInstance(ResourceImage());
    gModule = new System::TLibModule;
    gModule->Instance = HInstance;
    gModule->FileName = OwnFileName();
    System::HINST localised =
        LoadedAsModule() ? System::LoadResourceModule(gModule->FileName) : nullptr;
    gModule->ResInstance = localised != nullptr ? localised : HInstance;
    System::RegisterModule(gModule);
  } catch (...) {
  }
}

// The module leaves the list before its catalogue goes, so no message can be read from a freed
// catalogue in between.
void ProcessDetach() {
  if (gModule == nullptr || gModule->Instance == nullptr) return;
  System::UnregisterModule(gModule);
  if (gModule->ResInstance != gModule->Instance) System::FreeResourceModule(gModule->ResInstance);
  System::FreeImageInstance(HInstance);
  HInstance = nullptr;
  delete gModule;
  gModule = nullptr;
}

}  // namespace SysInit
