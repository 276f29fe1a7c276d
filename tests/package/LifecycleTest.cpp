// The module's life as a designer drives it: entry points in their documented order, the very
// table that Initialize and Finalize pass on, and a thousand loads that leave nothing behind.
#include <dirent.h>
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <malloc.h>
#if defined(__SANITIZE_ADDRESS__)
// The sanitizer's allocator keeps its own books; this is its public query.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

#include <string>
#include <vector>

#include "Dsgnintf.h"
#include "PackageLoader.h"
#include "PackageTestSupport.h"
#include "SysUtils.h"

namespace {

using PackageTest::TEventRecorder;
using System::TModuleEvent;

// Opens the module by hand, so each entry point can be called on its own.
class EntryPoints : public ::testing::Test {
 protected:
  void SetUp() override {
    FHandle = dlopen(PackageTest::ModuleFile().c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(FHandle, nullptr) << dlerror();
  }
  void TearDown() override {
    if (FHandle != nullptr) {
      Dsgnintf::UnregisterModuleEditors(FHandle);
      dlclose(FHandle);
    }
  }
  template <class F>
  F* Symbol(const char* name) {
    void* address = dlsym(FHandle, name);
    EXPECT_NE(address, nullptr) << name;
    return reinterpret_cast<F*>(address);
  }
  void* FHandle = nullptr;
};

using TableFn = const System::PackageInfoTable*();

TEST_F(EntryPoints, MainUnitFunctionsAreThePlainEntryPoints) {
  EXPECT_EQ(Symbol<void()>("_ZN7Kestrum11PackageLoadEv"), Symbol<void()>("Initialize"));
  EXPECT_EQ(Symbol<void()>("_ZN7Kestrum13PackageUnloadEv"), Symbol<void()>("Finalize"));
  EXPECT_EQ(Symbol<TableFn>("_ZN7Kestrum19GetPackageInfoTableEv"),
            Symbol<TableFn>("GetPackageInfoTable"));
}

TEST_F(EntryPoints, TableEndsWithQuorvelsSections) {
  const System::PackageInfoTable* table = Symbol<TableFn>("GetPackageInfoTable")();
  ASSERT_NE(table, nullptr);
  ASSERT_EQ(table->UnitCount, 3);
  const System::PackageUnitEntry& last = table->UnitInfo[table->UnitCount - 1];
  EXPECT_EQ(last.Init, Symbol<void()>("_ZN7Quorvel14InitializationEv"));
  EXPECT_EQ(last.FInit, Symbol<void()>("_ZN7Quorvel12FinalizationEv"));
  // The start-up unit and the main unit work in the module entry point, not here.
  for (int i = 0; i + 1 < table->UnitCount; ++i) {
    EXPECT_EQ(table->UnitInfo[i].Init, nullptr) << i;
    EXPECT_EQ(table->UnitInfo[i].FInit, nullptr) << i;
  }
}

TEST_F(EntryPoints, InitializeAndFinalizePassOnTheVeryTable) {
  TEventRecorder recorder;
  const System::PackageInfoTable* table = Symbol<TableFn>("GetPackageInfoTable")();
  Symbol<void()>("Initialize")();
  Symbol<void()>("Finalize")();
  ASSERT_EQ(recorder.Events().size(), 2u);
  EXPECT_EQ(recorder.Events()[0].Event, TModuleEvent::PackageLoaded);
  EXPECT_EQ(recorder.Events()[0].Subject, table);
  EXPECT_EQ(recorder.Events()[1].Event, TModuleEvent::PackageUnloaded);
  EXPECT_EQ(recorder.Events()[1].Subject, table);
}

TEST_F(EntryPoints, InitializeRegistersNothingAndRegisterMakesNine) {
  const std::size_t before = Dsgnintf::RegisteredEditorCount();
  const auto integerDefault = PackageTest::EffectiveEditor(TGauge::StaticClassInfo(), "Value");
  Symbol<void()>("Initialize")();
  EXPECT_EQ(Dsgnintf::RegisteredEditorCount(), before);
  EXPECT_EQ(PackageTest::EffectiveEditor(TGauge::StaticClassInfo(), "Value"), integerDefault);

  Dsgnintf::SetRegisteringModule(FHandle);
  Symbol<void()>("_ZN7Quorvel8RegisterEv")();
  Dsgnintf::SetRegisteringModule(nullptr);
  EXPECT_EQ(Dsgnintf::RegisteredEditorCount(), before + 9);
  EXPECT_STREQ(PackageTest::EffectiveEditor(TGauge::StaticClassInfo(), "Value")->Name,
               "TIntegerExpressionProperty");

  Dsgnintf::UnregisterModuleEditors(FHandle);
  Symbol<void()>("Finalize")();
  EXPECT_EQ(PackageTest::EffectiveEditor(TGauge::StaticClassInfo(), "Value"), integerDefault);
}

TEST_F(EntryPoints, ModuleEntryPointDoesNothingForThreadsAndNeverRefuses) {
  TEventRecorder recorder;
  auto* entry = Symbol<bool(int)>("_ZN7Kestrum14InitializationEi");
  EXPECT_TRUE(entry(2));  // thread attach
  EXPECT_TRUE(entry(3));  // thread detach
  EXPECT_TRUE(recorder.Events().empty());
}

TEST(PackageLifecycle, EntryPointsRunInTheDocumentedOrder) {
  const std::size_t before = Dsgnintf::RegisteredEditorCount();
  TEventRecorder recorder;
  PackageLoader::TLoadedPackage* package = PackageLoader::LoadPackage(PackageTest::ModuleFile());
  // Process attach registers the module, Initialize runs the units, then Register registers.
  ASSERT_EQ(recorder.Kinds(),
            (std::vector<TModuleEvent>{TModuleEvent::Registered, TModuleEvent::PackageLoaded}));
  EXPECT_EQ(recorder.Events()[0].FileName, PackageTest::ModuleFile());
  EXPECT_EQ(recorder.Events()[1].Registrations, before);
  EXPECT_EQ(Dsgnintf::RegisteredEditorCount(), before + 9);

  recorder.Clear();
  PackageLoader::UnloadPackage(package);
  // The registrations go first, then Finalize, then process detach unregisters the module.
  ASSERT_EQ(recorder.Kinds(),
            (std::vector<TModuleEvent>{TModuleEvent::PackageUnloaded, TModuleEvent::Unregistered}));
  EXPECT_EQ(recorder.Events()[0].Registrations, before);
}

std::size_t OpenDescriptors() {
  std::size_t count = 0;
  if (DIR* dir = opendir("/proc/self/fd")) {
    while (readdir(dir) != nullptr) ++count;
    closedir(dir);
  }
  return count;
}

// Bytes the program holds on the heap now.
std::size_t HeapInUse() {
#if defined(__SANITIZE_ADDRESS__)
  return __sanitizer_get_current_allocated_bytes();
#else
  return mallinfo2().uordblks;
#endif
}

TEST(PackageLifecycle, AThousandLoadsLeaveNothingBehind) {
  TGauge gauge;
  const TypInfo::TClass gaugeClass = TGauge::StaticClassInfo();
  const auto defaultEditor = PackageTest::EffectiveEditor(gaugeClass, "Value");
  const std::size_t registrations = Dsgnintf::RegisteredEditorCount();
  const std::size_t descriptors = OpenDescriptors();
  TEventRecorder recorder;
  for (int cycle = 0; cycle < 1000; ++cycle) {
    PackageLoader::TLoadedPackage* package = PackageLoader::LoadPackage(PackageTest::ModuleFile());
    std::unique_ptr<Dsgnintf::TPropertyEditor> editor(
        Dsgnintf::CreatePropertyEditor({&gauge}, TypInfo::GetPropInfo(gaugeClass, "Value")));
    editor->SetValue("Value + 1");
    editor.reset();
    PackageLoader::UnloadPackage(package);
    ASSERT_EQ(Dsgnintf::RegisteredEditorCount(), registrations) << "after cycle " << cycle;
  }
  EXPECT_EQ(gauge.FValue, 1000);
  EXPECT_TRUE(PackageLoader::LoadedPackages().empty());
  EXPECT_EQ(OpenDescriptors(), descriptors);
  std::size_t attached = 0, detached = 0;
  for (const auto& e : recorder.Events()) {
    attached += e.Event == TModuleEvent::Registered;
    detached += e.Event == TModuleEvent::Unregistered;
  }
  EXPECT_EQ(attached, 1000u);
  EXPECT_EQ(detached, 1000u);
  void* still = dlopen(PackageTest::ModuleFile().c_str(), RTLD_NOW | RTLD_NOLOAD);
  EXPECT_EQ(still, nullptr) << "the module stayed mapped";
  if (still != nullptr) dlclose(still);
  EXPECT_EQ(PackageTest::EffectiveEditor(gaugeClass, "Value"), defaultEditor);
  // Editing now goes through the designer's own integer editor, which takes no expression.
  std::unique_ptr<Dsgnintf::TPropertyEditor> editor(
      Dsgnintf::CreatePropertyEditor({&gauge}, TypInfo::GetPropInfo(gaugeClass, "Value")));
  EXPECT_THROW(editor->SetValue("Value + 1"), SysUtils::EConvertError);
  editor->SetValue("7");
  EXPECT_EQ(gauge.FValue, 7);
}

// Memory that a cycle keeps would add up: once the runtime's own lasting objects exist, further
// cycles leave the heap as it was.
TEST(PackageLifecycle, RepeatedLoadsKeepNoMemory) {
  TGauge gauge;
  const TypInfo::TClass gaugeClass = TGauge::StaticClassInfo();
  auto cycle = [&] {
    PackageLoader::TLoadedPackage* package = PackageLoader::LoadPackage(PackageTest::ModuleFile());
    std::unique_ptr<Dsgnintf::TPropertyEditor> editor(
        Dsgnintf::CreatePropertyEditor({&gauge}, TypInfo::GetPropInfo(gaugeClass, "Value")));
    editor->SetValue("Value + 1");
    editor.reset();
    PackageLoader::UnloadPackage(package);
  };
  // The dynamic loader's own tables grow in a few steps of a couple of hundred bytes over the
  // first cycles and then stay put; where the steps fall depends on the module's path (measured:
  // the last at cycle 207 in one checkout, 690 in another). A leak of even one small allocation
  // per cycle keeps growing, by at least 16 bytes a cycle, so after the warm-up the heap may grow
  // by less than a byte a cycle on average, which leaves room for a stray late step and none for
  // a leak.
  for (int i = 0; i < 1000; ++i) cycle();
  const std::size_t before = HeapInUse();
  constexpr int kCycles = 1000;
  for (int i = 0; i < kCycles; ++i) cycle();
  const std::size_t after = HeapInUse();
  const std::size_t kept = after > before ? after - before : 0;
  EXPECT_LT(kept, std::size_t{kCycles}) << kCycles << " cycles kept " << kept << " bytes";
}

}  // namespace
