// The line designer on the form itself: select it by its name, edit its size and caption with
// expressions, rename it, save its values; `components` still lists only components.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DesignerRunner.h"

namespace HostTests {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// Selects the form by its own name and runs property, rename and listing commands on it, checking
// the printed text and, where it matters, the file. The form counts as a selection of its own that
// never appears among the components. Each Run is a new process on the fixture's file, so one run
// sees another's edits only if they were saved.
class FormCommands : public TTestFormRun {};

// The form's Width starts at 400, so 400 div 2 + $10 is 200 + 16 = 216, Height is 216 * 2 = 432,
// and their sum is 648. Each expression uses the values set before it. Undo takes back only the
// Caption, to the empty string, and that is what gets saved.
TEST_F(FormCommands, SelectTheFormAndSetItsSizeWithExpressions) {
  const TRunResult run =
      Run({"select testform", "set Width = Width div 2 + $10", "set Height = Width * 2",
           "set Caption = Options", "eval Width + Height", "undo", "save"});
  ASSERT_EQ(run.ExitStatus, 0) << run.Output << run.Errors;
  EXPECT_EQ(run.Output,
            "Selected TestForm.\nWidth = 216\nHeight = 432\nCaption = Options\n= 648\n"
            "Undone: set Caption = Options\nCaption = \n"
            "Saved form TestForm to " +
                FForm + ".\n");
  // The test form's file has no properties of its own for the form; saving adds the block.
  const std::string saved = ReadFile(FForm);
  EXPECT_THAT(saved, HasSubstr("  \"properties\": {\n    \"Caption\": \"\",\n    \"Width\": 216,\n"
                               "    \"Height\": 432\n  },\n"));
  const TRunResult again = Run({"select TestForm", "eval Height"});
  EXPECT_EQ(again.Output, "Selected TestForm.\n= 432\n");
}

TEST_F(FormCommands, TheFormsRowsAndWhatItRefuses) {
  struct Case {
    std::vector<std::string> Commands;
    std::string Expected;  // in the output or the errors
  };
  // No case may save, since the check after the loop needs the file untouched. The sum 2147483647
  // + 1 is one past the highest Integer and is refused, not wrapped.
  const Case cases[] = {
      {{"select TestForm", "props"},
       "  Width     Integer         TIntegerExpressionProperty  400\n"},
      {{"select TestForm", "set Width = 2147483647 + 1"},
       "Range check error\nNothing was changed.\n"},
      {{"select TestForm", "set Left = 1"}, "Form TestForm has no property 'Left'."},
      {{"select TestForm", "delete"},
       "The form itself is selected, so nothing was deleted; select components to do that."},
      {{"select TestForm Dial"},
       "The form is selected on its own, not together with components; the selection is "
       "unchanged."},
      {{"select TestForm", "rename Dial"}, "The form already has a component named Dial."},
  };
  for (const Case& c : cases) {
    const TRunResult run = Run(c.Commands);
    // Output and errors are joined because the table does not say which stream carries a message.
    EXPECT_THAT(run.Output + run.Errors, HasSubstr(c.Expected)) << c.Commands.back();
  }
  // A refused command changed nothing: the file is as it was.
  EXPECT_EQ(ReadFile(FForm), kTestForm);
}

TEST_F(FormCommands, ComponentsListsOnlyComponentsWhileTheFormIsSelectedAndRenamed) {
  const TRunResult run = Run({"select TestForm", "rename Options", "components", "select"});
  ASSERT_EQ(run.ExitStatus, 0) << run.Output << run.Errors;
  EXPECT_THAT(run.Output, HasSubstr("Form Options ("));
  EXPECT_THAT(run.Output, HasSubstr("  Title "));
  // A star would mark a selected component; with only the form selected, no row may have one.
  EXPECT_THAT(run.Output, Not(HasSubstr("* ")));
  EXPECT_THAT(run.Output, Not(HasSubstr("TDesignedForm")));
  // A select with no names reports the current selection, here under the form's new name.
  EXPECT_THAT(run.Output, HasSubstr("Selected: Options\n"));
}

}  // namespace
}  // namespace HostTests
