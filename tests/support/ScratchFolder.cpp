// Scratch folders and file helpers of the tests.
#include "ScratchFolder.h"

#include <stdlib.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace TestSupport {

// The constructor makes a uniquely named folder, the other methods work on paths below it, and the
// destructor removes the whole tree. Files a test wants to keep must be copied out before the
// object goes.
TScratchFolder::TScratchFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "kestrum-test-XXXXXX").string();
  // mkdtemp replaces the six X characters in place, so the pattern holds the real path afterwards.
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make a scratch folder");
  FFolder = pattern;
}

TScratchFolder::~TScratchFolder() {
  // With an error code to fill, remove_all reports a failed removal there instead of throwing from
  // a destructor.
  std::error_code ignored;
  std::filesystem::remove_all(FFolder, ignored);
}

std::string TScratchFolder::Path(const std::string& name) const {
  return (FFolder / name).string();
}

std::string TScratchFolder::Write(const std::string& name, const std::string& content) const {
  const std::string path = Path(name);
  WriteFile(path, content);
  return path;
}

std::vector<std::string> TScratchFolder::Entries() const {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(FFolder))
    names.push_back(entry.path().filename().string());
  // Directory iteration has no specified order.
  std::sort(names.begin(), names.end());
  return names;
}

std::string ReadFile(const std::string& fileName) {
  std::ifstream in(fileName, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void WriteFile(const std::string& fileName, const std::string& text) {
  std::ofstream(fileName, std::ios::binary) << text;
}

}  // namespace TestSupport
