// Resource instances: a module's own resource image, and a localised catalogue found beside the
// module file. LoadResString reads a message through the instance chosen for its module.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "CharClass.h"
#include "ResourceFormat.h"
#include "SysUtils.h"
#include "System.h"

namespace System {

TResourceInstance::~TResourceInstance() = default;

namespace {

// A catalogue holds a few dozen short texts; anything far larger is not one.
constexpr off_t kMaxCatalogueSize = 1 << 20;

class TImageInstance final : public TResourceInstance {
 public:
  explicit TImageInstance(std::string_view image) {
    std::string error;
    if (!ResourceFormat::ReadImage(image, FResources, error)) throw SysUtils::EResourceError(error);
    std::string_view table;
    if (FindResource(ResourceFormat::StringTableResource, table)) {
      if (!ParseCatalogue(table, FStrings, error))
        throw SysUtils::EResourceError("The string table of the resource image is malformed: " +
                                       error);
    }
  }
  bool FindString(int identifier, std::string& text) const override {
    auto it = FStrings.find(identifier);
    if (it == FStrings.end()) return false;
    text = it->second;
    return true;
  }
  bool FindResource(std::string_view name, std::string_view& data) const override {
    auto it = FResources.find(std::string(name));
    if (it == FResources.end()) return false;
    data = it->second;
    return true;
  }

 private:
  std::map<std::string, std::string_view> FResources;
  std::map<int, std::string> FStrings;
};

class TCatalogueInstance final : public TResourceInstance {
 public:
  explicit TCatalogueInstance(std::map<int, std::string> strings) : FStrings(std::move(strings)) {}
  bool FindString(int identifier, std::string& text) const override {
    auto it = FStrings.find(identifier);
    if (it == FStrings.end()) return false;
    text = it->second;
    return true;
  }
  bool FindResource(std::string_view, std::string_view&) const override { return false; }

 private:
  std::map<int, std::string> FStrings;
};

// The language part of a locale name ("de_DE.UTF-8@euro" gives "de_DE"), or empty when the name
// is not a plain language tag: the suffix becomes part of a file name, so nothing that could
// point elsewhere (a slash, dots) may pass.
std::string LocaleTag(const char* value) {
  if (value == nullptr) return {};
  std::string tag(value);
  tag = tag.substr(0, tag.find_first_of(".@"));
  if (tag.empty() || tag == "C" || tag == "POSIX" || tag.size() > 16) return {};
  for (char c : tag)
    if (!SysUtils::IsIdentPart(c)) return {};
  return tag;
}

std::string CurrentLocaleTag() {
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(name);
    if (value != nullptr && *value != '\0') return LocaleTag(value);
  }
  return {};
}

// Reads a catalogue only when it is a regular file of modest size. Opening without blocking
// keeps a FIFO or device planted under the catalogue's name from stalling the load.
bool ReadSmallFile(const std::string& path, std::string& content) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return false;
  struct stat info {};
  bool ok = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size <= kMaxCatalogueSize;
  if (ok) {
    content.resize(static_cast<std::size_t>(info.st_size));
    std::size_t done = 0;
    while (ok && done < content.size()) {
      const ssize_t n = ::read(fd, content.data() + done, content.size() - done);
      if (n < 0 && errno == EINTR) continue;
      ok = n > 0;
      if (ok) done += static_cast<std::size_t>(n);
    }
  }
  ::close(fd);
  return ok;
}
}  // namespace

HINST CreateImageInstance(std::string_view image) { return new TImageInstance(image); }
void FreeImageInstance(HINST instance) { delete instance; }

std::vector<std::string> LocaleSuffixes() {
  const std::string tag = CurrentLocaleTag();
  if (tag.empty()) return {};
  std::vector<std::string> suffixes{tag};
  if (auto underscore = tag.find('_'); underscore != std::string::npos && underscore > 0)
    suffixes.push_back(tag.substr(0, underscore));
  return suffixes;
}

HINST LoadResourceModule(const std::string& moduleFileName) {
  if (moduleFileName.empty()) return nullptr;
  for (const std::string& suffix : LocaleSuffixes()) {
    const std::string path = moduleFileName + "." + suffix;
    std::string content;
    if (!ReadSmallFile(path, content)) continue;
    std::map<int, std::string> strings;
    std::string error;
    // A malformed catalogue is ignored as a whole, as if it were not there.
    if (!ParseCatalogue(content, strings, error)) continue;
    return new TCatalogueInstance(std::move(strings));
  }
  return nullptr;
}

string LoadResString(const TResStringRec& rec) {
  const HINST own = rec.Module != nullptr ? *rec.Module : nullptr;
  if (own == nullptr)
    throw SysUtils::EResourceError("Resource string " + std::to_string(rec.Identifier) +
                                   " belongs to a module that is not loaded");
  std::string text;
  const TLibModule* module = FindModule(own);
  if (module != nullptr && module->ResInstance != nullptr &&
      module->ResInstance->FindString(rec.Identifier, text))
    return text;
  if (own->FindString(rec.Identifier, text)) return text;
  throw SysUtils::EResourceError("Resource string " + std::to_string(rec.Identifier) +
                                 " is missing from its module");
}

}  // namespace System
