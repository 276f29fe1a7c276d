// Arranging a multi-selection through the designer core: each alignment, size and spacing from
// a small form of known boxes, one undo step taking it all back, nothing stored when an editor
// refuses one value, and the one-place steps of the drawing order.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "CoreFixture.h"
#include "Designer.h"
#include "ScratchFolder.h"

namespace {

using Designer::EDesignerError;
using Designer::TArrangement;
using Designer::TBounds;
using Designer::TDesigner;

// A is the usual anchor; B and C sit apart from it on both axes; D lies far right for spacing
// four; Far stands so near the Integer's end that anything aligned to its right falls off it.
constexpr const char* kForm = R"({
  "form": "ArrangeForm",
  "components": [
    {"name": "A", "class": "TShape",
     "properties": {"Left": 10, "Top": 20, "Width": 100, "Height": 50}},
    {"name": "B", "class": "TShape",
     "properties": {"Left": 40, "Top": 160, "Width": 30, "Height": 20}},
    {"name": "C", "class": "TButton",
     "properties": {"Left": 200, "Top": 5, "Width": 61, "Height": 25}},
    {"name": "D", "class": "TShape",
     "properties": {"Left": 301, "Top": 300, "Width": 10, "Height": 10}},
    {"name": "Far", "class": "TShape",
     "properties": {"Left": 2147483600, "Top": 0, "Width": 100, "Height": 10}},
    {"name": "Wide", "class": "TShape",
     "properties": {"Left": 0, "Top": 0, "Width": 200, "Height": 10}}
  ]
})";

class Arrange : public CoreTests::CoreOverForm {
 protected:
  Arrange() : CoreOverForm(kForm) {}
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(CoreOverForm::SetUp());
    for (const auto& component : Core.Form().Components)
      Original[component.Name] = *Core.Bounds(component);
  }
  std::map<std::string, TBounds> Boxes() const {
    std::map<std::string, TBounds> boxes;
    for (const auto& component : Core.Form().Components)
      boxes[component.Name] = *Core.Bounds(component);
    return boxes;
  }

  std::map<std::string, TBounds> Original;
};

TEST_F(Arrange, EachArrangementFollowsTheAnchorAsOneStepThatOneUndoTakesBack) {
  const struct {
    TArrangement Arrangement;
    std::vector<std::string> Selection;  // the first is the anchor
    std::map<std::string, TBounds> Changed;
  } cases[] = {
      {TArrangement::AlignLefts,
       {"A", "B", "C"},
       {{"B", {10, 160, 30, 20}}, {"C", {10, 5, 61, 25}}}},
      // The anchor is the first selected, not the leftmost.
      {TArrangement::AlignLefts, {"B", "A"}, {{"A", {40, 20, 100, 50}}}},
      {TArrangement::AlignRights,
       {"A", "B", "C"},
       {{"B", {80, 160, 30, 20}}, {"C", {49, 5, 61, 25}}}},
      {TArrangement::AlignTops,
       {"A", "B", "C"},
       {{"B", {40, 20, 30, 20}}, {"C", {200, 20, 61, 25}}}},
      {TArrangement::AlignBottoms,
       {"A", "B", "C"},
       {{"B", {40, 50, 30, 20}}, {"C", {200, 45, 61, 25}}}},
      // An odd difference of widths leaves the half pixel to the left.
      {TArrangement::AlignCentres,
       {"A", "B", "C"},
       {{"B", {45, 160, 30, 20}}, {"C", {29, 5, 61, 25}}}},
      {TArrangement::AlignMiddles,
       {"A", "B", "C"},
       {{"B", {40, 35, 30, 20}}, {"C", {200, 32, 61, 25}}}},
      {TArrangement::SameWidth,
       {"A", "B", "C"},
       {{"B", {40, 160, 100, 20}}, {"C", {200, 5, 100, 25}}}},
      {TArrangement::SameHeight,
       {"A", "B", "C"},
       {{"B", {40, 160, 30, 50}}, {"C", {200, 5, 61, 50}}}},
      // A, B, C from left to right: A and C stay, B goes where both gaps are 30.
      {TArrangement::SpaceAcross, {"C", "A", "B"}, {{"B", {140, 160, 30, 20}}}},
      // Four, with 100 pixels for three gaps: 33, 33 and the odd one last.
      {TArrangement::SpaceAcross,
       {"A", "B", "C", "D"},
       {{"B", {143, 160, 30, 20}}, {"C", {206, 5, 61, 25}}}},
      // C, A, B from top to bottom: the gaps of 40 put A at 70.
      {TArrangement::SpaceDown, {"A", "B", "C"}, {{"A", {10, 70, 100, 50}}}},
  };
  for (const auto& c : cases) {
    const std::string description = Designer::ArrangementDescription(c.Arrangement);
    SCOPED_TRACE(description + " of " + c.Selection.front() + " and others");
    Core.Select(c.Selection);
    ASSERT_TRUE(Core.CanArrange(c.Arrangement));
    const Designer::TArrangeOutcome outcome = Core.Arrange(c.Arrangement);
    ASSERT_TRUE(outcome.Edit.Accepted()) << outcome.Message;
    EXPECT_TRUE(outcome.Changed);
    std::map<std::string, TBounds> wanted = Original;
    for (const auto& [name, box] : c.Changed) wanted[name] = box;
    EXPECT_EQ(Boxes(), wanted);
    EXPECT_EQ(Core.UndoDescription(), description);

    // Done again, it finds everything in place and records nothing.
    EXPECT_FALSE(Core.Arrange(c.Arrangement).Changed);
    EXPECT_EQ(Core.UndoDescription(), description);

    const Designer::TStepReport undone = Core.Undo();
    EXPECT_EQ(undone.Description, description);
    EXPECT_EQ(Boxes(), Original);
    EXPECT_FALSE(Core.CanUndo());
  }
}

TEST_F(Arrange, TooFewSelectedIsRefusedWithASentence) {
  const struct {
    TArrangement Arrangement;
    std::vector<std::string> Selection;
    const char* Message;
  } cases[] = {
      {TArrangement::AlignLefts,
       {"A"},
       "Align lefts needs at least two selected components; nothing was changed."},
      {TArrangement::SameHeight,
       {},
       "Make same height needs at least two selected components; nothing was changed."},
      {TArrangement::SpaceDown,
       {"A", "B"},
       "Space evenly down needs at least three selected components; nothing was changed."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Message);
    Core.Select(c.Selection);
    EXPECT_FALSE(Core.CanArrange(c.Arrangement));
    try {
      Core.Arrange(c.Arrangement);
      ADD_FAILURE() << "not refused";
    } catch (const EDesignerError& error) {
      EXPECT_STREQ(error.what(), c.Message);
    }
    EXPECT_EQ(Boxes(), Original);
    EXPECT_FALSE(Core.CanUndo());
  }
}

// Wide would fit to Far's right edge; B would not. Wide comes first and must not be stored.
TEST_F(Arrange, AValueAnEditorRefusesRefusesTheWholeArrangement) {
  Core.Select({"Far", "Wide", "B"});
  const Designer::TArrangeOutcome outcome = Core.Arrange(TArrangement::AlignRights);
  EXPECT_EQ(outcome.Edit.Status, Designer::TEditStatus::Refused);
  EXPECT_FALSE(outcome.Changed);
  EXPECT_EQ(outcome.Edit.Component, "B");
  EXPECT_EQ(outcome.Edit.Path, "Left");
  EXPECT_EQ(outcome.Message,
            "B.Left cannot take the new value (Range check error); nothing was "
            "aligned.");
  EXPECT_EQ(Boxes(), Original);
  EXPECT_FALSE(Core.CanUndo());
}

class DrawingOrder : public Arrange {};

// The form's order is A B C D Far Wide, bottom to top.
TEST_F(DrawingOrder, AStepForwardOrBackwardPassesOneNeighbour) {
  const struct {
    bool Forward;
    std::vector<std::string> Selection;
    std::vector<std::string> Order;  // afterwards; empty when nothing moves
    const char* Description;
  } cases[] = {
      {true, {"A"}, {"B", "A", "C", "D", "Far", "Wide"}, "bring A forward"},
      {false, {"C"}, {"A", "C", "B", "D", "Far", "Wide"}, "send C backward"},
      // Two together move as a block; the selection keeps its own order.
      {true, {"B", "A"}, {"C", "A", "B", "D", "Far", "Wide"}, "bring 2 components forward"},
      // Apart, each passes the one above it.
      {true, {"A", "C"}, {"B", "A", "D", "C", "Far", "Wide"}, "bring 2 components forward"},
      // The top one has nowhere to go; the other still moves.
      {true, {"Wide", "C"}, {"A", "B", "D", "C", "Far", "Wide"}, "bring C forward"},
      {false, {"A", "B", "D"}, {"A", "B", "D", "C", "Far", "Wide"}, "send D backward"},
      {true, {"Far", "Wide"}, {}, ""},
      {false, {"A"}, {}, ""},
  };
  const std::vector<std::string> original = Order();
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.Forward ? "forward: " : "backward: ") + c.Selection.front());
    Core.Select(c.Selection);
    const bool moved = c.Forward ? Core.BringForward() : Core.SendBackward();
    EXPECT_EQ(moved, !c.Order.empty());
    EXPECT_EQ(Order(), c.Order.empty() ? original : c.Order);
    EXPECT_EQ(Selected(), c.Selection);
    if (!moved) {
      EXPECT_FALSE(Core.CanUndo());
      continue;
    }
    EXPECT_EQ(Core.UndoDescription(), c.Description);
    Core.Undo();
    EXPECT_EQ(Order(), original);
    EXPECT_EQ(Selected(), c.Selection);
    Core.Redo();
    EXPECT_EQ(Order(), c.Order);
    Core.Undo();
  }
  Core.ClearSelection();
  EXPECT_THROW(Core.BringForward(), EDesignerError);
  EXPECT_THROW(Core.SendBackward(), EDesignerError);
}

using DefaultCaption = Arrange;

TEST_F(DefaultCaption, ANewComponentShowsItsNameAndCopiesKeepTheirs) {
  const auto caption = [this](const std::string& name) {
    Core.Select({name});
    return Core.FindRow("Caption")->Value;
  };
  const std::string added = Core.AddComponent("TButton");
  EXPECT_EQ(added, "Button1");
  EXPECT_EQ(caption(added), "Button1");
  EXPECT_EQ(Core.AddComponent("TShape", {}, "Dial"), "Dial");
  EXPECT_EQ(caption("Dial"), "Dial");
  // Part of the add: its undo and redo take the caption with the component.
  EXPECT_EQ(Core.UndoDescription(), "add Dial");
  Core.Undo();
  Core.Redo();
  EXPECT_EQ(caption("Dial"), "Dial");

  ASSERT_TRUE(Core.Commit("Caption", "OK").Accepted());
  const std::vector<std::string> copies = Core.Duplicate();
  ASSERT_EQ(copies.size(), 1u);
  EXPECT_EQ(caption(copies.front()), "OK");
  Core.Copy();
  const std::vector<std::string> pasted = Core.Paste();
  EXPECT_EQ(caption(pasted.front()), "OK");
  // A component the form file brings keeps its own, even none.
  EXPECT_EQ(caption("A"), "");
}

}  // namespace
