// Where the package's texts come from: its own string table without a catalogue, the catalogue
// beside the module when the language has one, and the catalogue freed only after the module
// has left the module list.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <regex>
#include <string>

#include "Dsgnintf.h"
#include "PackageLoader.h"
#include "PackageTestSupport.h"
#include "SysUtils.h"
#include "messages/MessageTable.h"

namespace {

using PackageTest::TEventRecorder;
using System::TModuleEvent;
using TestSupport::ReadFile;
using TestSupport::TLanguageScope;
using TestSupport::TScratchFolder;

// The module's registration as recorded at process attach.
const PackageTest::TEvent& Attached(const TEventRecorder& recorder) {
  for (const auto& e : recorder.Events())
    if (e.Event == TModuleEvent::Registered) return e;
  throw std::logic_error("the module never registered");
}

std::string Text(const PackageTest::TEvent& attached, int identifier) {
  const System::TResStringRec rec{&attached.Instance, identifier};
  return System::LoadResString(rec);
}

// The placeholders of a text, in order: a catalogue must keep them.
std::vector<std::string> Placeholders(const std::string& text) {
  static const std::regex placeholder("%[-0-9.:*]*[a-z%]");
  std::vector<std::string> found;
  for (std::sregex_iterator it(text.begin(), text.end(), placeholder), end; it != end; ++it)
    found.push_back(it->str());
  return found;
}

// A copy of the built module in a folder of its own, so a test decides what lies beside it.
struct TModuleCopy {
  TScratchFolder Dir;
  std::string File;
  TModuleCopy() : File(Dir.Path("Kestrum.so")) {
    std::filesystem::copy_file(PackageTest::ModuleFile(), File);
  }
};

TEST(PackageMessages, WithoutACatalogueEveryTextIsTheModulesOwn) {
  TLanguageScope locale("de_DE.UTF-8");  // a language with no catalogue beside the copy
  TModuleCopy copy;
  TEventRecorder recorder;
  PackageLoader::TLoadedPackage* package = PackageLoader::LoadPackage(copy.File);
  const PackageTest::TEvent attached = Attached(recorder);
  EXPECT_EQ(attached.ResInstance, attached.Instance);
  for (const auto& entry : Quorvel::MessageTable)
    EXPECT_EQ(Text(attached, entry.Identifier), entry.Text) << entry.Identifier;
  recorder.Clear();
  PackageLoader::UnloadPackage(package);
  // No second resource instance, so none is freed.
  EXPECT_EQ(recorder.Kinds(),
            (std::vector<TModuleEvent>{TModuleEvent::PackageUnloaded, TModuleEvent::Unregistered}));
}

// The German catalogue of the repository, as the build put it beside the module.
TEST(PackageMessages, TheBuiltCatalogueReplacesEveryTextKeepingItsPlaceholders) {
  const std::string catalogueText = ReadFile(PackageTest::ModuleFile() + ".de");
  std::map<int, std::string> catalogue;
  std::string error;
  ASSERT_TRUE(System::ParseCatalogue(catalogueText, catalogue, error)) << error;

  TLanguageScope locale("de_DE.UTF-8");
  TModuleCopy copy;
  std::filesystem::copy_file(PackageTest::ModuleFile() + ".de", copy.File + ".de");
  TEventRecorder recorder;
  PackageLoader::TLoadedPackage* package = PackageLoader::LoadPackage(copy.File);
  const PackageTest::TEvent attached = Attached(recorder);
  EXPECT_NE(attached.ResInstance, attached.Instance);
  for (const auto& entry : Quorvel::MessageTable) {
    SCOPED_TRACE(entry.Identifier);
    ASSERT_TRUE(catalogue.count(entry.Identifier));
    const std::string text = Text(attached, entry.Identifier);
    EXPECT_EQ(text, catalogue[entry.Identifier]);
    EXPECT_NE(text, entry.Text);
    EXPECT_EQ(Placeholders(text), Placeholders(std::string(entry.Text)));
  }

  // Raised through the module's editor, with the table's arguments in the table's order.
  TGauge gauge;
  std::unique_ptr<Dsgnintf::TPropertyEditor> editor(Dsgnintf::CreatePropertyEditor(
      {&gauge}, TypInfo::GetPropInfo(TGauge::StaticClassInfo(), "Level")));
  try {
    editor->SetValue("-1");
    ADD_FAILURE() << "nothing raised";
  } catch (const SysUtils::Exception& e) {
    EXPECT_EQ(e.Message(), SysUtils::Format(catalogue[65530], {-1, 0, 255}));
  }
  editor.reset();

  recorder.Clear();
  PackageLoader::UnloadPackage(package);
  // The module leaves the list first; only then does its catalogue go.
  ASSERT_EQ(recorder.Kinds(),
            (std::vector<TModuleEvent>{TModuleEvent::PackageUnloaded, TModuleEvent::Unregistered,
                                       TModuleEvent::ResourceFreed}));
  EXPECT_EQ(recorder.Events()[2].Subject, attached.ResInstance);
}

TEST(PackageMessages, CatalogueIsChosenByLanguageAndFallsBackPerText) {
  struct TCase {
    const char* Label;
    const char* Lang;
    std::map<std::string, std::string> Beside;  // catalogue suffix -> content
    std::string Expected65529;
    std::string Expected65521;
    // Set besides LANG when given: the first of LC_ALL, LC_MESSAGES and LANG that is set wins.
    const char* LcMessages = nullptr;
    const char* LcAll = nullptr;
  };
  const std::string english29 = "Syntax error in expression";
  const std::string english21 = "Syntax error: missing operand in expression";
  const TCase cases[] = {
      {"region before language",
       "de_AT.UTF-8",
       {{"de_AT", "KESTRUM-CATALOGUE 1\n65529 \"Ausdruck fehlerhaft\"\n"},
        {"de", "KESTRUM-CATALOGUE 1\n65529 \"Syntaxfehler im Ausdruck\"\n"}},
       "Ausdruck fehlerhaft",
       english21},
      {"a text the catalogue lacks stays the module's",
       "de_DE.UTF-8",
       {{"de", "KESTRUM-CATALOGUE 1\n65529 \"Syntaxfehler im Ausdruck\"\n"}},
       "Syntaxfehler im Ausdruck",
       english21},
      {"a malformed catalogue is ignored",
       "de_DE.UTF-8",
       {{"de", "KESTRUM-CATALOGUE 1\n65529 Syntaxfehler\n"}},
       english29,
       english21},
      {"another language's catalogue is not read",
       "fr_FR.UTF-8",
       {{"de", "KESTRUM-CATALOGUE 1\n65529 \"Syntaxfehler im Ausdruck\"\n"}},
       english29,
       english21},
      {"LC_ALL outranks LC_MESSAGES and LANG",
       "it_IT.UTF-8",
       {{"de", "KESTRUM-CATALOGUE 1\n65529 \"Syntaxfehler im Ausdruck\"\n"},
        {"fr", "KESTRUM-CATALOGUE 1\n65529 \"Erreur de syntaxe\"\n"},
        {"it", "KESTRUM-CATALOGUE 1\n65529 \"Errore di sintassi\"\n"}},
       "Syntaxfehler im Ausdruck",
       english21,
       "fr_FR.UTF-8",
       "de_DE.UTF-8"},
      {"LC_MESSAGES outranks LANG",
       "it_IT.UTF-8",
       {{"de", "KESTRUM-CATALOGUE 1\n65529 \"Syntaxfehler im Ausdruck\"\n"},
        {"fr", "KESTRUM-CATALOGUE 1\n65529 \"Erreur de syntaxe\"\n"},
        {"it", "KESTRUM-CATALOGUE 1\n65529 \"Errore di sintassi\"\n"}},
       "Erreur de syntaxe",
       english21,
       "fr_FR.UTF-8"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Label);
    TLanguageScope locale(c.Lang);
    // The scope puts back whatever these were before.
    if (c.LcMessages != nullptr) setenv("LC_MESSAGES", c.LcMessages, 1);
    if (c.LcAll != nullptr) setenv("LC_ALL", c.LcAll, 1);
    TModuleCopy copy;
    for (const auto& [suffix, content] : c.Beside) copy.Dir.Write("Kestrum.so." + suffix, content);
    TEventRecorder recorder;
    PackageLoader::TLoadedPackage* package = PackageLoader::LoadPackage(copy.File);
    const PackageTest::TEvent attached = Attached(recorder);
    EXPECT_EQ(Text(attached, 65529), c.Expected65529);
    EXPECT_EQ(Text(attached, 65521), c.Expected65521);
    PackageLoader::UnloadPackage(package);
  }
}

// The editor's own message has no argument; a catalogue text that asks for one gets the format
// error, as a text with a placeholder of the wrong kind does, rather than showing "%s" as it is.
TEST(PackageMessages, APlaceholderInAMessageWithoutArgumentsRaisesTheFormatError) {
  TLanguageScope locale("de_DE.UTF-8");
  TModuleCopy copy;
  copy.Dir.Write("Kestrum.so.de", "KESTRUM-CATALOGUE 1\n65529 \"Syntaxfehler in %s\"\n");
  PackageLoader::TLoadedPackage* package = PackageLoader::LoadPackage(copy.File);
  {
    TGauge gauge;
    std::unique_ptr<Dsgnintf::TPropertyEditor> editor(Dsgnintf::CreatePropertyEditor(
        {&gauge}, TypInfo::GetPropInfo(TGauge::StaticClassInfo(), "Level")));
    try {
      editor->SetValue("1 2");
      ADD_FAILURE() << "nothing raised";
    } catch (const SysUtils::EConvertError& e) {
      EXPECT_EQ(e.Message(),
                "Format 'Syntaxfehler in %s' is invalid or incompatible with its arguments");
    } catch (const SysUtils::Exception& e) {
      ADD_FAILURE() << e.ClassName() << ": " << e.Message();
    }
  }
  PackageLoader::UnloadPackage(package);
}

}  // namespace
