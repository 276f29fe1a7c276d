// Reading the studio's command line.
#include "StudioOptions.h"

#include <sys/stat.h>
#include <unistd.h>

namespace Studio {

namespace {

std::string ProgramDirectory() {
  std::string path(4096, '\0');
  const ssize_t length = ::readlink("/proc/self/exe", path.data(), path.size());
  if (length <= 0) return ".";
  path.resize(static_cast<std::size_t>(length));
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? "." : path.substr(0, slash);
}

// The build puts the default files beside the program, an installation elsewhere relative to it;
// the build's copy wins, and when neither exists, errors name that one.
std::string BuiltOrInstalled(const std::string& directory, const char* built,
                             const char* installed) {
  const std::string besideProgram = directory + "/" + built;
  const std::string installedFile = directory + "/" + installed;
  struct stat status;
  if (::stat(besideProgram.c_str(), &status) != 0 && ::stat(installedFile.c_str(), &status) == 0)
    return installedFile;
  return besideProgram;
}

}  // namespace

std::optional<TStudioOptions> ParseStudioOptions(const std::vector<std::string>& arguments,
                                                 std::string& error) {
  TStudioOptions options;
  bool formGiven = false;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    if (argument == "-h" || argument == "--help") {
      options.Help = true;
    } else if (argument == "--package") {
      if (i + 1 >= arguments.size()) {
        error = "The option --package needs a value.\n";
        return std::nullopt;
      }
      options.Packages.push_back(arguments[++i]);
    } else if (argument.rfind("--package=", 0) == 0) {
      options.Packages.push_back(argument.substr(10));
    } else if (!argument.empty() && argument[0] == '-') {
      error = "There is no option '" + argument + "'.\n";
      return std::nullopt;
    } else if (formGiven) {
      error = "Only one form file can be opened; '" + argument + "' is a second one.\n";
      return std::nullopt;
    } else {
      options.FormFile = argument;
      formGiven = true;
    }
  }
  const std::string directory = ProgramDirectory();
  if (options.Packages.empty())
    options.Packages.push_back(BuiltOrInstalled(directory, "Kestrum.so", KESTRUM_INSTALLED_MODULE));
  if (!formGiven)
    options.FormFile =
        BuiltOrInstalled(directory, "forms/sample.json", KESTRUM_INSTALLED_SAMPLE_FORM);
  return options;
}

}  // namespace Studio
