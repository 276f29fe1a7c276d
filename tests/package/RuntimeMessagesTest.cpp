// The class library's messages follow the catalogue of the loaded package module: German with the
// German catalogue beside it, English again once it is unloaded, and English for any text that a
// faulty catalogue cannot fill in.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "Dsgnintf.h"
#include "PackageLoader.h"
#include "PackageTestSupport.h"
#include "RuntimeMessages.h"
#include "SysUtils.h"

namespace {

using System::TRuntimeMessage;
using TestSupport::ReadFile;
using TestSupport::TLanguageScope;
using TestSupport::TScratchFolder;

std::vector<std::string> Placeholders(std::string_view text) {
  static const std::regex placeholder("%[-0-9.:*]*[a-z%]");
  std::vector<std::string> found;
  const std::string copy(text);
  for (std::sregex_iterator it(copy.begin(), copy.end(), placeholder), end; it != end; ++it)
    found.push_back(it->str());
  return found;
}

std::map<int, std::string> BuiltGermanCatalogue() {
  std::map<int, std::string> catalogue;
  std::string error;
  if (!System::ParseCatalogue(ReadFile(PackageTest::ModuleFile() + ".de"), catalogue, error))
    throw std::runtime_error("the German catalogue is malformed: " + error);
  return catalogue;
}

// The package module copied into a folder of its own with the given German catalogue beside it,
// loaded under a German locale for the life of the object.
struct TGermanModule {
  TLanguageScope Locale{"de_DE.UTF-8"};
  TScratchFolder Dir;
  PackageLoader::TLoadedPackage* Package = nullptr;
  explicit TGermanModule(const std::string& catalogue) {
    const std::string file = Dir.Path("Kestrum.so");
    std::filesystem::copy_file(PackageTest::ModuleFile(), file);
    Dir.Write("Kestrum.so.de", catalogue);
    Package = PackageLoader::LoadPackage(file);
  }
  ~TGermanModule() { PackageLoader::UnloadPackage(Package); }
};

std::string MessageOf(const std::function<void()>& raise) {
  try {
    raise();
  } catch (const SysUtils::Exception& e) {
    return e.Message();
  }
  return "(nothing raised)";
}

TEST(RuntimeMessages, TheGermanCatalogueTranslatesEveryOneKeepingItsPlaceholders) {
  const std::map<int, std::string> catalogue = BuiltGermanCatalogue();
  for (const auto& entry : System::RuntimeMessageTable) {
    SCOPED_TRACE(std::string(entry.Name));
    const auto found = catalogue.find(static_cast<int>(entry.Message));
    ASSERT_NE(found, catalogue.end()) << "no German text";
    EXPECT_NE(found->second, entry.Text);
    EXPECT_EQ(Placeholders(found->second), Placeholders(entry.Text));
  }
}

// What a person meets while typing into a cell, raised by the class library itself.
TEST(RuntimeMessages, RaisedTextsFollowTheLoadedModulesCatalogue) {
  struct TCase {
    const char* Label;
    std::function<void()> Raise;
    TRuntimeMessage Message;
    std::function<std::string(const std::string&)> Fill;  // the pattern with this case's arguments
  };
  const auto plain = [](const std::string& pattern) { return pattern; };
  TGauge gauge;
  const auto setStyle = [&gauge](const char* text) {
    std::unique_ptr<Dsgnintf::TPropertyEditor> editor(Dsgnintf::CreatePropertyEditor(
        {&gauge}, TypInfo::GetPropInfo(TGauge::StaticClassInfo(), "Style")));
    editor->SetValue(text);
  };
  const TCase cases[] = {
      {"range check", [] { System::RangeError(); }, TRuntimeMessage::SRangeError, plain},
      {"integer division by zero", [] { System::Int64Div(1, 0); }, TRuntimeMessage::SDivByZero,
       plain},
      {"integer overflow", [] { System::Int64Div(INT64_MIN, -1); }, TRuntimeMessage::SIntOverflow,
       plain},
      {"floating point division by zero", [] { System::FloatDiv(1, 0); },
       TRuntimeMessage::SZeroDivide, plain},
      {"zero by zero", [] { System::FloatDiv(0, 0); }, TRuntimeMessage::SInvalidOp, plain},
      {"floating point overflow", [] { System::FloatMul(1e4000L, 1e4000L); },
       TRuntimeMessage::SOverflow, plain},
      {"not a number", [] { SysUtils::StrToFloat("1,5x"); }, TRuntimeMessage::SInvalidFloat,
       [](const std::string& p) { return SysUtils::Format(p, {"'1,5x'"}); }},
      {"not an integer", [] { SysUtils::StrToInt64("12a"); }, TRuntimeMessage::SInvalidInteger,
       [](const std::string& p) { return SysUtils::Format(p, {"'12a'"}); }},
      {"not a value of the enumeration", [&] { setStyle("gsPie"); },
       TRuntimeMessage::SNotAValueOfType,
       [](const std::string& p) {
         return SysUtils::Format(p, {"gsPie", "TGaugeStyle"});
       }},
  };
  const std::map<int, std::string> catalogue = BuiltGermanCatalogue();
  {
    TLanguageScope locale("de_DE.UTF-8");
    TScratchFolder dir;
    std::filesystem::copy_file(PackageTest::ModuleFile(), dir.Path("Kestrum.so"));
    std::filesystem::copy_file(PackageTest::ModuleFile() + ".de", dir.Path("Kestrum.so.de"));
    PackageLoader::TLoadedPackage* package = PackageLoader::LoadPackage(dir.Path("Kestrum.so"));
    for (const TCase& c : cases) {
      SCOPED_TRACE(c.Label);
      EXPECT_EQ(MessageOf(c.Raise), c.Fill(catalogue.at(static_cast<int>(c.Message))));
    }
    PackageLoader::UnloadPackage(package);
  }
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::string(c.Label) + ", unloaded");
    EXPECT_EQ(MessageOf(c.Raise), c.Fill(std::string(System::RuntimeEnglishText(c.Message))));
  }
}

// A catalogue is data from outside; one whose text does not fit the message's arguments, even the
// text of the format error itself, leaves that message English rather than hiding the fault.
TEST(RuntimeMessages, ACatalogueTextThatDoesNotFitGivesWayToTheEnglish) {
  TGermanModule german(
      "KESTRUM-CATALOGUE 1\n"
      "65402 \"Bereich %s\"\n"
      "65406 \"%d ist keine Zahl\"\n"
      "65408 \"Format %d kaputt\"\n"
      "65409 \"Wert zwischen %d und %d\"\n");
  // A text without arguments is shown as it stands; nothing is filled into it.
  EXPECT_EQ(MessageOf([] { System::RangeError(); }), "Bereich %s");
  EXPECT_EQ(MessageOf([] { SysUtils::StrToFloat("x"); }),
            "'x' is not a valid floating point value");
  EXPECT_EQ(MessageOf([] { SysUtils::Format("%d", {"text"}); }),
            "Format '%d' is invalid or incompatible with its arguments");
  EXPECT_EQ(System::RuntimeFormat(TRuntimeMessage::SValueOutOfBounds, {0, 255}),
            "Wert zwischen 0 und 255");
}

}  // namespace
