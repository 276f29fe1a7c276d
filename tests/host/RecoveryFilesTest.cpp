// A session on a terminal that must end without asking (SIGTERM, SIGHUP, the terminal closed)
// keeps its unsaved form in a recovery file beside the form's file, and the next open of that
// form offers it: on a terminal as a question, to a script as a notice, never loaded unasked.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "RecoveryFile.h"
#include "TerminalSession.h"

namespace HostTests {
namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;

class RecoveryFiles : public TerminalSession {
 protected:
  // Starts a session, moves Knob to Left 1 and ends the session with the signal; returns what
  // it wrote from then on. The form's file is unchanged.
  std::string ChangeAndEndWith(int signal) {
    TTerminalSession& session = Start();
    Command("select Knob", "Selected Knob.");
    Command("set Left = 1", "Left = 1");
    session.Signal(signal);
    const std::string said = session.WaitFor(" again to take them.\r\n");
    EXPECT_EQ(session.ExitStatus(), 128 + signal);
    EXPECT_EQ(ReadFile(Form()), kTestForm);
    return said;
  }
  std::string Kept(const std::string& name) const {
    return "; they are kept in '" + name + "'. Open '" + Form() + "' again to take them.\r\n";
  }
  bool Exists(const std::string& path) const {
    struct stat status {};
    return ::lstat(path.c_str(), &status) == 0;
  }
};

TEST_F(RecoveryFiles, AnEndedSessionKeepsItsUnsavedFormAndTheNextOpenOffersIt) {
  struct TCase {
    const char* Label;
    int Signal;
    std::string Keys;      // typed before the session ends, after the change
    std::string Question;  // the question the keys bring up, or empty
    bool HangUp;           // the terminal closes instead of a signal coming
  };
  const TCase cases[] = {
      {"SIGTERM at the prompt", SIGTERM, "", "", false},
      {"SIGHUP at the prompt", SIGHUP, "", "", false},
      {"SIGTERM at the quit question", SIGTERM, "quit\r", "Quit without saving? [y/N] ", false},
      {"SIGTERM at the save-over question", SIGTERM, "save\r", "Save over it? [y/N] ", false},
      {"SIGHUP while a line is typed", SIGHUP, "set Left = 99", "set Left = 99", false},
      {"the terminal closes", SIGHUP, "", "", true},
  };
  const std::string theirs = R"({"form": "Theirs", "components": []})";
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Label);
    TTerminalSession& session = Start();
    const std::string recovery = Form() + ".save";
    Command("select Knob", "Selected Knob.");
    Command("set Left = 1", "Left = 1");
    // A question to save over, for the row that asks it.
    const bool changedOnDisk = c.Question == "Save over it? [y/N] ";
    if (changedOnDisk) WriteFile(Form(), theirs);
    if (!c.Keys.empty()) {
      session.Type(c.Keys);
      session.WaitFor(c.Question);
    }
    if (c.HangUp) {
      session.HangUp();
    } else {
      session.Signal(c.Signal);
      session.WaitFor(std::string("The session ended on ") +
                      (c.Signal == SIGTERM ? "SIGTERM" : "SIGHUP") +
                      " with unsaved changes to form TestForm" + Kept(recovery));
    }
    EXPECT_EQ(session.ExitStatus(), 128 + c.Signal);
    EXPECT_EQ(ReadFile(Form()), changedOnDisk ? theirs : kTestForm);
    EXPECT_THAT(ReadFile(recovery), StartsWith(Designer::kRecoveryHeading));
    struct stat status {};
    ASSERT_EQ(::lstat(recovery.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0600u);

    TTerminalSession& next = Reopen();
    next.WaitFor("session that ended early were kept in '" + recovery);
    next.WaitFor(". Take them? [y/n] ");
    next.Type("y\r");
    next.WaitFor("Took the changes kept in '" + recovery +
                 "'; they are not saved yet: 'save' keeps them, 'undo' shows the form as "
                 "saved.\r\nkestrum> ");
    EXPECT_FALSE(Exists(recovery));
    Command("select Knob", "Selected Knob.");
    Command("eval Left", "= 1");
    Command("undo", "Undone: take the changes kept in " + recovery);
    next.Type("quit\r");
    EXPECT_EQ(next.ExitStatus(), 0);
  }
}

TEST_F(RecoveryFiles, TheOfferIsTakenRefusedOrKeptForLater) {
  struct TCase {
    const char* Label;
    std::string Answer;
    std::string Outcome;  // from the recovery file's quoted name on
    const char* Left;     // Knob's Left afterwards
    bool Stays;
  };
  const TCase cases[] = {
      {"yes", "y\r", "'; they are not saved yet", "= 1", false},
      {"no", "n\r", "'.\r\n", "= 150", false},
      {"another answer", "later\r", "' stays as it is", "= 150", true},
      {"Control-D", "\x04", "' stays as it is", "= 150", true},
      {"Control-C", "\x03", "' stays as it is", "= 150", true},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Label);
    ChangeAndEndWith(SIGTERM);
    const std::string recovery = Form() + ".save";
    TTerminalSession& next = Reopen();
    next.WaitFor("Take them? [y/n] ");
    next.Type(c.Answer);
    next.WaitFor(recovery + c.Outcome);
    next.WaitFor("kestrum> ");
    Command("select Knob", "Selected Knob.");
    Command("eval Left", c.Left);
    EXPECT_EQ(Exists(recovery), c.Stays);
    EXPECT_EQ(ReadFile(Form()), kTestForm);
    next.Signal(SIGKILL);
  }
}

// The open command offers the form's recovery files as the start of a session does.
TEST_F(RecoveryFiles, OpeningTheFormInASessionOffersItsRecoveryFile) {
  ChangeAndEndWith(SIGTERM);
  const TScratchDirectory scratch;
  const std::string other = scratch.Write("other.json", kTestForm);
  TTerminalSession& session = Reopen(other);
  session.WaitFor("kestrum> ");
  session.Type("open " + Form() + "\r");
  session.WaitFor("Opened form TestForm from " + Form() + ", 3 components.\r\n");
  session.WaitFor("Take them? [y/n] ");
  session.Type("y\r");
  session.WaitFor("Took the changes");
  session.WaitFor("kestrum> ");
  Command("select Knob", "Selected Knob.");
  Command("eval Left", "= 1");
  session.Signal(SIGKILL);
}

TEST_F(RecoveryFiles, NothingIsKeptWhenNothingIsUnsaved) {
  const std::vector<std::vector<std::string>> cases = {
      {},
      {"select Knob", "set Left = 1", "save"},
      {"select Knob", "set Left = 1", "undo"},
  };
  for (const std::vector<std::string>& commands : cases) {
    SCOPED_TRACE(commands.size());
    TTerminalSession& session = Start();
    for (const std::string& command : commands) {
      session.Type(command + "\r");
      session.WaitFor("\r\nkestrum> ");
    }
    session.Signal(SIGTERM);
    EXPECT_EQ(session.ExitStatus(), 128 + SIGTERM);
    for (const std::string& name : Designer::RecoveryFileNames(Form()))
      EXPECT_FALSE(Exists(name)) << name;
  }
}

// Whatever stands under a recovery file's name and is not one (a file of the person's own, a
// link planted there) is neither written over, nor written through, nor offered.
TEST_F(RecoveryFiles, ANameThatIsTakenIsLeftAloneAndTheNextOneIsUsed) {
  TTerminalSession& session = Start();
  const std::string mine = Form() + ".save";
  WriteFile(mine, "my own notes\n");
  const TScratchDirectory elsewhere;
  const std::string victim = elsewhere.Write("victim.txt", "not to be touched\n");
  const std::string planted = Form() + ".save.1";
  std::filesystem::create_symlink(victim, planted);
  const std::string recovery = Form() + ".save.2";

  Command("select Knob", "Selected Knob.");
  Command("set Left = 1", "Left = 1");
  session.Signal(SIGTERM);
  session.WaitFor("with unsaved changes to form TestForm" + Kept(recovery));
  EXPECT_EQ(session.ExitStatus(), 128 + SIGTERM);
  EXPECT_EQ(ReadFile(mine), "my own notes\n");
  EXPECT_EQ(ReadFile(victim), "not to be touched\n");
  EXPECT_TRUE(std::filesystem::is_symlink(planted));
  EXPECT_THAT(ReadFile(recovery), StartsWith(Designer::kRecoveryHeading));

  // Only the recovery file is offered, and refusing it removes it alone.
  TTerminalSession& next = Reopen();
  const std::string asked = next.WaitFor("Take them? [y/n] ");
  EXPECT_THAT(asked, HasSubstr("kept in '" + recovery + "'"));
  EXPECT_THAT(asked, ::testing::Not(HasSubstr(planted)));
  next.Type("n\r");
  next.WaitFor("Refused the changes kept in '" + recovery + "'.\r\nkestrum> ");
  EXPECT_FALSE(Exists(recovery));
  EXPECT_EQ(ReadFile(mine), "my own notes\n");
  EXPECT_TRUE(std::filesystem::is_symlink(planted));
  next.Type("quit\r");
  EXPECT_EQ(next.ExitStatus(), 0);
}

// A recovery file whose form no longer reads is not taken, and it stays for the person to look
// at; the form opens as saved.
TEST_F(RecoveryFiles, ARecoveryFileThatDoesNotReadStays) {
  ChangeAndEndWith(SIGTERM);
  const std::string recovery = Form() + ".save";
  const std::string broken = std::string(Designer::kRecoveryHeading) + "{\"form\": ";
  WriteFile(recovery, broken);
  TTerminalSession& next = Reopen();
  next.WaitFor("Take them? [y/n] ");
  next.Type("y\r");
  next.WaitFor("Recovery file '" + recovery + "': ");
  next.WaitFor(" It stays as it is.\r\nkestrum> ");
  EXPECT_EQ(ReadFile(recovery), broken);
  Command("select Knob", "Selected Knob.");
  Command("eval Left", "= 150");
  next.Signal(SIGKILL);
}

// A script is told where the changes are and how to take them, and its commands run over the
// form as saved; the recovery file stays for a person to decide.
TEST_F(RecoveryFiles, AScriptIsToldAndNeverTakesThem) {
  ChangeAndEndWith(SIGTERM);
  const std::string recovery = Form() + ".save";
  const std::string notice = "Unsaved changes to '" + Form() +
                             "' from a session that ended early are kept in '" + recovery +
                             "'; open '" + Form() +
                             "' in the designer on a terminal to take them or refuse them.\n";
  const TRunResult commands = RunDesigner(Commands(Form(), {"select Knob", "eval Left"}));
  EXPECT_EQ(commands.ExitStatus, 0);
  EXPECT_EQ(commands.Output, "Selected Knob.\n= 150\n");
  EXPECT_EQ(commands.Errors, notice);
  const TRunResult piped = RunDesigner({Form()}, {}, "select Knob\neval Left\n");
  EXPECT_EQ(piped.Output, "Selected Knob.\n= 150\n");
  EXPECT_EQ(piped.Errors, notice);
  EXPECT_THAT(ReadFile(recovery), StartsWith(Designer::kRecoveryHeading));
}

}  // namespace
}  // namespace HostTests
