// The list of loaded modules, resource-module release and the running of a package's unit
// sections in their order.
#include <mutex>

#include "System.h"

namespace System {

namespace {
// Maintains a linked list of modules, newest first, and runs the unit sections of packages,
// reporting each completed step to a single optional observer. The lock covers the list alone;
// loading or unloading a package neither takes it nor changes the list.
std::mutex gModulesLock;
TLibModule* gModules = nullptr;
TModuleObserver gObserver = nullptr;

void Notify(TModuleEvent event, const void* subject) {
  if (gObserver != nullptr) gObserver(event, subject);
}
}  // namespace

void SetModuleObserver(TModuleObserver observer) { gObserver = observer; }

void RegisterModule(TLibModule* module) {
  {
    std::lock_guard lock(gModulesLock);
    module->Next = gModules;
    gModules = module;
  }
  // Sent after the lock is released, since the mutex is not recursive and an observer that calls
  // FindModule would otherwise deadlock.
  Notify(TModuleEvent::Registered, module);
}

void UnregisterModule(TLibModule* module) {
  {
    std::lock_guard lock(gModulesLock);
    // Walking the links rather than the nodes lets the head be removed like any other entry. A
    // module that is not listed changes nothing, yet is still reported.
    for (TLibModule** link = &gModules; *link != nullptr; link = &(*link)->Next) {
      if (*link == module) {
        *link = module->Next;
        module->Next = nullptr;
        break;
      }
    }
  }
  Notify(TModuleEvent::Unregistered, module);
}

TLibModule* FindModule(HINST instance) {
  std::lock_guard lock(gModulesLock);
  for (TLibModule* m = gModules; m != nullptr; m = m->Next)
    if (m->Instance == instance) return m;
  return nullptr;
}

bool FindModuleString(int identifier, std::string& text) {
  std::lock_guard lock(gModulesLock);
  for (TLibModule* m = gModules; m != nullptr; m = m->Next)
    if (m->ResInstance != nullptr && m->ResInstance->FindString(identifier, text)) return true;
  return false;
}

void FreeResourceModule(HINST instance) {
  if (instance == nullptr) return;
  delete instance;
  // The instance is already destroyed here, so observers may use the pointer only as an identity.
  Notify(TModuleEvent::ResourceFreed, instance);
}

void PackageLoad(const PackageInfoTable* table) {
  // Counts the units that finished. If the third of three throws, done is 2, so units 1 and 0 are
  // finalised but the failing one is not.
  Integer done = 0;
  try {
    for (; done < table->UnitCount; ++done)
      if (table->UnitInfo[done].Init != nullptr) table->UnitInfo[done].Init();
  } catch (...) {
    // Units that did initialise are finalised again, so a failed load leaves nothing behind.
    while (done-- > 0)
      if (table->UnitInfo[done].FInit != nullptr) table->UnitInfo[done].FInit();
    throw;
  }
  Notify(TModuleEvent::PackageLoaded, table);
}

void PackageUnload(const PackageInfoTable* table) {
  for (Integer i = table->UnitCount; i-- > 0;)
    if (table->UnitInfo[i].FInit != nullptr) table->UnitInfo[i].FInit();
  Notify(TModuleEvent::PackageUnloaded, table);
}

}  // namespace System
