// The preview over several components: what each would hold after Enter, read from the commit's
// own transaction before it is rolled back, and the first one that refuses.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "CappedBox.h"
#include "CoreFixture.h"
#include "Designer.h"

namespace {

using TestSupport::TCappedBox;

class PreviewEach : public CoreTests::CoreWithForm {
 protected:
  // Boxes Box1, Box2, ... with these caps and limits, all selected, in place of the form's own.
  void UseBoxes(const std::vector<std::pair<int, int>>& capsAndLimits) {
    Core.TakeRecovered(TestSupport::CappedBoxes(capsAndLimits), "take the boxes");
    Core.SelectAll();
  }
  std::vector<std::string> Sizes() const {
    std::vector<std::string> sizes;
    for (const auto& component : Core.Form().Components)
      sizes.push_back(std::to_string(static_cast<TCappedBox*>(component.Object.get())->FSize));
    return sizes;
  }
};

TEST_F(PreviewEach, ListsEachComponentsValueWhenTheyDifferAndChangesNothing) {
  UseBoxes({{53, 1000}, {61, 1000}, {70, 1000}, {80, 1000}});
  const std::string undo = Core.UndoDescription();
  const Designer::TEachPreview each = Core.PreviewEach("Size", "Cap + 100");
  ASSERT_TRUE(each.Outcome.Accepted()) << each.Outcome.Message;
  // The first box's Cap is read for all (153), and each setter keeps its own cap.
  EXPECT_EQ(each.Values, (std::vector<std::string>{"53", "61", "70"}));
  EXPECT_EQ(each.Count, 4u);
  EXPECT_EQ(Sizes(), (std::vector<std::string>{"10", "10", "10", "10"}));
  EXPECT_EQ(Core.UndoDescription(), undo);

  // What the preview says is what Enter stores.
  ASSERT_TRUE(Core.Commit("Size", "Cap + 100").Accepted());
  EXPECT_EQ(Sizes(), (std::vector<std::string>{"53", "61", "70", "80"}));
}

TEST_F(PreviewEach, OneValueWhenTheyAgree) {
  UseBoxes({{1000, 1000}, {1000, 1000}});
  const Designer::TEachPreview each = Core.PreviewEach("Size", "Size * 5 + 3");
  ASSERT_TRUE(each.Outcome.Accepted());
  EXPECT_EQ(each.Values, (std::vector<std::string>{"53"}));
}

TEST_F(PreviewEach, NamesTheFirstComponentThatRefuses) {
  struct TCase {
    const char* Text;
    const char* Refusing;
  };
  // Box3's setter refuses 500, the others take it; the package's own refusals are the first
  // box's, whose values the text reads.
  UseBoxes({{1000, 1000}, {1000, 1000}, {1000, 400}, {1000, 300}, {1000, 1000}});
  const TCase cases[] = {
      {"500", "Box3"}, {"350", "Box4"}, {"Sizee", "Box1"}, {"1 +", "Box1"}, {"99999999999", "Box1"},
  };
  for (const TCase& c : cases) {
    const Designer::TEachPreview each = Core.PreviewEach("Size", c.Text);
    EXPECT_EQ(each.Outcome.Status, Designer::TEditStatus::Refused) << c.Text;
    EXPECT_EQ(each.Refusing, c.Refusing) << c.Text;
    EXPECT_TRUE(each.Values.empty());
  }
  EXPECT_EQ(Sizes(), (std::vector<std::string>(5, "10")));
  EXPECT_EQ(Core.PreviewEach("Size", "500").Outcome.Message,
            "This box takes no size above its limit.");
}

TEST_F(PreviewEach, ASingleComponentIsThePlainPreview) {
  const Designer::TEachPreview each = Core.PreviewEach("Width", "Left + 1");
  ASSERT_TRUE(each.Outcome.Accepted());
  EXPECT_EQ(each.Values, (std::vector<std::string>{"76"}));
  EXPECT_EQ(Core.PreviewEach("Width", "Lft").Refusing, "Shape1");
}

}  // namespace
