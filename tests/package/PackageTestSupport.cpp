// The shared pieces of the package tests.
#include "PackageTestSupport.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <stdexcept>

namespace PackageTest {

std::string ModuleFile() { return KESTRUM_MODULE_FILE; }

std::string TestModuleFile(const std::string& name) {
  return std::string(KESTRUM_TEST_MODULE_DIR) + "/" + name + ".so";
}

TScratchDir::TScratchDir() {
  std::string pattern =
      (std::filesystem::temp_directory_path() / "kestrum-package-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make a scratch folder");
  FPath = pattern;
}

TScratchDir::~TScratchDir() {
  std::error_code ignored;
  std::filesystem::remove_all(FPath, ignored);
}

std::string TScratchDir::Write(const std::string& name, const std::string& content) const {
  const std::string path = (FPath / name).string();
  std::ofstream(path, std::ios::binary) << content;
  return path;
}

TLocaleScope::TLocaleScope(const char* lang) {
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(name);
    FSaved.emplace_back(name, value != nullptr ? std::optional<std::string>(value) : std::nullopt);
    unsetenv(name);
  }
  setenv("LANG", lang, 1);
}

TLocaleScope::~TLocaleScope() {
  for (const auto& [name, value] : FSaved) {
    if (value) {
      setenv(name.c_str(), value->c_str(), 1);
    } else {
      unsetenv(name.c_str());
    }
  }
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
  if (prop == nullptr) throw std::logic_error("the test class has no property " + propertyName);
  Dsgnintf::TPropertyEditorClass registered = Dsgnintf::FindPropertyEditor(prop, componentClass);
  return registered != nullptr ? registered : Dsgnintf::DefaultPropertyEditor(prop->PropType);
}

const TypInfo::TTypeInfo* TGauge::StaticClassInfo() {
  static const TypInfo::PTypeInfo info =
      TypInfo::TClassBuilder<TGauge>("TGauge", Classes::TPersistent::StaticClassInfo(), "Gauges")
          .Field("Left", &TGauge::FLeft)
          .Field("Opacity", &TGauge::FOpacity)
          .Field("Width", &TGauge::FWidth)
          .Field("Mask", &TGauge::FMask)
          .Field("Delta", &TGauge::FDelta)
          .Field("Tilt", &TGauge::FTilt)
          .Field("Ratio", &TGauge::FRatio)
          .Field("Scale", &TGauge::FScale)
          .Field("Precise", &TGauge::FPrecise)
          .Field("Big", &TGauge::FBig)
          .Field("Shade", &TGauge::FShade)
          .Field("Percent", &TGauge::FPercent)
          .Field("Total", &TGauge::FTotal)
          .Field("Price", &TGauge::FPrice)
          .Field("Caption", &TGauge::FCaption)
          .Build();
  return info;
}

const TypInfo::TTypeInfo* TDialGauge::StaticClassInfo() {
  static const TypInfo::PTypeInfo info =
      TypInfo::TClassBuilder<TDialGauge>("TDialGauge", TGauge::StaticClassInfo(), "Gauges")
          .Field("Needle", &TDialGauge::FNeedle)
          .Field("Sweep", &TDialGauge::FSweep)
          .Build();
  return info;
}

const TypInfo::TTypeInfo* TPlainObject::StaticClassInfo() {
  static const TypInfo::PTypeInfo info =
      TypInfo::TClassBuilder<TPlainObject>("TPlainObject", Classes::TObject::StaticClassInfo(),
                                           "Gauges")
          .Field("Count", &TPlainObject::FCount)
          .Build();
  return info;
}

}  // namespace PackageTest
