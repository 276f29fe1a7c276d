// Running the designer for its tests, and the form they open.
#include "DesignerRunner.h"

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <stdexcept>

#include "ProcessRunner.h"

namespace HostTests {

// Starts the designer program in two ways. RunDesigner hands over all arguments and input at once
// and returns when the run is over. TPipedDesigner keeps a child process open behind two pipes:
// Send writes a command, WaitFor reads up to an expected text, and Finish ends the input and
// collects the exit status. Text read but not yet returned waits in FPending, which WaitFor and
// Finish share.
std::string DesignerPath() { return KESTRUM_DESIGNER_PATH; }

TRunResult RunDesigner(const std::vector<std::string>& arguments,
                       const std::function<void()>& inChild, const std::string& input) {
  TestSupport::TProcessOptions options;
  options.StandardInput = input;
  options.InChild = inChild;
  const TestSupport::TProcessResult run =
      TestSupport::RunProcess(DesignerPath(), arguments, options);
  return {run.StandardOutput, run.StandardError, run.ExitStatus};
}

// Standard output and standard error go into the same pipe, so WaitFor sees both in the order
// written. If the program cannot be started, the child exits with 127, which Finish then returns.
TPipedDesigner::TPipedDesigner(const std::vector<std::string>& arguments) {
  int in[2];
  int out[2];
  if (::pipe(in) != 0 || ::pipe(out) != 0) throw std::runtime_error("pipe failed");
  const std::string program = DesignerPath();
  // The entries point into program and arguments, which must both stay alive and unchanged until
  // execv.
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(program.c_str()));
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  // execv finds the end of the list by this null pointer.
  argv.push_back(nullptr);
  FPid = ::fork();
  if (FPid < 0) throw std::runtime_error("fork failed");
  if (FPid == 0) {
    ::dup2(in[0], STDIN_FILENO);
    ::dup2(out[1], STDOUT_FILENO);
    ::dup2(out[1], STDERR_FILENO);
    ::close(in[0]), ::close(in[1]), ::close(out[0]), ::close(out[1]);
    ::unsetenv("LC_ALL"), ::unsetenv("LC_MESSAGES"), ::unsetenv("LANG");
    ::execv(program.c_str(), argv.data());
    ::_exit(127);
  }
  ::close(in[0]);
  ::close(out[1]);
  // The parent keeps one end of each pipe. Its copy of out[1] has to be closed first, or reading
  // would never report the end of output after the child exits.
  FInput = in[1];
  FOutput = out[0];
}

// After a Finish that succeeded, FInput and FPid are -1 and are skipped. After one that timed out,
// FPid is still set, so the child is killed and reaped here.
TPipedDesigner::~TPipedDesigner() {
  if (FInput >= 0) ::close(FInput);
  if (FOutput >= 0) ::close(FOutput);
  if (FPid > 0) {
    ::kill(FPid, SIGKILL);
    ::waitpid(FPid, nullptr, 0);
  }
}

void TPipedDesigner::Send(const std::string& line) {
  const std::string text = line + "\n";
  if (::write(FInput, text.data(), text.size()) != static_cast<ssize_t>(text.size()))
    throw std::runtime_error("writing to the designer failed");
}

// With "A= 5B" pending and "= 5" expected, it returns "A= 5" and keeps "B" for the next call. At
// the deadline or the end of output it returns whatever has come, so callers must check the
// result.
std::string TPipedDesigner::WaitFor(const std::string& expected) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (FPending.find(expected) == std::string::npos &&
         std::chrono::steady_clock::now() < deadline) {
    pollfd fd{FOutput, POLLIN, 0};
    // The short wait brings the loop back to its deadline check even when the child is silent.
    if (::poll(&fd, 1, 200) <= 0) continue;
    char buffer[4096];
    const ssize_t n = ::read(FOutput, buffer, sizeof buffer);
    if (n <= 0) break;
    FPending.append(buffer, static_cast<std::size_t>(n));
  }
  const std::size_t found = FPending.find(expected);
  const std::size_t end = found == std::string::npos ? FPending.size() : found + expected.size();
  std::string seen = FPending.substr(0, end);
  FPending.erase(0, end);
  return seen;
}

int TPipedDesigner::Finish() {
  ::close(FInput);
  // Keeps the destructor from closing the same descriptor number again.
  FInput = -1;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  int status = 0;
  while (::waitpid(FPid, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() >= deadline) return -1;
    // Whatever it still writes is read, so a full pipe cannot keep it from ending.
    pollfd fd{FOutput, POLLIN, 0};
    if (::poll(&fd, 1, 50) > 0) {
      char buffer[4096];
      const ssize_t n = ::read(FOutput, buffer, sizeof buffer);
      if (n > 0) FPending.append(buffer, static_cast<std::size_t>(n));
    }
  }
  // The child is reaped by now and its number may be reused, so the destructor must not signal it.
  FPid = -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::vector<std::string> Commands(const std::string& form,
                                  const std::vector<std::string>& commands) {
  std::vector<std::string> arguments{form};
  for (const std::string& command : commands) {
    arguments.push_back("-c");
    arguments.push_back(command);
  }
  return arguments;
}

// Tests rely on these values and on the exact text: one compares the file with it byte for byte,
// and others derive positions from Dial's Left of 75.
const char* const kTestForm = R"({
  "form": "TestForm",
  "components": [
    {"name": "Title", "class": "TControl", "properties": {"Left": 10, "Caption": "Hello"}},
    {"name": "Dial", "class": "TShape", "properties": {
      "Left": 75, "Width": 64, "Height": 64, "Opacity": 200, "Caption": "Dial", "Margin": "8",
      "Scale": 0.1, "Anchors": ["akLeft"], "Font": {"Size": 10}, "OnClick": "DialClick"}},
    {"name": "Knob", "class": "TShape", "properties": {"Left": 150, "Height": 32, "Opacity": 128}}
  ]
}
)";

}  // namespace HostTests
