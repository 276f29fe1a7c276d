// Reading the studio's command line.
#include "StudioOptions.h"

#include "DefaultFiles.h"
#include "SysUtils.h"

namespace Studio {

// Reads from left to right and stops at the first problem, with `error` set. The list must not
// hold the program's own name, which would be taken for the form file.
std::optional<TStudioOptions> ParseStudioOptions(const std::vector<std::string>& arguments,
                                                 std::string& error) {
  TStudioOptions options;
  bool formGiven = false;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    if (argument == "--package") {
      if (i + 1 >= arguments.size()) {
        error = "The option --package needs a value.\n";
        return std::nullopt;
      }
      // Stepping i past the value keeps the loop from reading it again: --package a b gives the
      // package a and the form b.
      options.Packages.push_back(arguments[++i]);
    } else if (argument.rfind("--package=", 0) == 0) {
      // 10 is the length of "--package=".
      options.Packages.push_back(argument.substr(10));
    } else if (!argument.empty() && argument[0] == '-') {
      error = "There is no option " + SysUtils::QuoteToken(argument) + ".\n";
      return std::nullopt;
    } else if (formGiven) {
      error = "Only one form file can be opened; " + SysUtils::QuoteToken(argument) +
              " is a second one.\n";
      return std::nullopt;
    } else {
      options.FormFile = argument;
      formGiven = true;
    }
  }
  // The same defaults as the line designer's, from the core.
  if (options.Packages.empty()) options.Packages.push_back(Designer::DefaultPackageFile());
  // Goes by the flag, not by whether FormFile is empty.
  if (!formGiven) options.FormFile = Designer::DefaultFormFile();
  return options;
}

}  // namespace Studio
