// The shared pieces of the package tests.
#include "PackageTestSupport.h"

#include <stdexcept>

namespace PackageTest {

// Locates the modules under test, records module events and looks up a property's editor. The
// observer is a plain function, so events go into one static list that every TEventRecorder
// shares; keep one recorder alive at a time, since creating or destroying another empties the
// list.
std::string ModuleFile() { return KESTRUM_MODULE_FILE; }

std::string TestModuleFile(const std::string& name) {
  return std::string(KESTRUM_TEST_MODULE_DIR) + "/" + name + ".so";
}

namespace {
std::vector<TEvent>& Recorded() {
  static std::vector<TEvent> events;
  return events;
}

void Record(System::TModuleEvent event, const void* subject) {
  TEvent entry;
  entry.Event = event;
  entry.Subject = subject;
  entry.Registrations = Dsgnintf::RegisteredEditorCount();
  // Only here is the subject read as a TLibModule; for ResourceFreed, say, it is a resource
  // instance. The fields are copied so they can be read after the module has gone.
  if (event == System::TModuleEvent::Registered) {
    const auto* module = static_cast<const System::TLibModule*>(subject);
    entry.Instance = module->Instance;
    entry.ResInstance = module->ResInstance;
    entry.FileName = module->FileName;
  }
  Recorded().push_back(std::move(entry));
}
}  // namespace

TEventRecorder::TEventRecorder() {
  Recorded().clear();
  System::SetModuleObserver(&Record);
}

TEventRecorder::~TEventRecorder() {
  System::SetModuleObserver(nullptr);
  Recorded().clear();
}

// Refers to the live list, so copy an event before calling Clear.
const std::vector<TEvent>& TEventRecorder::Events() const { return Recorded(); }

std::vector<System::TModuleEvent> TEventRecorder::Kinds() const {
  std::vector<System::TModuleEvent> kinds;
  for (const TEvent& e : Recorded()) kinds.push_back(e.Event);
  return kinds;
}

void TEventRecorder::Clear() { Recorded().clear(); }

Dsgnintf::TPropertyEditorClass EffectiveEditor(TypInfo::TClass componentClass,
                                               const std::string& propertyName) {
  TypInfo::PPropInfo prop = TypInfo::GetPropInfo(componentClass, propertyName);
  // Stops a mistyped property name before prop is dereferenced below.
  if (prop == nullptr) throw std::logic_error("the test class has no property " + propertyName);
  Dsgnintf::TPropertyEditorClass registered = Dsgnintf::FindPropertyEditor(prop, componentClass);
  return registered != nullptr ? registered : Dsgnintf::DefaultPropertyEditor(prop->PropType);
}

}  // namespace PackageTest
