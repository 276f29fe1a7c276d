// The message table: every text as the module carries it, raised with its placeholders filled;
// a localised catalogue that replaces all or some of them; catalogues that are malformed or
// unreadable and therefore ignored; and a localised text whose placeholders do not fit.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "EvaluatorSupport.h"
#include "LocaleScope.h"
#include "Quorvel.h"
#include "ScratchFolder.h"
#include "SysUtils.h"
#include "System.h"
#include "TypInfo.h"
#include "messages/Messages.h"

namespace EvaluatorTests {
namespace {

using namespace Quorvel;

struct TMessage {
  const System::TResStringRec* Record;
  int Identifier;
  std::string Text;
};

// Every message as the list declares it: its reference, identifier and English text.
const std::vector<TMessage>& OwnTexts() {
  static const std::vector<TMessage> table = {
#define MESSAGE_UNDER_TEST(Name, Identifier, Text) {&Name, Identifier, Text},
      QUORVEL_MESSAGES(MESSAGE_UNDER_TEST)
#undef MESSAGE_UNDER_TEST
  };
  return table;
}

// A component with one property that is not numeric and one string that does not convert.
const TypInfo::TTypeInfo* ProbeClass() {
  static const TypInfo::PTypeInfo info = TypInfo::TRuntimeClassBuilder("TMessageProbe")
                                             .Add("Visible", &TypInfo::Predefined::Boolean)
                                             .Add("Caption", &TypInfo::Predefined::AnsiString)
                                             .Build();
  return info;
}

// Raises every message by the path that raises it in use, and records how each one ended.
std::map<int, TOutcome> RaiseEveryMessage() {
  TypInfo::TRuntimeObject probe(ProbeClass());
  TypInfo::SetStrProp(&probe, TypInfo::GetPropInfo(ProbeClass(), "Caption"), "abc");
  std::map<int, TOutcome> raised;
  raised[65520] = Capture([] {
    Classes::TStringStream source("a");
    TParseStream parser(nullptr, &source);
    parser.GetToken();
    parser.BackupToken();
    try {
      parser.BackupToken();
    } catch (const SysUtils::EAssertionFailed& e) {
      return Raised("EAssertionFailed", e.AssertMessage());
    }
    return NoExpression();
  });
  raised[65521] = Evaluate("2 +", &probe);
  raised[65522] = Evaluate("(2", &probe);
  raised[65523] = Evaluate("2 *", &probe);
  raised[65524] = Evaluate("2 # 3", &probe);
  raised[65525] = Evaluate("1 + Nothing", &probe);
  raised[65526] = Evaluate("visible", &probe);
  raised[65527] = Evaluate("CAPTION", &probe);
  raised[65528] = Capture([] {
    Classes::TStringStream source("");
    TParseStream parser(nullptr, &source);
    return Value(parser.GetTokenValue());
  });
  // The editors raise these two; they load and fill them the same way.
  raised[65529] =
      Capture([]() -> TOutcome { throw SysUtils::Exception(System::LoadResString(SSyntaxError)); });
  raised[65530] = Capture([]() -> TOutcome {
    throw SysUtils::Exception(System::LoadResString(SResultOutOfRange), {-5, INT_MIN, 10});
  });
  raised[65531] = Evaluate(std::string(1001, '-') + "1", &probe);
  return raised;
}

std::map<int, TOutcome> OwnMessagesRaised() {
  return {
      {65520, Raised("EAssertionFailed",
                     "Internal error in TParseStream.BackupToken: attempt to push back multiple "
                     "tokens")},
      {65521, Error("Syntax error: missing operand in expression")},
      {65522, Error("Syntax error: unbalanced parentheses")},
      {65523, Error("Syntax error: missing term at end of expression")},
      {65524, Error("Unknown character: '#'")},
      {65525, Error("No property named 'Nothing'")},
      {65526, Error("Property 'visible' is not numeric")},
      {65527,
       Raised("EConvertError", "'abc' is not a valid floating point value in property 'CAPTION'")},
      {65528, Error("Internal error in TParseStream.GetTokenValue: Unknown token type (0)")},
      {65529, Error("Syntax error in expression")},
      {65530, Error("Expression result -5 must be in the range [-2147483648, 10]")},
      {65531,
       Error("Expression nested too deeply: more than 1000 levels of parentheses and signs")},
  };
}

// ---- A localised catalogue for the duration of a test -------------------------------------------

// Writes `content` as the catalogue of a module file in a fresh folder, loads it for the locale
// "xx_YY" (the file carries the language alone, so the fallback is taken too), and makes it the
// resource instance of the package's registered module until the scope ends.
enum class TCatalogueKind { File, Directory, Fifo };

class TLocalisedScope {
 public:
  explicit TLocalisedScope(const std::string& content, TCatalogueKind kind = TCatalogueKind::File) {
    const std::filesystem::path catalogue = FFolder.Path("Kestrum.so.xx");
    if (kind == TCatalogueKind::Directory) {
      std::filesystem::create_directory(catalogue);
    } else if (kind == TCatalogueKind::Fifo) {
      // Opening a FIFO for reading waits for a writer: the loader must not.
      if (mkfifo(catalogue.c_str(), 0600) != 0) ADD_FAILURE() << "mkfifo failed";
    } else {
      FFolder.Write("Kestrum.so.xx", content);
    }
    FLoaded = System::LoadResourceModule(FFolder.Path("Kestrum.so"));
    FModule = System::FindModule(SysInit::HInstance);
    if (FModule == nullptr) {
      ADD_FAILURE() << "the package's module is not registered";
      return;
    }
    FSaved = FModule->ResInstance;
    if (FLoaded != nullptr) FModule->ResInstance = FLoaded;
  }
  ~TLocalisedScope() {
    if (FModule != nullptr) FModule->ResInstance = FSaved;
    System::FreeResourceModule(FLoaded);
  }
  TLocalisedScope(const TLocalisedScope&) = delete;
  TLocalisedScope& operator=(const TLocalisedScope&) = delete;

  System::HINST Loaded() const { return FLoaded; }

 private:
  TestSupport::TScratchFolder FFolder;
  TestSupport::TLanguageScope FLanguage{"xx_YY.UTF-8"};
  System::HINST FLoaded = nullptr;
  System::TLibModule* FModule = nullptr;
  System::HINST FSaved = nullptr;
};

std::string CatalogueOf(const std::map<int, std::string>& texts) {
  std::string out = "KESTRUM-CATALOGUE 1\n# written by the evaluator's tests\n";
  for (const auto& [id, text] : texts) out += std::to_string(id) + " \"" + text + "\"\n";
  return out;
}

const std::map<int, std::string> kLocalisedTexts = {
    {65520, "[xx] BackupToken twice"}, {65521, "[xx] missing operand"},
    {65522, "[xx] parentheses"},       {65523, "[xx] missing term"},
    {65524, "[xx] character <%s>"},    {65525, "[xx] no property <%s>"},
    {65526, "[xx] <%s> not numeric"},  {65527, " [xx] in <%s>"},
    {65528, "[xx] token type <%d>"},   {65529, "[xx] syntax"},
    {65530, "[xx] %d not in %d..%d"},  {65531, "[xx] deeper than %d"},
};

std::map<int, TOutcome> LocalisedMessagesRaised() {
  return {
      {65520, Raised("EAssertionFailed", "[xx] BackupToken twice")},
      {65521, Error("[xx] missing operand")},
      {65522, Error("[xx] parentheses")},
      {65523, Error("[xx] missing term")},
      {65524, Error("[xx] character <#>")},
      {65525, Error("[xx] no property <Nothing>")},
      {65526, Error("[xx] <visible> not numeric")},
      {65527,
       Raised("EConvertError", "'abc' is not a valid floating point value [xx] in <CAPTION>")},
      {65528, Error("[xx] token type <0>")},
      {65529, Error("[xx] syntax")},
      {65530, Error("[xx] -5 not in -2147483648..10")},
      {65531, Error("[xx] deeper than 1000")},
  };
}

// ---- Tests --------------------------------------------------------------------------------------

TEST(MessageTable, EveryTextAsTheModuleCarriesIt) {
  for (const TMessage& m : OwnTexts()) {
    EXPECT_EQ(m.Record->Identifier, m.Identifier);
    EXPECT_EQ(m.Record->Module, &SysInit::HInstance) << m.Identifier;
    EXPECT_EQ(System::LoadResString(*m.Record), m.Text) << m.Identifier;
  }
}

TEST(MessageTable, EveryMessageRaisedWithItsPlaceholdersFilled) {
  EXPECT_EQ(RaiseEveryMessage(), OwnMessagesRaised());
}

TEST(LocalisedCatalogue, ReplacesEveryMessage) {
  {
    TLocalisedScope scope(CatalogueOf(kLocalisedTexts));
    ASSERT_NE(scope.Loaded(), nullptr);
    for (const TMessage& m : OwnTexts())
      EXPECT_EQ(System::LoadResString(*m.Record), kLocalisedTexts.at(m.Identifier));
    EXPECT_EQ(RaiseEveryMessage(), LocalisedMessagesRaised());
  }
  // Gone with its scope: the module's own texts serve again.
  EXPECT_EQ(RaiseEveryMessage(), OwnMessagesRaised());
}

TEST(LocalisedCatalogue, AnIdentifierItLacksKeepsTheModulesOwnText) {
  TLocalisedScope scope(CatalogueOf({{65522, kLocalisedTexts.at(65522)},
                                     {65524, kLocalisedTexts.at(65524)},
                                     {60000, "an identifier the package does not use"}}));
  ASSERT_NE(scope.Loaded(), nullptr);
  std::map<int, TOutcome> expected = OwnMessagesRaised();
  expected[65522] = LocalisedMessagesRaised()[65522];
  expected[65524] = LocalisedMessagesRaised()[65524];
  EXPECT_EQ(RaiseEveryMessage(), expected);
}

TEST(LocalisedCatalogue, TextsWithPlaceholdersThatDoNotFitRaiseTheFormatError) {
  // The evaluator's messages without arguments too: a placeholder there asks for one that is
  // not given. (The editors' syntax error is raised through the package module's editor in the
  // package's tests.)
  const std::map<int, std::string> wrong = {
      {65520, "twice %s"},       {65521, "operand %s"},      {65522, "parentheses %d"},
      {65523, "term %s"},        {65524, "character %d"},    {65525, "property %d"},
      {65526, "%s is %s"},       {65527, " in property %d"}, {65528, "token type %s"},
      {65530, "%d in [%s, %d]"}, {65531, "deeper than %s"},
  };
  TLocalisedScope scope(CatalogueOf(wrong));
  ASSERT_NE(scope.Loaded(), nullptr);
  // Format's own error for the pattern and the arguments that the raising code passes.
  auto formatError = [](const std::string& pattern, std::initializer_list<SysUtils::TVarRec> args) {
    try {
      SysUtils::Format(pattern, args);
    } catch (const SysUtils::EConvertError& e) {
      return Raised("EConvertError", e.Message());
    }
    ADD_FAILURE() << "'" << pattern << "' fits its arguments";
    return TOutcome{};
  };
  std::map<int, TOutcome> expected = OwnMessagesRaised();
  for (const int id : {65520, 65521, 65522, 65523}) expected[id] = formatError(wrong.at(id), {});
  expected[65524] = formatError(wrong.at(65524), {"#"});
  expected[65525] = formatError(wrong.at(65525), {"Nothing"});
  expected[65526] = formatError(wrong.at(65526), {"visible"});
  expected[65527] = formatError(wrong.at(65527), {"CAPTION"});
  expected[65528] = formatError(wrong.at(65528), {0});
  expected[65530] = formatError(wrong.at(65530), {-5, INT_MIN, 10});
  expected[65531] = formatError(wrong.at(65531), {1000});
  EXPECT_EQ(RaiseEveryMessage(), expected);
}

TEST(LocalisedCatalogue, TheShippedExampleCoversEveryMessageWithTheSamePlaceholders) {
  // The compiler's name of this file may be relative to the build directory (a compiler cache
  // shared by several trees makes it so), while the tests run in a directory of their own: a
  // relative name is taken from the build directory, the one that holds the programs' folder.
  std::filesystem::path file(__FILE__);
  if (const char* bin = std::getenv("KESTRUM_BIN_DIR"); bin != nullptr && file.is_relative())
    file = std::filesystem::path(bin).parent_path() / file;
  const std::filesystem::path source = file.parent_path() / "../..";
  std::ifstream in(source / "package/catalogues/Kestrum.so.de", std::ios::binary);
  ASSERT_TRUE(in) << "the example catalogue is missing";
  const std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::map<int, std::string> texts;
  std::string error;
  ASSERT_TRUE(System::ParseCatalogue(content, texts, error)) << error;
  auto placeholders = [](const std::string& text) {
    std::string found;
    for (std::size_t i = text.find('%'); i != std::string::npos; i = text.find('%', i + 2))
      found += text.substr(i, 2);
    return found;
  };
  for (const TMessage& m : OwnTexts()) {
    ASSERT_TRUE(texts.count(m.Identifier)) << m.Identifier;
    EXPECT_EQ(placeholders(texts[m.Identifier]), placeholders(m.Text)) << m.Identifier;
    EXPECT_NE(texts[m.Identifier], m.Text) << m.Identifier;
  }
  TLocalisedScope scope(content);
  ASSERT_NE(scope.Loaded(), nullptr);
  EXPECT_EQ(Evaluate("2 # 3"), Error("Unbekanntes Zeichen: '#'"));
}

TEST(Catalogue, WellFormedTexts) {
  const struct {
    std::string Text;
    std::map<int, std::string> Expected;
  } table[] = {
      {"KESTRUM-CATALOGUE 1", {}},
      {"KESTRUM-CATALOGUE 1\n", {}},
      {"KESTRUM-CATALOGUE 1\n\n# a comment\n   \n65521 \"a\"\n65524 \"b '%s'\"",
       {{65521, "a"}, {65524, "b '%s'"}}},
      {"KESTRUM-CATALOGUE 1\r\n65521 \"a\"\r\n", {{65521, "a"}}},
      {"KESTRUM-CATALOGUE 1\n65521 \"\\\\ \\\" \\n \\t \\x41\\xe4\"",
       {{65521, "\\ \" \n \t A\xe4"}}},
      {"KESTRUM-CATALOGUE 1\n65521 \"\"", {{65521, ""}}},
      {"KESTRUM-CATALOGUE 1\n65521\t\"a\"  \t", {{65521, "a"}}},
      {"KESTRUM-CATALOGUE 1\n65520 \"zur\xc3\xbc"
       "ck\"",
       {{65520,
         "zur\xc3\xbc"
         "ck"}}},
      {"KESTRUM-CATALOGUE 1\n65535 \"last\"\n0 \"first\"", {{0, "first"}, {65535, "last"}}},
  };
  for (const auto& c : table) {
    std::map<int, std::string> texts{{1, "left over"}};
    std::string error;
    EXPECT_TRUE(System::ParseCatalogue(c.Text, texts, error)) << c.Text << ": " << error;
    EXPECT_EQ(texts, c.Expected) << c.Text;
  }
}

const std::string kHeader = "KESTRUM-CATALOGUE 1\n";

const std::vector<std::string>& MalformedTexts() {
  static const std::vector<std::string> table = {
      "",
      "\n65521 \"a\"\n",
      "65521 \"a\"\n",
      "KESTRUM-CATALOGUE 2\n65521 \"a\"\n",
      "kestrum-catalogue 1\n",
      " KESTRUM-CATALOGUE 1\n",
      "KESTRUM-CATALOGUE 1 \n",
      "KESTRUM-CATALOGUE 1 # comment\n",
      kHeader + "65521 \"unterminated\n",
      kHeader + "65521 \"a\\\"\n",  // the quote is escaped, so the text is never closed
      kHeader + "65521 \"ends in a backslash\\",
      kHeader + "65521 unquoted\n",
      kHeader + "65521\"a\"\n",
      kHeader + "65521\n",
      kHeader + " 65521 \"indented\"\n",
      kHeader + "x65521 \"a\"\n",
      kHeader + "-1 \"a\"\n",
      kHeader + "+1 \"a\"\n",
      kHeader + "65536 \"a\"\n",
      kHeader + "99999999999999999999 \"a\"\n",
      kHeader + "65521 \"a\" trailing\n",
      kHeader + "65521 \"a\" # comment\n",
      kHeader + "65521 \"a\"\"\n",
      kHeader + "65521 \"\\q\"\n",
      kHeader + "65521 \"\\x4\"\n",
      kHeader + "65521 \"\\xZZ\"\n",
      kHeader + "65521 \"\\x00\"\n",
      kHeader + "65521 \"raw\ttab\"\n",
      kHeader +
          "65521 \"raw\x7f"
          "delete\"\n",
      kHeader + std::string("65521 \"zero\0byte\"\n", 17),
      kHeader + "65521 \"a\"\n65521 \"b\"\n",
      kHeader + "65521 \"a\"\nnonsense\n",
  };
  return table;
}

TEST(Catalogue, MalformedTextsAreRejectedAsAWhole) {
  for (const std::string& text : MalformedTexts()) {
    std::map<int, std::string> texts{{1, "left over"}};
    std::string error;
    EXPECT_FALSE(System::ParseCatalogue(text, texts, error)) << "'" << text << "'";
    EXPECT_FALSE(error.empty()) << "'" << text << "'";
    // A rejected catalogue changes nothing that the caller holds.
    EXPECT_EQ(texts, (std::map<int, std::string>{{1, "left over"}})) << "'" << text << "'";
  }
}

TEST(LocalisedCatalogue, MalformedCataloguesAreIgnored) {
  for (const std::string& text : MalformedTexts()) {
    // The same defect after a good entry: nothing of the file is taken.
    for (const std::string& content :
         {text, text.rfind(kHeader, 0) == 0
                    ? kHeader + "65522 \"taken?\"\n" + text.substr(kHeader.size())
                    : text}) {
      TLocalisedScope scope(content);
      EXPECT_EQ(scope.Loaded(), nullptr) << "'" << content << "'";
      EXPECT_EQ(System::LoadResString(SUnbalancedParens), "Syntax error: unbalanced parentheses");
    }
  }
}

TEST(LocalisedCatalogue, UnreadableCataloguesAreIgnored) {
  {
    TLocalisedScope scope("", TCatalogueKind::Directory);
    EXPECT_EQ(scope.Loaded(), nullptr);
  }
  {
    TLocalisedScope scope("", TCatalogueKind::Fifo);
    EXPECT_EQ(scope.Loaded(), nullptr);
  }
  {
    // Far larger than any catalogue, though every line of it is well formed.
    std::string huge = kHeader;
    while (huge.size() <= (2u << 20)) huge += "# padding padding padding padding padding padding\n";
    TLocalisedScope scope(huge + "65522 \"too far down\"\n");
    EXPECT_EQ(scope.Loaded(), nullptr);
  }
  EXPECT_EQ(System::LoadResourceModule("/nonexistent/folder/Kestrum.so"), nullptr);
  EXPECT_EQ(RaiseEveryMessage(), OwnMessagesRaised());
}

}  // namespace
}  // namespace EvaluatorTests
