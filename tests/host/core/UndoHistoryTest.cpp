// The undo history holds a bounded amount however long the texts typed: descriptions keep their
// start, and the oldest steps give way when the values kept pass the budget. What stays can be
// undone exactly.
#include <gtest/gtest.h>

#include <string>

#include "CoreFixture.h"
#include "UndoStack.h"

namespace CoreTests {
namespace {

class UndoHistory : public CoreWithForm {
 protected:
  std::string Caption() {
    const std::optional<Designer::TInspectorRow> row = Core.FindRow("Caption");
    return row ? row->Value : "(no row)";
  }
};

TEST_F(UndoHistory, TenLongTextsKeepABoundedHistoryThatStillUndoesExactly) {
  constexpr std::size_t kLength = 20u << 20;
  for (char c = 'a'; c < 'a' + 10; ++c) {
    ASSERT_TRUE(Core.Commit("Caption", std::string(kLength, c)).Accepted());
    EXPECT_LE(Core.UndoDescription().size(), SysUtils::ShortenedTokenLimit);
  }
  EXPECT_EQ(Core.UndoDescription(), "set Caption = " + std::string(50, 'j') + "\xE2\x80\xA6 (" +
                                        std::to_string(kLength + 14) + " bytes)");
  // Each step keeps a 20 MB text before and after: a 64 MB history holds one of them.
  int undone = 0;
  std::string expected(kLength, 'i');
  while (Core.CanUndo()) {
    Core.Undo();
    ++undone;
    EXPECT_EQ(Caption(), expected);
    expected.assign(kLength, static_cast<char>(expected[0] - 1));
  }
  EXPECT_EQ(undone, 1);
  // What was undone can be redone, to the text it had.
  Core.Redo();
  EXPECT_EQ(Caption(), std::string(kLength, 'j'));
}

TEST_F(UndoHistory, DeletedComponentsCountAgainstTheBudgetAndWhatStaysComesBackWhole) {
  constexpr std::size_t kLength = 20u << 20;
  std::vector<std::string> names;
  for (char c = 'a'; c < 'a' + 10; ++c) {
    names.push_back(Core.AddComponent("TShape", {}, std::string("Big_") + c));
    ASSERT_TRUE(Core.Commit("Caption", std::string(kLength, c)).Accepted());
    Core.DeleteSelection();
  }
  // Each round holds two 20 MB texts: the one set, and the deleted component's. A 64 MB history
  // keeps the last three steps whole and the deletion before them; dropping the steps before
  // those must leave nothing pointing at what they held.
  int undone = 0;
  while (Core.CanUndo()) {
    Core.Undo();
    ++undone;
  }
  EXPECT_EQ(undone, 4);
  const auto inForm = [this](const std::string& name) {
    for (const Designer::TFormComponent& component : Core.Form().Components)
      if (component.Name == name) return true;
    return false;
  };
  // The ninth shape's deletion was undone: it is back, with its text.
  ASSERT_TRUE(inForm(names[8]));
  EXPECT_FALSE(inForm(names[9]));
  Core.Select({names[8]});
  EXPECT_EQ(Caption(), std::string(kLength, 'i'));
  while (Core.CanRedo()) Core.Redo();
  EXPECT_FALSE(inForm(names[8]));
}

TEST(UndoStack, TheOldestStepsGiveWayToTheBudgetAndTheNewestAlwaysStays) {
  // A stack that counts but never touches objects: steps with no edits hold only their texts.
  struct Case {
    const char* What;
    std::size_t Budget;
    std::vector<std::size_t> DescriptionSizes;
    std::size_t Kept;
  };
  const Case cases[] = {
      {"all fit", 1 << 20, {10, 10, 10}, 3},
      {"the newest alone is over the budget", 1, {10, 10, 10}, 1},
      {"room for two", 2 * (sizeof(Designer::TEditStep) + 200) + 10, {150, 150, 150}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    Designer::TUndoStack stack(c.Budget);
    for (const std::size_t size : c.DescriptionSizes) {
      Designer::TEditStep step;
      step.Description = std::string(size, 'x');
      stack.Push(std::move(step));
      EXPECT_TRUE(stack.HeldBytes() <= c.Budget || stack.UndoCount() == 1);
    }
    EXPECT_EQ(stack.UndoCount(), c.Kept);
    std::size_t held = 0;
    for (std::size_t i = 0, count = stack.UndoCount(); i < count; ++i) {
      held += Designer::TUndoStack::BytesOf(stack.NextUndo());
      stack.Undo();
    }
    EXPECT_EQ(held, stack.HeldBytes());  // undone steps still count: they can be redone
  }
}

}  // namespace
}  // namespace CoreTests
