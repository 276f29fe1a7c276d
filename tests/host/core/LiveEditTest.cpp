// The live edit of a drag on a row's name: each try stored at once and heard, no undo step until
// the drag ends, one step then, and nothing left behind by a cancel or a refusal.
#include <gtest/gtest.h>

#include <string>

#include "CoreFixture.h"
#include "components/Components.h"

namespace {

class LiveEdit : public CoreTests::CoreWithForm {
 protected:
  void SetUp() override {
    CoreWithForm::SetUp();
    Subscription = Core.Subscribe([this](Designer::TChange) { ++Notices; });
  }
  void TearDown() override {
    Core.Unsubscribe(Subscription);
    CoreWithForm::TearDown();
  }
  Components::TShape& Shape() {
    return dynamic_cast<Components::TShape&>(*Core.Form().Components[0].Object);
  }
  Components::TButton& Button() {
    return dynamic_cast<Components::TButton&>(*Core.Form().Components[1].Object);
  }
  int Subscription = 0;
  int Notices = 0;
};

TEST_F(LiveEdit, EachTryIsStoredAndHeardAndTheEndIsOneStep) {
  ASSERT_TRUE(Core.TryLive("Width", "110").Accepted());
  EXPECT_EQ(Shape().FWidth, 110);
  ASSERT_TRUE(Core.TryLive("Width", "125").Accepted());
  EXPECT_EQ(Shape().FWidth, 125);
  EXPECT_EQ(Notices, 2);
  EXPECT_FALSE(Core.CanUndo());
  EXPECT_FALSE(Core.Modified());

  EXPECT_TRUE(Core.FinishLive("scrub Width"));
  EXPECT_FALSE(Core.IsLive());
  EXPECT_EQ(Notices, 3);
  EXPECT_EQ(Core.UndoDescription(), "scrub Width");
  EXPECT_TRUE(Core.Modified());
  Core.Undo();
  // The step goes back to where the drag began, not to the try before the last.
  EXPECT_EQ(Shape().FWidth, 100);
  EXPECT_FALSE(Core.CanUndo());
  Core.Redo();
  EXPECT_EQ(Shape().FWidth, 125);
}

TEST_F(LiveEdit, ARefusedTryKeepsTheLastAcceptedValue) {
  ASSERT_TRUE(Core.TryLive("Opacity", "250").Accepted());
  const Designer::TEditOutcome refused = Core.TryLive("Opacity", "256");
  EXPECT_EQ(refused.Status, Designer::TEditStatus::Refused);
  EXPECT_EQ(refused.Message, "Expression result 256 must be in the range [0, 255]");
  EXPECT_EQ(Shape().FOpacity, 250);
  EXPECT_TRUE(Core.FinishLive("scrub Opacity"));
  Core.Undo();
  EXPECT_EQ(Shape().FOpacity, 255);
}

TEST_F(LiveEdit, CancelPutsEveryValueBackWithNoStep) {
  Core.Select({"Shape1", "Button1"});
  ASSERT_TRUE(Core.TryLive("Left", "90").Accepted());
  EXPECT_EQ(Shape().FLeft, 90);
  EXPECT_EQ(Button().FLeft, 90);
  Core.CancelLive();
  EXPECT_EQ(Shape().FLeft, 75);
  EXPECT_EQ(Button().FLeft, 0);
  EXPECT_FALSE(Core.CanUndo());
  EXPECT_FALSE(Core.IsLive());
}

TEST_F(LiveEdit, AnEndWhereItBeganRecordsNothing) {
  ASSERT_TRUE(Core.TryLive("Width", "140").Accepted());
  ASSERT_TRUE(Core.TryLive("Width", "100").Accepted());
  EXPECT_FALSE(Core.FinishLive("scrub Width"));
  EXPECT_FALSE(Core.CanUndo());
  // Nothing tried at all, nothing to finish.
  EXPECT_FALSE(Core.FinishLive("scrub Width"));
}

TEST_F(LiveEdit, RowsThatTakeNoDraggedValueAreRefused) {
  for (const char* path : {"Name", "Nope"}) {
    const Designer::TEditOutcome outcome = Core.TryLive(path, "1");
    EXPECT_EQ(outcome.Status, Designer::TEditStatus::NotApplicable) << path;
    EXPECT_FALSE(outcome.Message.empty());
  }
  EXPECT_EQ(Notices, 0);
  Core.ClearSelection();
  EXPECT_EQ(Core.TryLive("Width", "1").Status, Designer::TEditStatus::NotApplicable);
}

}  // namespace
