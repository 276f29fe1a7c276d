// The designer interface: the all-or-nothing setters, the integer and float base editors, the
// default editor of each type kind and the registry's choice of editor.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "Classes.h"
#include "Dsgnintf.h"
#include "Raised.h"
#include "SysUtils.h"
#include "TestComponents.h"
#include "TypInfo.h"

namespace {

using Dsgnintf::TComponentList;
using Dsgnintf::TPropertyEditor;
using TypInfo::PPropInfo;

// A selection of widgets and the default editor of one of their properties.
struct Selection {
  // The editor keeps pointers to these widgets, so each one lives in its own heap allocation that
  // does not move when the vector grows. Editor is declared after Widgets and is therefore
  // destroyed first, while the widgets it points to still exist.
  std::vector<std::unique_ptr<TWidget>> Widgets;
  std::unique_ptr<TPropertyEditor> Editor;

  // Builds count fresh widgets and one editor over all of them, so a test can pass several
  // components to check multi-selection, or leave the count at one.
  Selection(const char* propName, int count = 1) {
    TComponentList components;
    for (int i = 0; i < count; ++i) {
      Widgets.push_back(std::make_unique<TWidget>());
      components.push_back(Widgets.back().get());
    }
    // The factory hands back a raw pointer that the caller owns. It consults the registry first,
    // so tests that use this helper expect the kind's default editor as long as nothing is
    // registered for the property.
    Editor.reset(Dsgnintf::CreatePropertyEditor(components, WidgetProp(propName)));
  }
  TWidget& operator[](int i) { return *Widgets[static_cast<std::size_t>(i)]; }
};

// E cannot be deduced from the argument, so each call names the exception class it expects along
// with the text it compares.
template <class E>
std::string MessageOf(const std::function<void()>& action) {
  return TestSupport::MessageRaised<E>(action);
}

// ---- Selection and value helpers ----------------------------------------------------------------

TEST(PropertyEditor, RefusesAnEmptySelectionAndAComponentOutsideIt) {
  // The refusal comes from the constructor itself, so no editor without a component can ever
  // exist.
  EXPECT_EQ(MessageOf<SysUtils::EPropertyError>(
                [] { Dsgnintf::TIntegerProperty editor({}, WidgetProp("Left")); }),
            "The editor of property 'Left' needs at least one component.");
  Selection s("Left", 2);
  // Indexes start at 0. With two widgets the last valid one is 1, and 2 is the first that must be
  // refused.
  EXPECT_EQ(MessageOf<SysUtils::ERangeError>([&] { s.Editor->GetComponent(2); }),
            "Component 2 is not in the selection, which holds 2 components.");
  EXPECT_EQ(s.Editor->GetComponent(1), &s[1]);
  EXPECT_EQ(s.Editor->PropCount(), 2);
  EXPECT_EQ(s.Editor->GetName(), "Left");
  // Type records are compared by address, so the editor must return the very record the property
  // was declared with.
  EXPECT_EQ(s.Editor->GetPropType(), &TypInfo::Predefined::Integer);
}

// One row per kind of setter. The functions hide the differing value types, so a single loop can
// run the same rollback check on ordinals, 64-bit integers, floats and strings.
struct RollbackCase {
  const char* Property;
  std::function<void(TPropertyEditor&)> Store;
  std::function<void(TWidget&, int)> Prepare;  // gives the widget its own old value
  std::function<bool(const TWidget&, int)> HoldsOld;
};

// Widgets 0 and 1 have already taken the new value when widget 2 refuses it, so the editor has to
// put their old values back before the exception leaves the setter.
TEST(PropertyEditor, AFailingStoreOnTheThirdOfFourRestoresTheFirstTwo) {
  const RollbackCase cases[] = {
      {"GuardOrd", [](TPropertyEditor& e) { e.SetOrdValue(99); },
       [](TWidget& w, int i) { w.FGuardOrd = i; },
       [](const TWidget& w, int i) { return w.FGuardOrd == i; }},
      {"GuardBig", [](TPropertyEditor& e) { e.SetInt64Value(99); },
       [](TWidget& w, int i) { w.FGuardBig = i; },
       [](const TWidget& w, int i) { return w.FGuardBig == i; }},
      {"GuardFloat", [](TPropertyEditor& e) { e.SetFloatValue(0.5L); },
       [](TWidget& w, int i) { w.FGuardFloat = i + 0.25; },
       [](const TWidget& w, int i) { return w.FGuardFloat == i + 0.25; }},
      {"GuardStr", [](TPropertyEditor& e) { e.SetStrValue("new"); },
       [](TWidget& w, int i) { w.FGuardStr = "old" + std::to_string(i); },
       [](const TWidget& w, int i) { return w.FGuardStr == "old" + std::to_string(i); }},
  };
  for (const RollbackCase& c : cases) {
    SCOPED_TRACE(c.Property);
    // Each case gets new widgets, so the refusal flag and the values of one case cannot leak into
    // the next.
    Selection s(c.Property, 4);
    // Every widget gets a different old value, for example 0.25, 1.25, 2.25 and 3.25 for
    // GuardFloat. Restoring all of them from one saved value would therefore be noticed. These
    // fractions are exact in binary, so comparing with == is sound.
    for (int i = 0; i < 4; ++i) c.Prepare(s[i], i);
    s[2].FRefuse = true;
    EXPECT_EQ(MessageOf<SysUtils::EPropertyError>([&] { c.Store(*s.Editor); }),
              "This widget refuses the new value.");
    // All four are checked: the two that were restored, the one that refused and the one after it.
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(c.HoldsOld(s[i], i)) << "widget " << i;
  }
}

// The widgets start out with differing values, so AllEqual is false before the store and true only
// once all three hold -7.
TEST(PropertyEditor, SettersStoreIntoEverySelectedComponent) {
  Selection s("Left", 3);
  s[0].FLeft = 1;
  s[1].FLeft = 2;
  EXPECT_FALSE(s.Editor->AllEqual());
  s.Editor->SetOrdValue(-7);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(s[i].FLeft, -7);
  EXPECT_TRUE(s.Editor->AllEqual());
}

// Not the shared gauge: its setter also moves the gauge that follows it, so that storing into one
// selected component changes another.
class TLinkedGauge : public Classes::TPersistent {
  // Declares the StaticClassInfo that is defined below the class.
  KESTRUM_CLASS_INFO
 public:
  System::Extended FLevel = 0;
  // Not owned. While it is null, SetLevel changes this gauge alone.
  TLinkedGauge* FFollower = nullptr;

  const System::Extended& GetLevel() const { return FLevel; }
  // Writes the follower's field directly instead of calling its setter, so the effect stops after
  // one step, even if two gauges follow each other. The parameter is a reference and may refer to
  // the follower's own field: with 2.5 there, the last line reads 2.5 and then stores 3.5 over it.
  void SetLevel(const System::Extended& value) {
    FLevel = value;
    if (FFollower != nullptr) FFollower->FLevel = value + 1;
  }
};

// The record is built on the first call and kept in a static, so later calls return the same
// pointer. Lookups that compare type records by address depend on that.
const TypInfo::TTypeInfo* TLinkedGauge::StaticClassInfo() {
  static const TypInfo::PTypeInfo info =
      TypInfo::TClassBuilder<TLinkedGauge>("TLinkedGauge", Classes::TPersistent::StaticClassInfo(),
                                           "Tests")
          .Property("Level", &TLinkedGauge::GetLevel, &TLinkedGauge::SetLevel)
          .Build();
  return info;
}

// The leader must come first in the selection. Its setter has then already disturbed the follower
// when the follower's turn comes, and 2.5 arrives there only if the editor works from a copy taken
// before the first store.
TEST(PropertyEditor, EveryComponentGetsTheValueAsItWasWhenTheEditBegan) {
  TLinkedGauge leader, follower;
  leader.FFollower = &follower;
  follower.FLevel = 2.5L;
  // The editor is constructed directly, without the registry. Both gauges are declared before it
  // and so outlive it.
  Dsgnintf::TFloatProperty editor({&leader, &follower},
                                  TypInfo::GetPropInfo(TLinkedGauge::StaticClassInfo(), "Level"));
  // The value handed over is the follower's own, which the leader's setter changes to 3.5.
  editor.SetFloatValue(follower.FLevel);
  EXPECT_EQ(leader.FLevel, 2.5L);
  EXPECT_EQ(follower.FLevel, 2.5L);
}

// A row with Overflows set must raise and leave the components as they were. The others must store
// a finite value that is not zero.
struct FloatStoreCase {
  const char* Property;
  System::Extended Value;
  bool Overflows;
};

TEST(PropertyEditor, SetFloatValueRefusesWhatTheFloatTypeCannotHold) {
  const System::Extended inf = std::numeric_limits<System::Extended>::infinity();
  // The second row exceeds the largest Single by about 3.4e29, while half a step at that size is
  // about 1e31, so it rounds back down and is accepted. 3.5e38 lies far beyond that and is
  // refused. Infinity is refused as well, although a Single could represent it.
  const FloatStoreCase cases[] = {
      {"Ratio", 3.4e38L, false},
      // Just above the largest Single, narrowing still rounds down to it.
      {"Ratio", 3.4028235e38L * (1 + 1e-9L), false},
      {"Ratio", 3.5e38L, true},
      {"Ratio", -1e39L, true},
      {"Ratio", inf, true},
      {"Scale", 1e308L, false},
      {"Scale", 1e309L, true},
      {"Scale", -1e309L, true},
      {"Precise", 1e4000L, false},
  };
  for (const FloatStoreCase& c : cases) {
    SCOPED_TRACE(std::string(c.Property) + " " + SysUtils::FloatToStr(c.Value));
    Selection s(c.Property, 2);
    if (c.Overflows) {
      // Neither component may have changed after the refusal, so both must still read 0, the value
      // they started with.
      EXPECT_THROW(s.Editor->SetFloatValue(c.Value), SysUtils::EOverflow);
      EXPECT_EQ(s.Editor->GetFloatValueAt(0), 0);
      EXPECT_EQ(s.Editor->GetFloatValueAt(1), 0);
    } else {
      s.Editor->SetFloatValue(c.Value);
      // The stored number is not compared with the input, because narrowing to the property's type
      // may round it. Looking at the second component shows that the store went past the first.
      EXPECT_TRUE(std::isfinite(s.Editor->GetFloatValueAt(1)));
      EXPECT_NE(s.Editor->GetFloatValueAt(1), 0);
    }
  }
  Selection single("Ratio");
  EXPECT_EQ(MessageOf<SysUtils::EOverflow>([&] { single.Editor->SetFloatValue(1e39L); }),
            "The value 1E+39 is too large for property 'Ratio' of type Single.");
}

// Each temporary Selection lives until the end of its statement, so the editor is still there
// while it is being asked.
TEST(PropertyEditor, AttributesAndEditLimits) {
  EXPECT_EQ(Selection("Left").Editor->GetEditLimit(), 63);
  EXPECT_EQ(Selection("Scale").Editor->GetEditLimit(), 255);
  EXPECT_EQ(Selection("Left").Editor->GetAttributes(),
            Dsgnintf::paMultiSelect | Dsgnintf::paRevertable);
  // Only the read-only bit is tested here, unlike the exact comparison above, so other attributes
  // of the editor do not matter.
  EXPECT_NE(Selection("Count").Editor->GetAttributes() & Dsgnintf::paReadOnly, 0u);
}

// ---- Integer and float editors ------------------------------------------------------------------

struct TextCase {
  const char* Property;
  const char* Text;
  const char* Shown;  // GetValue afterwards, or nullptr when SetValue must fail
  // The exact error text, or nullptr where any SysUtils::Exception will do.
  const char* Message;
};

// Runs each row on two fresh widgets. An accepted text must read back as Shown from both, and a
// refused one must raise and leave the displayed value alone.
void RunTextCases(const std::vector<TextCase>& cases) {
  for (const TextCase& c : cases) {
    SCOPED_TRACE(std::string(c.Property) + " '" + c.Text + "'");
    Selection s(c.Property, 2);
    const std::string before = s.Editor->GetValue();
    if (c.Shown != nullptr) {
      s.Editor->SetValue(c.Text);
      // The text that comes back may differ from the one typed, since the value is formatted anew:
      // $7FFFFFFF returns as 2147483647 and SHDARK as shDark.
      EXPECT_EQ(s.Editor->GetValue(), c.Shown);
      EXPECT_TRUE(s.Editor->AllEqual());
    } else {
      try {
        s.Editor->SetValue(c.Text);
        // Reached only when SetValue accepted a text it should refuse. The failure is recorded,
        // and the check of the old value below normally still runs.
        ADD_FAILURE() << "nothing raised";
      } catch (const SysUtils::Exception& error) {
        if (c.Message != nullptr) {
          EXPECT_STREQ(error.what(), c.Message);
        }
      }
      // A setter that stored first and complained afterwards would fail here.
      EXPECT_EQ(s.Editor->GetValue(), before);
    }
  }
}

// The rows sit on both sides of each limit. Mask shows that the unsigned range is respected:
// 4294967295 is taken as it is, while -1 is refused and not wrapped round to that same number.
// Percent uses the bounds of its subrange, 0 to 100. An expression such as 1+1 is not evaluated,
// and an empty text is not read as zero.
TEST(IntegerProperty, TakesAPlainIntegerWithinTheBoundsOfItsType) {
  RunTextCases({
      {"Left", "-2147483648", "-2147483648", nullptr},
      {"Left", "$7FFFFFFF", "2147483647", nullptr},
      {"Left", "2147483648", nullptr, "Value must be between -2147483648 and 2147483647."},
      {"Opacity", "255", "255", nullptr},
      {"Opacity", "256", nullptr, "Value must be between 0 and 255."},
      {"Opacity", "-1", nullptr, "Value must be between 0 and 255."},
      {"Mask", "4294967295", "4294967295", nullptr},
      {"Mask", "4294967296", nullptr, "Value must be between 0 and 4294967295."},
      {"Mask", "-1", nullptr, "Value must be between 0 and 4294967295."},
      {"Percent", "100", "100", nullptr},
      {"Percent", "101", nullptr, "Value must be between 0 and 100."},
      {"Left", "1+1", nullptr, nullptr},
      {"Left", "", nullptr, nullptr},
  });
}

// The three float types must all show 0.1 for a typed 0.1, although each stores a different
// nearest binary value. Exponents are accepted on input, so -2.5E-3 returns as -0.0025.
TEST(FloatProperty, ShowsTheDigitsItsTypeCarriesAndTakesAPlainNumber) {
  RunTextCases({
      {"Ratio", "0.1", "0.1", nullptr},
      {"Scale", "0.1", "0.1", nullptr},
      {"Precise", "0.1", "0.1", nullptr},
      {"Scale", "-2.5E-3", "-0.0025", nullptr},
      {"Ratio", "1e39", nullptr,
       "The value 1E+39 is too large for property 'Ratio' of type Single."},
      {"Scale", "abc", nullptr, nullptr},
  });
  // Shown with Extended's digits, the Single nearest to 0.1 would not read as 0.1.
  Selection s("Ratio");
  // One third has no exact binary form, so the Single's rounding error would show up in any extra
  // digits. The text must match the shorter formatting and differ from the longer one.
  s[0].FRatio = 1.0f / 3.0f;
  EXPECT_EQ(s.Editor->GetValue(), SysUtils::FloatToStr(1.0f / 3.0f, 24));
  EXPECT_NE(s.Editor->GetValue(), SysUtils::FloatToStr(1.0f / 3.0f, 64));
}

// ---- Default editors ----------------------------------------------------------------------------

TEST(DefaultEditors, EachKindShowsAndTakesItsOwnText) {
  RunTextCases({
      {"Shade", "shDeep", "shDeep", nullptr},
      {"Shade", "SHDARK", "shDark", nullptr},
      {"Shade", "shNone", nullptr, "'shNone' is not a value of type TShade."},
      {"Shades", "[shLight,shDeep]", "[shLight,shDeep]", nullptr},
      {"Shades", "[]", "[]", nullptr},
      {"Letter", "Q", "Q", nullptr},
      {"Letter", "#9", "#9", nullptr},
      {"Letter", "#256", nullptr, "Character code must be between 0 and 255."},
      {"Letter", "QR", nullptr, "'QR' is not a character: type one character, or # and its code."},
      {"Caption", "Hello, world", "Hello, world", nullptr},
      {"OnClick", "ButtonClick", "ButtonClick", nullptr},
      {"OnClick", "", "", nullptr},
      {"OnClick", "1st", nullptr, "'1st' is not a valid name for an event handler."},
      {"Big", "9223372036854775807", "9223372036854775807", nullptr},
      {"Big", "-9223372036854775808", "-9223372036854775808", nullptr},
      {"Big", "ten", nullptr, nullptr},
      {"Font", "x", nullptr, nullptr},
  });
}

// Text typed into a cell is quoted by its start and its length when it is huge, by the editors
// and by the conversions they use.
TEST(DefaultEditors, AHugeTextIsQuotedByItsStartAndItsLength) {
  // Not a name, so the handler's editor refuses it too.
  const std::string huge = "1" + std::string(999, 'x');
  // The quotation keeps the first 64 characters, the 1 and 63 of the x's, and gives the length of
  // the whole text, 1 + 999 = 1000.
  const std::string shown = "'1" + std::string(63, 'x') + "\xE2\x80\xA6 (1000 bytes)'";
  // The rows below hold only plain character pointers into huge and these strings, so both have to
  // stay alive until RunTextCases returns.
  const std::string messages[] = {
      shown + " is not a value of type TShade.",
      shown + " is not an element of set of TShade.",
      shown + " is not a character: type one character, or # and its code.",
      shown + " is not a valid name for an event handler.",
      shown + " is not a valid integer value",
      shown + " is not a valid floating point value",
  };
  RunTextCases({
      {"Shade", huge.c_str(), nullptr, messages[0].c_str()},
      {"Shades", huge.c_str(), nullptr, messages[1].c_str()},
      {"Letter", huge.c_str(), nullptr, messages[2].c_str()},
      {"OnClick", huge.c_str(), nullptr, messages[3].c_str()},
      {"Big", huge.c_str(), nullptr, messages[4].c_str()},
      {"Scale", huge.c_str(), nullptr, messages[5].c_str()},
  });
}

// Names are offered in declaration order, and Edit moves to the next one. The first call goes from
// shLight to shDark. From shDeep, the last name, it wraps round to shLight.
TEST(DefaultEditors, EnumerationOffersItsNamesAndEditStepsThroughThem) {
  Selection s("Shade");
  std::vector<std::string> names;
  s.Editor->GetValues([&](const std::string& name) { names.push_back(name); });
  EXPECT_EQ(names, (std::vector<std::string>{"shLight", "shDark", "shDeep"}));
  EXPECT_NE(s.Editor->GetAttributes() & Dsgnintf::paValueList, 0u);
  s.Editor->Edit();
  EXPECT_EQ(s[0].FShade, TShade::shDark);
  s[0].FShade = TShade::shDeep;
  s.Editor->Edit();
  EXPECT_EQ(s[0].FShade, TShade::shLight);
}

// The fonts are declared before the widgets and the sub-editors, so they outlive everything that
// points to them.
TEST(DefaultEditors, ObjectPropertyOpensTheReferencedObjectsProperties) {
  TFont first;
  TFont second;
  Selection s("Font", 2);
  // The text names the property's type and not a particular object, so it is shown even though no
  // font has been assigned to the second widget yet.
  EXPECT_EQ(s.Editor->GetValue(), "(TFont)");
  EXPECT_NE(s.Editor->GetAttributes() & Dsgnintf::paSubProperties, 0u);

  std::vector<std::unique_ptr<TPropertyEditor>> subEditors;
  // Each editor arrives as a raw pointer that the receiver owns, so it goes straight into a
  // unique_ptr.
  const auto collect = [&](TPropertyEditor* editor) { subEditors.emplace_back(editor); };
  s[0].FFont = &first;
  // Sub-properties are offered only when every selected widget holds an object. With one font
  // missing, nothing is passed to the callback.
  s.Editor->GetProperties(collect);
  EXPECT_TRUE(subEditors.empty()) << "the second widget holds no font";

  s[1].FFont = &second;
  s.Editor->GetProperties(collect);
  // An ASSERT, because the lines below index into the vector and must not run if it is shorter.
  ASSERT_EQ(subEditors.size(), 2u);
  EXPECT_EQ(subEditors[0]->GetName(), "Size");
  // The sub-editor's selection is the two fonts, not the two widgets, so one edit must reach both.
  subEditors[0]->SetValue("12");
  EXPECT_EQ(first.FSize, 12);
  EXPECT_EQ(second.FSize, 12);
  EXPECT_EQ(subEditors[1]->GetValue(), "Sans");
}

// The type record and the property description are made by hand, which lets the test reach a kind
// that has no text form.
TEST(DefaultEditors, KindsWithoutATextFormAreReadOnly) {
  static const TypInfo::TTypeInfo record{TypInfo::tkRecord, "TPoint", {}};
  const Dsgnintf::TPropertyEditorClass editor = Dsgnintf::DefaultPropertyEditor(&record);
  ASSERT_NE(editor, nullptr);
  EXPECT_STREQ(editor->Name, "TReadOnlyProperty");
  TWidget widget;
  TypInfo::TPropInfo prop{&record, "Origin", nullptr};
  std::unique_ptr<TPropertyEditor> instance(editor->Create({&widget}, &prop));
  // The comparison is exact: such an editor is read-only and offers nothing else, not even
  // multiple selection.
  EXPECT_EQ(instance->GetAttributes(), Dsgnintf::paReadOnly);
  EXPECT_EQ(instance->GetValue(), "(unknown)");
  EXPECT_EQ(MessageOf<SysUtils::EPropertyError>([&] { instance->SetValue("1"); }),
            "Property 'Origin' of type TPoint cannot be set from text.");
}

// ---- Registry -----------------------------------------------------------------------------------

template <int N>
class TTestEditor : public Dsgnintf::TPropertyEditor {
 public:
  using TPropertyEditor::TPropertyEditor;
};

// Registrations made inside a test carry the fixture's module tag and are dropped afterwards, so
// that tests do not see each other's.
class Registry : public ::testing::Test {
 protected:
  // The count is taken before anything is registered, so registrations that already existed are
  // part of the baseline.
  void SetUp() override {
    FBaseline = Dsgnintf::RegisteredEditorCount();
    Dsgnintf::SetRegisteringModule(&FModule);
  }
  // The current tag is cleared first, so nothing later is registered under the address of a
  // fixture about to be destroyed. The final count also catches a test that registered under
  // another tag and did not remove it.
  void TearDown() override {
    Dsgnintf::SetRegisteringModule(nullptr);
    Dsgnintf::UnregisterModuleEditors(&FModule);
    EXPECT_EQ(Dsgnintf::RegisteredEditorCount(), FBaseline);
  }
  // Returns the name of the registration that applies, or "default" when none does. A property
  // that does not exist gets a text of its own, so a misspelt name in a test cannot pass for
  // "default".
  static std::string EditorFor(TypInfo::TClass cls, const char* propName) {
    const PPropInfo prop = TypInfo::GetPropInfo(cls, propName);
    if (prop == nullptr) return "no such property";
    Dsgnintf::TPropertyEditorClass found = Dsgnintf::FindPropertyEditor(prop, cls);
    return found != nullptr ? found->Name : "default";
  }
  // Only its address is used, as the module's identity.
  int FModule = 0;
  std::size_t FBaseline = 0;
};

// A registration naming the property beats one that does not, then the closer class wins, and
// between equals the later one. For TDialGauge's P, Base, Derived and DerivedLater all fit, and
// DerivedLater wins because it was added after Derived for the same class.
TEST_F(Registry, PicksTheBestMatchingRegistration) {
  using namespace Dsgnintf;
  const auto integer = &TypInfo::Predefined::Integer;
  RegisterPropertyEditor(integer, nullptr, "", EditorClassOf<TTestEditor<1>>("AnyClass"));
  RegisterPropertyEditor(integer, TGauge::StaticClassInfo(), "",
                         EditorClassOf<TTestEditor<2>>("Base"));
  RegisterPropertyEditor(integer, TDialGauge::StaticClassInfo(), "",
                         EditorClassOf<TTestEditor<3>>("Derived"));
  // Registered in lower case while the property is called Value, so the name has to match without
  // regard to case.
  RegisterPropertyEditor(integer, TGauge::StaticClassInfo(), "value",
                         EditorClassOf<TTestEditor<4>>("BaseValue"));
  RegisterPropertyEditor(integer, TDialGauge::StaticClassInfo(), "",
                         EditorClassOf<TTestEditor<5>>("DerivedLater"));
  // Makes sure that the type must match too: this one applies to Level and must not be picked for
  // the Integer properties.
  RegisterPropertyEditor(&TypInfo::Predefined::Byte, TDialGauge::StaticClassInfo(), "",
                         EditorClassOf<TTestEditor<6>>("DerivedByte"));

  struct Case {
    TypInfo::TClass Class;
    const char* Property;
    const char* Editor;
  };
  const Case cases[] = {
      {TGauge::StaticClassInfo(), "P", "Base"},
      {TDialGauge::StaticClassInfo(), "P", "DerivedLater"},   // later of equals
      {TDialGauge::StaticClassInfo(), "Value", "BaseValue"},  // name beats class
      {TGauge::StaticClassInfo(), "Value", "BaseValue"},
      {TPlainObject::StaticClassInfo(), "Count", "AnyClass"},  // nullptr class matches all
      {TDialGauge::StaticClassInfo(), "Level", "DerivedByte"},
      {TGauge::StaticClassInfo(), "Level", "default"},        // ancestor is not covered
      {TDialGauge::StaticClassInfo(), "Percent", "default"},  // a subrange has its own record
      {TDialGauge::StaticClassInfo(), "Big", "default"},      // so has Int64
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Class->Name + "." + c.Property);
    EXPECT_EQ(EditorFor(c.Class, c.Property), c.Editor);
  }
}

// The registration is made for TGauge but looked up through TDialGauge, so it has to reach derived
// classes. The other properties fall back to the editor of their kind, and a subrange such as
// Percent still gets the integer editor.
TEST_F(Registry, CreatesTheRegisteredEditorOrTheDefaultOfTheKind) {
  using namespace Dsgnintf;
  RegisterPropertyEditor(&TypInfo::Predefined::Integer, TGauge::StaticClassInfo(), "P",
                         EditorClassOf<TTestEditor<7>>("LeftEditor"));
  TDialGauge component;
  const auto create = [&](const char* name) {
    return std::unique_ptr<TPropertyEditor>(CreatePropertyEditor(
        {&component}, TypInfo::GetPropInfo(TDialGauge::StaticClassInfo(), name)));
  };
  // The cast checks the class of the object that was really created, whatever name it was
  // registered under.
  EXPECT_NE(dynamic_cast<TTestEditor<7>*>(create("P").get()), nullptr);
  EXPECT_NE(dynamic_cast<TIntegerProperty*>(create("Value").get()), nullptr);
  EXPECT_NE(dynamic_cast<TIntegerProperty*>(create("Percent").get()), nullptr);
  EXPECT_NE(dynamic_cast<TInt64Property*>(create("Big").get()), nullptr);

  const struct {
    const char* Property;
    const char* Editor;
  } defaults[] = {
      {"Left", "TIntegerProperty"}, {"Letter", "TCharProperty"},    {"Shade", "TEnumProperty"},
      {"Scale", "TFloatProperty"},  {"Caption", "TStringProperty"}, {"Shades", "TSetProperty"},
      {"Font", "TClassProperty"},   {"OnClick", "TMethodProperty"}, {"Big", "TInt64Property"},
  };
  for (const auto& d : defaults) {
    SCOPED_TRACE(d.Property);
    // Asks for the default by type alone, so registrations play no part in this table.
    EXPECT_STREQ(DefaultPropertyEditor(WidgetProp(d.Property)->PropType)->Name, d.Editor);
  }
}

// A registration belongs to the module whose tag was current when it was made. Two modules
// register one editor each, and removing the second must leave the first in place.
TEST_F(Registry, UnloadingAModuleDropsExactlyItsRegistrations) {
  using namespace Dsgnintf;
  int otherModule = 0;
  RegisterPropertyEditor(&TypInfo::Predefined::Integer, nullptr, "P",
                         EditorClassOf<TTestEditor<8>>("Mine"));
  SetRegisteringModule(&otherModule);
  RegisterPropertyEditor(&TypInfo::Predefined::Integer, nullptr, "Value",
                         EditorClassOf<TTestEditor<9>>("Theirs"));
  EXPECT_EQ(GetRegisteringModule(), &otherModule);
  // Puts the fixture's tag back, so that the local variable's address does not remain the current
  // module.
  SetRegisteringModule(&FModule);

  UnregisterModuleEditors(&otherModule);
  EXPECT_EQ(EditorFor(TGauge::StaticClassInfo(), "P"), "Mine");
  EXPECT_EQ(EditorFor(TGauge::StaticClassInfo(), "Value"), "default");
  // Only Mine is left above the baseline, and TearDown removes it.
  EXPECT_EQ(RegisteredEditorCount(), FBaseline + 1);
}

// Both refusals must happen before anything is stored, which the unchanged count at the end
// confirms.
TEST_F(Registry, RefusesARegistrationItCouldNeverUse) {
  using namespace Dsgnintf;
  EXPECT_EQ(MessageOf<SysUtils::EPropertyError>([] {
              RegisterPropertyEditor(nullptr, nullptr, "", EditorClassOf<TTestEditor<10>>("Odd"));
            }),
            "An editor can only be registered for a property type.");
  // The class argument is an ordinary type record, so the compiler accepts Byte there and the
  // check has to be made at run time.
  EXPECT_EQ(MessageOf<SysUtils::EPropertyError>([] {
              RegisterPropertyEditor(&TypInfo::Predefined::Integer, &TypInfo::Predefined::Byte, "",
                                     EditorClassOf<TTestEditor<10>>("Odd"));
            }),
            "Editor Odd is registered for Byte, which is not a class.");
  EXPECT_EQ(RegisteredEditorCount(), FBaseline);
}

}  // namespace
