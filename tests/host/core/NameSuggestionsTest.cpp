// Did-you-mean for a name the evaluator could not read: the nearest property names, and which
// refusals are about an unknown name at all.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CoreFixture.h"
#include "NearestNames.h"

namespace {

const std::vector<std::string> kNames = {"Left",    "Top",   "Width", "Height", "Tag",
                                         "Caption", "Angle", "Ratio", "Scale",  "Opacity"};

struct TNearestCase {
  const char* Typed;
  std::vector<std::string> Expected;
};

TEST(NearestNames, RanksTheLikelySlipsAndOffersNoFarNames) {
  const TNearestCase cases[] = {
      {"Widht", {"Width"}},  // two letters swapped
      {"widt", {"Width"}},   // a letter short, in another case
      {"Heigth", {"Height"}},
      {"Lef", {"Left"}},
      {"Tap", {"Top", "Tag"}},  // equally near: in the order given
      {"Taq", {"Tag"}},
      {"Opacty", {"Opacity"}},
      {"Captoin", {"Caption"}},
      {"Xyz", {}},         // nothing within one edit of a short name
      {"Qwertyuiop", {}},  // long and unlike any
      {"WIDTH", {}},       // the name itself, in another case, is no suggestion
      {"", {}},
      {"ale", {}},  // two edits is too far for a short name
      {"Scal", {"Scale"}},
  };
  for (const TNearestCase& c : cases) {
    EXPECT_EQ(Designer::NearestNames(c.Typed, kNames), c.Expected) << c.Typed;
  }
}

TEST(NearestNames, OffersAtMostThree) {
  const std::vector<std::string> names = {"Tag1", "Tag2", "Tag3", "Tag4", "Tag5"};
  EXPECT_EQ(Designer::NearestNames("Tag", names),
            (std::vector<std::string>{"Tag1", "Tag2", "Tag3"}));
}

// The refusals of the real package, told apart by the evaluator's place and the text there.
class UnknownIdentifierOfPackage : public CoreTests::CoreWithForm {};

TEST_F(UnknownIdentifierOfPackage, OnlyANameThatIsNotThereIsUnknown) {
  struct TCase {
    const char* Text;
    const char* Unknown;  // nullptr: the refusal is about something else
  };
  const TCase cases[] = {
      {"Widht + 1", "Widht"},      {"2 * (Lefft - 3)", "Lefft"}, {"12abc", "abc"},
      {"Left + Caption", nullptr},                            // there, but its text is no number
      {"Left + Enabled", nullptr},                            // there, but not numeric
      {"Left +", nullptr},                                    // a syntax error
      {"Left # 2", nullptr},       {"99999999999", nullptr},  // a range refusal has no place in the
                                                              // text
  };
  const std::vector<std::string> names = Core.ExpressionNames("Width");
  for (const TCase& c : cases) {
    const Designer::TEditOutcome outcome = Core.Preview("Width", c.Text);
    ASSERT_EQ(outcome.Status, Designer::TEditStatus::Refused) << c.Text;
    const std::optional<std::string> unknown = Designer::UnknownIdentifier(c.Text, outcome, names);
    if (c.Unknown == nullptr) {
      EXPECT_FALSE(unknown.has_value()) << c.Text << " gave " << unknown.value_or("");
    } else {
      EXPECT_EQ(unknown.value_or("(none)"), c.Unknown) << c.Text;
    }
  }
  // An accepted text is about no name at all.
  const Designer::TEditOutcome accepted = Core.Preview("Width", "Left + 1");
  EXPECT_FALSE(Designer::UnknownIdentifier("Left + 1", accepted, names).has_value());
}

TEST_F(UnknownIdentifierOfPackage, ASubPropertyReadsTheNamesOfItsOwnObject) {
  // The Font's cell reads the Font's properties: Size is there, Width is not.
  const std::vector<std::string> names = Core.ExpressionNames("Font.Size");
  const Designer::TEditOutcome outcome = Core.Preview("Font.Size", "Sise + 1");
  EXPECT_EQ(Designer::UnknownIdentifier("Sise + 1", outcome, names).value_or(""), "Sise");
  EXPECT_EQ(Designer::NearestNames("Sise", names), (std::vector<std::string>{"Size"}));
}

}  // namespace
