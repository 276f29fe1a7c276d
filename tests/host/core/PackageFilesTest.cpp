// Packages the core refuses before the loader opens them: a byte-for-byte copy of one already
// loaded, whose editors would silently replace the first one's, and names that are no file.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "CoreFixture.h"
#include "Dsgnintf.h"

namespace CoreTests {
namespace {

class PackageFiles : public CoreWithForm {};

TEST_F(PackageFiles, ACopyOfALoadedPackageIsRefusedNamingTheFirst) {
  const std::string copy = Directory + "/Copy.so";
  std::filesystem::copy_file(KESTRUM_MODULE_PATH, copy);
  const std::size_t editors = Dsgnintf::RegisteredEditorCount();
  try {
    Core.LoadPackage(copy);
    ADD_FAILURE() << "the copy was loaded";
  } catch (const SysUtils::EPackageError& error) {
    EXPECT_EQ(std::string(error.what()), "Cannot load package '" + copy + "': it is a copy of '" +
                                             KESTRUM_MODULE_PATH + "', which is already loaded.");
  }
  EXPECT_EQ(Core.Packages().size(), 1u);
  EXPECT_EQ(Dsgnintf::RegisteredEditorCount(), editors);
  // With the first one gone, the copy is a package like any other.
  Core.UnloadPackage(KESTRUM_MODULE_PATH);
  Core.LoadPackage(copy);
  EXPECT_EQ(Core.Packages().size(), 1u);
  EXPECT_EQ(Dsgnintf::RegisteredEditorCount(), editors);
  Core.UnloadPackage(copy);
}

TEST_F(PackageFiles, NamesThatAreNotRegularFilesAreRefusedUnopened) {
  // Opening the pipe would wait for a writer for ever; the alarm ends such a wait.
  ::alarm(20);
  ASSERT_EQ(::mkfifo((Directory + "/pipe.so").c_str(), 0600), 0);
  struct Case {
    const char* What;
    std::string Path;
    const char* Reason;
  };
  const Case cases[] = {
      {"a pipe", Directory + "/pipe.so", "it is a pipe, not a regular file"},
      {"a folder", Directory, "it is a folder, not a file"},
      {"a device", "/dev/zero", "it is a device, not a regular file"},
      {"missing", Directory + "/none.so", "the file cannot be opened (No such file or directory)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    try {
      Core.LoadPackage(c.Path);
      ADD_FAILURE() << "it was loaded";
    } catch (const SysUtils::EPackageError& error) {
      EXPECT_EQ(std::string(error.what()),
                "Cannot load package '" + c.Path + "': " + c.Reason + ".");
    }
    EXPECT_EQ(Core.Packages().size(), 1u);
  }
  ::alarm(0);
}

}  // namespace
}  // namespace CoreTests
