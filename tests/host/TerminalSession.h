// A designer session on a pseudo-terminal, typed as a person would, and the fixture that starts
// one over a scratch copy of the test form.
#pragma once

#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "DesignerRunner.h"

namespace HostTests {

// The designer on the slave side of a pseudo-terminal; the test types on the master side.
class TTerminalSession {
 public:
  // `lang`, when given, is the session's LANG; otherwise it runs without a locale. `inChild`
  // runs in the child just before the designer starts (to set its environment, say).
  explicit TTerminalSession(const std::string& form, const char* lang = nullptr,
                            const std::function<void()>& inChild = {}) {
    const std::string program = DesignerPath();
    FPid = ::forkpty(&FMaster, nullptr, nullptr, nullptr);
    if (FPid == 0) {
      // A terminal without cursor addressing, so the echo is the typed text itself.
      ::setenv("TERM", "dumb", 1);
      ::unsetenv("LC_ALL"), ::unsetenv("LC_MESSAGES"), ::unsetenv("LANG");
      if (lang != nullptr) ::setenv("LANG", lang, 1);
      if (inChild) inChild();
      ::execl(program.c_str(), program.c_str(), form.c_str(), static_cast<char*>(nullptr));
      ::_exit(127);
    }
  }
  ~TTerminalSession() {
    if (FPid > 0 && !FExited) {
      ::kill(FPid, SIGKILL);
      ::waitpid(FPid, nullptr, 0);
    }
    if (FMaster >= 0) ::close(FMaster);
  }
  bool Started() const { return FPid > 0; }

  void Type(const std::string& keys) {
    ASSERT_EQ(::write(FMaster, keys.data(), keys.size()), static_cast<ssize_t>(keys.size()));
  }

  // Reads until `expected` has appeared in what the designer wrote since the last call, and
  // returns all of that. The deadline only keeps a broken designer from hanging the suite.
  std::string WaitFor(const std::string& expected) {
    // After one miss the session is out of step; the rest fails at once instead of waiting.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(FBroken ? 0 : 30);
    while (FPending.find(expected) == std::string::npos &&
           std::chrono::steady_clock::now() < deadline) {
      pollfd fd{FMaster, POLLIN, 0};
      if (::poll(&fd, 1, 200) <= 0) continue;
      char buffer[1024];
      const ssize_t n = ::read(FMaster, buffer, sizeof buffer);
      if (n <= 0) break;
      FPending.append(buffer, static_cast<std::size_t>(n));
    }
    const std::size_t found = FPending.find(expected);
    FBroken = FBroken || found == std::string::npos;
    EXPECT_NE(found, std::string::npos) << "waiting for: " << expected << "\nseen: " << FPending;
    const std::size_t end = found == std::string::npos ? FPending.size() : found + expected.size();
    std::string seen = FPending.substr(0, end);
    FPending.erase(0, end);
    return seen;
  }

  // Whether the terminal is in the line editor's hands: no line handling and no signal keys of
  // the terminal's own, so that what is typed reaches the editor as keys.
  bool InTheLineEditorsHands() const {
    termios modes{};
    if (::tcgetattr(FMaster, &modes) != 0) return false;
    return (modes.c_lflag & (ICANON | ISIG | ECHO)) == 0;
  }

  void Signal(int signal) { ::kill(FPid, signal); }
  // Closes the terminal, as when its window is closed.
  void HangUp() {
    ::close(FMaster);
    FMaster = -1;
  }

  // How the designer ended: its exit status, or 128 and the number of the signal that ended it,
  // as a shell gives it; -1 if it was still running well after it should have quit.
  int ExitStatus() {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(FBroken ? 0 : 30);
    int status = 0;
    while (::waitpid(FPid, &status, WNOHANG) == 0) {
      if (std::chrono::steady_clock::now() >= deadline) return -1;
      ::poll(nullptr, 0, 50);
    }
    FExited = true;
    if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

 private:
  int FMaster = -1;
  pid_t FPid = -1;
  bool FExited = false;
  bool FBroken = false;
  std::string FPending;
};

// A session over a scratch copy of the test form, started and showing its first prompt.
class TerminalSession : public ::testing::Test {
 protected:
  // `lang`, when given, is the session's LANG; `inChild` as for TTerminalSession.
  TTerminalSession& Start(const char* lang = nullptr, const std::function<void()>& inChild = {}) {
    FScratch = std::make_unique<TScratchDirectory>();
    FForm = FScratch->Path("form.json");
    WriteFile(FForm, kTestForm);
    FSession = std::make_unique<TTerminalSession>(FForm, lang, inChild);
    EXPECT_TRUE(FSession->Started());
    FSession->WaitFor("kestrum> ");
    return *FSession;
  }
  // Types a whole command and waits for its answer and the next prompt.
  void Command(const std::string& line, const std::string& answer) {
    FSession->Type(line + "\r");
    FSession->WaitFor(answer + "\r\nkestrum> ");
  }
  // A new session over the form's file as it is now, or over `file`. It waits for the greeting
  // only: a question may come before the first prompt.
  TTerminalSession& Reopen(const std::string& file = {}) {
    FSession = std::make_unique<TTerminalSession>(file.empty() ? FForm : file);
    EXPECT_TRUE(FSession->Started());
    FSession->WaitFor(" components. Type 'help' for the commands.\r\n");
    return *FSession;
  }
  const std::string& Form() const { return FForm; }
  // A path in the form's folder.
  std::string Beside(const std::string& name) const { return FScratch->Path(name); }

 private:
  std::unique_ptr<TScratchDirectory> FScratch;
  std::string FForm;
  std::unique_ptr<TTerminalSession> FSession;
};

}  // namespace HostTests
