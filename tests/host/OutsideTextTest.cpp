// Text that comes from outside the designer (a form file, a catalogue, what was typed) reaches
// the terminal escaped, and a message quotes a huge token by its start and its length.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "DesignerRunner.h"
#include "ProcessRunner.h"

namespace HostTests {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// No byte that a terminal acts on, other than the line ends the designer writes itself.
void ExpectNoControlBytes(const std::string& output) {
  for (const char c : output) {
    const auto byte = static_cast<unsigned char>(c);
    EXPECT_TRUE(byte == '\n' || (byte >= 0x20 && byte != 0x7F))
        << "raw byte " << static_cast<int>(byte) << " in:\n"
        << output;
  }
}

constexpr const char* kHostileForm = R"({
  "form": "Hostile",
  "components": [
    {"name": "Screen", "class": "TShape", "properties": {
      "Caption": "line\r\nnext\u001b]0;title\u0007", "Hint": "tab\there\u007f",
      "Margin": "\u001b[2J"}}
  ]
})";

TEST(OutsideText, ControlBytesFromAFormFileAndTypedTextAreEscaped) {
  TScratchDirectory scratch;
  const std::string form = scratch.Path("form.json");
  WriteFile(form, kHostileForm);
  struct TCase {
    std::vector<std::string> Commands;
    const char* Shown;
  };
  const TCase cases[] = {
      {{"select Screen", "props"}, "line\\r\\nnext\\x1B]0;title\\x07\n"},
      {{"select Screen", "props"}, "tab\\x09here\\x7F\n"},
      {{"select Screen", "props"}, "\\x1B[2J\n"},
      // Typed text: the value shown back, the undo description, and an editor's message.
      {{"select Screen", "set Caption = \x1b[31mred"}, "Caption = \\x1B[31mred\n"},
      {{"select Screen", "set Caption = \x1b[31mred", "undo"},
       "Undone: set Caption = \\x1B[31mred\nCaption = line\\r\\nnext\\x1B]0;title\\x07\n"},
      {{"select Screen", "set Align = \x1b[5m"}, "'\\x1B[5m' is not a value of type TAlign."},
      // The caret stands under the escaped token: "\x09" takes four columns.
      {{"select Screen", "set Left = 1\t+ Nope"}, "  1\\x09+ Nope\n         ^^^^\n"},
      {{"\x1b[2Jfrob"}, "There is no command '\\x1B[2jfrob'"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Commands.back());
    const TRunResult run = RunDesigner(Commands(form, c.Commands));
    EXPECT_THAT(run.Output, HasSubstr(c.Shown));
    ExpectNoControlBytes(run.Output);
  }
}

TEST(OutsideText, ARefusedFormFileIsReportedEscaped) {
  TScratchDirectory scratch;
  const std::string form = scratch.Path("form.json");
  WriteFile(form, R"({"form": "F", "components": [
    {"name": "S", "class": "TShape", "properties": {"\u001b]0;x\u0007": 1}}]})");
  const TRunResult run = RunDesigner(Commands(form, {"components"}));
  EXPECT_EQ(run.ExitStatus, 1);
  EXPECT_THAT(run.Errors, HasSubstr("\\x1B]0;x\\x07"));
  ExpectNoControlBytes(run.Errors);
}

// A catalogue is text the package shows as it is; the designer still shows it escaped.
TEST(OutsideText, ControlBytesFromACatalogueAreEscaped) {
  TScratchDirectory scratch;
  const std::string module = scratch.Path("Kestrum.so");
  const std::string built = std::filesystem::path(DesignerPath()).parent_path() / "Kestrum.so";
  std::filesystem::copy_file(built, module);
  WriteFile(scratch.Path("Kestrum.so.xx"),
            "KESTRUM-CATALOGUE 1\n65525 \"\\x1B]0;owned\\x07Kein Merkmal '%s'\"\n");
  const std::string form = scratch.Path("form.json");
  WriteFile(form, kTestForm);
  // The runner clears the locale for every child; env sets the one this run needs.
  const TestSupport::TProcessResult run = TestSupport::RunProcess(
      "/usr/bin/env", {"LANG=xx_XX.UTF-8", DesignerPath(), form, "--package", module, "-c",
                       "select Dial", "-c", "set Left = Nope"});
  EXPECT_THAT(run.StandardOutput, HasSubstr("\\x1B]0;owned\\x07Kein Merkmal 'Nope'\n"));
  ExpectNoControlBytes(run.StandardOutput);
}

// A token of a few hundred bytes or more is quoted by its start and its length, so one typo in
// a pasted text does not fill the screen.
TEST(OutsideText, AHugeTokenIsQuotedByItsStartAndLength) {
  TScratchDirectory scratch;
  const std::string form = scratch.Path("form.json");
  const std::string huge(1000, 'x');
  const std::string start = "'" + std::string(64, 'x') + "\xE2\x80\xA6 (1000 bytes)'";
  struct TCase {
    std::vector<std::string> Commands;
    std::string Message;
  };
  const TCase cases[] = {
      {{huge}, "There is no command " + start + "; type 'help' for the list.\n"},
      {{"select Dial " + huge},
       "The form has no component named " + start + "; the selection is unchanged.\n"},
      {{"select Dial", "set " + huge + " = 1"}, "Component Dial has no property " + start + ".\n"},
      {{"select Dial Knob", "set " + huge + " = 1"},
       "The selected components have no common property " + start + ".\n"},
      {{"add " + huge}, "There is no component class " + start + "; the classes are "},
  };
  WriteFile(form, kTestForm);
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Message.substr(0, 40));
    const TRunResult run = RunDesigner(Commands(form, c.Commands));
    EXPECT_EQ(run.ExitStatus, 1);
    EXPECT_THAT(run.Output, HasSubstr(c.Message));
    EXPECT_LT(run.Output.size(), 1000u);
  }
  // A short token is quoted whole.
  const TRunResult shortName = RunDesigner(Commands(form, {"select Nope"}));
  EXPECT_THAT(shortName.Output, HasSubstr("no component named 'Nope';"));

  // The same for a key of a form file, cut at a character boundary: "é" is two bytes.
  std::string key = "a";
  for (int i = 0; i < 1500; ++i) key += "\xC3\xA9";
  WriteFile(form, R"({"form": "F", "components": [{"name": "S", "class": "TShape",
    "properties": {")" +
                      key + R"(": 1}}]})");
  const TRunResult file = RunDesigner(Commands(form, {"components"}));
  EXPECT_EQ(file.ExitStatus, 1);
  std::string keyStart = "'a";
  for (int i = 0; i < 31; ++i) keyStart += "\xC3\xA9";
  EXPECT_THAT(file.Errors, HasSubstr(keyStart + "\xE2\x80\xA6 (3001 bytes)'"));
  EXPECT_THAT(file.Errors, Not(HasSubstr(keyStart + "\xC3")));
}

// Names in the designer's lines, the conversion messages of what was typed, and the typed text
// under a message with its caret: each stays a few hundred bytes however long the name, the token
// or the text.
TEST(OutsideText, HugeNamesTokensAndTextsAreShownByTheirStartAndLength) {
  TScratchDirectory scratch;
  const std::string form = scratch.Path("form.json");
  WriteFile(form, kTestForm);
  const std::string ellipsis = "\xE2\x80\xA6";
  const std::string name(100000, 'A');
  const std::string shortName = std::string(64, 'A') + ellipsis + " (100000 bytes)";
  const std::string hex = "$" + std::string(100000, 'F');
  const std::string sum = [] {
    std::string text;
    for (int i = 0; i < 100; ++i) text += "1 + ";
    text += "# 3";
    for (int i = 0; i < 100; ++i) text += " + 4";
    return text;
  }();
  struct TCase {
    const char* What;
    std::vector<std::string> Commands;
    std::string Lines;  // what the last command prints
  };
  const TCase cases[] = {
      {"renamed", {"select Dial", "rename " + name}, "Renamed Dial to " + shortName + ".\n"},
      {"selected",
       {"select Dial", "rename " + name, "select " + name},
       "Selected " + shortName + ".\n"},
      {"a name in use",
       {"select Dial", "rename " + name, "select Knob", "rename " + name},
       "The form already has a component named " + shortName + ".\n"},
      {"added", {"add TShape " + name}, "Added " + shortName + ", a TShape, at "},
      // The token is quoted short, and the text under it is shown from its start to a little past
      // the token's start, with the caret under what is shown of the token.
      {"a huge number",
       {"select Dial", "eval Left + " + hex},
       "'$" + std::string(63, 'F') + ellipsis +
           " (100001 bytes)' is not a valid integer value\n  Left + $" + std::string(127, 'F') +
           ellipsis + "\n  " + std::string(7, ' ') + std::string(128, '^') + "\n"},
      // A place inside a long text: 64 bytes on each side of it.
      {"a place in the middle",
       {"select Dial", "eval " + sum},
       "Unknown character: '#'\n  " + ellipsis + sum.substr(336, 129) + ellipsis + "\n  " +
           std::string(65, ' ') + "^\n"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.What);
    const TRunResult run = RunDesigner(Commands(form, c.Commands));
    EXPECT_THAT(run.Output, HasSubstr(c.Lines));
    EXPECT_LT(run.Output.size(), 1000u);
  }
}

}  // namespace
}  // namespace HostTests
