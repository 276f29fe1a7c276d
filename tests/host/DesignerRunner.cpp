// Running the designer for its tests, and the form they open.
#include "DesignerRunner.h"

#include "ProcessRunner.h"

namespace HostTests {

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

std::vector<std::string> Commands(const std::string& form,
                                  const std::vector<std::string>& commands) {
  std::vector<std::string> arguments{form};
  for (const std::string& command : commands) {
    arguments.push_back("-c");
    arguments.push_back(command);
  }
  return arguments;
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
