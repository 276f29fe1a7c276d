// Runs a program as a child process with given arguments and standard input, and collects what
// it writes and how it ends, so that tools and the designer can be tested from the outside.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace TestSupport {

struct TProcessResult {
  std::string StandardOutput;
  std::string StandardError;
  int ExitStatus = -1;  // -1 when the child did not exit normally (a signal, say)
  int Signal = 0;       // the signal that ended it, if one did
};

struct TProcessOptions {
  std::string StandardInput;
  // Runs in the child just before the program starts (to set a resource limit, say).
  std::function<void()> InChild;
};

// The child runs without LC_ALL, LC_MESSAGES and LANG, so the built-in messages are the ones
// compared whatever the locale of the machine running the tests. Its pipes are served together,
// so neither side can block the other however much either writes. Raises std::runtime_error
// when the child cannot be started or its pipes fail.
TProcessResult RunProcess(const std::string& program, const std::vector<std::string>& arguments,
                          const TProcessOptions& options = {});

}  // namespace TestSupport
