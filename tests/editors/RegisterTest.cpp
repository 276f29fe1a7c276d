// Register: which editor the designer gives each property once the package has registered, and
// how the nine registrations rank against the host's own.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Quorvel.h"
#include "TestComponents.h"

namespace {

class THostEditor : public Dsgnintf::TIntegerProperty {
 public:
  using TIntegerProperty::TIntegerProperty;
};

// The package's registrations are made under the fixture's module tag and dropped afterwards,
// as unloading the package does.
class Registration : public ::testing::Test {
 protected:
  void SetUp() override {
    FBaseline = Dsgnintf::RegisteredEditorCount();
    RegisterPackage();
  }
  void TearDown() override {
    Dsgnintf::UnregisterModuleEditors(&FPackage);
    Dsgnintf::UnregisterModuleEditors(&FHost);
    EXPECT_EQ(Dsgnintf::RegisteredEditorCount(), FBaseline);
  }
  void RegisterPackage() {
    Dsgnintf::SetRegisteringModule(&FPackage);
    Quorvel::Register();
    Dsgnintf::SetRegisteringModule(nullptr);
  }
  void RegisterHost(const std::string& propName) {
    Dsgnintf::SetRegisteringModule(&FHost);
    Dsgnintf::RegisterPropertyEditor(&TypInfo::Predefined::Integer,
                                     Classes::TPersistent::StaticClassInfo(), propName,
                                     Dsgnintf::EditorClassOf<THostEditor>("THostEditor"));
    Dsgnintf::SetRegisteringModule(nullptr);
  }
  // The name of the editor class the designer would create.
  static std::string EditorOf(TypInfo::TClass cls, const std::string& propName) {
    const TypInfo::PPropInfo prop = TypInfo::GetPropInfo(cls, propName);
    if (prop == nullptr) return "no such property";
    Dsgnintf::TPropertyEditorClass found = Dsgnintf::FindPropertyEditor(prop, cls);
    if (found == nullptr) found = Dsgnintf::DefaultPropertyEditor(prop->PropType);
    return found->Name;
  }
  int FPackage = 0;
  int FHost = 0;
  std::size_t FBaseline = 0;
};

TEST_F(Registration, MakesNineRegistrationsThatUnloadingDrops) {
  EXPECT_EQ(Dsgnintf::RegisteredEditorCount(), FBaseline + 9);
}

TEST_F(Registration, CoversTheNineTypesOnEveryPersistentClassAndNothingElse) {
  const char* const integerEditor = "TIntegerExpressionProperty";
  const char* const floatEditor = "TFloatExpressionProperty";
  const struct {
    const char* Property;
    const char* Editor;
  } cases[] = {
      {"Value", integerEditor},   // Integer
      {"Level", integerEditor},   // Byte
      {"Count", integerEditor},   // Word
      {"Mask", integerEditor},    // Cardinal
      {"Offset", integerEditor},  // Smallint
      {"Tilt", integerEditor},    // Shortint
      {"Ratio", floatEditor},     // Single
      {"Scale", floatEditor},     // Double
      {"Precise", floatEditor},   // Extended
      {"Big", "TInt64Property"},       {"Style", "TEnumProperty"},
      {"Percent", "TIntegerProperty"},  // a named subrange has a record of its own
      {"Cost", "TFloatProperty"},       // Comp
      {"Price", "TFloatProperty"},      // Currency
      {"Caption", "TStringProperty"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Property);
    EXPECT_EQ(EditorOf(TGauge::StaticClassInfo(), c.Property), c.Editor);
    EXPECT_EQ(EditorOf(TDialGauge::StaticClassInfo(), c.Property), c.Editor);
  }
  EXPECT_EQ(EditorOf(TPlainObject::StaticClassInfo(), "Count"), "TIntegerProperty");
}

TEST_F(Registration, RanksAgainstTheHostsRegistrationsByOrderAndName) {
  // Registered after the package, the host's editor wins the tie.
  RegisterHost("");
  EXPECT_EQ(EditorOf(TGauge::StaticClassInfo(), "Value"), "THostEditor");

  // Registered before it, the host's editor loses to the package, unless it names the property.
  Dsgnintf::UnregisterModuleEditors(&FPackage);
  Dsgnintf::UnregisterModuleEditors(&FHost);
  RegisterHost("");
  RegisterHost("Value");
  RegisterPackage();
  EXPECT_EQ(EditorOf(TGauge::StaticClassInfo(), "P"), "TIntegerExpressionProperty");
  EXPECT_EQ(EditorOf(TGauge::StaticClassInfo(), "Value"), "THostEditor");
  // The host's registrations are for Integer alone: a Smallint property keeps the package's.
  EXPECT_EQ(EditorOf(TGauge::StaticClassInfo(), "Offset"), "TIntegerExpressionProperty");
}

TEST_F(Registration, TheDesignerCreatesAnEditorThatEvaluates) {
  TGauge gauge;
  gauge.FP = 15;
  std::unique_ptr<Dsgnintf::TPropertyEditor> editor(
      Dsgnintf::CreatePropertyEditor({&gauge}, GaugeProp("Level")));
  ASSERT_NE(dynamic_cast<Quorvel::TIntegerExpressionProperty*>(editor.get()), nullptr);
  editor->SetValue("$F0 + P");
  EXPECT_EQ(gauge.FLevel, 255);

  std::unique_ptr<Dsgnintf::TPropertyEditor> floating(
      Dsgnintf::CreatePropertyEditor({&gauge}, GaugeProp("Scale")));
  ASSERT_NE(dynamic_cast<Quorvel::TFloatExpressionProperty*>(floating.get()), nullptr);
  floating->SetValue("P / 4");
  EXPECT_EQ(gauge.FScale, 3.75);
}

}  // namespace
