// Every kind of undo step keeps its English description as the line designer prints it, and
// that description is always the one its structured name gives, before and after undo and redo,
// so a front end that words the name in another language tells of the same step.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "CoreFixture.h"
#include "StepName.h"

namespace CoreTests {
namespace {

using Designer::TDesigner;
using Designer::TStepKind;

// The methods are public because the case table's lambdas call Moved through a plain StepNames
// reference, which a protected member would not allow even inside a test of this fixture.
class StepNames : public CoreWithForm {
 public:
  // Builds the change a drag would hand to MoveResize: the component's present bounds with only
  // the left edge replaced, and the width too when asked. The name must be that of a component on
  // the open form. The result points at that component, so pass it on before the form changes.
  Designer::TBoundsChange Moved(const std::string& name, System::Int64 left, bool wider = false) {
    const Designer::TFormComponent* component = nullptr;
    for (const Designer::TFormComponent& each : Core.Form().Components)
      if (each.Name == name) component = &each;
    Designer::TBounds bounds = *Core.Bounds(*component);
    bounds.Left = left;
    // The width is what tells the cases apart: with it changed the step is expected to be a
    // resize, without it a move.
    if (wider) bounds.Width += 10;
    return {component, bounds};
  }
};

TEST_F(StepNames, EachKindOfStepKeepsItsEnglishDescription) {
  struct TCase {
    const char* What;
    // Takes the fixture beside the core so that a lambda that captures nothing can still reach
    // Moved.
    std::function<void(TDesigner&, StepNames&)> Do;
    TStepKind Kind;
    std::string Description;
  };
  // Replaces the selection of Shape1 that the loop makes before each case, for the steps whose
  // description counts components.
  const auto both = [](TDesigner& core) { core.Select({"Shape1", "Button1"}); };
  const std::vector<TCase> cases = {
      {"commit", [](TDesigner& core, StepNames&) { core.Commit("Width", "Left div 2 + $10"); },
       TStepKind::Set, "set Width = Left div 2 + $10"},
      {"commit of two",
       [](TDesigner& core, StepNames&) {
         // Two assignments in one call make one step, and its description lists them in the order
         // given.
         core.Commit({{"Width", "120"}, {"Height", "Width"}});
       },
       TStepKind::Set, "set Width = 120, Height = Width"},
      {"commit each",
       [](TDesigner& core, StepNames&) {
         // Here each value goes to its own component, so the description puts the component before
         // the property, which a commit to the selection leaves out.
         core.CommitEach(
             std::vector<Designer::TComponentPropertyText>{{"Shape1", "Height", "70"},
                                                           {"Button1", "Left", "Left + 5"}},
             {});
       },
       TStepKind::Set, "set Shape1.Height = 70, Button1.Left = Left + 5"},
      {"move one",
       [](TDesigner& core, StepNames& test) { core.MoveResize({test.Moved("Shape1", 90)}); },
       TStepKind::Move, "move Shape1"},
      {"move two",
       [](TDesigner& core, StepNames& test) {
         // With more than one change the description gives their number instead of a name.
         core.MoveResize({test.Moved("Shape1", 90), test.Moved("Button1", 40)});
       },
       TStepKind::Move, "move 2 components"},
      {"resize",
       [](TDesigner& core, StepNames& test) { core.MoveResize({test.Moved("Shape1", 75, true)}); },
       TStepKind::Resize, "resize Shape1"},
      {"add", [](TDesigner& core, StepNames&) { core.AddComponent("TShape", {}, "Dial"); },
       TStepKind::Add, "add Dial"},
      {"delete one", [](TDesigner& core, StepNames&) { core.DeleteSelection(); }, TStepKind::Delete,
       "delete Shape1"},
      {"delete two",
       [both](TDesigner& core, StepNames&) {
         both(core);
         core.DeleteSelection();
       },
       TStepKind::Delete, "delete 2 components"},
      {"rename", [](TDesigner& core, StepNames&) { core.Rename("Shape1", "Dial"); },
       TStepKind::Rename, "rename Shape1 to Dial"},
      {"rename of the form", [](TDesigner& core, StepNames&) { core.Rename("SmallForm", "Main"); },
       TStepKind::Rename, "rename SmallForm to Main"},
      {"cut", [](TDesigner& core, StepNames&) { core.Cut(); }, TStepKind::Cut, "cut Shape1"},
      {"paste",
       [both](TDesigner& core, StepNames&) {
         // Paste puts down what Copy took, so both components must be selected before the copy for
         // the description to count 2.
         both(core);
         core.Copy();
         core.Paste();
       },
       TStepKind::Paste, "paste 2 components"},
      {"duplicate", [](TDesigner& core, StepNames&) { core.Duplicate(); }, TStepKind::Duplicate,
       "duplicate Shape2"},
      {"bring to front", [](TDesigner& core, StepNames&) { core.BringToFront(); },
       TStepKind::BringToFront, "bring Shape1 to front"},
      {"send to back",
       [](TDesigner& core, StepNames&) {
         // The description names the selected component, so Button1 has to take the place of
         // Shape1 here.
         core.Select({"Button1"});
         core.SendToBack();
       },
       TStepKind::SendToBack, "send Button1 to back"},
      {"bring forward", [](TDesigner& core, StepNames&) { core.BringForward(); },
       TStepKind::BringForward, "bring Shape1 forward"},
      {"send backward",
       [](TDesigner& core, StepNames&) {
         core.Select({"Button1"});
         core.SendBackward();
       },
       TStepKind::SendBackward, "send Button1 backward"},
      {"arrange",
       [both](TDesigner& core, StepNames&) {
         both(core);
         core.Arrange(Designer::TArrangement::AlignLefts);
       },
       TStepKind::Arrange, "align lefts"},
      {"reset", [](TDesigner& core, StepNames&) { core.ResetToDefault("Left"); }, TStepKind::Reset,
       "reset Left"},
      {"described", [](TDesigner& core, StepNames&) { core.Commit("Top", "3", "nudge Shape1"); },
       TStepKind::Described, "nudge Shape1"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.What);
    // Each case over the form as it is on disk, with Shape1 selected.
    ASSERT_TRUE(Core.Open(File));
    Core.Select({"Shape1"});
    c.Do(Core, *this);
    // Checked before the names are read, since they are those of the step next to be undone.
    ASSERT_TRUE(Core.CanUndo());
    EXPECT_EQ(Core.UndoName().Kind, c.Kind);
    EXPECT_EQ(Core.UndoDescription(), c.Description);
    // The stored description and the one worded from the structured name are held against the same
    // literal, so neither can drift without a failure: for the first case both must read "set
    // Width = Left div 2 + $10".
    EXPECT_EQ(Designer::EnglishDescription(Core.UndoName()), c.Description);
    // The undo's report must tell of the step just undone, and that same step must then be the
    // next to redo, with its kind and wording unchanged.
    const Designer::TStepReport undone = Core.Undo();
    EXPECT_EQ(undone.Description, c.Description);
    EXPECT_EQ(undone.Name.Kind, c.Kind);
    EXPECT_EQ(Core.RedoDescription(), c.Description);
    EXPECT_EQ(Designer::EnglishDescription(Core.RedoName()), c.Description);
  }
}

// The name given to FinishLive, not the values tried before it, decides how the finished step is
// described.
TEST_F(StepNames, ALiveEditEndsInTheStepItIsNamed) {
  Designer::TStepName scrub;
  scrub.Kind = TStepKind::Scrub;
  scrub.Args = {"Width"};
  // The value has to be accepted first, so that there is a live edit for FinishLive to end.
  ASSERT_TRUE(Core.TryLive("Width", "125").Accepted());
  ASSERT_TRUE(Core.FinishLive(scrub));
  EXPECT_EQ(Core.UndoName().Kind, TStepKind::Scrub);
  EXPECT_EQ(Core.UndoDescription(), "scrub Width");
}

// A long typed text is kept short in the name as in the description: the history does not hold
// it a second time.
TEST_F(StepNames, ALongTypedTextIsShortenedInTheNameToo) {
  const std::string text(100000, 'x');
  ASSERT_TRUE(Core.Commit("Caption", text).Accepted());
  const Designer::TStepName& name = Core.UndoName();
  // A commit of one property carries two arguments, the property and the typed text; the count is
  // asserted because both are indexed next.
  ASSERT_EQ(name.Args.size(), 2u);
  EXPECT_EQ(name.Args[0], "Caption");
  EXPECT_EQ(name.Args[1], SysUtils::ShortenToken(text));
  // The description is shortened as a whole, not put together from the shortened argument: it
  // counts 100014 bytes, the 14 of "set Caption = " included, where the argument counts 100000.
  EXPECT_EQ(Core.UndoDescription(), SysUtils::ShortenToken("set Caption = " + text));
}

}  // namespace
}  // namespace CoreTests
