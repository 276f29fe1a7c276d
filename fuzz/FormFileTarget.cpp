// Fuzz target: the designer's form-file reader and writer. A form file comes from disk and may be
// anything; reading it must give a form or the reader's own error, never a crash or a foreign
// exception, and a form that was read must save, and read back to the same text.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "FormFile.h"

namespace {

// The scratch files live in a folder of their own, made by mkdtemp (mode 0700, a fresh name), so
// no other user can have put a link or a pipe where the target writes. On tmpfs where there is
// one: the saves flush to disk, which would cost a real disk far more than the fuzzing itself.
class TScratchFolder {
 public:
  TScratchFolder() {
    const std::filesystem::path base = std::filesystem::is_directory("/dev/shm")
                                           ? "/dev/shm"
                                           : std::filesystem::temp_directory_path();
    std::string pattern = (base / "kestrum-fuzz-form-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    FFolder = pattern;
  }
  ~TScratchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(FFolder, ignored);
  }
  std::string Path(const char* name) const { return FFolder + "/" + name; }

 private:
  std::string FFolder;
};

const TScratchFolder& Scratch() {
  static const TScratchFolder folder;
  return folder;
}

// Replaces the input file's content; never follows a link, never opens anything but a file.
void WriteInput(const std::string& path, const std::uint8_t* data, std::size_t size) {
  const int file =
      ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (file < 0) std::abort();
  std::size_t written = 0;
  while (written < size) {
    const ssize_t n = ::write(file, data + written, size - written);
    if (n <= 0) std::abort();
    written += static_cast<std::size_t>(n);
  }
  ::close(file);
}

std::string ReadBack(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

// Deep nesting and large forms need inputs far longer than libFuzzer's default of 4096 bytes.
// The limit goes first, so a -max_len given on the command line still wins.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  static std::vector<char*> arguments;
  static char maxLen[] = "-max_len=1048576";
  arguments.assign(*argv, *argv + *argc);
  arguments.insert(arguments.begin() + 1, maxLen);
  arguments.push_back(nullptr);
  *argc += 1;
  *argv = arguments.data();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string input = Scratch().Path("input.json");
  WriteInput(input, data, size);
  Designer::TForm form;
  try {
    form = Designer::LoadFormFile(input);
  } catch (const Designer::EFormFileError& error) {
    if (error.Message().empty()) std::abort();
    return 0;
  }
  for (const auto& component : form.Components) {
    if (component.Object == nullptr) std::abort();
  }
  // Whatever was read can be saved, and what was saved reads back as the same form.
  const std::string first = Scratch().Path("first.json");
  const std::string second = Scratch().Path("second.json");
  try {
    Designer::SaveFormFile(form, first);
    Designer::SaveFormFile(Designer::LoadFormFile(first), second);
  } catch (const Designer::EFormFileError& error) {
    std::fprintf(stderr, "A form that was read did not save and read back: %s\n", error.what());
    std::abort();
  }
  // The count that decides whether a form may open is the length that is really written.
  if (Designer::SavedTextSize(form) != ReadBack(first).size()) {
    std::fprintf(stderr, "The saved text's counted length is not its written length.\n");
    std::abort();
  }
  if (ReadBack(first) != ReadBack(second)) {
    std::fprintf(stderr, "A saved form read back differently.\n");
    std::abort();
  }
  return 0;
}
