// The module's start-up unit: at process attach it picks where the texts are read from and
// registers the module; at process detach it unregisters it and then frees a separate catalogue.
#include <dlfcn.h>

#include "Kestrum.h"
#include "PackageResources.h"
#include "System.h"
#include "messages/Messages.h"

namespace SysInit {

System::HINST HInstance = nullptr;

namespace {
// Constant-initialised, so that no dynamic initialiser of this file can run after process attach
// has filled it in and wipe the registered record.
constinit System::TLibModule gModule;

// The file this code was loaded from: the package module, or the program that links it.
std::string OwnFileName() {
  Dl_info info{};
  if (dladdr(reinterpret_cast<const void*>(&HInstance), &info) == 0 || info.dli_fname == nullptr)
    return {};
  return info.dli_fname;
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
    gModule.Instance = HInstance;
    gModule.FileName = OwnFileName();
    System::HINST localised = System::LoadResourceModule(gModule.FileName);
    gModule.ResInstance = localised != nullptr ? localised : HInstance;
    System::RegisterModule(&gModule);
  } catch (...) {
  }
}

// The module leaves the list before its catalogue goes, so no message can be read from a freed
// catalogue in between.
void ProcessDetach() {
  if (gModule.Instance == nullptr) return;
  System::UnregisterModule(&gModule);
  if (gModule.ResInstance != gModule.Instance) System::FreeResourceModule(gModule.ResInstance);
  gModule.ResInstance = nullptr;
  System::FreeImageInstance(HInstance);
  gModule.Instance = nullptr;
  HInstance = nullptr;
}

}  // namespace SysInit
