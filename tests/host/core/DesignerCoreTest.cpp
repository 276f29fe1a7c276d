// The designer core through its interface: rows of a selection, commits and previews through
// the package's editors, the caret place, undo and redo, the modified state, packages and the
// change notification.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "CoreFixture.h"
#include "Designer.h"
#include "DisplayText.h"
#include "ScratchFolder.h"
#include "TypInfo.h"

namespace {

using Designer::TDesigner;
using Designer::TEditOutcome;
using Designer::TEditStatus;
using Designer::TInspectorRow;

// The values are picked against each other, and the tests below spell out the results, so a
// changed number here breaks expectations far down. The shapes share Left 75 but differ in Height
// (64 and 32) and in akLeft, which gives one row with a common value and others without. Shape2
// names no Width, and the tests still read 100 from it, the width that Shape1 states outright.
constexpr const char* kForm = R"({
  "form": "CoreForm",
  "components": [
    {"name": "Shape1", "class": "TShape",
     "properties": {"Left": 75, "Width": 100, "Height": 64, "Font": {"Size": 12},
                    "Anchors": ["akLeft", "akTop"]}},
    {"name": "Shape2", "class": "TShape",
     "properties": {"Left": 75, "Height": 32, "Anchors": ["akTop"]}},
    {"name": "Button1", "class": "TButton", "properties": {"Caption": "OK"}}
  ]
})";

// The base fixture writes the form to a scratch folder, loads the package and opens the file
// before each test. Opening leaves nothing selected, so a test selects what it needs before asking
// for rows or committing.
class DesignerCore : public CoreTests::CoreOverForm {
 protected:
  // The base keeps this pointer and reads the text later, in SetUp, so the text has to outlive the
  // constructor; a constant at namespace scope does.
  DesignerCore() : CoreOverForm(kForm) {}
  // Reads what is on disk, not what the core holds. A test that wants to compare the form itself
  // has to save it first.
  std::string FileText() const { return TestSupport::ReadFile(FFile); }
};

// Selecting by "shape1" also shows that component names are matched without regard to case.
TEST_F(DesignerCore, RowsOfOneComponentFollowTheDeclarationWithSubRows) {
  Core.Select({"shape1"});
  const std::vector<TInspectorRow> rows = Core.Rows();
  // Stops the test before the fixed indexes below could read past the end of a shorter list.
  ASSERT_GE(rows.size(), 5u);
  // The component's name first, then its published properties in declaration order.
  EXPECT_EQ(rows[0].Path, "Name");
  EXPECT_EQ(rows[1].Path, "Left");
  EXPECT_EQ(rows[2].Path, "Top");
  EXPECT_EQ(rows[3].Path, "Width");
  EXPECT_EQ(rows[4].Path, "Height");

  // One expected row. Path is the full dotted path while Name is its last part, so Font.Size is
  // named Size at depth 1.
  struct TCase {
    const char* Path;
    const char* Name;
    int Depth;
    const char* Type;
    const char* Editor;
    const char* Value;
    int EditLimit;
    bool Differs;
  };
  // Differs compares with the property's default and not with zero: Opacity shows 255 and does not
  // differ. Font counts as differing although the form sets nothing but its Size, so a change in a
  // sub-property marks the row above it too. The edit limit is 63 for the integer and enumeration
  // rows here and 255 for the Single, string and class rows.
  const TCase cases[] = {
      {"Left", "Left", 0, "Integer", "TIntegerExpressionProperty", "75", 63, true},
      {"Tag", "Tag", 0, "Integer", "TIntegerExpressionProperty", "0", 63, false},
      {"Angle", "Angle", 0, "Single", "TFloatExpressionProperty", "0", 255, false},
      {"Opacity", "Opacity", 0, "Byte", "TIntegerExpressionProperty", "255", 63, false},
      {"Align", "Align", 0, "TAlign", "TEnumProperty", "alNone", 63, false},
      {"Font", "Font", 0, "TFont", "TClassProperty", "(TFont)", 255, true},
      {"Font.Size", "Size", 1, "Integer", "TIntegerExpressionProperty", "12", 63, true},
      {"Font.Name", "Name", 1, "AnsiString", "TStringProperty", "Sans", 255, false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Path);
    auto row = std::find_if(rows.begin(), rows.end(),
                            [&c](const TInspectorRow& r) { return r.Path == c.Path; });
    // A missing row ends the test here, since the checks below dereference the iterator.
    ASSERT_NE(row, rows.end());
    EXPECT_EQ(row->Name, c.Name);
    EXPECT_EQ(row->Depth, c.Depth);
    EXPECT_EQ(row->TypeName, c.Type);
    EXPECT_EQ(row->EditorClass, c.Editor);
    EXPECT_TRUE(row->AllEqual);
    EXPECT_EQ(row->Value, c.Value);
    EXPECT_EQ(row->EditLimit, c.EditLimit);
    EXPECT_EQ(row->DiffersFromDefault, c.Differs);
    ASSERT_NE(row->Editor, nullptr);
    // The editor knows its property by the last part of the path, as the row's Name does.
    EXPECT_EQ(row->Editor->GetName(), c.Name);
  }
  // Font.Size comes right after Font, as its sub-row.
  const auto font = std::find_if(rows.begin(), rows.end(),
                                 [](const TInspectorRow& r) { return r.Path == "Font"; });
  // The loop above has already ended the test if there is no Font row, so the iterator is valid
  // here and the one open question is whether anything follows it.
  ASSERT_NE(font + 1, rows.end());
  EXPECT_EQ((font + 1)->Path, "Font.Size");
  // A class property opens into sub-rows and takes no text of its own. The read-only mark goes
  // with the refusal that other tests expect when they commit text to Font.
  EXPECT_TRUE(font->HasAttribute(Dsgnintf::paSubProperties));
  EXPECT_TRUE(font->HasAttribute(Dsgnintf::paReadOnly));

  // Finding a row ignores case, like selecting a component, but the row found carries the declared
  // spelling.
  const std::optional<TInspectorRow> align = Core.FindRow("ALIGN");
  ASSERT_TRUE(align);
  EXPECT_TRUE(align->HasAttribute(Dsgnintf::paValueList));
  EXPECT_EQ(align->Values, (std::vector<std::string>{"alNone", "alTop", "alBottom", "alLeft",
                                                     "alRight", "alClient"}));
}

// A property has a row when every selected component has it. Button1 has no Angle or Opacity, so
// those rows go as soon as it joins Shape1, while Caption stays.
TEST_F(DesignerCore, RowsOfASelectionAreTheCommonPropertiesBlankWhereTheyDiffer) {
  Core.Select({"Shape1", "Button1"});
  for (const TInspectorRow& row : Core.Rows()) {
    EXPECT_TRUE(row.Path != "Angle" && row.Path != "Default" && row.Path != "Font") << row.Path;
  }
  EXPECT_TRUE(Core.FindRow("Caption"));
  EXPECT_FALSE(Core.FindRow("Opacity"));

  Core.Select({"Shape1", "Shape2"});
  const std::optional<TInspectorRow> height = Core.FindRow("Height");
  ASSERT_TRUE(height);
  // Heights 64 and 32 have no common value, so AllEqual is false and Value is empty. The two Lefts
  // are both 75, and that row shows its value as for a single component.
  EXPECT_FALSE(height->AllEqual);
  EXPECT_EQ(height->Value, "");
  const std::optional<TInspectorRow> left = Core.FindRow("Left");
  ASSERT_TRUE(left);
  EXPECT_TRUE(left->AllEqual);
  EXPECT_EQ(left->Value, "75");
  EXPECT_EQ(Core.FirstSelected()->Name, "Shape1");
}

// Shape1 holds akLeft and akTop, Shape2 holds akTop alone. That gives one element that differs
// between them, one that both have and two that neither has.
TEST_F(DesignerCore, SetElementsAreTrueFalseRowsThatKeepEachComponentsOtherElements) {
  Core.Select({"Shape1", "Shape2"});
  const std::vector<TInspectorRow> rows = Core.Rows();
  const auto anchors = std::find_if(rows.begin(), rows.end(),
                                    [](const TInspectorRow& r) { return r.Path == "Anchors"; });
  ASSERT_NE(anchors, rows.end());
  EXPECT_FALSE(anchors->AllEqual);
  EXPECT_TRUE(anchors->DiffersFromDefault);
  struct TCase {
    const char* Path;
    bool AllEqual;
    const char* Value;
    bool Differs;
  };
  // The default set holds none of these elements: akTop is True in both shapes and still differs
  // from the default, while akRight and akBottom are False and do not. For akLeft it is enough
  // that one of the two components departs from the default.
  const TCase cases[] = {{"Anchors.akLeft", false, "", true},
                         {"Anchors.akTop", true, "True", true},
                         {"Anchors.akRight", true, "False", false},
                         {"Anchors.akBottom", true, "False", false}};
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].Path);
    // The element rows are read by position, directly after Anchors and in the order of the table,
    // so a row slipped in between fails the Path check.
    const TInspectorRow& row = *(anchors + 1 + static_cast<std::ptrdiff_t>(i));
    EXPECT_EQ(row.Path, cases[i].Path);
    EXPECT_TRUE(row.IsSetElement);
    EXPECT_EQ(row.Depth, 1);
    EXPECT_EQ(row.AllEqual, cases[i].AllEqual);
    EXPECT_EQ(row.Value, cases[i].Value);
    EXPECT_EQ(row.DiffersFromDefault, cases[i].Differs);
    EXPECT_EQ(row.Values, (std::vector<std::string>{"False", "True"}));
  }

  EXPECT_EQ(Core.Preview("Anchors.akRight", "Maybe").Message, "'Maybe' is neither True nor False.");
  // Committing an element changes that element in each component's own set. Had the first
  // component's whole set been stored into both, Shape2 would have gained akLeft, which the two
  // lines after the commit rule out.
  const TEditOutcome outcome = Core.Commit("anchors.akright", "True");
  ASSERT_TRUE(outcome.Accepted()) << outcome.Message;
  EXPECT_EQ(Shown("Shape1", "Anchors"), "[akLeft,akTop,akRight]");
  EXPECT_EQ(Shown("Shape2", "Anchors"), "[akTop,akRight]");
  const Designer::TStepReport undone = Core.Undo();
  ASSERT_EQ(undone.Values.size(), 1u);
  // The report of the undo names the element's row rather than the whole set, in the declared
  // spelling although the commit used lower case. Both shapes are back to False, so there is a
  // common value to show.
  EXPECT_EQ(undone.Values[0].Path, "Anchors.akRight");
  EXPECT_EQ(undone.Values[0].Value, "False");
  EXPECT_EQ(Shown("Shape1", "Anchors"), "[akLeft,akTop]");
  EXPECT_EQ(Shown("Shape2", "Anchors"), "[akTop]");
}

TEST_F(DesignerCore, SelectionByNameAllAndOneAtATime) {
  // One unknown name makes the whole call fail: Shape1 exists, yet it is not selected either.
  EXPECT_THROW(Core.Select({"Shape1", "Nope"}), Designer::EDesignerError);
  EXPECT_TRUE(Core.Selection().empty());
  // The same name in another case counts once, and the order of choosing is kept, so Shape2 is
  // first and the size is 2.
  Core.Select({"Shape2", "shape2", "Shape1"});
  ASSERT_EQ(Core.Selection().size(), 2u);
  EXPECT_EQ(Core.FirstSelected()->Name, "Shape2");
  // Toggling adds a component at the end. The order is then Shape2, Shape1, Button1, and taking
  // away the first two in turn moves the next one up to be the first selected.
  Core.ToggleSelected("Button1");
  EXPECT_EQ(Core.Selection().size(), 3u);
  Core.ToggleSelected("Shape2");
  EXPECT_EQ(Core.FirstSelected()->Name, "Shape1");
  Core.RemoveFromSelection("Shape1");
  EXPECT_EQ(Core.FirstSelected()->Name, "Button1");
  Core.SelectAll();
  EXPECT_EQ(Core.Selection().size(), 3u);
  Core.ClearSelection();
  // With nothing selected there is no first component, and the result is a null pointer that
  // callers have to test for.
  EXPECT_EQ(Core.FirstSelected(), nullptr);
}

// One edit and its outcome, used for the preview and for the commit alike.
struct TEditCase {
  const char* Path;
  const char* Text;
  TEditStatus Status;
  // Compared with the outcome's Value when the status is Accepted, and with its Message otherwise.
  const char* ValueOrMessage;
  int CaretOffset;  // -1: no caret
  int CaretLength;
};

// The rows run in order on one form and an accepted commit stays in it, so a later row reads what
// an earlier one stored. Left is never accepted here and stays 75: 75 div 2 is 37, and hexadecimal
// $10 adds 16, which gives 53. A sub-row's text reads the Font's own names, so Size * 2 is 24. The
// caret offsets count from 0: Nope begins at 7, and for the missing term after "Left *" the caret
// stands at 6, just past the text.
const TEditCase kEditCases[] = {
    {"Width", "Left div 2 + $10", TEditStatus::Accepted, "53", -1, 0},
    {"Angle", "7/4", TEditStatus::Accepted, "1.75", -1, 0},
    // A value that rounds to the largest Single fits it; from the midpoint to 2^128 on it would
    // round to infinity. kestrum-eval and form files keep the same rule.
    {"Angle", "3.40282356e38", TEditStatus::Accepted, "3.4028235E+38", -1, 0},
    {"Angle", "3.4028235677973367e38", TEditStatus::Refused,
     "The value 3.4028235677973367E+38 is too large for property 'Angle' of type Single.", -1, 0},
    {"font.size", "Size * 2", TEditStatus::Accepted, "24", -1, 0},
    {"Caption", "Dial", TEditStatus::Accepted, "Dial", -1, 0},
    {"Opacity", "256", TEditStatus::Refused, "Expression result 256 must be in the range [0, 255]",
     -1, 0},
    {"Left", "Left + Nope", TEditStatus::Refused, "No property named 'Nope'", 7, 4},
    {"Left", "Left *", TEditStatus::Refused, "Syntax error: missing term at end of expression", 6,
     1},
    {"Align", "alSideways", TEditStatus::Refused, "'alSideways' is not a value of type TAlign.", -1,
     0},
    {"Colour", "1", TEditStatus::NotApplicable, "Component Shape1 has no property 'Colour'.", -1,
     0},
    {"Font", "x", TEditStatus::NotApplicable, "Property 'Font' is read-only in the inspector.", -1,
     0},
};

// Returns void because the ASSERT macros need that. A failed ASSERT leaves this function and not
// the test that called it, so the caller goes on with its remaining checks.
void ExpectOutcome(const TEditOutcome& outcome, const TEditCase& c) {
  EXPECT_EQ(outcome.Status, c.Status);
  if (c.Status == TEditStatus::Accepted) {
    EXPECT_EQ(outcome.Value, c.ValueOrMessage);
  } else {
    EXPECT_EQ(outcome.Message, c.ValueOrMessage);
  }
  if (c.CaretOffset < 0) {
    EXPECT_FALSE(outcome.Caret);
  } else {
    // The caret is optional, so it has to be present before its offset and length are read.
    ASSERT_TRUE(outcome.Caret);
    EXPECT_EQ(outcome.Caret->Offset, static_cast<std::size_t>(c.CaretOffset));
    EXPECT_EQ(outcome.Caret->Length, static_cast<std::size_t>(c.CaretLength));
  }
}

TEST_F(DesignerCore, PreviewStoresNothingAndAgreesWithCommit) {
  for (const TEditCase& c : kEditCases) {
    SCOPED_TRACE(std::string(c.Path) + " = " + c.Text);
    Core.Select({"Shape1"});
    // Saving first clears the modified state that the previous accepted row left behind and gives
    // the text to compare with, so what is measured below comes from this row alone.
    Core.SaveAs(FFile);
    const std::string before = FileText();
    const TEditOutcome preview = Core.Preview(c.Path, c.Text);
    ExpectOutcome(preview, c);
    // The form is written out again after the preview; a value the preview had stored would show
    // up as a difference in the file.
    Core.SaveAs(FFile);
    EXPECT_EQ(FileText(), before) << "the preview stored into the form";
    EXPECT_FALSE(Core.Modified());

    // Accepted rows leave steps in the history as the table goes on, so a refused commit is held
    // to the state just before it and not to an empty history.
    const bool couldUndo = Core.CanUndo();
    const TEditOutcome commit = Core.Commit(c.Path, c.Text);
    ExpectOutcome(commit, c);
    if (c.Status == TEditStatus::Accepted) {
      EXPECT_TRUE(Core.Modified());
      // The default description quotes the text as typed and not its result: the first row gives
      // "set Width = Left div 2 + $10", without the 53.
      EXPECT_EQ(Core.UndoDescription(), std::string("set ") + commit.Path + " = " + c.Text);
    } else {
      // A refused commit leaves the form and its history as they were.
      EXPECT_FALSE(Core.Modified());
      EXPECT_EQ(Core.CanUndo(), couldUndo);
      Core.SaveAs(FFile);
      EXPECT_EQ(FileText(), before);
    }
  }
}

// A cell takes no more text than its row's edit limit, in bytes; Commit itself takes any length.
TEST_F(DesignerCore, ACellCommitIsHeldToTheRowsEditLimit) {
  Core.Select({"Shape1"});
  const std::string scale = Shown("Shape1", "Scale");
  std::string sum63 = "1";  // 1+1+...+1: 63 bytes, 32
  while (sum63.size() < 63) sum63 += "+1";
  struct TCase {
    std::string Path, Text;
    TEditStatus Status;
    std::string ValueOrMessage;
  };
  // The overlong texts are padded with spaces or repeat a letter, so the length is what decides.
  // One space takes the 63-byte sum to 64 bytes, and the refusal spells the row Left although the
  // path was given as left.
  const TCase cases[] = {
      {"Left", sum63, TEditStatus::Accepted, "32"},
      {"left", sum63 + " ", TEditStatus::NotApplicable,
       "The cell of Left takes at most 63 bytes of text; this text has 64."},
      {"Scale", "2" + std::string(255, ' '), TEditStatus::NotApplicable,
       "The cell of Scale takes at most 255 bytes of text; this text has 256."},
      {"Name", std::string(256, 'N'), TEditStatus::NotApplicable,
       "The cell of Name takes at most 255 bytes of text; this text has 256."},
      // A row that takes no text says so, whatever the length.
      {"Font", std::string(300, 'x'), TEditStatus::NotApplicable,
       "Property 'Font' is read-only in the inspector."},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Path + " with " + std::to_string(c.Text.size()) + " bytes");
    // The first case is accepted and leaves a step to undo, so the later refusals are compared
    // with this and not with false.
    const bool couldUndo = Core.CanUndo();
    // Asked before the commit, as a cell asks at each keystroke: the same sentence, and none
    // for a text the commit refuses on other grounds.
    const std::string problem = Core.CellTextProblem(c.Path, c.Text);
    const TEditOutcome outcome = Core.CommitCell(c.Path, c.Text);
    EXPECT_EQ(outcome.Status, c.Status);
    // The problem text is expected for a length refusal alone. For the accepted sum and for the
    // read-only Font it has to be empty, although the commit of Font is refused as well.
    EXPECT_EQ(problem, c.ValueOrMessage.starts_with("The cell of ") ? c.ValueOrMessage : "");
    EXPECT_EQ(outcome.Accepted() ? outcome.Value : outcome.Message, c.ValueOrMessage);
    if (!outcome.Accepted()) {
      EXPECT_EQ(Core.CanUndo(), couldUndo);
    }
  }
  EXPECT_EQ(Shown("Shape1", "Scale"), scale);
  // The limit is the cell's, not the editor's or the language's.
  const TEditOutcome plain = Core.Commit("Left", sum63 + "+1");
  ASSERT_TRUE(plain.Accepted()) << plain.Message;
  EXPECT_EQ(plain.Value, "33");
}

TEST_F(DesignerCore, MultiSelectionCommitStoresIntoEachAndUndoesAsOneStep) {
  Core.Select({"Shape1", "Shape2"});
  // The expression is worked out once, over the first selected component, and the result goes into
  // both: 64 + 1 is 65, and Shape2 gets 65 too rather than its own 32 + 1.
  const TEditOutcome outcome = Core.Commit("Height", "Height + 1", "set Height = Height + 1");
  ASSERT_TRUE(outcome.Accepted()) << outcome.Message;
  EXPECT_EQ(outcome.Value, "65");
  EXPECT_EQ(Shown("Shape2", "Height"), "65");

  // The selection is moved away on purpose. A step remembers the components it changed, so undoing
  // it restores the shapes although the button is selected.
  Core.Select({"Button1"});
  EXPECT_EQ(Core.UndoDescription(), "set Height = Height + 1");
  const Designer::TStepReport undone = Core.Undo();
  EXPECT_EQ(undone.Description, "set Height = Height + 1");
  EXPECT_EQ(undone.Components, (std::vector<std::string>{"Shape1", "Shape2"}));
  ASSERT_EQ(undone.Values.size(), 1u);
  EXPECT_EQ(undone.Values[0].Path, "Height");
  // The undo gives each shape its own old height back, 64 and 32, so the report has no common
  // value. The redo below makes them equal again at 65.
  EXPECT_FALSE(undone.Values[0].AllEqual);
  EXPECT_EQ(Shown("Shape1", "Height"), "64");
  EXPECT_EQ(Shown("Shape2", "Height"), "32");
  EXPECT_FALSE(Core.CanUndo());
  ASSERT_TRUE(Core.CanRedo());
  EXPECT_EQ(Core.RedoDescription(), "set Height = Height + 1");

  const Designer::TStepReport redone = Core.Redo();
  ASSERT_EQ(redone.Values.size(), 1u);
  EXPECT_TRUE(redone.Values[0].AllEqual);
  EXPECT_EQ(redone.Values[0].Value, "65");
  EXPECT_EQ(Shown("Shape2", "Height"), "65");
  EXPECT_FALSE(Core.CanRedo());
  // Callers have to ask CanRedo first, since a redo with nothing left to redo throws.
  EXPECT_THROW(Core.Redo(), Designer::EDesignerError);
}

TEST_F(DesignerCore, SeveralPropertiesCommitAsOneStepOrNotAtAll) {
  Core.Select({"Shape1"});
  // The edits are applied in the order given. Top reads the 10 just stored in Left and becomes 15;
  // worked out from the old Left of 75 it would be 80.
  const TEditOutcome moved = Core.Commit({{"Left", "10"}, {"Top", "Left + 5"}}, "move Shape1");
  ASSERT_TRUE(moved.Accepted()) << moved.Message;
  EXPECT_EQ(Shown("Shape1", "Left"), "10");
  EXPECT_EQ(Shown("Shape1", "Top"), "15");  // the second reads what the first stored
  EXPECT_EQ(Core.UndoDescription(), "move Shape1");
  const Designer::TStepReport undone = Core.Undo();
  ASSERT_EQ(undone.Values.size(), 2u);
  EXPECT_EQ(undone.Values[0].Value, "75");
  EXPECT_EQ(undone.Values[1].Value, "0");
  EXPECT_FALSE(Core.CanUndo());
  EXPECT_FALSE(Core.Modified());

  // The editors' own range checks apply: a size past a type's bounds stores neither property.
  const TEditOutcome refused = Core.Commit({{"Width", "500"}, {"Opacity", "300"}});
  EXPECT_EQ(refused.Status, TEditStatus::Refused);
  EXPECT_EQ(refused.Path, "Opacity");
  EXPECT_EQ(refused.Message, "Expression result 300 must be in the range [0, 255]");
  EXPECT_EQ(Shown("Shape1", "Width"), "100");
  EXPECT_FALSE(Core.CanUndo());
  EXPECT_FALSE(Core.Modified());

  const TEditOutcome defaulted = Core.Commit({{"Width", "120"}, {"Height", "Width"}});
  ASSERT_TRUE(defaulted.Accepted());
  // With no description given, one is made from the edits in their order, each with its typed
  // text. Height = Width stores 120 because Width was stored before it.
  EXPECT_EQ(Core.UndoDescription(), "set Width = 120, Height = Width");
  EXPECT_EQ(Shown("Shape1", "Height"), "120");
}

TEST_F(DesignerCore, EachComponentItsOwnValueAsOneStepOrNotAtAll) {
  // A drag of Shape1 and Shape2 together: each moves from its own place, whatever is selected.
  Core.Select({"Button1"});
  // Each entry names its component, so the selected Button1 plays no part. Left + 5 is read from
  // Shape2, 75 + 5, and three entries over two shapes still make a single step.
  const TEditOutcome moved = Core.CommitEach(
      {{"Shape1", "Height", "70"}, {"Shape2", "Height", "40"}, {"Shape2", "Left", "Left + 5"}},
      "move Shape1, Shape2");
  ASSERT_TRUE(moved.Accepted()) << moved.Message;
  EXPECT_EQ(Shown("Shape1", "Height"), "70");
  EXPECT_EQ(Shown("Shape2", "Height"), "40");
  EXPECT_EQ(Shown("Shape2", "Left"), "80");  // read from Shape2 itself
  EXPECT_EQ(Shown("Shape1", "Left"), "75");
  EXPECT_EQ(Core.UndoDescription(), "move Shape1, Shape2");
  const Designer::TStepReport undone = Core.Undo();
  EXPECT_EQ(undone.Components, (std::vector<std::string>{"Shape1", "Shape2"}));
  EXPECT_EQ(Shown("Shape1", "Height"), "64");
  EXPECT_EQ(Shown("Shape2", "Height"), "32");
  EXPECT_EQ(Shown("Shape2", "Left"), "75");
  EXPECT_FALSE(Core.Modified());

  struct TCase {
    std::vector<Designer::TComponentPropertyText> Edits;
    TEditStatus Status;
    std::string Component, Path, Message;
  };
  // In the first two refusals a good edit comes before the bad one, which shows that the earlier
  // value is taken back. 2147483647 + 1 is one more than a 32-bit Integer can hold. The outcome
  // names the component and path that failed, even for a component the form does not have.
  const TCase refusals[] = {
      // The second component's value passes its type's bounds: the first keeps its own too.
      {{{"Shape1", "Left", "100"}, {"Shape2", "Left", "2147483647 + 1"}},
       TEditStatus::Refused,
       "Shape2",
       "Left",
       "Range check error"},
      {{{"Shape1", "Left", "100"}, {"Nobody", "Left", "1"}},
       TEditStatus::NotApplicable,
       "Nobody",
       "Left",
       "The form has no component named 'Nobody'."},
      {{{"Button1", "Angle", "1"}},
       TEditStatus::NotApplicable,
       "Button1",
       "Angle",
       "Component Button1 has no property 'Angle'."},
      {{{"Shape1", "Font", "1"}},
       TEditStatus::NotApplicable,
       "Shape1",
       "Font",
       "Property 'Font' is read-only in the inspector."},
  };
  for (const TCase& c : refusals) {
    const TEditOutcome outcome = Core.CommitEach(c.Edits, "");
    EXPECT_EQ(outcome.Status, c.Status) << c.Message;
    EXPECT_EQ(outcome.Component, c.Component);
    EXPECT_EQ(outcome.Path, c.Path);
    EXPECT_EQ(outcome.Message, c.Message);
    EXPECT_EQ(Shown("Shape1", "Left"), "75");
    EXPECT_FALSE(Core.CanRedo() && Core.CanUndo());
    EXPECT_FALSE(Core.Modified());
  }
}

// A drag, a handle or an arrow key: each component's new box through the editors, only the values
// that change, as one step named after what it did, or nothing at all.
TEST_F(DesignerCore, MoveResizeStoresWhatChangesThroughTheEditorsAsOneStepOrNothing) {
  // Bounds gives an empty optional for an unknown name, so this shorthand is for components known
  // to be in the form.
  const auto box = [this](const char* name) { return *Core.Bounds(name); };
  // The boxes before any change. They are the base for the new boxes below and what each undo has
  // to bring back.
  const Designer::TBounds shape1 = box("Shape1"), shape2 = box("Shape2");
  EXPECT_EQ(shape1, (Designer::TBounds{75, 0, 100, 64}));
  EXPECT_FALSE(Core.Bounds("Nobody"));
  // Takes the box by value, so the starting box stays as it was. The last case adds 2147483647 to
  // Shape2's 75, which is past what an Integer property can hold.
  const auto moved = [](Designer::TBounds bounds, System::Int64 left, System::Int64 width) {
    bounds.Left += left;
    bounds.Width += width;
    return bounds;
  };
  // An empty Description means that no step is expected, which covers an accepted change that
  // changes nothing as well as a refused one. Paths are those the undo reports, one per property
  // and not per component: two shapes moved together give a single Left.
  const struct {
    const char* What;
    std::vector<std::pair<const char*, Designer::TBounds>> Changes;
    TEditStatus Status;
    const char* Description;  // the step's; empty for none
    std::vector<std::string> Paths;
    const char* Component;  // the refused one
  } cases[] = {
      {"a move",
       {{"Shape1", moved(shape1, 10, 0)}},
       TEditStatus::Accepted,
       "move Shape1",
       {"Left"},
       ""},
      {"a resize",
       {{"Shape1", moved(shape1, 0, 20)}},
       TEditStatus::Accepted,
       "resize Shape1",
       {"Width"},
       ""},
      {"two moved",
       {{"Shape1", moved(shape1, 1, 0)}, {"Shape2", moved(shape2, 1, 0)}},
       TEditStatus::Accepted,
       "move 2 components",
       {"Left"},
       ""},
      {"nothing changed", {{"Shape1", shape1}}, TEditStatus::Accepted, "", {}, ""},
      {"one past its type's bounds",
       {{"Shape1", moved(shape1, 5, 0)}, {"Shape2", moved(shape2, 2147483647, 0)}},
       TEditStatus::Refused,
       "",
       {},
       "Shape2"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.What);
    std::vector<Designer::TBoundsChange> changes;
    for (const auto& [name, bounds] : c.Changes) {
      // The core takes pointers to the form's own components, so they are looked up by name in the
      // form as it stands, just before the call.
      for (const Designer::TFormComponent& component : Core.Form().Components)
        if (component.Name == name) changes.push_back({&component, bounds});
    }
    const TEditOutcome outcome = Core.MoveResize(changes);
    EXPECT_EQ(outcome.Status, c.Status) << outcome.Message;
    if (c.Status == TEditStatus::Refused) {
      EXPECT_EQ(outcome.Component, c.Component);
      EXPECT_EQ(outcome.Path, "Left");
      EXPECT_EQ(outcome.Message, "Range check error");
    }
    if (*c.Description == '\0') {
      // Nothing stored, not even the first component's share.
      EXPECT_FALSE(Core.CanUndo());
      EXPECT_EQ(box("Shape1"), shape1);
      EXPECT_EQ(box("Shape2"), shape2);
      continue;
    }
    // Compares the whole box, so a resize that also shifted the component would fail here.
    for (const auto& [name, bounds] : c.Changes) EXPECT_EQ(box(name), bounds) << name;
    EXPECT_EQ(Core.UndoDescription(), c.Description);
    // Undoing brings the form back for the next case, which reckons from the same starting boxes.
    // The reported paths also show what was stored: a move gives Left and leaves out Top, Width
    // and Height, which kept their values.
    const Designer::TStepReport undone = Core.Undo();
    std::vector<std::string> paths;
    for (const Designer::TShownValue& value : undone.Values) paths.push_back(value.Path);
    EXPECT_EQ(paths, c.Paths);
    EXPECT_EQ(box("Shape1"), shape1);
    EXPECT_EQ(box("Shape2"), shape2);
    EXPECT_FALSE(Core.Modified());
  }
}

// The rows are made once per change: asking again gives the same rows, and every change of the
// selection or the form, and only a change, gives new ones with the values as they are now.
TEST_F(DesignerCore, RowsAreMadeOncePerChangeAndFollowEveryChange) {
  Core.Select({"Shape1"});
  // Each editor is held, so that a new one cannot take the place in memory of one let go.
  const auto editorOf = [this](const char* path) { return Core.FindRow(path)->Editor; };
  // The editor object stands for the rows as a whole: the same pointer means the rows were reused,
  // another pointer means they were made again.
  const std::shared_ptr<Dsgnintf::TPropertyEditor> first = editorOf("Width");
  EXPECT_EQ(editorOf("width"), first);
  EXPECT_TRUE(Core.Preview("Width", "Width * 2").Accepted());
  EXPECT_EQ(editorOf("Width"), first);  // a preview changes nothing
  EXPECT_EQ(Core.FindRow("Width")->Value, "100");
  // The changes run in order and build on one another. Width goes from 100 to 200, back and forth
  // again by undo and redo, then to 7; with Shape2 selected as well, 7 against 100 shows blank,
  // and Shape2 alone shows its 100.
  const struct {
    const char* What;
    std::function<void()> Change;
    const char* Width;
  } changes[] = {
      {"a commit", [this] { Core.Commit("Width", "Width * 2"); }, "200"},
      {"its undo", [this] { Core.Undo(); }, "100"},
      {"its redo", [this] { Core.Redo(); }, "200"},
      {"a move",
       [this] {
         Core.CommitEach({{"Shape1", "Width", "7"}}, "");
       },
       "7"},
      {"a selection of two",
       [this] {
         Core.Select({"Shape1", "Shape2"});
       },
       ""},
      {"a rename", [this] { Core.Select({"Shape2"}), Core.Rename("Shape2", "Knob"); }, "100"},
  };
  // Keeps every editor met so far alive, so that a different address really means a different
  // object.
  std::vector<std::shared_ptr<Dsgnintf::TPropertyEditor>> seen{first};
  for (const auto& c : changes) {
    SCOPED_TRACE(c.What);
    c.Change();
    const std::shared_ptr<Dsgnintf::TPropertyEditor> now = editorOf("Width");
    EXPECT_NE(now, seen.back());
    EXPECT_EQ(Core.FindRow("Width")->Value, c.Width);
    seen.push_back(now);
  }
}

// The modified state, which decides whether quitting or opening another form asks first, after
// each step of a sequence; each sequence starts from the form just opened.
TEST_F(DesignerCore, ModifiedFollowsTheSavedState) {
  struct TStep {
    const char* Action;
    bool Modified;
  };
  const std::string other = FScratch.Write("other.json", kForm);
  // The saved state is a place in the history and not a mere flag. In the first sequence the save
  // comes after a set; one more set and its undo return to that place and are unmodified, a
  // further undo goes behind it and is modified, and the redo comes back to it.
  const std::vector<std::vector<TStep>> sequences = {
      {{"set", true},
       {"undo", false},
       {"set", true},
       {"save", false},
       {"set", true},
       {"undo", false},
       {"undo", true},
       {"redo", false},
       {"open", false}},
      // Opening another file makes what it holds the saved state.
      {{"set", true}, {"save", false}, {"open other", false}},
      {{"set", true}, {"save", false}, {"set", true}, {"undo", false}},
      {{"set", true}, {"undo", false}},
      {{"set", true}, {"save", false}, {"undo", true}},
      // Unsaved changes dropped by opening another file leave nothing unsaved.
      {{"set", true}, {"open other", false}},
  };
  for (const std::vector<TStep>& steps : sequences) {
    std::string trace;
    for (const TStep& step : steps) trace += std::string(trace.empty() ? "" : ", ") + step.Action;
    SCOPED_TRACE(trace);
    // Open without a question to ask drops unsaved changes. The sequence that ends by undoing past
    // its save leaves the form modified, and the next one still opens the file here.
    ASSERT_TRUE(Core.Open(FFile));
    Core.Select({"Shape1"});
    // Counts up so that each set gives Tag a value it did not have before.
    int value = 1;
    for (const TStep& step : steps) {
      SCOPED_TRACE(step.Action);
      const std::string action = step.Action;
      if (action == "set") {
        ASSERT_TRUE(Core.Commit("Tag", std::to_string(value++)).Accepted());
      } else if (action == "undo") {
        Core.Undo();
      } else if (action == "redo") {
        Core.Redo();
      } else if (action == "save") {
        Core.Save();
      } else if (action == "open") {
        ASSERT_TRUE(Core.Open(FFile));
      } else {
        // Reached by any action not named above, so a new kind of step needs a branch of its own.
        // The question is answered yes, which lets the open go on when there are unsaved changes.
        ASSERT_TRUE(Core.Open(other, [] { return true; }));
      }
      EXPECT_EQ(Core.Modified(), step.Modified);
    }
    // Each sequence saves its own file; the next starts from the same text.
    FScratch.Write("form.json", kForm);
  }
}

TEST_F(DesignerCore, OpenReadsFirstAndAsksBeforeDroppingChanges) {
  Core.Select({"Shape1"});
  ASSERT_TRUE(Core.Commit("Tag", "7").Accepted());
  // Proper JSON but not a form, since "form" has to hold a name and not a number.
  const std::string bad = FScratch.Write("bad.json", "{\"form\": 1}");
  int asked = 0;
  // The comma expression counts the question and then answers it, so asked tells whether Open
  // consulted the caller at all.
  EXPECT_THROW(Core.Open(bad, [&asked] { return ++asked, true; }), Designer::EFormFileError);
  EXPECT_EQ(asked, 0);  // a refused file is refused before any question
  // The answer no makes Open return false and leaves everything in place, with Tag still at the
  // unsaved 7. The later yes reads the file again, and because the 7 was never saved, Tag is back
  // to 0.
  EXPECT_FALSE(Core.Open(FFile, [&asked] { return ++asked, false; }));
  EXPECT_EQ(asked, 1);
  EXPECT_TRUE(Core.Modified());
  EXPECT_EQ(Shown("Shape1", "Tag"), "7");
  EXPECT_TRUE(Core.Open(FFile, [] { return true; }));
  EXPECT_FALSE(Core.Modified());
  EXPECT_TRUE(Core.Selection().empty());
  EXPECT_EQ(Shown("Shape1", "Tag"), "0");

  Core.NewForm("Empty");
  EXPECT_EQ(Core.Form().Name, "Empty");
  EXPECT_TRUE(Core.Form().Components.empty());
  EXPECT_EQ(Core.FileName(), "");
  // A new form has no file name, so there is nowhere for Save to write and it throws.
  EXPECT_THROW(Core.Save(), Designer::EDesignerError);
}

// The form file takes the same rule as the editors: what rounds to the largest Single fits it.
TEST_F(DesignerCore, AFormFileSingleThatRoundsToTheLargestLoadsAndSavesAgain) {
  // The largest Single is about 3.40282347e38, so the number in the file lies a little above it
  // and fits only after rounding. The text shown for it, 3.4028235E+38, lies above it as well,
  // which is why the form is saved and opened a second time.
  const std::string file = FScratch.Write(
      "single.json", R"({"form": "F", "components": [{"name": "S", "class": "TShape",)"
                     R"( "properties": {"Angle": 3.40282356e38}}]})");
  ASSERT_TRUE(Core.Open(file));
  EXPECT_EQ(Shown("S", "Angle"), "3.4028235E+38");
  Core.SaveAs(file);
  ASSERT_TRUE(Core.Open(file));
  EXPECT_EQ(Shown("S", "Angle"), "3.4028235E+38");
}

// The names offered inside a cell's expression are those the expression reads: a sub-row's
// text is evaluated over the sub-object.
TEST_F(DesignerCore, ExpressionNamesOfARowAreThoseOfTheObjectHoldingIt) {
  const auto has = [](const std::vector<std::string>& names, const char* name) {
    return std::find(names.begin(), names.end(), name) != names.end();
  };
  EXPECT_TRUE(Core.ExpressionNames("Font.Size").empty());  // nothing selected
  Core.Select({"Shape1"});
  struct TCase {
    const char* Path;
    bool SubObjects;  // the Font's names rather than the shape's
  };
  // A path whose first part names no property gives the names of the component itself, as Left
  // does. Color and Size belong to the Font and are missing from the shape's own names, so they
  // tell the two lists apart.
  const TCase cases[] = {
      {"Font.Size", true}, {"font.name", true}, {"Left", false}, {"Nope.Size", false}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Path);
    const std::vector<std::string> names = Core.ExpressionNames(c.Path);
    EXPECT_EQ(has(names, "Size"), c.SubObjects);
    EXPECT_EQ(has(names, "Color"), c.SubObjects);
    EXPECT_EQ(has(names, "Left"), !c.SubObjects);
  }
  EXPECT_EQ(Core.ExpressionNames("Left"), Core.ExpressionNames());
}

// The caret stands under the text as it is shown escaped: one column per character of the shown
// text, four for each byte shown as "\xHH".
TEST(DisplayText, ColumnsFollowTheEscapedText) {
  const std::string text = "\xC3\x9Cn\tx\r\xFF";
  struct TColumns {
    std::size_t Offset, Begin, End;
  };
  // Traced through the seven bytes: the two of the first character share column 0, n is column 1,
  // the tab takes 2 to 5 as four characters, x is 6, the carriage return takes 7 and 8 as two, and
  // the last byte takes 9 to 12. An offset at the end or far past it gives the empty range at 13.
  const TColumns cases[] = {
      {0, 0, 1},               // "Ü", and its second byte stands where it does
      {1, 0, 1},   {2, 1, 2},  // "n"
      {3, 2, 6},               // a tab, "\x09"
      {4, 6, 7},   {5, 7, 9},  // "\r"
      {6, 9, 13},              // a byte that begins no character, "\xFF"
      {7, 13, 13}, {99, 13, 13},
  };
  for (const TColumns& c : cases) {
    SCOPED_TRACE(c.Offset);
    EXPECT_EQ(Designer::DisplayColumns(text, c.Offset).Begin, c.Begin);
    EXPECT_EQ(Designer::DisplayColumns(text, c.Offset).End, c.End);
  }
}

// Under a message the typed text is shown whole up to 256 bytes; a longer one by 64 bytes on each
// side of the place and at most 128 bytes of the token, each end left out standing as an
// ellipsis, both ends on whole characters.
TEST(DisplayText, ALongTextIsShownAroundThePlace) {
  // The ellipsis is three bytes long but takes one column, which is why a caret line under a text
  // cut at the front has one extra space.
  const std::string e = "\xE2\x80\xA6";
  const std::string tail(300, 'z');
  // Three-byte characters: 100 of them before the place, so the window's start falls inside one.
  std::string euros;
  // These are 300 bytes, so 64 bytes before the place is byte 236, the last byte of a character.
  // The window starts at 237 instead, which leaves 63 bytes or 21 characters, and the caret stands
  // after 22 columns with the ellipsis.
  for (int i = 0; i < 100; ++i) euros += "\xE2\x82\xAC";
  struct TCase {
    const char* What;
    std::string Text;
    std::size_t Offset, Length;
    std::string Line, Caret;
  };
  // The caret line counts shown columns: in the first case the tab takes four, so byte 5 stands at
  // column 8. A place past the end gets one caret even with length 0, after the ellipsis, 63
  // letters and the bracket. The long token is cut to 128 bytes, the x and 127 letters, with a
  // caret under each.
  const TCase cases[] = {
      {"short, whole", "1 + \t#", 5, 1, "1 + \\x09#", "        ^"},
      {"256 bytes, whole", std::string(255, 'a') + "#", 255, 1, std::string(255, 'a') + "#",
       std::string(255, ' ') + "^"},
      {"a place near the start", "ab#" + tail, 2, 1, "ab#" + tail.substr(0, 64) + e, "  ^"},
      {"past the end", tail + "(", 301, 0, e + tail.substr(237) + "(",
       " " + std::string(64, ' ') + "^"},
      {"a long token", "x" + tail, 0, 301, "x" + tail.substr(0, 127) + e, std::string(128, '^')},
      {"a cut inside a character", euros + "#" + tail, 300, 1,
       e + euros.substr(237) + "#" + tail.substr(0, 64) + e, " " + std::string(21, ' ') + "^"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.What);
    const Designer::TPlaceLines lines = Designer::PlaceLines(c.Text, c.Offset, c.Length);
    EXPECT_EQ(lines.Text, c.Line);
    EXPECT_EQ(lines.Caret, c.Caret);
  }
}

TEST_F(DesignerCore, EvaluationStoresNothingAndPlacesItsStop) {
  Core.Select({"Shape1"});
  // Succeeded and Raised are separate because an evaluation can stop without an exception: "1 2"
  // reads a complete 1 and stops at the left-over 2, at offset 2. The unknown name and the
  // unclosed bracket raise, and the bracket's place is offset 5, just past the text.
  struct TCase {
    const char* Text;
    bool Succeeded;
    bool Raised;
    long double Value;
    std::size_t Offset, Length;
  };
  const TCase cases[] = {
      {"Width * 1.5", true, false, 150, 0, 0}, {"Left div 2 + $10", true, false, 53, 0, 0},
      {"1 2", false, false, 0, 2, 1},          {"Left + Nope", false, true, 0, 7, 4},
      {"(Left", false, true, 0, 5, 1},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Text);
    const Designer::TEvaluation evaluation = Core.Evaluate(c.Text);
    EXPECT_EQ(evaluation.Succeeded, c.Succeeded);
    EXPECT_EQ(evaluation.Raised, c.Raised);
    if (c.Succeeded) {
      EXPECT_EQ(evaluation.Value, c.Value);
    } else {
      EXPECT_EQ(evaluation.Place.Offset, c.Offset);
      EXPECT_EQ(evaluation.Place.Length, c.Length);
    }
  }
  EXPECT_FALSE(Core.Modified());
  Core.ClearSelection();
  // With nothing selected there is no object to evaluate over, and that throws instead of coming
  // back as a failed evaluation.
  EXPECT_THROW(Core.Evaluate("1"), Designer::EDesignerError);
}

TEST_F(DesignerCore, PackagesAreListedFromTheirResourcesAndUnloaded) {
  const std::vector<Designer::TPackageSummary> packages = Core.Packages();
  ASSERT_EQ(packages.size(), 1u);
  EXPECT_EQ(packages[0].FileName, KESTRUM_MODULE_PATH);
  EXPECT_EQ(packages[0].Description, "Expression Property Editors");
  EXPECT_EQ(packages[0].Version, "1.0.0.0");
  EXPECT_TRUE(Core.HasEvaluator());

  // The package goes by the file name it was loaded with. The core belongs to this one test, so
  // the other tests keep their package.
  Core.UnloadPackage(KESTRUM_MODULE_PATH);
  EXPECT_TRUE(Core.Packages().empty());
  EXPECT_FALSE(Core.HasEvaluator());
  Core.Select({"Shape1"});
  // A component is selected this time, so what is lacking is the evaluator that went with the
  // package.
  EXPECT_THROW(Core.Evaluate("1"), Designer::EDesignerError);
  // Without the package the default editors serve, which take plain numbers only.
  const std::optional<TInspectorRow> left = Core.FindRow("Left");
  ASSERT_TRUE(left);
  EXPECT_EQ(left->EditorClass, "TIntegerProperty");
  // The same kind of text that the package's editor accepts is refused by the default one, and
  // without a place in the text to point at.
  const TEditOutcome refused = Core.Commit("Left", "Left + 1");
  EXPECT_EQ(refused.Status, TEditStatus::Refused);
  EXPECT_FALSE(refused.Caret);
  EXPECT_THROW(Core.UnloadPackage(KESTRUM_MODULE_PATH), Designer::EDesignerError);
}

TEST_F(DesignerCore, ListenersHearEachKindOfChangeUntilUnsubscribed) {
  std::vector<Designer::TChange> heard;
  // The listener holds a reference to a local of this test, while the core is a member of the
  // fixture and lives longer. Unsubscribing before the test ends keeps the core from calling into
  // a vector that is gone.
  const int subscription =
      Core.Subscribe([&heard](Designer::TChange change) { heard.push_back(change); });
  // Used where other notices may come along with the expected one, as for a selection or a save.
  // The comparisons with a whole vector are stricter and allow exactly one notice.
  auto heardOf = [&heard](Designer::TChange change) {
    return std::find(heard.begin(), heard.end(), change) != heard.end();
  };
  Core.Select({"Shape1"});
  EXPECT_TRUE(heardOf(Designer::TChange::Selection));
  heard.clear();
  // One notice per stored step: the values, the history and the modified state change at once.
  ASSERT_TRUE(Core.Commit("Tag", "1").Accepted());
  EXPECT_EQ(heard, std::vector<Designer::TChange>{Designer::TChange::Form});
  heard.clear();
  // Two components change, yet one notice is heard, because the notice goes with the step and not
  // with each value stored.
  ASSERT_TRUE(Core.CommitEach({{"Shape1", "Left", "3"}, {"Button1", "Left", "4"}}, "").Accepted());
  EXPECT_EQ(heard, std::vector<Designer::TChange>{Designer::TChange::Form});
  heard.clear();
  EXPECT_EQ(Core.Commit("Tag", "x").Status, TEditStatus::Refused);
  Core.Preview("Tag", "5");
  EXPECT_TRUE(heard.empty());  // nothing changed, nothing to hear
  Core.Undo();
  EXPECT_EQ(heard, std::vector<Designer::TChange>{Designer::TChange::Form});
  heard.clear();
  Core.Save();
  EXPECT_TRUE(heardOf(Designer::TChange::FileState));
  heard.clear();
  Core.Unsubscribe(subscription);
  // Selecting everything is a change that a listener would have heard, so the silence shows that
  // the subscription has ended.
  Core.SelectAll();
  EXPECT_TRUE(heard.empty());
}

}  // namespace
