// A fresh folder for the files of one test, and the small file helpers that tests share.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace TestSupport {

// Made below the system's temporary folder with a name no other test can take, and removed with
// everything in it when the object goes.
class TScratchFolder {
 public:
  TScratchFolder();
  ~TScratchFolder();
  TScratchFolder(const TScratchFolder&) = delete;
  TScratchFolder& operator=(const TScratchFolder&) = delete;

  const std::filesystem::path& Folder() const { return FFolder; }
  // The path of an entry of the folder.
  std::string Path(const std::string& name) const;
  // Writes the file and gives its path.
  std::string Write(const std::string& name, const std::string& content) const;
  // The names of the entries, sorted.
  std::vector<std::string> Entries() const;

 private:
  std::filesystem::path FFolder;
};

// The whole content of a file, or an empty text when it cannot be read.
std::string ReadFile(const std::string& fileName);
void WriteFile(const std::string& fileName, const std::string& text);

}  // namespace TestSupport
