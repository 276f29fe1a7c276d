// Reading a module's package information from its file, and the modules a designer must refuse:
// each refusal names the file and the reason, and leaves nothing registered and nothing loaded.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "Dsgnintf.h"
#include "PackageLoader.h"
#include "PackageTestSupport.h"
#include "SysUtils.h"

namespace {

using PackageTest::TEventRecorder;
using TestSupport::TScratchFolder;

// Reads, loads and unloads modules and checks both the message raised and what is left behind. The
// state it watches belongs to the whole process: the editor registration count, the list of loaded
// packages and the shared objects held open by the dynamic loader. A test that loads a package
// therefore has to unload it again, because other tests here expect that list to be empty. IsOpen
// probes with RTLD_NOLOAD, which yields a handle only when the object is already resident and so
// never loads the file itself.
bool IsOpen(const std::string& file) {
  void* handle = dlopen(file.c_str(), RTLD_NOW | RTLD_NOLOAD);
  if (handle == nullptr) return false;
  // A successful dlopen adds a reference even with RTLD_NOLOAD. Without giving it back, the probe
  // would keep the module open and later checks would see it as still loaded.
  dlclose(handle);
  return true;
}

TEST(PackageInfo, IsReadFromTheFileWithoutRunningTheModule) {
  // The recorder has to exist before the read, since events sent earlier would be lost and the
  // check for an empty list would prove nothing.
  TEventRecorder recorder;
  const PackageLoader::TPackageInfo info =
      PackageLoader::ReadPackageInfo(PackageTest::ModuleFile());
  EXPECT_EQ(info.Flags, 0x4C000003u);
  EXPECT_NE(info.Flags & PackageLoader::pfDesignOnly, 0u);
  EXPECT_NE(info.Flags & PackageLoader::pfNeverBuild, 0u);
  EXPECT_EQ(info.Requires, (std::vector<std::string>{"vcl40"}));
  // Vectors compare element by element, so the order of the units matters as well as their names.
  EXPECT_EQ(info.Contains, (std::vector<std::string>{"Kestrum", "Quorvel", "SysInit"}));
  EXPECT_EQ(info.Description, "Expression Property Editors");
  EXPECT_TRUE(recorder.Events().empty());
  // A module could be opened without sending an event, so the loader is asked as well.
  EXPECT_FALSE(IsOpen(PackageTest::ModuleFile()));
}

TEST(PackageInfo, VersionBlock) {
  const auto version = PackageLoader::ReadPackageInfo(PackageTest::ModuleFile()).Version;
  // The maps must match exactly: an extra key fails the test, and the keys with empty text must
  // still be present. Keys are case-sensitive, so FILEVERSION and FileVersion are two separate
  // entries. The original file name is taken from the built module's path, so it follows the name
  // the build gives the file.
  const std::map<std::string, std::string> expected{
      {"FILEVERSION", "1.0.0.0"},
      {"PRODUCTVERSION", "1.0.0.0"},
      {"FILETYPE", "DLL"},
      {"BLOCK", "040904E4"},  // US English, code page 1252
      {"FileDescription", "Expression property editors"},
      {"FileVersion", "1.0.0.0"},
      {"ProductVersion", "1.0.0.0"},
      {"InternalName", "kestrum"},
      {"OriginalFilename", std::filesystem::path(PackageTest::ModuleFile()).filename().string()},
      {"LegalTrademarks", ""},
      {"ProductName", ""},
      {"Comments", ""},
  };
  EXPECT_EQ(version, expected);
}

TEST(PackageInfo, LoadingRecordsTheSameInformation) {
  PackageLoader::TLoadedPackage* package = PackageLoader::LoadPackage(PackageTest::ModuleFile());
  const PackageLoader::TPackageInfo read =
      PackageLoader::ReadPackageInfo(PackageTest::ModuleFile());
  EXPECT_EQ(package->Info.Contains, read.Contains);
  EXPECT_EQ(package->Info.Description, read.Description);
  EXPECT_EQ(package->FileName, PackageTest::ModuleFile());
  // The list holds the very pointer that LoadPackage returned, and nothing left over from an
  // earlier test.
  EXPECT_EQ(PackageLoader::LoadedPackages(),
            (std::vector<PackageLoader::TLoadedPackage*>{package}));
  PackageLoader::UnloadPackage(package);
  EXPECT_TRUE(PackageLoader::LoadedPackages().empty());
}

// One file to refuse. Reason carries no closing full stop of its own, because the tests append
// one; where it ends by quoting a raised message that has its own, the expected text ends in two,
// as in "cannot start..".
struct TBadModule {
  const char* Label;
  std::string File;
  std::string Reason;  // completes "Cannot load package '<file>': "
  bool ReadFails;      // whether ReadPackageInfo already refuses it
};

// GoogleTest builds a new fixture for each test, so each one gets its own scratch folder. The
// folder is a member so that the files written by Cases outlive the call and are still there when
// the loop opens them.
class BadModules : public ::testing::Test {
 protected:
  TScratchFolder FScratch;

  std::vector<TBadModule> Cases() const {
    using PackageTest::TestModuleFile;
    // Rows that already fail on reading come first; from "run-time only" onwards the information
    // reads well and only loading refuses. The truncated module keeps its first 256 bytes, enough
    // for the ELF header to be recognised but not for the section headers it points to, so it gets
    // a different reason from the text file.
    return {
        {"missing file", FScratch.Path("Absent.so"),
         "the file cannot be opened (No such file or directory)", true},
        {"text file", FScratch.Write("Notes.so", "This is not a module.\n"),
         "it is not an ELF shared object", true},
        {"empty file", FScratch.Write("Empty.so", ""), "it is not an ELF shared object", true},
        {"truncated module",
         FScratch.Write("Cut.so", TestSupport::ReadFile(PackageTest::ModuleFile()).substr(0, 256)),
         "its section headers cannot be read", true},
        {"folder", FScratch.Folder().string(), "it is not a regular file", true},
        {"plain shared object", TestModuleFile("NoResources"), "it has no resource section", true},
        {"bad image signature", TestModuleFile("BadSignature"),
         "its resources are malformed (the resource image does not begin with its signature)",
         true},
        {"no package information", TestModuleFile("NoPackageInfo"),
         "it has no PACKAGEINFO resource", true},
        {"truncated package information", TestModuleFile("TruncatedPackageInfo"),
         "its PACKAGEINFO resource ends in the list of units", true},
        {"run-time only", TestModuleFile("RunTimeOnly"), "it is not a design-time package", false},
        {"missing required package", TestModuleFile("MissingRequirement"),
         "it requires the package 'vcl99', which is not loaded", false},
        {"no entry points", TestModuleFile("NoEntryPoints"),
         "it has no package entry point 'Initialize'", false},
        {"registers at attach, then lacks an entry point",
         TestModuleFile("RegistersWithoutEntryPoint"), "it has no package entry point 'Initialize'",
         false},
        {"failing initialization", TestModuleFile("FailingInitialize"),
         "its initialization failed: The test unit cannot start.", false},
        {"failing registration", TestModuleFile("FailingRegister"),
         "the registration of unit 'TestUnit' failed: The test unit refuses its second "
         "registration.",
         false},
    };
  }
};

TEST_F(BadModules, AreRefusedWithTheFileAndTheReason) {
  // Taken once before the loop, so a registration left behind by one row shows up in that row and
  // in those after it.
  const std::size_t registrations = Dsgnintf::RegisteredEditorCount();
  for (const TBadModule& bad : Cases()) {
    SCOPED_TRACE(bad.Label);
    try {
      PackageLoader::LoadPackage(bad.File);
      ADD_FAILURE() << "loaded";
    } catch (const SysUtils::EPackageError& e) {
      // The whole sentence is compared. For the text file it reads "Cannot load package '<path>':
      // it is not an ELF shared object."
      EXPECT_EQ(e.Message(), "Cannot load package '" + bad.File + "': " + bad.Reason + ".");
    }
    // Checked after every refusal, which matters most for the modules that register something
    // before they fail.
    EXPECT_EQ(Dsgnintf::RegisteredEditorCount(), registrations);
    EXPECT_TRUE(PackageLoader::LoadedPackages().empty());
    EXPECT_FALSE(IsOpen(bad.File));
  }
}

TEST_F(BadModules, ReadingTheInformationRefusesTheSameFiles) {
  for (const TBadModule& bad : Cases()) {
    SCOPED_TRACE(bad.Label);
    if (!bad.ReadFails) {
      // These modules are refused for what loading needs, such as entry points or required
      // packages, so reading their information must succeed.
      EXPECT_NO_THROW(PackageLoader::ReadPackageInfo(bad.File));
      continue;
    }
    try {
      PackageLoader::ReadPackageInfo(bad.File);
      ADD_FAILURE() << "read";
    } catch (const SysUtils::EPackageError& e) {
      // The reason is the same as when loading; only the opening words differ.
      EXPECT_EQ(e.Message(),
                "Cannot read the package information of '" + bad.File + "': " + bad.Reason + ".");
    }
  }
}

// A module whose registration fails is finalised again before it is closed, and the one
// registration it did make is gone.
TEST_F(BadModules, FailedRegistrationIsUndoneAndFinalised) {
  TEventRecorder recorder;
  EXPECT_THROW(PackageLoader::LoadPackage(PackageTest::TestModuleFile("FailingRegister")),
               SysUtils::EPackageError);
  // The comparison is exact: the failed load still reports PackageLoaded, and PackageUnloaded must
  // follow it with nothing between or after.
  EXPECT_EQ(recorder.Kinds(), (std::vector<System::TModuleEvent>{
                                  System::TModuleEvent::PackageLoaded,
                                  System::TModuleEvent::PackageUnloaded,
                              }));
  // The count noted when PackageUnloaded was sent equals the count after the failed load, so the
  // registration had already been withdrawn by then.
  EXPECT_EQ(recorder.Events().back().Registrations, Dsgnintf::RegisteredEditorCount());
}

TEST(PackageLoading, RefusesAPackageThatIsAlreadyLoaded) {
  PackageLoader::TLoadedPackage* package = PackageLoader::LoadPackage(PackageTest::ModuleFile());
  // Counted with the first copy loaded, so the check below shows that the refusal neither adds
  // registrations nor removes those of the first.
  const std::size_t registrations = Dsgnintf::RegisteredEditorCount();
  try {
    PackageLoader::LoadPackage(PackageTest::ModuleFile());
    ADD_FAILURE() << "loaded twice";
  } catch (const SysUtils::EPackageError& e) {
    EXPECT_EQ(e.Message(),
              "Cannot load package '" + PackageTest::ModuleFile() + "': it is already loaded.");
  }
  EXPECT_EQ(Dsgnintf::RegisteredEditorCount(), registrations);
  PackageLoader::UnloadPackage(package);
}

// A unit lives in one package: a second package that contains it is refused, naming both
// files, and the first stays loaded. The start-up unit, which every package has, is shared.
TEST(PackageLoading, RefusesASecondPackageWithTheSameUnit) {
  using PackageTest::ModuleFile;
  using PackageTest::TestModuleFile;
  struct TCase {
    const char* Label;
    std::string First, Second;
    std::string Shared;  // the unit named in the refusal; empty: both load
  };
  // The main unit is tried in both orders, since the refusal must not depend on which package came
  // first. The last row shares only the start-up unit, so both packages load.
  const TCase cases[] = {
      {"the same test unit", TestModuleFile("Loads"), TestModuleFile("FailingFinalize"),
       "TestUnit"},
      {"the package's main unit", ModuleFile(), TestModuleFile("ContainsKestrum"), "Kestrum"},
      {"the main unit, the other way round", TestModuleFile("ContainsKestrum"), ModuleFile(),
       "Kestrum"},
      {"only the start-up unit", ModuleFile(), TestModuleFile("Loads"), ""},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Label);
    PackageLoader::TLoadedPackage* first = PackageLoader::LoadPackage(c.First);
    const std::size_t registrations = Dsgnintf::RegisteredEditorCount();
    try {
      PackageLoader::TLoadedPackage* second = PackageLoader::LoadPackage(c.Second);
      // Reached only when the second load succeeds, which is right only for an empty Shared. A
      // wrong refusal of that row fails in the handler instead, as no message names an empty unit.
      EXPECT_EQ(c.Shared, "") << "loaded";
      // The second package goes before the list is checked, so the same expectation of the first
      // alone holds whether the second was loaded or refused.
      PackageLoader::UnloadPackage(second);
    } catch (const SysUtils::EPackageError& e) {
      EXPECT_EQ(e.Message(), "Cannot load package '" + c.Second + "': it contains the unit '" +
                                 c.Shared + "', which the package '" + c.First +
                                 "' already contains.");
      EXPECT_EQ(Dsgnintf::RegisteredEditorCount(), registrations);
      EXPECT_FALSE(IsOpen(c.Second));
    }
    EXPECT_EQ(PackageLoader::LoadedPackages(),
              (std::vector<PackageLoader::TLoadedPackage*>{first}));
    PackageLoader::UnloadPackage(first);
  }
}

// A finalization that raises still unloads the package, and says so in a sentence.
TEST(PackageLoading, AFailedFinalizationIsReportedAndThePackageIsGone) {
  const std::string file = PackageTest::TestModuleFile("FailingFinalize");
  // Counted before loading, so the final check covers everything the package registered.
  const std::size_t registrations = Dsgnintf::RegisteredEditorCount();
  PackageLoader::TLoadedPackage* package = PackageLoader::LoadPackage(file);
  try {
    PackageLoader::UnloadPackage(package);
    ADD_FAILURE() << "unloaded cleanly";
  } catch (const SysUtils::EPackageError& e) {
    // The raised message is quoted whole, its own full stop included, as at loading.
    const std::string reason = "its finalization failed: The test unit cannot stop.";
    EXPECT_EQ(e.Message(), "Cannot unload package '" + file + "' cleanly: " + reason + ".");
  }
  // Although UnloadPackage raised, the package is off the list, its registrations are withdrawn
  // and its file is closed, so there is nothing to unload a second time.
  EXPECT_TRUE(PackageLoader::LoadedPackages().empty());
  EXPECT_EQ(Dsgnintf::RegisteredEditorCount(), registrations);
  EXPECT_FALSE(IsOpen(file));
}

TEST(PackageLoading, UnloadingAPackageThatIsNotLoadedIsRefused) {
  // A local object that LoadPackage never returned, so it is not in the list of loaded packages.
  PackageLoader::TLoadedPackage stranger;
  EXPECT_THROW(PackageLoader::UnloadPackage(&stranger), SysUtils::EPackageError);
}

}  // namespace
