// What the package tests share beyond the common test support: where the built module and the
// stand-in modules are, a recorder of module events and the editor a property would get.
#pragma once

#include <string>
#include <vector>

#include "Classes.h"
#include "Dsgnintf.h"
#include "LocaleScope.h"
#include "ScratchFolder.h"
#include "System.h"
#include "TestComponents.h"
#include "TypInfo.h"

namespace PackageTest {

// The package module as the build made it, with its catalogues beside it.
std::string ModuleFile();
// A stand-in module from tests/package/modules.
std::string TestModuleFile(const std::string& name);

// One step of a module's life, with the number of editor registrations at that moment.
struct TEvent {
  System::TModuleEvent Event = System::TModuleEvent::Registered;
  const void* Subject = nullptr;
  std::size_t Registrations = 0;
  // For a registered module: its own and its chosen resource instance, and its file name.
  System::HINST Instance = nullptr;
  System::HINST ResInstance = nullptr;
  std::string FileName;
};

// Records the module events while it lives.
class TEventRecorder {
 public:
  TEventRecorder();
  ~TEventRecorder();
  TEventRecorder(const TEventRecorder&) = delete;
  TEventRecorder& operator=(const TEventRecorder&) = delete;
  const std::vector<TEvent>& Events() const;
  std::vector<System::TModuleEvent> Kinds() const;
  void Clear();
};

// The editor the designer would use for the property on that class: the registered one, or
// the default of the property's type kind.
Dsgnintf::TPropertyEditorClass EffectiveEditor(TypInfo::TClass componentClass,
                                               const std::string& propertyName);

}  // namespace PackageTest
