// What the loaded package changes in the designer: the nine types on every persistent class get
// the expression editors, everything else keeps its editor, and the package's errors reach the
// host as the runtime's own exception classes.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <typeinfo>

#include "Dsgnintf.h"
#include "PackageLoader.h"
#include "PackageTestSupport.h"
#include "SysUtils.h"

namespace {

using PackageTest::EffectiveEditor;

class LoadedPackage : public ::testing::Test {
 protected:
  void SetUp() override { FPackage = PackageLoader::LoadPackage(PackageTest::ModuleFile()); }
  void TearDown() override { PackageLoader::UnloadPackage(FPackage); }

  // An editor over the one gauge, as the inspector makes it for a cell.
  std::unique_ptr<Dsgnintf::TPropertyEditor> Editor(TGauge& gauge, const char* property) {
    return std::unique_ptr<Dsgnintf::TPropertyEditor>(Dsgnintf::CreatePropertyEditor(
        {&gauge}, TypInfo::GetPropInfo(TypInfo::ClassInfo(&gauge), property)));
  }

  PackageLoader::TLoadedPackage* FPackage = nullptr;
};

struct TCovered {
  TypInfo::TClass (*Class)();
  const char* Property;
  const char* Editor;
};

TEST_F(LoadedPackage, NineTypesGetTheExpressionEditorsWhateverTheName) {
  const TCovered cases[] = {
      {&TGauge::StaticClassInfo, "Value", "TIntegerExpressionProperty"},
      {&TGauge::StaticClassInfo, "Level", "TIntegerExpressionProperty"},
      {&TGauge::StaticClassInfo, "Count", "TIntegerExpressionProperty"},
      {&TGauge::StaticClassInfo, "Mask", "TIntegerExpressionProperty"},
      {&TGauge::StaticClassInfo, "Offset", "TIntegerExpressionProperty"},
      {&TGauge::StaticClassInfo, "Tilt", "TIntegerExpressionProperty"},
      {&TGauge::StaticClassInfo, "Ratio", "TFloatExpressionProperty"},
      {&TGauge::StaticClassInfo, "Scale", "TFloatExpressionProperty"},
      {&TGauge::StaticClassInfo, "Precise", "TFloatExpressionProperty"},
      // A descendant: its inherited properties and its own, under other names.
      {&TDialGauge::StaticClassInfo, "Level", "TIntegerExpressionProperty"},
      {&TDialGauge::StaticClassInfo, "Needle", "TIntegerExpressionProperty"},
      {&TDialGauge::StaticClassInfo, "Sweep", "TFloatExpressionProperty"},
  };
  for (const TCovered& c : cases) {
    SCOPED_TRACE(c.Property);
    Dsgnintf::TPropertyEditorClass editor = EffectiveEditor(c.Class(), c.Property);
    ASSERT_NE(editor, nullptr);
    EXPECT_STREQ(editor->Name, c.Editor);
  }
  // The created editor is the module's class, whose type information names its unit.
  TDialGauge dial;
  auto editor = Editor(dial, "Needle");
  EXPECT_EQ(editor->ClassInfo()->Name, "TIntegerExpressionProperty");
  EXPECT_EQ(TypInfo::GetTypeData(editor->ClassInfo())->UnitName, "Quorvel");
}

TEST(PackageRegistration, OtherTypesAndNonPersistentClassesKeepTheirEditors) {
  struct TKept {
    TypInfo::TClass (*Class)();
    const char* Property;
  };
  const TKept cases[] = {
      {&TGauge::StaticClassInfo, "Big"},         {&TGauge::StaticClassInfo, "Style"},
      {&TGauge::StaticClassInfo, "Percent"},     {&TGauge::StaticClassInfo, "Cost"},
      {&TGauge::StaticClassInfo, "Price"},       {&TGauge::StaticClassInfo, "Caption"},
      {&TPlainObject::StaticClassInfo, "Count"},
  };
  std::vector<Dsgnintf::TPropertyEditorClass> before;
  for (const TKept& c : cases) before.push_back(EffectiveEditor(c.Class(), c.Property));
  PackageLoader::TLoadedPackage* package = PackageLoader::LoadPackage(PackageTest::ModuleFile());
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].Property);
    EXPECT_EQ(EffectiveEditor(cases[i].Class(), cases[i].Property), before[i]);
  }
  PackageLoader::UnloadPackage(package);
}

TEST_F(LoadedPackage, ExpressionsAreEvaluatedAndStored) {
  TDialGauge gauge;
  gauge.FValue = 75;
  Editor(gauge, "Needle")->SetValue("Value div 2 + $10");
  EXPECT_EQ(gauge.FNeedle, 53);
  Editor(gauge, "Sweep")->SetValue("Value / 4");
  EXPECT_EQ(gauge.FSweep, 18.75);
}

// Each failure arrives as the runtime's class, caught by that class or a base of it in the host,
// with its message (or the end of it), and the property keeps its value.
TEST_F(LoadedPackage, ErrorsRaisedInTheModuleAreCaughtByClass) {
  TGauge gauge;
  gauge.FValue = 5;
  gauge.FCaption = "abc";
  auto expectRaises = [&](const char* property, const char* text, const std::type_info& type,
                          const std::string& message, auto caught) {
    SCOPED_TRACE(text);
    try {
      Editor(gauge, property)->SetValue(text);
      ADD_FAILURE() << "nothing raised";
    } catch (const decltype(caught)& e) {
      EXPECT_EQ(typeid(e), type) << e.ClassName();
      const std::string got = e.Message();
      EXPECT_EQ(got.substr(got.size() - std::min(got.size(), message.size())), message);
    }
    EXPECT_EQ(gauge.FValue, 5);
  };
  expectRaises("Value", "1 2", typeid(SysUtils::Exception), "Syntax error in expression",
               SysUtils::Exception(""));
  expectRaises("Level", "256", typeid(SysUtils::Exception),
               "Expression result 256 must be in the range [0, 255]", SysUtils::Exception(""));
  expectRaises("Value", "Value div 0", typeid(SysUtils::EDivByZero), "", SysUtils::EIntError(""));
  expectRaises("Value", "$", typeid(SysUtils::EConvertError), "", SysUtils::EConvertError(""));
  expectRaises("Value", "99999999999", typeid(SysUtils::ERangeError), "",
               SysUtils::ERangeError(""));
  expectRaises("Ratio", "1 / 0", typeid(SysUtils::EZeroDivide), "", SysUtils::EMathError(""));
  expectRaises("Value", "Value + Caption", typeid(SysUtils::EConvertError),
               " in property 'Caption'", SysUtils::EConvertError(""));
}

}  // namespace
