// The designer run with -c: edits through the package's editors, their failures, undo and redo
// across a selection, and a save that a second run reads back.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "DesignerRunner.h"

namespace HostTests {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

class DesignerCommands : public TTestFormRun {};

TEST_F(DesignerCommands, TypicalRoadStoresFiftyThree) {
  const TRunResult run = Run({"select Dial", "set Width = Left div 2 + $10", "eval Width"});
  EXPECT_EQ(run.ExitStatus, 0) << run.Output << run.Errors;
  EXPECT_EQ(run.Output, "Selected Dial.\nWidth = 53\n= 53\n");
}

TEST_F(DesignerCommands, PropsShowsTypeEditorAndValue) {
  const TRunResult run = Run({"select Dial", "props"});
  ASSERT_EQ(run.ExitStatus, 0) << run.Output << run.Errors;
  // The expression editors come from the loaded package; the other kinds keep the defaults.
  struct Row {
    const char* Property;
    const char* Type;
    const char* Editor;
    const char* Value;
  };
  const Row rows[] = {
      {"Left", "Integer", "TIntegerExpressionProperty", "75"},
      {"Opacity", "Byte", "TIntegerExpressionProperty", "200"},
      {"Scale", "Extended", "TFloatExpressionProperty", "0.1"},
      {"Serial", "Int64", "TInt64Property", "0"},
      {"Level", "TPercent", "TIntegerProperty", "50"},
      {"Price", "Currency", "TFloatProperty", "0"},
      {"Anchors", "TAnchors", "TSetProperty", "[akLeft]"},
      {"Font.Size", "Integer", "TIntegerExpressionProperty", "10"},
      {"OnClick", "TMethod", "TMethodProperty", "DialClick"},
      {"Margin", "AnsiString", "TStringProperty", "8"},
  };
  for (const Row& row : rows) {
    std::istringstream lines(run.Output);
    bool found = false;
    for (std::string line; std::getline(lines, line);) {
      std::istringstream fields(line);
      std::string property, type, editor, value;
      fields >> property >> type >> editor >> value;
      if (property != row.Property) continue;
      found = true;
      EXPECT_EQ(type, row.Type) << line;
      EXPECT_EQ(editor, row.Editor) << line;
      EXPECT_EQ(value, row.Value) << line;
    }
    EXPECT_TRUE(found) << row.Property << " missing from:\n" << run.Output;
  }
}

// Each failing edit reports the message as raised and leaves the stored value as it was.
TEST_F(DesignerCommands, FailedEditChangesNothing) {
  struct Case {
    const char* Set;
    const char* Message;
    const char* Check;  // an expression showing the property afterwards
    const char* Before;
  };
  const Case cases[] = {
      {"set Opacity = 256", "Expression result 256 must be in the range [0, 255]\n", "Opacity",
       "= 200"},
      {"set Opacity = Opacity - 201", "Expression result -1 must be in the range [0, 255]\n",
       "Opacity", "= 200"},
      {"set Offset = 128", "Expression result 128 must be in the range [-128, 127]\n", "Offset",
       "= 0"},
      {"set Left = Nope", "No property named 'Nope'\n", "Left", "= 75"},
      {"set Left = Enabled + 1", "Property 'Enabled' is not numeric\n", "Left", "= 75"},
      {"set Left = Caption", " in property 'Caption'\n", "Left", "= 75"},
      {"set Left = 2 # 3", "Unknown character: '#'\n", "Left", "= 75"},
      {"set Left = 1 2", "Syntax error in expression\n", "Left", "= 75"},
      {"set Scale = ", "Syntax error in expression\n", "Scale", "= 0.1"},
      {"set Left = (1", "Syntax error: unbalanced parentheses\n", "Left", "= 75"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Set);
    const TRunResult run = Run({"select Dial", c.Set, std::string("eval ") + c.Check});
    EXPECT_EQ(run.ExitStatus, 1);
    EXPECT_THAT(run.Output, HasSubstr(c.Message));
    EXPECT_THAT(run.Output, HasSubstr("Nothing was changed.\n"));
    EXPECT_THAT(run.Output, HasSubstr(std::string("\n") + c.Before + "\n"));
  }
}

// The caret marks the token at which the package's parse stream stopped, or the end of the text
// when it ran out of input.
TEST_F(DesignerCommands, CaretMarksWhereEvaluationStopped) {
  struct Case {
    const char* Command;
    const char* Marked;
  };
  const Case cases[] = {
      {"set Left = Left + Nope", "  Left + Nope\n         ^^^^\n"},
      {"set Left = 2 # 3", "  2 # 3\n    ^\n"},
      {"set Left = Left *", "  Left *\n        ^\n"},
      {"set Left = 1 2", "  1 2\n    ^\n"},
      {"eval Width + Caption", "  Width + Caption\n          ^^^^^^^\n"},
      // Under the whole of a character whose first byte stopped the evaluator, after a tab
      // shown as its escape.
      {"set Left = 1 +\t\xC3\xA9", "  1 +\\x09\xC3\xA9\n         ^\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Command);
    const TRunResult run = Run({"select Dial", c.Command});
    EXPECT_EQ(run.ExitStatus, 1);
    EXPECT_THAT(run.Output, HasSubstr(c.Marked));
  }
  // A range error has no place in the text: the text itself evaluates.
  const TRunResult range = Run({"select Dial", "set Opacity = 300"});
  EXPECT_THAT(range.Output, Not(HasSubstr("^")));
}

TEST_F(DesignerCommands, FloatPropertiesKeepTheFraction) {
  const TRunResult run = Run({"select Dial", "set Angle = 7/4", "set Ratio = Angle * 2",
                              "set Scale = 5/2 - 0.25", "set Left = 7/2", "set Top = 5/2"});
  EXPECT_EQ(run.ExitStatus, 0) << run.Output;
  // The integer editor rounds half to even; the float editor stores the fraction.
  EXPECT_EQ(run.Output,
            "Selected Dial.\nAngle = 1.75\nRatio = 3.5\nScale = 2.25\nLeft = 4\nTop = 2\n");
}

TEST_F(DesignerCommands, MultiSelectionEditAndUndo) {
  const TRunResult run =
      Run({"select Dial Knob", "set Height = Height + 1", "select Knob", "eval Height", "undo",
           "select Dial", "eval Height", "select Knob", "eval Height", "redo", "eval Height"});
  EXPECT_EQ(run.ExitStatus, 0) << run.Output;
  // Identifiers read the first selected component, so both get Dial's height plus one.
  EXPECT_EQ(run.Output,
            "Selected Dial Knob.\n"
            "Height = 65\n"
            "Selected Knob.\n= 65\n"
            "Undone on Dial, Knob: set Height = Height + 1\n"
            "Height differs across the components.\n"
            "Selected Dial.\n= 64\n"
            "Selected Knob.\n= 32\n"
            "Redone on Dial, Knob: set Height = Height + 1\nHeight = 65\n"
            "= 65\n");
}

// Undo and redo go to the components a step stored into; when that is not the selection, they
// say which components those were.
TEST_F(DesignerCommands, UndoAndRedoNameTheComponentsWhenTheSelectionChanged) {
  struct TCase {
    std::vector<std::string> Commands;
    const char* Expected;
  };
  const TCase cases[] = {
      {{"select Dial", "set Left = 1", "undo", "redo"},
       "Undone: set Left = 1\nLeft = 75\nRedone: set Left = 1\nLeft = 1\n"},
      {{"select Dial", "set Left = 1", "select Knob", "undo", "select Title", "redo"},
       "Undone on Dial: set Left = 1\nLeft = 75\n"
       "Selected Title.\nRedone on Dial: set Left = 1\nLeft = 1\n"},
      {{"select Knob Dial", "set Tag = 5", "select Dial Knob", "undo"},
       "Undone: set Tag = 5\nTag = 0\n"},
      {{"select Knob Dial", "set Tag = 5", "select Dial", "undo"},
       "Undone on Knob, Dial: set Tag = 5\nTag = 0\n"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Commands[2]);
    const TRunResult run = Run(c.Commands);
    EXPECT_EQ(run.ExitStatus, 0) << run.Output;
    EXPECT_THAT(run.Output, HasSubstr(c.Expected));
  }
}

// A cell takes no more text than its editor's edit limit, in bytes of the text the editor would
// get: a longer one is refused with both numbers, and nothing changes.
TEST_F(DesignerCommands, SetRefusesATextLongerThanTheCellsEditLimit) {
  std::string sum63 = "1";  // 1+1+...+1: 63 bytes, 32
  while (sum63.size() < 63) sum63 += "+1";
  std::string e128;  // 128 two-byte letters
  for (int i = 0; i < 128; ++i) e128 += "\xC3\xA9";
  struct TCase {
    std::string Property;
    std::string Text;
    std::string Refusal;  // empty where the text fits
    const char* Check;    // a command that shows the outcome: the value, or that no step was made
    std::string Shown;
  };
  const TCase cases[] = {
      {"Left", sum63, "", "eval Left", "= 32"},
      {"Left", sum63 + " ", "The cell of Left takes at most 63 bytes of text; this text has 64.",
       "eval Left", "= 75"},
      {"Font.Size", sum63 + "+1",
       "The cell of Font.Size takes at most 63 bytes of text; this text has 65.", "undo",
       "There is nothing to undo."},
      {"Scale", "2" + std::string(254, ' '), "", "eval Scale", "= 2"},
      {"Scale", "2" + std::string(255, ' '),
       "The cell of Scale takes at most 255 bytes of text; this text has 256.", "eval Scale",
       "= 0.1"},
      // Bytes, not characters: 128 two-byte letters are 256 bytes.
      {"Caption", e128.substr(2), "", "undo", "Caption = Dial"},
      {"Caption", e128, "The cell of Caption takes at most 255 bytes of text; this text has 256.",
       "undo", "There is nothing to undo."},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Property + " with " + std::to_string(c.Text.size()) + " bytes");
    const TRunResult run = Run({"select Dial", "set " + c.Property + " = " + c.Text, c.Check});
    if (c.Refusal.empty()) {
      EXPECT_EQ(run.ExitStatus, 0) << run.Output;
      EXPECT_THAT(run.Output, HasSubstr("\n" + c.Shown + "\n"));
    } else {
      EXPECT_EQ(run.ExitStatus, 1);
      EXPECT_THAT(run.Output, HasSubstr(c.Refusal + "\n" + c.Shown + "\n"));
    }
  }
}

TEST_F(DesignerCommands, UndoAndRedoWithNothingToDoFail) {
  const TRunResult run = Run({"undo", "redo"});
  EXPECT_EQ(run.ExitStatus, 1);
  EXPECT_EQ(run.Output, "There is nothing to undo.\nThere is nothing to redo.\n");
}

TEST_F(DesignerCommands, EditsOfOtherKindsGoThroughTheirEditors) {
  const TRunResult run =
      Run({"select Dial", "set Align = alClient", "set Anchors = [akTop,akRight]",
           "set Font.Size = Size * 2", "set OnClick = DialChanged", "set Caption =  two words",
           "undo", "set Serial = $10", "eval Serial"});
  EXPECT_EQ(run.ExitStatus, 1) << run.Output;
  EXPECT_THAT(run.Output, HasSubstr("Align = alClient\n"));
  EXPECT_THAT(run.Output, HasSubstr("Anchors = [akTop,akRight]\n"));
  // Inside a sub-object, names are the sub-object's own properties.
  EXPECT_THAT(run.Output, HasSubstr("Font.Size = 20\n"));
  EXPECT_THAT(run.Output, HasSubstr("OnClick = DialChanged\n"));
  EXPECT_THAT(run.Output, HasSubstr("Caption = two words\nUndone: set Caption =  two words\n"
                                    "Caption = Dial\n"));
  // Int64 has no expression editor, and an expression cannot read it either.
  EXPECT_THAT(run.Output, HasSubstr("Serial = 16\nProperty 'Serial' is not numeric\n"));
}

TEST_F(DesignerCommands, SelectionAndCommandErrors) {
  struct Case {
    std::vector<std::string> Commands;
    const char* Message;
  };
  const Case cases[] = {
      {{"select Dial Nope", "select"},
       "The form has no component named 'Nope'; the selection is unchanged.\nNothing is "
       "selected.\n"},
      {{"props"}, "Nothing is selected; choose components with 'select NAME'.\n"},
      {{"eval 1+1"},
       "Nothing is selected; eval reads the properties of the first selected component.\n"},
      {{"select Dial", "set Width"}, "Write the command as: set PROPERTY = TEXT.\n"},
      {{"select Dial", "set Nope = 1"}, "Component Dial has no property 'Nope'.\n"},
      {{"select Title Dial", "set Opacity = 1"},
       "The selected components have no common property 'Opacity'.\n"},
      {{"select Dial", "set Font = 1"}, "Property 'Font' is read-only in the inspector.\n"},
      {{"frobnicate"}, "There is no command 'frobnicate'; type 'help' for the list.\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Commands.back());
    const TRunResult run = Run(c.Commands);
    EXPECT_EQ(run.ExitStatus, 1);
    EXPECT_THAT(run.Output, HasSubstr(c.Message));
  }
}

TEST_F(DesignerCommands, PackagesShowsDescriptionAndVersion) {
  const TRunResult run = Run({"packages"});
  EXPECT_EQ(run.ExitStatus, 0);
  EXPECT_THAT(run.Output, HasSubstr("Kestrum.so\n  description: Expression Property Editors\n"
                                    "  version:     1.0.0.0\n"));
}

TEST_F(DesignerCommands, SavedFormReadsBackWithEveryValue) {
  const std::string saved = FScratch.Path("saved.json");
  const std::vector<std::string> show = {"select Title", "props",       "select Dial",
                                         "props",        "select Knob", "props"};
  std::vector<std::string> edit = {
      "select Dial Knob", "set Width = Left div 2 + $10", "set Scale = 1/3",      "set Ratio = 0.1",
      "set Accel = #7",   "set Id = $FFFFFFFF",           "set Font.Name = Mono", "save " + saved};
  edit.insert(edit.end(), show.begin(), show.end());
  const TRunResult before = Run(edit);
  ASSERT_EQ(before.ExitStatus, 0) << before.Output;
  const TRunResult after = RunDesigner(Commands(saved, show));
  ASSERT_EQ(after.ExitStatus, 0) << after.Errors;
  // Every property of every component, as its editor shows it, survives the file.
  const std::string shownBefore = before.Output.substr(before.Output.find("Selected Title."));
  EXPECT_EQ(after.Output, shownBefore);
  EXPECT_THAT(after.Output, HasSubstr("0.33333333333333333334"));
  // The file keeps nothing but the new text, under its own name.
  EXPECT_EQ(FScratch.Entries(), (std::vector<std::string>{"form.json", "saved.json"}));
}

TEST_F(DesignerCommands, SaveWithoutNameRewritesTheOpenFile) {
  const TRunResult run = Run({"select Knob", "set Left = 1", "save"});
  ASSERT_EQ(run.ExitStatus, 0) << run.Output;
  EXPECT_THAT(run.Output, HasSubstr("Saved form TestForm to " + FForm + ".\n"));
  EXPECT_EQ(Run({"select Knob", "eval Left"}).Output, "Selected Knob.\n= 1\n");
}

// Commands on standard input that is not a terminal: read line by line, no prompts, no
// questions, and the same exit status rule as -c.
TEST_F(DesignerCommands, CommandsFromAPipe) {
  const TRunResult good = RunDesigner({FForm}, {}, "select Dial\n\nset Left = Left * 2\nquit\n");
  EXPECT_EQ(good.ExitStatus, 0) << good.Output;
  EXPECT_EQ(good.Output, "Selected Dial.\nLeft = 150\n");
  const TRunResult bad = RunDesigner({FForm}, {}, "select Dial\nset Left = Nope\neval Left\n");
  EXPECT_EQ(bad.ExitStatus, 1);
  EXPECT_THAT(bad.Output, HasSubstr("Nothing was changed.\n= 75\n"));
  // Input that ends ends the run, as quit does, and a change the script did not save is not
  // kept: no question, nothing written.
  const TRunResult unsaved = RunDesigner({FForm}, {}, "select Dial\nset Left = 1\n");
  EXPECT_EQ(unsaved.ExitStatus, 0);
  EXPECT_EQ(unsaved.Output, "Selected Dial.\nLeft = 1\n");
  EXPECT_EQ(ReadFile(FForm), kTestForm);
}

TEST(DesignerSample, OpensTheBundledSampleForm) {
  const TRunResult run = RunDesigner({"-c", "components"});
  EXPECT_EQ(run.ExitStatus, 0) << run.Errors;
  EXPECT_THAT(run.Output, HasSubstr("Form SampleForm"));
}

}  // namespace
}  // namespace HostTests
