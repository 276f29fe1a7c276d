// Form files that fuzzing found the reader mishandling: each must be refused like every other bad
// file, as the reader's own sentence naming the file, with nothing loaded.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "DesignerRunner.h"

namespace HostTests {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

TEST(FormFileFuzzFindings, NumbersBeyondDoubleAreRefusedAsBadFiles) {
  struct Case {
    const char* What;
    std::string Text;
  };
  // The JSON reader raises its own out-of-range error for these, not a parse error.
  const Case cases[] = {
      {"a whole file that is one huge number", "1e400"},
      {"a huge negative number in a list", "[-1e400]"},
      {"a huge property value",
       R"({"form": "F", "components": [{"name": "S", "class": "TShape",
           "properties": {"Angle": 1e400}}]})"},
      {"the fuzzer's own input", "5555555e555555555555556"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    TScratchDirectory scratch;
    const std::string file = scratch.Path("bad.json");
    WriteFile(file, c.Text);
    const TRunResult run = RunDesigner({file, "-c", "components"});
    EXPECT_EQ(run.ExitStatus, 1);
    EXPECT_THAT(run.Errors, HasSubstr("Form file '" + file + "': "));
    EXPECT_THAT(run.Errors, Not(HasSubstr("json.exception")));
    EXPECT_EQ(run.Output, "");
  }
}

}  // namespace
}  // namespace HostTests
