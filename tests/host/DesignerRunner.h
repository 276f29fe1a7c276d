// Runs the designer as a child process and collects what it writes, plus the small file helpers
// the designer's tests share, and the form that most of them open.
#pragma once

#include <functional>
#include <string>
#include <vector>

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

// A fresh directory, removed with everything in it when the test ends.
class TScratchDirectory {
 public:
  TScratchDirectory();
  ~TScratchDirectory();
  TScratchDirectory(const TScratchDirectory&) = delete;
  TScratchDirectory& operator=(const TScratchDirectory&) = delete;
  std::string Path(const std::string& name) const { return FPath + "/" + name; }
  // The names of the entries in the directory, sorted.
  std::vector<std::string> Entries() const;

 private:
  std::string FPath;
};

std::string ReadFile(const std::string& fileName);
void WriteFile(const std::string& fileName, const std::string& text);

// Dial and Knob are shapes, Title a plain control. Dial: Left 75, Width 64, Height 64,
// Opacity 200, Caption "Dial", Margin "8"; Knob: Left 150, Height 32, Opacity 128.
extern const char* const kTestForm;

}  // namespace HostTests
