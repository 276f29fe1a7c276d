// A session on a pseudo-terminal, typed as a person would: completion, history, the caret,
// undo, the question before unsaved changes are dropped, save and quit.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "TerminalSession.h"

namespace HostTests {
namespace {

using ::testing::HasSubstr;

TEST_F(TerminalSession, TypedSessionCompletesEditsUndoesSavesAndQuits) {
  TTerminalSession& session = Start();
  const std::string& form = Form();

  // Each line is typed once the prompt is up, when the line editor has the terminal: keys typed
  // before that would meet the terminal's own line handling instead.
  // Tab completes the command, then the component name, in its declared case.
  session.Type("sel\t");
  session.WaitFor("select ");
  session.Type("di\t");
  session.WaitFor("Dial ");
  session.Type("\r");
  session.WaitFor("Selected Dial.\r\nkestrum> ");

  // A property name, and a name inside the expression.
  session.Type("set Wid\t");
  session.WaitFor("Width ");
  session.Type("= Lef\t");
  session.WaitFor("Left ");
  session.Type("div 2 + $10\r");
  session.WaitFor("Width = 53\r\nkestrum> ");

  // Several candidates: the list of them, and the line stays as typed.
  session.Type("set Font.\t");
  const std::string listed = session.WaitFor("Font.Size");
  EXPECT_THAT(listed, HasSubstr("Font.Color"));
  EXPECT_THAT(listed, HasSubstr("Font.Name"));
  session.WaitFor("kestrum> set Font.");
  session.Type("\x15");  // kill the line

  session.Type("set Opacity = Opacity + Nope\r");
  const std::string failure = session.WaitFor("Nothing was changed.\r\nkestrum> ");
  EXPECT_THAT(failure, HasSubstr("No property named 'Nope'\r\n"
                                 "  Opacity + Nope\r\n"
                                 "            ^^^^\r\n"));

  session.Type("undo\r");
  session.WaitFor("Undone: set Width = Left div 2 + $10\r\nWidth = 64\r\nkestrum> ");

  // Control-P brings back the last line from the history.
  Command("set Left = 80", "Left = 80");
  session.Type("\x10");
  session.WaitFor("set Left = 80");
  session.Type("\r");
  session.WaitFor("Left = 80\r\nkestrum> ");

  // Unsaved changes: quit asks, and "n" keeps the session.
  session.Type("quit\r");
  session.WaitFor("Quit without saving? [y/N] ");
  session.Type("n\r");
  session.WaitFor("Not quitting; 'save' keeps the changes.\r\nkestrum> ");

  session.Type("save\r");
  session.WaitFor("Saved form TestForm to " + form + ".\r\nkestrum> ");
  session.Type("quit\r");
  EXPECT_EQ(session.ExitStatus(), 0);

  const TRunResult saved = RunDesigner(Commands(form, {"select Dial", "eval Left", "eval Width"}));
  EXPECT_EQ(saved.Output, "Selected Dial.\n= 80\n= 64\n");
}

TEST_F(TerminalSession, EndOfInputAsksBeforeDroppingChanges) {
  TTerminalSession& session = Start();
  const std::string& form = Form();
  Command("select Knob", "Selected Knob.");
  Command("set Left = 1", "Left = 1");
  session.Type("\x04");  // end of input
  session.WaitFor("Quit without saving? [y/N] ");
  session.Type("y\r");
  EXPECT_EQ(session.ExitStatus(), 0);
  EXPECT_EQ(ReadFile(form), kTestForm);
}

// Control-D at a question that would drop the changes or write over another's file is no answer
// to it: the question's default, no, holds, and the session goes on with its changes.
TEST_F(TerminalSession, EndOfInputAtAQuestionMeansNo) {
  struct TCase {
    const char* Label;
    std::string Keys;      // what brings up the question
    std::string Question;  // its end
    std::string Outcome;   // the line after the answer
    bool ChangeTheFileOnDisk;
  };
  const TScratchDirectory scratch;
  const std::string other = scratch.Write("other.json", kTestForm);
  const TCase cases[] = {
      {"quit", "quit\r", "Quit without saving? [y/N] ", "Not quitting; 'save' keeps the changes.",
       false},
      {"end of input at the prompt", "\x04", "Quit without saving? [y/N] ",
       "Not quitting; 'save' keeps the changes.", false},
      {"open", "open " + other + "\r", "Open another one without saving? [y/N] ",
       "The form stays open.", false},
      {"save over a changed file", "save\r", "Save over it? [y/N] ", "The form was not saved.",
       true},
  };
  const std::string theirs = R"({"form": "Theirs", "components": []})";
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Label);
    TTerminalSession& session = Start();
    const std::string form = Form();
    Command("select Knob", "Selected Knob.");
    Command("set Left = 1", "Left = 1");
    if (c.ChangeTheFileOnDisk) WriteFile(form, theirs);
    session.Type(c.Keys);
    session.WaitFor(c.Question);
    session.Type("\x04");
    session.WaitFor(c.Outcome + "\r\nkestrum> ");
    // Still the same session over the same form, with its change.
    Command("eval Left", "= 1");
    EXPECT_EQ(ReadFile(form), c.ChangeTheFileOnDisk ? theirs : kTestForm);
    session.Type("quit\r");
    session.WaitFor("Quit without saving? [y/N] ");
    session.Type("y\r");
    EXPECT_EQ(session.ExitStatus(), 0);
  }
}

TEST_F(TerminalSession, AddCompletesTheClassesTheDesignerKnows) {
  TTerminalSession& session = Start();
  const std::string& form = Form();
  session.Type("add TSh\t");
  session.WaitFor("TShape ");
  session.Type("\r");
  session.WaitFor("Added Shape1, a TShape, at 166,16, size 100,50.\r\nkestrum> ");
  // Several classes begin with T: all are listed.
  session.Type("add T\t");
  const std::string listed = session.WaitFor("TControl");
  EXPECT_THAT(listed, HasSubstr("TButton"));
  session.Type("\x15");
  session.Type("undo\r");
  session.WaitFor("Undone: add Shape1\r\nkestrum> ");
  session.Type("quit\r");  // unchanged again, so no question
  EXPECT_EQ(session.ExitStatus(), 0);
  EXPECT_EQ(ReadFile(form), kTestForm);
}

TEST_F(TerminalSession, SaveAsksBeforeWritingOverAFileChangedOnDisk) {
  TTerminalSession& session = Start();
  const std::string& form = Form();
  Command("select Knob", "Selected Knob.");
  Command("set Left = 1", "Left = 1");
  const std::string theirs = R"({"form": "Theirs", "components": []})";
  WriteFile(form, theirs);

  // "n" keeps their file; "y" writes over it.
  session.Type("save\r");
  session.WaitFor("The file '" + form +
                  "' has changed on disk since the form was opened or last saved. Save over it? "
                  "[y/N] ");
  session.Type("n\r");
  session.WaitFor("The form was not saved.\r\nkestrum> ");
  EXPECT_EQ(ReadFile(form), theirs);
  session.Type("save\r");
  session.WaitFor("Save over it? [y/N] ");
  session.Type("y\r");
  session.WaitFor("Saved form TestForm to " + form + ".\r\nkestrum> ");
  session.Type("quit\r");
  EXPECT_EQ(session.ExitStatus(), 0);
  EXPECT_EQ(RunDesigner(Commands(form, {"select Knob", "eval Left"})).Output,
            "Selected Knob.\n= 1\n");
}

// Control-C cancels the line being typed, wherever the cursor is, and the session goes on with a
// fresh prompt; at the question before unsaved changes are dropped, it answers no.
TEST_F(TerminalSession, ControlCCancelsTheLineAndNeverEndsTheSession) {
  TTerminalSession& session = Start();
  const std::string& form = Form();
  Command("select Dial", "Selected Dial.");

  session.Type("set Left = 1");
  session.WaitFor("set Left = 1");
  session.Type("\x03");
  session.WaitFor("^C\r\nkestrum> ");
  // With the cursor inside the line (Control-A goes to its start), the whole line goes.
  session.Type("set Left = 2");
  session.WaitFor("set Left = 2");
  session.Type("\x01\x03");
  session.WaitFor("^C\r\nkestrum> ");
  session.Type("eval Left\r");
  session.WaitFor("= 75\r\nkestrum> ");

  Command("set Left = 3", "Left = 3");
  session.Type("quit\r");
  session.WaitFor("Quit without saving? [y/N] ");
  session.Type("\x03");
  session.WaitFor("Not quitting; 'save' keeps the changes.\r\nkestrum> ");
  // Control-\ at the prompt is no way out either.
  session.Type("\x1c");
  session.Type("eval Left\r");
  session.WaitFor("= 3\r\nkestrum> ");

  session.Type("quit\r");
  session.WaitFor("Quit without saving? [y/N] ");
  session.Type("y\r");
  EXPECT_EQ(session.ExitStatus(), 0);
  EXPECT_EQ(ReadFile(form), kTestForm);
}

// A person types as soon as the prompt shows, so by then the line editor has the terminal: keys
// typed a moment later must never meet the terminal's own line handling, which would echo them
// itself and turn Control-C into a signal that drops the line typed so far.
// Changes of the terminal's settings are made slow here, so that a prompt shown before the
// change would stay visible under the terminal's own line handling for a long moment.
TEST_F(TerminalSession, ThePromptShowsOnlyOnceTheLineEditorHasTheTerminal) {
  TTerminalSession& session = Start(nullptr, [] {
    ::setenv("LD_PRELOAD", KESTRUM_SLOW_TERMINAL_SETTINGS, 1);
    // Under the address sanitizer the preloaded library comes before the sanitizer's runtime,
    // which it would otherwise refuse.
    const char* options = std::getenv("ASAN_OPTIONS");
    const std::string more = std::string(options != nullptr ? options : "") +
                             (options != nullptr && *options != '\0' ? ":" : "") +
                             "verify_asan_link_order=0";
    ::setenv("ASAN_OPTIONS", more.c_str(), 1);
  });
  EXPECT_TRUE(session.InTheLineEditorsHands());
  for (int i = 0; i < 5 && !::testing::Test::HasFailure(); ++i) {
    session.Type("\r");
    session.WaitFor("kestrum> ");
    EXPECT_TRUE(session.InTheLineEditorsHands()) << "at prompt " << i + 1;
  }
  session.Type("quit\r");
  EXPECT_EQ(session.ExitStatus(), 0);
}

// Typed UTF-8 reaches the editor byte for byte, whatever the locale says about it.
TEST_F(TerminalSession, TypedUtf8PassesThroughLineEditing) {
  for (const char* lang : {"C.UTF-8", "de_DE.UTF-8", "C"}) {
    SCOPED_TRACE(lang);
    TTerminalSession& session = Start(lang);
    const std::string& form = Form();
    Command("select Dial", "Selected Dial.");
    session.Type("set Caption = \xC3\x9Cnicode \xE2\x82\xAC\r");
    session.WaitFor("Caption = \xC3\x9Cnicode \xE2\x82\xAC\r\nkestrum> ");
    session.Type("save\r");
    session.WaitFor("kestrum> ");
    session.Type("quit\r");
    EXPECT_EQ(session.ExitStatus(), 0);
    EXPECT_THAT(ReadFile(form), HasSubstr("\"Caption\": \"\xC3\x9Cnicode \xE2\x82\xAC\""));
  }
}

// Inside a sub-property's expression, Tab offers the sub-object's properties: a shape has no
// Color of its own, its Font has.
TEST_F(TerminalSession, CompletionInsideASubPropertysExpressionOffersTheSubObjects) {
  TTerminalSession& session = Start();
  Command("select Dial", "Selected Dial.");
  session.Type("set Font.Size = Co\t");
  session.WaitFor("Color ");
  session.Type("+ Si\t");
  session.WaitFor("Size ");
  session.Type("\x15");
  // The component's own names, for one of its own properties.
  session.Type("set Width = Ca\t");
  session.WaitFor("Caption ");
  session.Type("\x15quit\r");
  EXPECT_EQ(session.ExitStatus(), 0);
}

// After align, size and space, Tab offers the words each takes.
TEST_F(TerminalSession, ArrangingCommandsCompleteTheirWords) {
  TTerminalSession& session = Start();
  Command("select Dial Knob", "Selected Dial Knob.");
  session.Type("align ri\t");
  session.WaitFor("right ");
  session.Type("\r");
  session.WaitFor("Aligned the rights of the selection with Dial.\r\nkestrum> ");
  session.Type("space a\t");
  session.WaitFor("across ");
  session.Type("\x15undo\r");
  session.WaitFor("Undone on Knob: align rights\r\n");
  session.Type("quit\r");
  EXPECT_EQ(session.ExitStatus(), 0);
}

}  // namespace
}  // namespace HostTests
