// The inspector's rows after a stored step: the rows of what the step stored are brought up to
// date where they stand, and must then read exactly as rows made anew for the same selection do,
// after the step, its undo and its redo alike.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CoreFixture.h"
#include "Designer.h"
#include "ScratchFolder.h"

namespace {

using Designer::TDesigner;
using Designer::TInspectorRow;

constexpr const char* kForm = R"({
  "form": "RowsForm",
  "components": [
    {"name": "Shape1", "class": "TShape",
     "properties": {"Left": 75, "Width": 100, "Font": {"Size": 12}, "Anchors": ["akLeft"]}},
    {"name": "Shape2", "class": "TShape",
     "properties": {"Left": 75, "Width": 80, "Anchors": ["akTop"]}},
    {"name": "Button1", "class": "TButton", "properties": {"Caption": "OK"}}
  ]
})";

// Everything a row shows, so that two rows can be told apart in a failure message.
std::string Shown(const TInspectorRow& row) {
  std::string values;
  for (const std::string& value : row.Values) values += value + ",";
  return row.Path + " depth " + std::to_string(row.Depth) + " equal " +
         std::to_string(row.AllEqual) + " value '" + row.Value + "' error '" + row.ValueError +
         "' differs " + std::to_string(row.DiffersFromDefault) + " attributes " +
         std::to_string(row.Attributes) + " limit " + std::to_string(row.EditLimit) + " values " +
         values + " editor " + row.EditorClass + " " + row.TypeName +
         (row.Editor != nullptr ? " has editor" : " no editor");
}

std::vector<std::string> ShownRows(const std::vector<TInspectorRow>& rows) {
  std::vector<std::string> shown;
  for (const TInspectorRow& row : rows) shown.push_back(Shown(row));
  return shown;
}

class StoredRows : public CoreTests::CoreOverForm {
 protected:
  StoredRows() : CoreOverForm(kForm) {}

  // The rows as kept through the last change, against rows made anew: a change of the selection
  // drops the kept ones, so selecting the same components again makes them from scratch.
  void ExpectRowsAsMadeAnew(const std::vector<std::string>& selection) {
    const std::vector<std::string> kept = ShownRows(Core.Rows());
    Core.Select({});
    Core.Select(selection);
    EXPECT_EQ(kept, ShownRows(Core.Rows()));
  }
};

TEST_F(StoredRows, ReadAsRowsMadeAnewAfterTheStepItsUndoAndItsRedo) {
  struct TCase {
    std::vector<std::string> Selection;
    const char* Path;
    const char* Text;
    const char* Stored;  // the value the row shows afterwards; empty where the components differ
  };
  const TCase cases[] = {
      // A value of the components themselves, into one and into several at once.
      {{"Shape1"}, "Width", "Left div 2 + $10", "53"},
      {{"Shape1", "Shape2", "Button1"}, "Width", "Left div 2 + $10", "53"},
      // A value no component held but its class's: the bold comes, and goes again at the undo,
      // which only reading every selected component shows.
      {{"Shape2", "Shape1"}, "Enabled", "False", "False"},
      // A sub-property: its row and the row of the object above it.
      {{"Shape1"}, "Font.Size", "12 * 2", "24"},
      // One element of a set, and the whole set: the set's row and every element's row.
      {{"Shape1", "Shape2"}, "Anchors.akRight", "True", "True"},
      {{"Shape1", "Shape2"}, "Anchors", "[akBottom]", "[akBottom]"},
      // A text property that the rows of several classes share.
      {{"Shape1", "Button1"}, "Caption", "Go", "Go"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::string(c.Path) + " = " + c.Text);
    Core.Select(c.Selection);
    ASSERT_FALSE(Core.Rows().empty());  // made before the step, to be kept through it
    const Designer::TEditOutcome outcome = Core.Commit(c.Path, c.Text);
    ASSERT_TRUE(outcome.Accepted()) << outcome.Message;
    const std::optional<TInspectorRow> row = Core.FindRow(c.Path);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->Value, c.Stored);
    ExpectRowsAsMadeAnew(c.Selection);
    Core.Undo();
    ExpectRowsAsMadeAnew(c.Selection);
    Core.Redo();
    ExpectRowsAsMadeAnew(c.Selection);
    Core.Undo();
  }
}

TEST_F(StoredRows, ReadAsRowsMadeAnewThroughADragOnARowsName) {
  // Each frame of the drag stores a value live; the rows kept through it must read as rows made
  // anew for the form holding the last value, and after the end or the cancel as rows made anew
  // for the form as it is then.
  struct TCase {
    std::vector<std::string> Selection;
    const char* Path;
    bool Finish;  // let go, or Escape
  };
  const TCase cases[] = {
      {{"Shape1", "Shape2", "Button1"}, "Width", true},
      {{"Shape1", "Shape2"}, "Left", false},
      // A sub-property: its row and the row of the object above it.
      {{"Shape1"}, "Font.Size", true},
      {{"Shape1"}, "Font.Size", false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::string(c.Path) + (c.Finish ? " finished" : " cancelled"));
    Core.Select(c.Selection);
    ASSERT_FALSE(Core.Rows().empty());
    for (const char* text : {"31", "32", "30"})
      ASSERT_TRUE(Core.TryLive(c.Path, text).Accepted()) << text;
    ASSERT_TRUE(Core.IsLive());
    const std::vector<std::string> live = ShownRows(Core.Rows());
    if (c.Finish) {
      ASSERT_TRUE(Core.FinishLive("scrub"));
      ExpectRowsAsMadeAnew(c.Selection);
    } else {
      Core.CancelLive();
      ExpectRowsAsMadeAnew(c.Selection);
      // The same value by a commit, for the rows to hold the live ones against.
      ASSERT_TRUE(Core.Commit(c.Path, "30").Accepted());
      Core.Select({});
      Core.Select(c.Selection);
    }
    EXPECT_EQ(live, ShownRows(Core.Rows()));
    Core.Undo();
    ExpectRowsAsMadeAnew(c.Selection);
  }
}

TEST_F(StoredRows, AnUndoWithAnotherSelectionShowsItsValuesInThatSelectionsRows) {
  // The step stored into Shape1; its undo comes while Shape1 and Shape2 are selected, whose
  // Width row then shows the two agree again.
  Core.Select({"Shape2"});
  const std::string shape2Width = Core.FindRow("Width")->Value;
  Core.Select({"Shape1"});
  ASSERT_TRUE(Core.Commit("Width", shape2Width).Accepted());
  Core.Select({"Shape1", "Shape2"});
  EXPECT_TRUE(Core.FindRow("Width")->AllEqual);
  Core.Undo();
  EXPECT_FALSE(Core.FindRow("Width")->AllEqual);
  ExpectRowsAsMadeAnew({"Shape1", "Shape2"});
}

}  // namespace
