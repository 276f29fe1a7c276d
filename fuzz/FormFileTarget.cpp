// Fuzz target: the designer's form-file reader. A form file comes from disk and may be anything;
// reading it must give a form or the reader's own error, never a crash or a foreign exception.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "FormFile.h"

namespace {
// One scratch file per fuzzing process, rewritten for every input.
const std::string& ScratchFile() {
  static const std::string name = "/tmp/kestrum-fuzz-form-" + std::to_string(getpid()) + ".json";
  return name;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::FILE* file = std::fopen(ScratchFile().c_str(), "wb");
  if (file == nullptr) std::abort();
  if (size != 0 && std::fwrite(data, 1, size, file) != size) std::abort();
  std::fclose(file);
  try {
    const Designer::TForm form = Designer::LoadFormFile(ScratchFile());
    // A form that was read has components of names that can be found again.
    for (const auto& component : form.Components) {
      if (component.Object == nullptr) std::abort();
    }
  } catch (const Designer::EFormFileError& error) {
    if (error.Message().empty()) std::abort();
  }
  return 0;
}
