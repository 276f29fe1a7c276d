// The module's start-up unit: at process attach it picks where the texts are read from and
// registers the module; at process detach it unregisters it and then frees a separate catalogue.
#include <dlfcn.h>

#include "PackageResources.h"
#include "System.h"
#include "messages/Messages.h"

namespace SysInit {

System::HINST HInstance = nullptr;

namespace {
System::TLibModule gModule;

// The file this code was loaded from: the package module, or the program that links it.
std::string OwnFileName() {
  Dl_info info{};
  if (dladdr(reinterpret_cast<const void*>(&HInstance), &info) == 0 || info.dli_fname == nullptr)
    return {};
  return info.dli_fname;
}
}  // namespace

// The load must never be refused: if anything here fails the module simply has no texts, and
// raising a message reports that instead of the process failing to start.
__attribute__((constructor)) void ProcessAttach() {
  try {
    HInstance = System::CreateImageInstance(ResourceImage());
    gModule.Instance = HInstance;
    gModule.FileName = OwnFileName();
    System::HINST localised = System::LoadResourceModule(gModule.FileName);
    gModule.ResInstance = localised != nullptr ? localised : HInstance;
    System::RegisterModule(&gModule);
  } catch (...) {
  }
}

__attribute__((destructor)) void ProcessDetach() {
  if (gModule.Instance == nullptr) return;
  System::UnregisterModule(&gModule);
  if (gModule.ResInstance != gModule.Instance) System::FreeResourceModule(gModule.ResInstance);
  gModule.ResInstance = nullptr;
  System::FreeImageInstance(HInstance);
  gModule.Instance = nullptr;
  HInstance = nullptr;
}

}  // namespace SysInit
