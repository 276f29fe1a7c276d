// The child-process runner and file helpers of the designer's tests.
#include "DesignerRunner.h"

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace HostTests {

std::string DesignerPath() { return KESTRUM_DESIGNER_PATH; }

TRunResult RunDesigner(const std::vector<std::string>& arguments,
                       const std::function<void()>& inChild, const std::string& input) {
  int out[2];
  int err[2];
  int in[2];
  if (::pipe(out) != 0 || ::pipe(err) != 0 || ::pipe(in) != 0) {
    throw std::runtime_error("pipe failed");
  }
  // The commands of a test are short: the pipe holds them all before the designer reads.
  if (input.size() > 4096) throw std::runtime_error("input too long for the pipe");
  if (::write(in[1], input.data(), input.size()) != static_cast<ssize_t>(input.size())) {
    throw std::runtime_error("writing the input failed");
  }
  ::close(in[1]);
  const std::string program = DesignerPath();
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(program.c_str()));
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);

  const pid_t pid = ::fork();
  if (pid < 0) throw std::runtime_error("fork failed");
  if (pid == 0) {
    ::dup2(out[1], STDOUT_FILENO);
    ::dup2(err[1], STDERR_FILENO);
    ::close(out[0]), ::close(out[1]), ::close(err[0]), ::close(err[1]);
    ::dup2(in[0], STDIN_FILENO);
    ::close(in[0]);
    ::unsetenv("LC_ALL"), ::unsetenv("LC_MESSAGES"), ::unsetenv("LANG");
    if (inChild) inChild();
    ::execv(program.c_str(), argv.data());
    ::_exit(127);
  }
  ::close(in[0]);
  ::close(out[1]);
  ::close(err[1]);
  TRunResult result;
  pollfd fds[2] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}};
  std::string* sinks[2] = {&result.Output, &result.Errors};
  int open = 2;
  while (open > 0) {
    if (::poll(fds, 2, -1) < 0) {
      if (errno == EINTR) continue;
      break;
    }
    for (int i = 0; i < 2; ++i) {
      if (fds[i].fd < 0 || fds[i].revents == 0) continue;
      char buffer[4096];
      const ssize_t n = ::read(fds[i].fd, buffer, sizeof buffer);
      if (n > 0) {
        sinks[i]->append(buffer, static_cast<std::size_t>(n));
      } else {
        ::close(fds[i].fd);
        fds[i].fd = -1;
        --open;
      }
    }
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  result.ExitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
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

TScratchDirectory::TScratchDirectory() {
  std::string pattern = (std::filesystem::temp_directory_path() / "kestrum-host-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  FPath = pattern;
}

TScratchDirectory::~TScratchDirectory() {
  std::error_code ignored;
  std::filesystem::remove_all(FPath, ignored);
}

std::vector<std::string> TScratchDirectory::Entries() const {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(FPath)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

std::string ReadFile(const std::string& fileName) {
  std::ifstream in(fileName, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void WriteFile(const std::string& fileName, const std::string& text) {
  std::ofstream out(fileName, std::ios::binary);
  out << text;
}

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
