// Runs the designer as a child process and collects what it writes, and the form that most of
// the designer's tests open.
#pragma once

#include <gtest/gtest.h>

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

// The designer reading commands from a pipe, written one at a time, so that a test can act on
// the files between two commands (change the form's file behind the designer's back, say).
class TPipedDesigner {
 public:
  explicit TPipedDesigner(const std::vector<std::string>& arguments);
  ~TPipedDesigner();
  TPipedDesigner(const TPipedDesigner&) = delete;
  TPipedDesigner& operator=(const TPipedDesigner&) = delete;

  void Send(const std::string& line);  // one command; the line end is added
  // Reads standard output until `expected` has appeared since the last call and returns all of
  // it; the deadline only keeps a broken designer from hanging the suite.
  std::string WaitFor(const std::string& expected);
  // Ends the input and returns the exit status (-1: killed, or still running after the deadline).
  int Finish();

 private:
  int FInput = -1;
  int FOutput = -1;
  int FPid = -1;
  std::string FPending;
};

// The arguments for opening `form` and running each command with -c.
std::vector<std::string> Commands(const std::string& form,
                                  const std::vector<std::string>& commands);

using TScratchDirectory = TestSupport::TScratchFolder;
using TestSupport::ReadFile;
using TestSupport::WriteFile;

// Dial and Knob are shapes, Title a plain control. Dial: Left 75, Width 64, Height 64,
// Opacity 200, Caption "Dial", Margin "8"; Knob: Left 150, Height 32, Opacity 128.
extern const char* const kTestForm;

// A test over a scratch copy of the test form, run with -c commands.
class TTestFormRun : public ::testing::Test {
 protected:
  void SetUp() override { WriteFile(FForm, kTestForm); }
  TRunResult Run(const std::vector<std::string>& commands) {
    return RunDesigner(Commands(FForm, commands));
  }
  TScratchDirectory FScratch;
  const std::string FForm = FScratch.Path("form.json");
};

}  // namespace HostTests
