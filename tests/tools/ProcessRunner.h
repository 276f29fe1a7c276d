// Runs a program as a child process with given arguments and standard input, and collects what
// it writes and how it ends, so a tool can be tested from the outside.
#pragma once

#include <string>
#include <vector>

namespace ToolTests {

struct TProcessResult {
  std::string StandardOutput;
  std::string StandardError;
  int ExitStatus = -1;  // -1 when the child did not exit normally (a signal, say)
  int Signal = 0;       // the signal that ended it, if one did
};

// The child runs without LC_ALL, LC_MESSAGES and LANG, so the built-in messages are the ones
// compared whatever the locale of the machine running the tests. Raises std::runtime_error when
// the child cannot be started or its pipes fail.
TProcessResult RunProcess(const std::string& program, const std::vector<std::string>& arguments,
                          const std::string& standardInput);

}  // namespace ToolTests
