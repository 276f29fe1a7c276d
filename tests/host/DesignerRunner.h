// Runs the designer as a child process and collects what it writes, and the form that most of
// the designer's tests open.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "ScratchFolder.h"

namespace HostTests {

struct TRunResult {
  std::string Output;
  std::string Errors;
  int ExitStatus = -1;  // -1 when the designer did not exit normally
};

std::string DesignerPath();

// Runs the designer with these arguments and `input` on its standard input (a pipe, so not a
// terminal), in a locale-free environment so the messages are the built-in ones. `inChild` runs
// in the child just before the designer starts (to set a resource limit, say).
TRunResult RunDesigner(const std::vector<std::string>& arguments,
                       const std::function<void()>& inChild = {}, const std::string& input = "");

// The arguments for opening `form` and running each command with -c.
std::vector<std::string> Commands(const std::string& form,
                                  const std::vector<std::string>& commands);

using TScratchDirectory = TestSupport::TScratchFolder;
using TestSupport::ReadFile;
using TestSupport::WriteFile;

// Dial and Knob are shapes, Title a plain control. Dial: Left 75, Width 64, Height 64,
// Opacity 200, Caption "Dial", Margin "8"; Knob: Left 150, Height 32, Opacity 128.
extern const char* const kTestForm;

}  // namespace HostTests
