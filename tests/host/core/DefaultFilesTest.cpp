// The default files of the designers, as a build lays them out: the test program sits in the
// build's program folder beside the module and the sample form.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "DefaultFiles.h"

namespace {

bool IsRegularFile(const std::string& path) {
  struct stat status;
  return ::stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

TEST(DefaultFiles, AreTheBuildsOwnBesideTheProgram) {
  const std::string directory = Designer::ProgramDirectory();
  EXPECT_EQ(Designer::DefaultPackageFile(), directory + "/Kestrum.so");
  EXPECT_EQ(Designer::DefaultFormFile(), directory + "/forms/sample.json");
  EXPECT_TRUE(IsRegularFile(Designer::DefaultPackageFile()));
  EXPECT_TRUE(IsRegularFile(Designer::DefaultFormFile()));
}

}  // namespace
