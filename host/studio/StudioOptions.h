// The studio's command line: the form to open and the packages to load, with the line
// designer's defaults.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace Studio {

inline constexpr const char* kStudioUsage =
    "Usage: kestrum-studio [FORM] [--package PATH]...\n"
    "  FORM            the form file to open (default: the sample form beside the program)\n"
    "  --package PATH  load this package module instead of the default Kestrum.so; repeatable\n";

struct TStudioOptions {
  std::string FormFile;
  std::vector<std::string> Packages;
};

// Reads the arguments after the program name and fills in the defaults; nothing on a usage
// error, which `error` then describes. Qt's own options have been taken out already, and help
// has been answered before.
std::optional<TStudioOptions> ParseStudioOptions(const std::vector<std::string>& arguments,
                                                 std::string& error);

}  // namespace Studio
