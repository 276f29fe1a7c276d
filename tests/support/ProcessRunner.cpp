// Forks the child with three pipes and serves them together with poll.
#include "ProcessRunner.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <string_view>

// RunProcess makes three pipes, forks, and puts the pipe ends in place of the child's standard
// streams before execve. The parent then feeds input and gathers output in one poll loop that ends
// when its three pipe ends are closed, and only afterwards waits for the child's status. The
// closing of ends drives everything: it tells the child its input is over and tells the parent
// that no more output will come.
extern char** environ;

namespace TestSupport {

namespace {

[[noreturn]] void Fail(const std::string& what) {
  throw std::runtime_error(what + ": " + std::strerror(errno));
}

// Owns both ends. Closing sets an end to -1, so a second close does nothing and the poll loop can
// tell which pipes are still open.
struct TPipe {
  int Read = -1;
  int Write = -1;
  TPipe() {
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0) Fail("pipe2");
    Read = ends[0];
    Write = ends[1];
  }
  ~TPipe() {
    CloseRead();
    CloseWrite();
  }
  void CloseRead() {
    if (Read >= 0) close(Read);
    Read = -1;
  }
  void CloseWrite() {
    if (Write >= 0) close(Write);
    Write = -1;
  }
};

std::vector<std::string> ChildEnvironment() {
  std::vector<std::string> result;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    const std::string_view text(*entry);
    // The equals sign is part of the match, so LANGUAGE=de is kept while LANG=de is dropped.
    if (text.starts_with("LC_ALL=") || text.starts_with("LC_MESSAGES=") ||
        text.starts_with("LANG="))
      continue;
    result.emplace_back(text);
  }
  return result;
}

// The pointers lead into the texts' own buffers, so the texts must stay alive and unchanged until
// execve. The closing null marks the end of the array for it.
std::vector<char*> Pointers(std::vector<std::string>& texts) {
  std::vector<char*> result;
  for (std::string& text : texts) result.push_back(text.data());
  result.push_back(nullptr);
  return result;
}

}  // namespace

TProcessResult RunProcess(const std::string& program, const std::vector<std::string>& arguments,
                          const TProcessOptions& options) {
  // A child that exits before reading all of its input must not take the test down with it.
  signal(SIGPIPE, SIG_IGN);
  TPipe input, output, error;

  // Everything the child needs is made before the fork, so the child only calls what is safe
  // between fork and exec.
  std::vector<std::string> argvTexts{program};
  argvTexts.insert(argvTexts.end(), arguments.begin(), arguments.end());
  std::vector<std::string> envTexts = ChildEnvironment();
  std::vector<char*> argv = Pointers(argvTexts);
  std::vector<char*> envp = Pointers(envTexts);

  const pid_t child = fork();
  if (child < 0) Fail("fork");
  if (child == 0) {
    // The copies dup2 makes lack the close-on-exec flag, so the standard streams outlive execve
    // while the original pipe ends close there.
    if (dup2(input.Read, STDIN_FILENO) < 0 || dup2(output.Write, STDOUT_FILENO) < 0 ||
        dup2(error.Write, STDERR_FILENO) < 0)
      _exit(127);
    if (options.InChild) options.InChild();
    execve(program.c_str(), argv.data(), envp.data());
    _exit(127);
  }
  // While the parent held a write end of an output pipe, reading that pipe would never reach its
  // end and the loop would not finish.
  input.CloseRead();
  output.CloseWrite();
  error.CloseWrite();
  // A blocking write of a long text would wait for the child to read while nobody drained its
  // output.
  if (fcntl(input.Write, F_SETFL, O_NONBLOCK) != 0) Fail("fcntl");

  const std::string& standardInput = options.StandardInput;
  TProcessResult result;
  std::size_t written = 0;
  if (standardInput.empty()) input.CloseWrite();
  while (input.Write >= 0 || output.Read >= 0 || error.Read >= 0) {
    // Closed pipes stay in the array as -1, which poll skips with revents 0, so the indexes below
    // keep their meaning.
    pollfd fds[3] = {{input.Write, POLLOUT, 0}, {output.Read, POLLIN, 0}, {error.Read, POLLIN, 0}};
    if (poll(fds, 3, -1) < 0) {
      if (errno == EINTR) continue;
      Fail("poll");
    }
    if (fds[0].revents != 0) {
      const ssize_t n =
          write(input.Write, standardInput.data() + written, standardInput.size() - written);
      // A write may take only part: after 65536 of 100000 bytes, the next one starts at offset
      // 65536 and offers 34464.
      if (n > 0) written += static_cast<std::size_t>(n);
      if (n < 0 && errno != EAGAIN && errno != EINTR) input.CloseWrite();  // the child stopped
      if (written == standardInput.size()) input.CloseWrite();
    }
    TPipe* readers[2] = {&output, &error};
    std::string* sinks[2] = {&result.StandardOutput, &result.StandardError};
    for (int i = 0; i < 2; ++i) {
      // Any event leads to a read, a hang-up without data included, because the read of 0 bytes is
      // what closes the pipe.
      if (fds[i + 1].revents == 0) continue;
      char buffer[4096];
      const ssize_t n = read(readers[i]->Read, buffer, sizeof buffer);
      if (n > 0) {
        sinks[i]->append(buffer, static_cast<std::size_t>(n));
      } else if (n == 0 || errno != EINTR) {
        readers[i]->CloseRead();
      }
    }
  }

  int status = 0;
  while (waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) Fail("waitpid");
  }
  if (WIFEXITED(status)) result.ExitStatus = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) result.Signal = WTERMSIG(status);
  return result;
}

}  // namespace TestSupport
