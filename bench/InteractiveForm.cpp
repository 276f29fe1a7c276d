// The interactive rows' forms.
#include "InteractiveForm.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>

namespace KestrumBench {

namespace {

// Writes a JSON form file once per component count and opens it in a designer core. One static
// TFolder keeps the temporary directory and the paths already written, and its destructor deletes
// the directory at exit.
class TFolder {
 public:
  ~TFolder() {
    // With an error code, remove_all reports a failed removal here instead of throwing out of the
    // destructor.
    std::error_code ignored;
    if (!Path.empty()) std::filesystem::remove_all(Path, ignored);
  }
  std::string Path;
  std::map<int, std::string> Files;
};

TFolder& Folder() {
  static TFolder folder;
  if (folder.Path.empty()) {
    std::string pattern = std::filesystem::temp_directory_path() / "kestrum-interactive-XXXXXX";
    // mkdtemp replaces the X's in place, so pattern then holds the real path.
    if (::mkdtemp(pattern.data()) != nullptr) folder.Path = pattern;
  }
  return folder;
}

}  // namespace

const std::string& InteractiveFormFile(int count) {
  TFolder& folder = Folder();
  const auto found = folder.Files.find(count);
  if (found != folder.Files.end()) return found->second;
  const std::string file = folder.Path + "/form-" + std::to_string(count) + ".json";
  {
    static const char* const kClasses[] = {"TShape", "TButton", "TControl"};
    // The enclosing block closes the stream, so the file is complete before its path is returned.
    std::ofstream out(file, std::ios::binary);
    out << "{\"form\": \"Bench\", \"components\": [\n";
    for (int i = 0; i < count; ++i) {
      // C1234 gets Left 34 * 20 = 680 and Top 12 * 12 = 144; from C10000 on, the positions repeat.
      out << (i == 0 ? "" : ",\n") << "{\"name\": \"C" << i << "\", \"class\": \""
          << kClasses[i % 3] << "\", \"properties\": {\"Left\": " << (i % 100) * 20
          << ", \"Top\": " << (i / 100) % 100 * 12
          << ", \"Width\": 64, \"Height\": 32, \"Caption\": \"C" << i << "\"}}";
    }
    out << "\n]}\n";
  }
  return folder.Files[count] = file;
}

std::string PackageBesideProgram() {
  return (std::filesystem::canonical("/proc/self/exe").parent_path() / "Kestrum.so").string();
}

void OpenInteractiveForm(Designer::TDesigner& core, int count) {
  if (core.Packages().empty()) core.LoadPackage(PackageBesideProgram());
  core.Open(InteractiveFormFile(count));
}

std::vector<std::string> SpreadNames(int formSize, int count) {
  std::vector<std::string> names;
  // 10000 and 1000 give step 10: C0, C10, up to C9990. Count must lie between 1 and formSize,
  // since step 0 would repeat C0.
  const int step = formSize / count;
  for (int i = 0; i < count; ++i) names.push_back("C" + std::to_string(i * step));
  return names;
}

}  // namespace KestrumBench
