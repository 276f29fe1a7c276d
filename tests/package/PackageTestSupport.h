// What the package tests share: where the built module is, scratch folders, the locale the
// module reads at load time, a recorder of module events and the components that get edited.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "Classes.h"
#include "Dsgnintf.h"
#include "System.h"
#include "TypInfo.h"

namespace PackageTest {

// The package module as the build made it, with its catalogues beside it.
std::string ModuleFile();
// A stand-in module from tests/package/modules.
std::string TestModuleFile(const std::string& name);

// A fresh folder that is removed with everything in it.
class TScratchDir {
 public:
  TScratchDir();
  ~TScratchDir();
  TScratchDir(const TScratchDir&) = delete;
  TScratchDir& operator=(const TScratchDir&) = delete;
  const std::filesystem::path& Path() const { return FPath; }
  std::string Write(const std::string& name, const std::string& content) const;

 private:
  std::filesystem::path FPath;
};

// Sets the language the module picks its catalogue by, for the life of the object.
class TLocaleScope {
 public:
  explicit TLocaleScope(const char* lang);
  ~TLocaleScope();
  TLocaleScope(const TLocaleScope&) = delete;
  TLocaleScope& operator=(const TLocaleScope&) = delete;

 private:
  std::vector<std::pair<std::string, std::optional<std::string>>> FSaved;
};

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

enum class TShade : std::uint8_t { shLight, shDark, shDeep };
enum class TPercent : std::uint8_t {};

// One published property of each type the registration covers and of each it leaves alone.
class TGauge : public Classes::TPersistent {
  KESTRUM_CLASS_INFO
 public:
  System::Integer FLeft = 0;
  System::Byte FOpacity = 0;
  System::Word FWidth = 0;
  System::Cardinal FMask = 0;
  System::Smallint FDelta = 0;
  System::Shortint FTilt = 0;
  System::Single FRatio = 0;
  System::Double FScale = 0;
  System::Extended FPrecise = 0;
  System::Int64 FBig = 0;
  TShade FShade = TShade::shLight;
  TPercent FPercent{};
  System::Comp FTotal;
  System::Currency FPrice;
  std::string FCaption;
};

// A descendant with properties of its own, under other names.
class TDialGauge : public TGauge {
  KESTRUM_CLASS_INFO
 public:
  System::Integer FNeedle = 0;
  System::Double FSweep = 0;
};

// Not persistent: the registration does not reach it.
class TPlainObject : public Classes::TObject {
  KESTRUM_CLASS_INFO
 public:
  System::Integer FCount = 0;
};

}  // namespace PackageTest

KESTRUM_ENUMERATION(PackageTest::TShade, "shLight", "shDark", "shDeep");
KESTRUM_SUBRANGE(PackageTest::TPercent, 0, 100);
