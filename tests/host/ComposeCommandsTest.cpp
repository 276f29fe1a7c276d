// The line designer's composing commands: add, rename, copy, cut, paste, duplicate, delete,
// front and back, what each says, what each refuses, and a form composed so that a second run
// reads it back.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DesignerRunner.h"

namespace HostTests {
namespace {

using ::testing::HasSubstr;

// Runs sequences of composing commands through the designer and compares what it prints, so the
// exact wording of its messages is under test. The fixture writes a fresh copy of the test form
// before each test, and Run starts a new designer process on that file. State meant to reach a
// second Run must therefore be saved to the file first. Tests that loop over a table reuse one
// file for all their cases, which works because no case there saves.
class ComposeCommands : public TTestFormRun {};

// The test form's components as the components command lists them, below its first line.
constexpr const char* kListing =
    "  Title            TControl\n"
    "  Dial             TShape\n"
    "  Knob             TShape\n";

// The expected listing follows from the order of the commands. Title, Dial, Knob gain Shape1, Go,
// Shape2 and Shape3 at the end; front moves Title last, delete drops Knob, and back moves Shape2
// first. That leaves Shape2, Dial, Shape1, Go, Shape3, Title, so the back of the drawing order is
// the top of the list.
TEST_F(ComposeCommands, ComposedFormIsSavedInDrawingOrderAndReadBack) {
  // Paste leaves the new copy selected, which is why duplicate, with no select before it, works on
  // Shape2 and not on Dial.
  const TRunResult run =
      Run({"add TShape", "add TButton Ok at 10,20 size 80, 24", "rename Go", "select Dial", "copy",
           "paste", "duplicate", "select Title", "front", "select Knob", "delete", "select Shape2",
           "back", "components", "save"});
  // A fatal check, since the second run below reads the file that this run must have saved.
  ASSERT_EQ(run.ExitStatus, 0) << run.Output << run.Errors;
  // The star in the listing marks the selected component, here Shape2 from the last select.
  EXPECT_EQ(run.Output,
            "Added Shape1, a TShape, at 166,16, size 100,50.\n"
            "Added Ok, a TButton, at 10,20, size 80,24.\n"
            "Renamed Ok to Go.\n"
            "Selected Dial.\n"
            "Copied Dial to the clipboard.\n"
            "Pasted Shape2.\n"
            "Duplicated the selection as Shape3.\n"
            "Selected Title.\n"
            "Brought Title to the front.\n"
            "Selected Knob.\n"
            "Deleted Knob.\n"
            "Selected Shape2.\n"
            "Sent Shape2 to the back.\n"
            "Form TestForm (" +
                FForm +
                "):\n"
                "* Shape2           TShape\n"
                "  Dial             TShape\n"
                "  Shape1           TShape\n"
                "  Go               TButton\n"
                "  Shape3           TShape\n"
                "  Title            TControl\n"
                "Saved form TestForm to " +
                FForm + ".\n");
  // The pasted copy stepped aside from Dial, the duplicate from the copy; both kept its values.
  const TRunResult again = Run(
      {"select Shape2", "eval Left", "eval Opacity", "select Shape3", "eval Left", "components"});
  // Dial has Left 75 in the test form, so the copy at 91 is 75 + 16 and its duplicate at 107 is 91
  // + 16. Opacity 200 is Dial's own value, carried through the copy and the save.
  EXPECT_EQ(again.Output,
            "Selected Shape2.\n= 91\n= 200\nSelected Shape3.\n= 107\n"
            "Form TestForm (" +
                FForm +
                "):\n"
                "  Shape2           TShape\n"
                "  Dial             TShape\n"
                "  Shape1           TShape\n"
                "  Go               TButton\n"
                "* Shape3           TShape\n"
                "  Title            TControl\n");
}

// The second set fails because knob and Knob count as one name. It must leave no undo step behind:
// the single undo has to reach back to the Gauge rename and restore Dial.
TEST_F(ComposeCommands, NameIsTheFirstPropertyAndSettingItRenames) {
  const TRunResult run =
      Run({"select Dial", "set Name = Gauge", "set Name = knob", "props", "undo", "components"});
  // One refused command makes the exit status 1, even though the commands after it still run and
  // succeed.
  EXPECT_EQ(run.ExitStatus, 1);
  EXPECT_THAT(run.Output, HasSubstr("Name = Gauge\n"
                                    "The form already has a component named Knob, and names "
                                    "that differ only in letter case are the same name.\n"
                                    "Nothing was changed.\n"
                                    "Properties of Gauge:\n"));
  // Name has a row like other properties, with a dash in the last column where rows such as the
  // form's Width show an editor.
  EXPECT_THAT(run.Output, HasSubstr("  Name        TComponentName  -"));
  EXPECT_THAT(run.Output, HasSubstr("Undone: set Name = Gauge\n"));
  // Dial has its old name back and is still the selected component.
  EXPECT_THAT(run.Output, HasSubstr("* Dial             TShape\n"));
}

// Undoing a rename gives the old name back and frees the new one, for this component or another.
TEST_F(ComposeCommands, ANameThatUndoFreedCanBeGivenAgain) {
  // Last is the end of the whole output, so each case must finish with the command whose result
  // matters. In the third case that is the listing: Knob is the form's last component, so its row,
  // now named Big, closes the output. In the fourth, redo makes Dial into Big again, which leaves
  // the name Dial free for Knob.
  const struct {
    const char* What;
    std::vector<std::string> Commands;
    const char* Last;
  } cases[] = {
      {"to a component added after the undo",
       {"add TShape", "rename Big", "undo", "add TShape", "rename Big"},
       "Renamed Shape2 to Big.\n"},
      {"to the same component again",
       {"add TShape", "rename Big", "undo", "rename Big"},
       "Renamed Shape1 to Big.\n"},
      {"through the Name row, to a component of the form",
       {"select Dial", "set Name = Big", "undo", "select Knob", "set Name = Big", "components"},
       "* Big              TShape\n"},
      {"the old name, once undo and redo took it back and forth",
       {"select Dial", "rename Big", "undo", "redo", "select Knob", "rename Dial"},
       "Renamed Knob to Dial.\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.What);
    const TRunResult run = Run(c.Commands);
    // A name still held by the undone rename would be refused, and that would show here as status
    // 1.
    EXPECT_EQ(run.ExitStatus, 0) << run.Output << run.Errors;
    EXPECT_THAT(run.Output, ::testing::EndsWith(c.Last));
  }
}

// Components are cut and pasted in the form's order, not in the order they were selected: Dial
// Title is selected, but Title, Dial is reported. Pasting appends them after Knob under their old
// names, which the cut had freed. The first undo takes back the paste and the second the cut,
// which restores both the original order and the selection.
TEST_F(ComposeCommands, CutAndPasteMoveAndUndoTakesEachBack) {
  const TRunResult run =
      Run({"select Dial Title", "cut", "paste", "components", "undo", "undo", "components"});
  ASSERT_EQ(run.ExitStatus, 0) << run.Output;
  EXPECT_EQ(run.Output,
            "Selected Dial Title.\n"
            "Cut Title, Dial to the clipboard.\n"
            "Pasted Title, Dial.\n"
            "Form TestForm (" +
                FForm +
                "):\n"
                "  Knob             TShape\n"
                "* Title            TControl\n"
                "* Dial             TShape\n"
                "Undone: paste 2 components\n"
                "Undone: cut 2 components\n"
                "Form TestForm (" +
                FForm +
                "):\n"
                "* Title            TControl\n"
                "* Dial             TShape\n"
                "  Knob             TShape\n");
}

TEST_F(ComposeCommands, ClipboardLastsTheSessionAcrossForms) {
  // The second form has no components, so the pasted Knob meets no clash and keeps its name.
  const std::string other = FScratch.Path("other.json");
  WriteFile(other, R"({"form": "Other", "components": []})");
  // The copy is made before open replaces the form, so the paste can only draw on what the
  // clipboard kept.
  const TRunResult run =
      Run({"select Knob", "copy", "open " + other, "paste", "components", "save"});
  ASSERT_EQ(run.ExitStatus, 0) << run.Output;
  EXPECT_THAT(run.Output,
              HasSubstr("Pasted Knob.\nForm Other (" + other + "):\n* Knob             TShape\n"));
  // Opacity 128 is Knob's value in the first form; finding it in the second file shows that
  // properties travel with the copy, not just the name and class.
  EXPECT_THAT(ReadFile(other), HasSubstr("\"Opacity\": 128"));
}

// Each case ends with its refused command; commands before it only set up the selection.
TEST_F(ComposeCommands, RefusedCommandsSayWhyAndChangeNothing) {
  // The range cases include -2147483649, one below the lowest Integer. The 400-digit value checks
  // that a long word is cut in the message: 64 digits, an ellipsis written as its three UTF-8
  // bytes, then the full length in bytes.
  const struct {
    std::vector<std::string> Commands;
    std::string Message;
  } cases[] = {
      {{"add"}, "Write the command as: add CLASS [NAME] [at LEFT,TOP [size WIDTH,HEIGHT]].\n"},
      {{"add TShape Gauge at 1"},
       "Write the command as: add CLASS [NAME] [at LEFT,TOP [size WIDTH,HEIGHT]].\n"},
      {{"add TShape size 1,2"},
       "Write the command as: add CLASS [NAME] [at LEFT,TOP [size WIDTH,HEIGHT]].\n"},
      {{"add TShape at 99999999999,1"},
       "The value 99999999999 for Left does not fit type Integer, which holds -2147483648 to "
       "2147483647; nothing was added.\n"},
      {{"add TShape at 1,-2147483649"},
       "The value -2147483649 for Top does not fit type Integer, which holds -2147483648 to "
       "2147483647; nothing was added.\n"},
      {{"add TShape at 1,1 size 5," + std::string(400, '9')},
       "The value " + std::string(64, '9') +
           "\xE2\x80\xA6 (400 bytes) for Height does not fit "
           "type Integer, which holds -2147483648 to 2147483647; nothing was added.\n"},
      {{"add TShape at 1,1x"},
       "Write the command as: add CLASS [NAME] [at LEFT,TOP [size WIDTH,HEIGHT]].\n"},
      {{"add TShape A B"},
       "Write the command as: add CLASS [NAME] [at LEFT,TOP [size WIDTH,HEIGHT]].\n"},
      {{"add TShape at 1,1 size -1,5"},
       "A width or height cannot be negative; nothing was added.\n"},
      {{"add TGizmo"},
       "There is no component class 'TGizmo'; the classes are TControl, TButton, TShape.\n"},
      {{"add TShape dial"},
       "The form already has a component named Dial, and names that differ only in letter case "
       "are the same name.\n"},
      {{"rename Gauge"}, "Nothing is selected; choose the component with 'select NAME'.\n"},
      {{"select Dial Knob", "rename Gauge"},
       "Several components are selected; select the one to rename.\n"},
      {{"select Dial", "rename 9lives"},
       "'9lives' is not a name: a name begins with a letter or an underscore.\n"},
      {{"select Dial", "rename A B"}, "Write the command as: rename NEW.\n"},
      {{"paste"}, "The clipboard is empty; copy or cut components first.\n"},
      {{"delete"}, "Nothing is selected, so nothing was deleted.\n"},
      {{"delete Dial"}, "The command delete takes no words; it works on the selection.\n"},
      {{"copy"}, "Nothing is selected, so nothing was copied.\n"},
      {{"cut"}, "Nothing is selected, so nothing was cut.\n"},
      {{"duplicate"}, "Nothing is selected, so nothing was duplicated.\n"},
      {{"front"}, "Nothing is selected, so nothing was brought to the front.\n"},
      {{"back"}, "Nothing is selected, so nothing was sent to the back.\n"},
  };
  // The listing here has no selection marks, so the marks in the real output are blanked before
  // the two are compared.
  const std::string unchanged = "Form TestForm (" + FForm + "):\n" + kListing;
  for (const auto& c : cases) {
    // Names the refused command in a failure, as it is read before the components command is
    // appended.
    SCOPED_TRACE(c.Commands.back());
    std::vector<std::string> commands = c.Commands;
    commands.push_back("components");
    const TRunResult run = Run(commands);
    // The listing that follows succeeds, yet the status still reports the earlier refusal.
    EXPECT_EQ(run.ExitStatus, 1);
    // The message, then the form as it was; the marks of what is selected set aside.
    std::string output = run.Output;
    // Searching for the line break together with the star finds only marks at the start of a line.
    // With the star replaced by a space, the text at that position no longer matches, so the
    // search can resume from the same place and still move on.
    for (std::size_t mark = output.find("\n* "); mark != std::string::npos;
         mark = output.find("\n* ", mark)) {
      output[mark + 1] = ' ';
    }
    const std::string expected = c.Message + unchanged;
    // Must stop the test when the output is too short: the subtraction below is unsigned and would
    // wrap round to a huge position, making substr throw.
    ASSERT_GE(output.size(), expected.size()) << run.Output;
    // Only the end is compared, because cases with a select first print its line ahead of the
    // message.
    EXPECT_EQ(output.substr(output.size() - expected.size()), expected);
    // The message is a line of its own: no word of a success comes before it.
    const std::size_t start = output.size() - expected.size();
    // Start is 0 for a case such as paste alone, where the message is the first thing printed.
    EXPECT_TRUE(start == 0 || output[start - 1] == '\n') << run.Output;
  }
}

// Knob is last in the form and so already in front, Title is first and so at the back, and Dial is
// given its own name. The closing undo finds nothing, which proves that none of the three recorded
// a step.
TEST_F(ComposeCommands, AlreadyInPlaceChangesNothingAndSaysSo) {
  const TRunResult run =
      Run({"select Knob", "front", "select Title", "back", "select Dial", "rename Dial", "undo"});
  EXPECT_EQ(run.ExitStatus, 1);  // nothing to undo at the end
  EXPECT_EQ(run.Output,
            "Selected Knob.\nKnob is in front already; nothing was changed.\n"
            "Selected Title.\nTitle is at the back already; nothing was changed.\n"
            "Selected Dial.\nDial has that name already; nothing was changed.\n"
            "There is nothing to undo.\n");
}

TEST_F(ComposeCommands, HelpListsTheComposingCommands) {
  const TRunResult run = Run({"help"});
  for (const char* command : {"add CLASS [NAME] [at LEFT,TOP [size WIDTH,HEIGHT]]", "delete",
                              "rename NEW", "copy, cut, paste", "duplicate", "front, back"}) {
    // The line break and two spaces tie the match to the start of a help row, so a word such as
    // delete inside a sentence does not count.
    EXPECT_THAT(run.Output, HasSubstr("\n  " + std::string(command))) << command;
  }
}

}  // namespace
}  // namespace HostTests
