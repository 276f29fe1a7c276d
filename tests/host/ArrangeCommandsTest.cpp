// The line designer's arranging commands: align, size and space the selection, the one-place
// steps of the drawing order, what each says and refuses, and the caption a new component gets.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DesignerRunner.h"

namespace HostTests {
namespace {

using ::testing::HasSubstr;

// Each test passes a list of commands to one Run, so later commands see the selection, positions
// and undo steps left by earlier ones. What an arrangement did is read back through eval,
// components or props in the same run, and the printed text is compared along with the exit status
// in most tests. The wording and order of the output are therefore part of what is checked, and
// inserting a command shifts what follows it.
class ArrangeCommands : public TTestFormRun {};

// Dial is 64 square at 75,0; Knob 100 by 32 at 150,0; Title 100 by 50 at 10,0.
TEST_F(ArrangeCommands, AlignAndSizeFollowTheFirstSelectedAndUndoAsOneStep) {
  // Dial's right edge is 75 + 64 = 139, so Knob, 100 wide, lands at 39. Title's middle is 25, so
  // Dial and Knob, both 64 high by then, get Top 25 - 32 = -7. Before the spacing all three sit at
  // 75 with width 64, which makes both gaps -64: equal overlaps count as even spacing.
  const TRunResult run =
      Run({"select Dial Knob", "align right", "align right", "size height", "select Knob",
           "eval Left", "eval Height", "select Title Dial Knob", "align middle", "select Knob",
           "eval Top", "undo", "eval Top", "select Dial Title Knob", "align left", "size width",
           "select Title Knob Dial", "space across", "space across"});
  // An arrangement that finds nothing to change still counts as success, or the repeated align and
  // space commands would make this 1.
  EXPECT_EQ(run.ExitStatus, 0) << run.Output;
  EXPECT_EQ(run.Output,
            "Selected Dial Knob.\n"
            "Aligned the rights of the selection with Dial.\n"
            "The rights of the selection are aligned with Dial already; nothing was changed.\n"
            "Gave the selection the height of Dial.\n"
            "Selected Knob.\n"
            "= 39\n"
            "= 64\n"
            "Selected Title Dial Knob.\n"
            "Aligned the middles of the selection with Title.\n"
            "Selected Knob.\n"
            "= -7\n"
            "Undone on Dial, Knob: align middles\n"
            "Top = 0\n"
            "= 0\n"
            "Selected Dial Title Knob.\n"
            "Aligned the lefts of the selection with Dial.\n"
            "Gave the selection the width of Dial.\n"
            "Selected Title Knob Dial.\n"
            "The selection is spaced evenly across already; nothing was changed.\n"
            "The selection is spaced evenly across already; nothing was changed.\n");
}

// The outermost two are found by position, not by selection order: Dial is selected first, yet it
// is the one that moves. The 100 units between Title's right edge at 50 and Knob's left edge at
// 150, less Dial's 64, leave 36, so Dial starts at 50 + 18 = 68.
TEST_F(ArrangeCommands, SpacingGivesEqualGapsBetweenTheOutermostTwo) {
  // Title 10..50, Dial 75..139 and Knob 150..250 across: Dial goes where both gaps are 18.
  const TRunResult run = Run({"select Title", "set Width = 40", "select Dial Title Knob",
                              "space across", "select Dial", "eval Left", "undo", "eval Left"});
  EXPECT_EQ(run.ExitStatus, 0) << run.Output;
  // The undo line names no component because the step stored only into Dial, which is also the
  // current selection.
  EXPECT_EQ(run.Output,
            "Selected Title.\n"
            "Width = 40\n"
            "Selected Dial Title Knob.\n"
            "Spaced the selection evenly across.\n"
            "Selected Dial.\n"
            "= 68\n"
            "Undone: space evenly across\n"
            "Left = 75\n"
            "= 75\n");
}

// Each refused command prints its sentence and leaves Dial where it was.
TEST_F(ArrangeCommands, RefusalsSaySoAndChangeNothing) {
  const struct {
    std::vector<std::string> Commands;
    std::string Message;
  } cases[] = {
      {{"select Dial Knob", "align sideways"},
       "Write the command as: align left|right|top|bottom|centre|middle.\n"},
      {{"select Dial Knob", "size"}, "Write the command as: size width|height.\n"},
      {{"select Dial Knob", "space down up"}, "Write the command as: space across|down.\n"},
      {{"select Dial", "align left"},
       "Align lefts needs at least two selected components; nothing was changed.\n"},
      {{"select Dial Knob", "space across"},
       "Space evenly across needs at least three selected components; nothing was changed.\n"},
      {{"select Dial Knob", "forward Knob"},
       "The command forward takes no words; it works on the selection.\n"},
      // Dial would go past the Integer's end to meet Knob's right edge: nothing moves.
      {{"select Knob", "set Left = 2147483640", "select Knob Dial Title", "align right"},
       "Dial.Left cannot take the new value (Range check error); nothing was aligned.\n"},
  };
  // The refused command must stay last in each list, since it labels the trace and the check in
  // the output expects its message directly before the appended commands' lines.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Commands.back());
    std::vector<std::string> commands = c.Commands;
    // Dial is selected first because eval reads the first selected component. In the overflow case
    // Knob's right edge is 2147483740, so Dial would need Left 2147483676, beyond 2147483647.
    commands.insert(commands.end(), {"select Dial Title", "eval Left"});
    const TRunResult run = Run(commands);
    // One refusal makes the exit status 1 even though the commands after it run and succeed.
    EXPECT_EQ(run.ExitStatus, 1);
    EXPECT_THAT(run.Output, HasSubstr("\n" + c.Message + "Selected Dial Title.\n= 75\n"));
  }
}

// The list runs from back to front. Title starts behind Dial and moves between Dial and Knob;
// sending Title and Knob backward together then keeps their relative order and leaves Dial in
// front. The last forward finds Knob in front only because undo restored the order.
TEST_F(ArrangeCommands, ForwardAndBackwardMoveOnePlace) {
  const TRunResult run = Run({"select Title", "forward", "components", "select Title Knob",
                              "backward", "components", "undo", "select Knob", "forward"});
  EXPECT_EQ(run.ExitStatus, 0) << run.Output;
  EXPECT_EQ(run.Output,
            "Selected Title.\n"
            "Brought Title forward.\n"
            "Form TestForm (" +
                FForm +
                "):\n"
                "  Dial             TShape\n"
                "* Title            TControl\n"
                "  Knob             TShape\n"
                "Selected Title Knob.\n"
                "Sent the selection backward.\n"
                "Form TestForm (" +
                FForm +
                "):\n"
                "* Title            TControl\n"
                "* Knob             TShape\n"
                "  Dial             TShape\n"
                "Undone: send 2 components backward\n"
                "Selected Knob.\n"
                "Knob is in front already; nothing was changed.\n");
}

// No select follows either add, so props shows the new component only if adding also selects it.
// The first caption is the generated name Button1, the second the name given in the command.
TEST_F(ArrangeCommands, AnAddedComponentShowsItsNameAsItsCaption) {
  const TRunResult run = Run({"add TButton", "props", "add TShape Gauge", "props"});
  EXPECT_EQ(run.ExitStatus, 0) << run.Output;
  // The runs of spaces are matched exactly, so a change to the column widths of props breaks these
  // expectations.
  EXPECT_THAT(run.Output, HasSubstr("  Caption      AnsiString      TStringProperty             "
                                    "Button1\n"));
  EXPECT_THAT(run.Output, HasSubstr("  Caption     AnsiString      TStringProperty             "
                                    "Gauge\n"));
}

TEST_F(ArrangeCommands, HelpListsTheArrangingCommands) {
  const TRunResult run = Run({"help"});
  for (const char* command : {"forward, backward", "align left|right|top|bottom|centre|middle",
                              "size width|height", "space across|down"}) {
    // The leading newline and two spaces tie each entry to the start of its own help line, so a
    // mention inside another command's description does not count.
    EXPECT_THAT(run.Output, HasSubstr("\n  " + std::string(command))) << command;
  }
}

}  // namespace
}  // namespace HostTests
