// Fuzz target: the reader of localised message catalogues. A catalogue is a file beside the
// package module that anyone may write, so every text must either parse or be refused with a
// reason; nothing may crash the designer that reads it at load time.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>
#include <string_view>

#include "System.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::map<int, std::string> strings;
  std::string error;
  const bool parsed = System::ParseCatalogue(text, strings, error);
  // A refusal always says why: the reason is what the loader would report.
  if (!parsed && error.empty()) std::abort();
  return 0;
}
