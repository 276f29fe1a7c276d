// The packages of a designer run: a second package that contains a unit of the first is refused
// before the form opens, and a package that cannot be unloaded cleanly at the end makes the run
// fail, whatever the commands did.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DesignerRunner.h"

namespace HostTests {
namespace {

using ::testing::HasSubstr;

class Packages : public TTestFormRun {};

TEST_F(Packages, ASecondPackageWithAUnitOfTheFirstIsRefusedNamingBoth) {
  const TRunResult run = RunDesigner({FForm, "--package", KESTRUM_MODULE_PATH, "--package",
                                      KESTRUM_CONTAINS_KESTRUM_MODULE, "-c", "packages"});
  EXPECT_EQ(run.ExitStatus, 1);
  EXPECT_EQ(run.Output, "");
  EXPECT_EQ(run.Errors, std::string("Cannot load package '") + KESTRUM_CONTAINS_KESTRUM_MODULE +
                            "': it contains the unit 'Kestrum', which the package '" +
                            KESTRUM_MODULE_PATH + "' already contains.\n");
}

TEST_F(Packages, AFailedUnloadAtTheEndFailsTheRun) {
  struct TCase {
    const char* Label;
    std::vector<std::string> Commands;
    std::string Input;  // for a run that reads commands from a pipe
  };
  const TCase cases[] = {
      {"commands that succeed", {"-c", "packages"}, ""},
      {"a command that fails", {"-c", "select Nobody"}, ""},
      {"a piped session", {}, "select Dial\nquit\n"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Label);
    std::vector<std::string> arguments{FForm, "--package", KESTRUM_MODULE_PATH, "--package",
                                       KESTRUM_FAILING_FINALIZE_MODULE};
    arguments.insert(arguments.end(), c.Commands.begin(), c.Commands.end());
    const TRunResult run = RunDesigner(arguments, {}, c.Input);
    EXPECT_EQ(run.ExitStatus, 1);
    EXPECT_THAT(run.Errors,
                HasSubstr(std::string("Cannot unload package '") + KESTRUM_FAILING_FINALIZE_MODULE +
                          "' cleanly: its finalization failed: "));
  }
  // The same run with the Kestrum package alone succeeds, so the status is the unload's.
  EXPECT_EQ(RunDesigner({FForm, "--package", KESTRUM_MODULE_PATH, "-c", "packages"}).ExitStatus, 0);
}

}  // namespace
}  // namespace HostTests
