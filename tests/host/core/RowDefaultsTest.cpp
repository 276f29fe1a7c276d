// The core and the values a class starts with: what a row tells of its property (type, range,
// default, editor, declaring class), and putting the default back as one step through the
// editors.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "CoreFixture.h"
#include "Designer.h"
#include "ScratchFolder.h"

namespace {

using Designer::TDesigner;
using Designer::TEditStatus;

// Shape1 holds something other than its class's default in every kind of property; Shape2 holds
// the defaults except for its Width; Shape3 is as its class makes it.
constexpr const char* kForm = R"({
  "form": "DefaultsForm",
  "components": [
    {"name": "Shape1", "class": "TShape",
     "properties": {"Left": 75, "Width": 64, "Angle": 12.5, "Caption": "Dial", "Align": "alTop",
                    "Anchors": ["akLeft", "akRight"], "Font": {"Size": 12, "Name": "Serif"},
                    "Serial": 77, "Accel": "Q", "Opacity": 10, "OnClick": "Shape1Click"}},
    {"name": "Shape2", "class": "TShape", "properties": {"Width": 32}},
    {"name": "Shape3", "class": "TShape", "properties": {}},
    {"name": "Button1", "class": "TButton", "properties": {"Width": 75}}
  ]
})";

class RowDefaults : public CoreTests::CoreOverForm {
 protected:
  RowDefaults() : CoreOverForm(kForm) {}
  // A missing row becomes a text that no case expects, so a wrong path fails a comparison instead
  // of dereferencing an empty result.
  std::string Value(const std::string& path) const {
    const auto row = Core.FindRow(path);
    return row ? row->Value : "(no row)";
  }
  // False means either that the row holds its default or that there is no such row, so the tests
  // that expect false also check the row's Value.
  bool Bold(const std::string& path) const {
    const auto row = Core.FindRow(path);
    return row && row->DiffersFromDefault;
  }
};

struct TResetCase {
  const char* Path;
  // The row's value before and after the reset, and a sub-row that comes back with it.
  const char* Before;
  const char* After;
  // Null when the row's own text is enough to show the reset.
  const char* SubPath = nullptr;
  const char* SubAfter = nullptr;
};

// Each case undoes its own reset, so the next one starts from the same form. Width goes from 64 to
// 100 and back to 64 before Angle is tried.
TEST_F(RowDefaults, AResetStoresTheClassDefaultAsOneStepThatUndoes) {
  // A set resets as a whole or by element: Anchors goes from [akLeft,akRight] to [], while
  // Anchors.akRight removes only itself and leaves [akLeft]. Font reads "(TFont)" before and
  // after, so only its sub-row Font.Size, from 12 to 8, shows that anything was stored.
  const TResetCase cases[] = {
      {"Width", "64", "100"},
      {"Angle", "12.5", "0"},
      {"Caption", "Dial", ""},
      {"Align", "alTop", "alNone"},
      {"Anchors", "[akLeft,akRight]", "[]", "Anchors.akLeft", "False"},
      {"Anchors.akRight", "True", "False", "Anchors", "[akLeft]"},
      {"Font", "(TFont)", "(TFont)", "Font.Size", "8"},
      {"Serial", "77", "0"},
      {"Accel", "Q", "A"},
      {"Opacity", "10", "255"},
      {"OnClick", "Shape1Click", ""},
  };
  for (const TResetCase& c : cases) {
    SCOPED_TRACE(c.Path);
    Core.Select({"Shape1"});
    ASSERT_EQ(Value(c.Path), c.Before);
    ASSERT_TRUE(Bold(c.Path));
    // Kept so that the undo is checked against the state before this reset, not against a fixed
    // answer.
    const bool wasModified = Core.Modified();
    ASSERT_TRUE(Core.CanResetToDefault(c.Path));
    const auto outcome = Core.ResetToDefault(c.Path);
    ASSERT_TRUE(outcome.Accepted()) << outcome.Message;
    EXPECT_EQ(Value(c.Path), c.After);
    if (c.SubPath != nullptr) {
      EXPECT_EQ(Value(c.SubPath), c.SubAfter);
    }
    EXPECT_FALSE(Bold(c.Path));
    // Once the default is stored, there is nothing left to reset, although the same row could be
    // reset a moment ago.
    EXPECT_FALSE(Core.CanResetToDefault(c.Path));
    EXPECT_EQ(Core.UndoDescription(), std::string("reset ") + c.Path);
    EXPECT_TRUE(Core.Modified());
    Core.Undo();
    EXPECT_EQ(Value(c.Path), c.Before);
    EXPECT_TRUE(Bold(c.Path));
    EXPECT_EQ(Core.Modified(), wasModified);
  }
}

TEST_F(RowDefaults, ASubObjectResetPutsBackEachOfItsValues) {
  Core.Select({"Shape1"});
  ASSERT_TRUE(Core.ResetToDefault("Font").Accepted());
  EXPECT_EQ(Value("Font.Size"), "8");
  EXPECT_EQ(Value("Font.Name"), "Sans");
  EXPECT_FALSE(Bold("Font.Name"));
  // Both values in one step.
  Core.Undo();
  EXPECT_EQ(Value("Font.Size"), "12");
  EXPECT_EQ(Value("Font.Name"), "Serif");
  // The form was fresh, so an empty undo list after a single Undo proves that Size and Name were
  // stored together, not as two steps.
  EXPECT_FALSE(Core.CanUndo());
}

// The three widths are 64, 32 and 100, and the default is 100. The reset therefore has two
// components to change and one to leave alone, yet listeners hear of it once.
TEST_F(RowDefaults, AMultiSelectionResetsWhereItDiffersAsOneNotice) {
  Core.Select({"Shape1", "Shape2", "Shape3"});
  int notices = 0;
  const int subscription = Core.Subscribe([&notices](Designer::TChange) { ++notices; });
  const auto outcome = Core.ResetToDefault("Width");
  // Unsubscribing here keeps the later Undo out of the count and ends the use of the local counter
  // that the callback captures by reference.
  Core.Unsubscribe(subscription);
  ASSERT_TRUE(outcome.Accepted()) << outcome.Message;
  EXPECT_EQ(notices, 1);
  EXPECT_EQ(Value("Width"), "100");
  EXPECT_FALSE(Bold("Width"));
  EXPECT_EQ(Core.UndoDescription(), "reset Width");
  // Shape3 held the default already: the step is about the two that changed.
  const Designer::TStepReport undone = Core.Undo();
  EXPECT_EQ(undone.Components, (std::vector<std::string>{"Shape1", "Shape2"}));
  // The shapes are selected one at a time because each got back a different width.
  Core.Select({"Shape1"});
  EXPECT_EQ(Value("Width"), "64");
  Core.Select({"Shape2"});
  EXPECT_EQ(Value("Width"), "32");
}

// CanResetToDefault and ResetToDefault must agree in each case. Since a refused reset leaves no
// step and no modification, the cases can share one form and the checks for both hold throughout
// the loop.
TEST_F(RowDefaults, NothingToResetRecordsNothing) {
  struct TCase {
    std::vector<std::string> Selection;
    const char* Path;
    const char* Message;
  };
  // What counts is the property asked for, not the whole component: Shape2 has a Width of its own,
  // but its Caption is the default, so resetting Caption finds nothing to do.
  const TCase cases[] = {
      {{"Shape3"}, "Width", "Every selected component holds the default of Width already."},
      {{"Shape2", "Shape3"},
       "Caption",
       "Every selected component holds the default of Caption "
       "already."},
      {{"Shape1"}, "Name", "The name of a component has no default to reset to."},
      {{"Shape1"}, "Nope", "The selection has no property 'Nope' to reset."},
      {{}, "Width", "Nothing is selected."},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Path);
    Core.Select(c.Selection);
    EXPECT_FALSE(Core.CanResetToDefault(c.Path));
    const auto outcome = Core.ResetToDefault(c.Path);
    EXPECT_EQ(outcome.Status, TEditStatus::NotApplicable);
    EXPECT_EQ(outcome.Message, c.Message);
    EXPECT_FALSE(Core.CanUndo());
    EXPECT_FALSE(Core.Modified());
  }
}

struct TFactsCase {
  const char* Path;
  const char* TypeName;
  // Pairs of long long, since Cardinal's upper bound of 4294967295 and the bounds of Int64 do not
  // fit in an int. Empty for rows without whole-number bounds, such as Ratio and Caption.
  std::optional<std::pair<long long, long long>> Range;
  // An empty optional and an empty string differ here: Caption has a default, which is the empty
  // text, while Font and Name have none to show.
  std::optional<std::string> Default;
  const char* EditorClass;
  // The class that introduces the property, not the one selected: for a TShape, Width gives
  // TControl and Font.Size gives TFont.
  const char* DeclaringClass;
};

TEST_F(RowDefaults, ARowTellsItsTypeRangeDefaultEditorAndDeclaringClass) {
  using Range = std::pair<long long, long long>;
  const TFactsCase cases[] = {
      {"Width", "Integer", Range{-2147483648LL, 2147483647LL}, "100", "TIntegerExpressionProperty",
       "TControl"},
      {"Opacity", "Byte", Range{0, 255}, "255", "TIntegerExpressionProperty", "TShape"},
      {"Id", "Cardinal", Range{0, 4294967295LL}, "0", "TIntegerExpressionProperty", "TShape"},
      {"Offset", "Shortint", Range{-128, 127}, "0", "TIntegerExpressionProperty", "TShape"},
      {"Level", "TPercent", Range{0, 100}, "50", "TIntegerProperty", "TShape"},
      {"Serial", "Int64", Range{INT64_MIN, INT64_MAX}, "0", "TInt64Property", "TShape"},
      {"Ratio", "Double", std::nullopt, "1", "TFloatExpressionProperty", "TShape"},
      {"Caption", "AnsiString", std::nullopt, "", "TStringProperty", "TControl"},
      {"Anchors.akLeft", "Boolean", std::nullopt, "False", "TSetElementProperty", "TShape"},
      {"Font", "TFont", std::nullopt, std::nullopt, "TClassProperty", "TShape"},
      {"Font.Size", "Integer", Range{-2147483648LL, 2147483647LL}, "8",
       "TIntegerExpressionProperty", "TFont"},
      {"Name", "TComponentName", std::nullopt, std::nullopt, "", ""},
  };
  Core.Select({"Shape1"});
  for (const TFactsCase& c : cases) {
    SCOPED_TRACE(c.Path);
    const auto facts = Core.RowFacts(c.Path);
    ASSERT_TRUE(facts.has_value());
    EXPECT_EQ(facts->TypeName, c.TypeName);
    // This must stop the test on a mismatch, because the bounds below are read through
    // facts->Range whenever the case has a range.
    ASSERT_EQ(facts->Range.has_value(), c.Range.has_value());
    if (c.Range) {
      EXPECT_EQ(facts->Range->Lower, c.Range->first);
      EXPECT_EQ(facts->Range->Upper, c.Range->second);
    }
    EXPECT_EQ(facts->Default, c.Default);
    // With a single component selected, there is no second default to disagree with.
    EXPECT_FALSE(facts->DefaultsDiffer);
    EXPECT_EQ(facts->EditorClass, c.EditorClass);
    EXPECT_EQ(facts->DeclaringClass, c.DeclaringClass);
    EXPECT_EQ(Core.FindRow(c.Path)->DeclaringClass, c.DeclaringClass);
  }
  EXPECT_FALSE(Core.RowFacts("Nope").has_value());
}

// Previewing does not depend on one editor class: Width, Serial and Level have three different
// ones and all preview, while text, enumeration, set element, character and sub-object rows do
// not.
TEST_F(RowDefaults, NumberRowsPreviewWhicheverEditorTheyHave) {
  Core.Select({"Shape1"});
  const std::pair<const char*, bool> cases[] = {
      {"Width", true},  {"Serial", true},   {"Ratio", true},  {"Price", true},
      {"Level", true},  {"Caption", false}, {"Align", false}, {"Anchors.akTop", false},
      {"Accel", false}, {"Font", false},
  };
  for (const auto& [path, previews] : cases) {
    SCOPED_TRACE(path);
    EXPECT_EQ(Core.FindRow(path)->PreviewsText, previews);
  }
}

}  // namespace
