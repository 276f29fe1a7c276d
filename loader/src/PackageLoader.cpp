// Design-time package loading: reading a module's package information from its file without
// running it, opening it, calling its entry points in order, and closing it again.
#include "PackageLoader.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <gelf.h>
#include <libelf.h>
#include <link.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <exception>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Dsgnintf.h"
#include "ResourceFormat.h"
#include "SysUtils.h"
#include "System.h"

namespace PackageLoader {

namespace {

namespace ResourceFormat = System::ResourceFormat;
using SysUtils::EPackageError;
using SysUtils::Exception;

// A resource image holds a few kilobytes; a section far larger than this is not one of ours.
constexpr std::size_t kMaxImageSize = 16u << 20;

// Why a step of reading or loading a package failed, as a clause that completes "Cannot load
// package 'x': ...". Raised and caught inside this file only.
struct TPackageFailure {
  std::string Reason;
};

[[noreturn]] void Fail(std::string reason) { throw TPackageFailure{std::move(reason)}; }

// ---- Reading the resource image from the file ---------------------------------------------------

class TElfFile {
 public:
  explicit TElfFile(const std::string& fileName) {
    FDescriptor = ::open(fileName.c_str(), O_RDONLY | O_CLOEXEC);
    if (FDescriptor < 0)
      Fail(std::string("the file cannot be opened (") + std::strerror(errno) + ")");
    // A constructor that fails runs no destructor, so what it opened is closed here.
    try {
      Check();
    } catch (...) {
      Close();
      throw;
    }
  }
  ~TElfFile() { Close(); }
  TElfFile(const TElfFile&) = delete;
  TElfFile& operator=(const TElfFile&) = delete;

  std::string SectionBytes(std::string_view name) {
    std::size_t namesIndex = 0;
    if (elf_getshdrstrndx(FElf, &namesIndex) != 0) Fail("its section headers cannot be read");
    for (Elf_Scn* section = elf_nextscn(FElf, nullptr); section != nullptr;
         section = elf_nextscn(FElf, section)) {
      GElf_Shdr header{};
      if (gelf_getshdr(section, &header) == nullptr) Fail("its section headers cannot be read");
      const char* sectionName = elf_strptr(FElf, namesIndex, header.sh_name);
      if (sectionName == nullptr || name != sectionName) continue;
      if (header.sh_type == SHT_NOBITS || header.sh_size > kMaxImageSize)
        Fail("its resource section holds no resource image");
      Elf_Data* data = elf_rawdata(section, nullptr);
      if (data == nullptr || data->d_buf == nullptr) Fail("its resource section cannot be read");
      return std::string(static_cast<const char*>(data->d_buf), data->d_size);
    }
    Fail("it has no resource section");
  }

 private:
  void Check() {
    struct stat status {};
    if (::fstat(FDescriptor, &status) != 0 || !S_ISREG(status.st_mode))
      Fail("it is not a regular file");
    if (elf_version(EV_CURRENT) == EV_NONE) Fail("the ELF reader cannot be initialised");
    FElf = elf_begin(FDescriptor, ELF_C_READ, nullptr);
    GElf_Ehdr header{};
    if (FElf == nullptr || elf_kind(FElf) != ELF_K_ELF || gelf_getehdr(FElf, &header) == nullptr ||
        header.e_type != ET_DYN)
      Fail("it is not an ELF shared object");
    // A cut-off file still has its header; the section headers it promises must be there too.
    std::size_t sections = 0;
    const auto fileSize = static_cast<std::uint64_t>(status.st_size);
    if (elf_getshdrnum(FElf, &sections) != 0 || header.e_shoff > fileSize ||
        sections * header.e_shentsize > fileSize - header.e_shoff)
      Fail("its section headers cannot be read");
  }
  void Close() {
    if (FElf != nullptr) elf_end(FElf);
    if (FDescriptor >= 0) ::close(FDescriptor);
    FElf = nullptr;
    FDescriptor = -1;
  }

  int FDescriptor = -1;
  Elf* FElf = nullptr;
};

// ---- Decoding the resources ---------------------------------------------------------------------

bool IsIdentifier(std::string_view name) {
  if (name.empty() || std::isdigit(static_cast<unsigned char>(name[0]))) return false;
  return std::all_of(name.begin(), name.end(), [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
  });
}

void DecodePackageInfo(std::string_view data, TPackageInfo& info) {
  ResourceFormat::TPackageInfoRecord record;
  std::string error;
  if (!ResourceFormat::ReadPackageInfo(data, record, error))
    Fail("its PACKAGEINFO resource " + error);
  const auto checkNames = [](const std::vector<std::string>& names, const char* what) {
    for (const std::string& name : names)
      if (!IsIdentifier(name))
        Fail(std::string("its PACKAGEINFO resource names one of its ") + what +
             " with something that is not an identifier");
  };
  checkNames(record.Requires, "required packages");
  checkNames(record.Contains, "units");
  if (record.Contains.empty()) Fail("its PACKAGEINFO resource lists no units");
  info.Flags = record.Flags;
  info.Requires = std::move(record.Requires);
  info.Contains = std::move(record.Contains);
}

// A zero-terminated UTF-16 string, little-endian, as UTF-8.
std::string DecodeDescription(std::string_view data) {
  ResourceFormat::TReader reader(data);
  std::string text;
  for (;;) {
    std::size_t unit = 0;
    if (!reader.U16(unit)) Fail("its DESCRIPTION resource is not a zero-terminated UTF-16 text");
    if (unit == 0) break;
    char32_t c = static_cast<char32_t>(unit);
    if (unit >= 0xD800 && unit < 0xDC00) {
      std::size_t low = 0;
      if (!reader.U16(low) || low < 0xDC00 || low >= 0xE000)
        Fail("its DESCRIPTION resource holds a broken UTF-16 surrogate pair");
      c = 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
    } else if (unit >= 0xDC00 && unit < 0xE000) {
      Fail("its DESCRIPTION resource holds a broken UTF-16 surrogate pair");
    }
    SysUtils::AppendUtf8(text, c);
  }
  if (!reader.AtEnd()) Fail("its DESCRIPTION resource has bytes after the terminating zero");
  return text;
}

// Text lines: "Name=Value" for the string block, "KEYWORD value" for the fixed part.
void DecodeVersion(std::string_view data, std::map<std::string, std::string>& version) {
  std::size_t pos = 0;
  while (pos < data.size()) {
    std::size_t end = data.find('\n', pos);
    if (end == std::string_view::npos) end = data.size();
    std::string_view line = data.substr(pos, end - pos);
    pos = end + 1;
    if (line.empty()) continue;
    std::size_t split = line.find('=');
    if (split == std::string_view::npos) split = line.find(' ');
    if (split == std::string_view::npos || split == 0)
      Fail("its VERSIONINFO resource holds a line that is neither a name and value nor a keyword");
    version[std::string(line.substr(0, split))] = std::string(line.substr(split + 1));
  }
}

TPackageInfo ReadInfo(const std::string& fileName) {
  const std::string image = TElfFile(fileName).SectionBytes(ResourceFormat::SectionName);
  std::unique_ptr<const System::TResourceInstance> resources;
  try {
    resources.reset(System::CreateImageInstance(image));
  } catch (const Exception& e) {
    std::string detail = e.Message();
    if (!detail.empty()) detail[0] = static_cast<char>(std::tolower(detail[0]));
    Fail("its resources are malformed (" + detail + ")");
  }
  TPackageInfo info;
  std::string_view data;
  if (!resources->FindResource(ResourceFormat::PackageInfoResource, data))
    Fail("it has no PACKAGEINFO resource");
  DecodePackageInfo(data, info);
  if (resources->FindResource(ResourceFormat::DescriptionResource, data))
    info.Description = DecodeDescription(data);
  if (resources->FindResource(ResourceFormat::VersionInfoResource, data))
    DecodeVersion(data, info.Version);
  return info;
}

// ---- Loading ------------------------------------------------------------------------------------

struct TPackageRecord {
  TLoadedPackage Package;
  void (*Finalize)() = nullptr;
};

std::vector<std::unique_ptr<TPackageRecord>>& Packages() {
  static std::vector<std::unique_ptr<TPackageRecord>> packages;
  return packages;
}

std::string BaseName(std::string_view path) {
  const std::size_t slash = path.rfind('/');
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

// A required package is present when a library of its name is loaded in the process: the
// run-time library as "lib<name>.so" with any version suffix, a design-time package as
// "<name>.so".
bool IsPackagePresent(const std::string& name) {
  struct TSearch {
    std::string Library, Module;
    bool Found = false;
  } search{"lib" + name + ".so", name + ".so"};
  dl_iterate_phdr(
      [](dl_phdr_info* object, std::size_t, void* data) {
        auto* s = static_cast<TSearch*>(data);
        const std::string base = BaseName(object->dlpi_name != nullptr ? object->dlpi_name : "");
        if (base == s->Library || base.rfind(s->Library + ".", 0) == 0 || base == s->Module)
          s->Found = true;
        return s->Found ? 1 : 0;
      },
      &search);
  return search.Found;
}

// The symbol, if the module itself defines it: a lookup through the handle also searches the
// module's dependencies, whose symbols are not the module's entry points.
void* OwnSymbol(void* handle, const std::string& name) {
  void* address = dlsym(handle, name.c_str());
  if (address == nullptr) return nullptr;
  link_map* module = nullptr;
  if (dlinfo(handle, RTLD_DI_LINKMAP, &module) != 0) return nullptr;
  Dl_info info{};
  link_map* owner = nullptr;
  if (dladdr1(address, &info, reinterpret_cast<void**>(&owner), RTLD_DL_LINKMAP) == 0)
    return nullptr;
  return owner == module ? address : nullptr;
}

// The platform's decorated name of a unit's "<Unit>::Register()".
std::string RegisterSymbol(const std::string& unit) {
  return "_ZN" + std::to_string(unit.size()) + unit + "8RegisterEv";
}

std::string ExceptionText(std::exception_ptr error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "an exception that is not an error object";
  }
}

bool SameFile(const std::string& a, const std::string& b) {
  struct stat sa {};
  struct stat sb {};
  return ::stat(a.c_str(), &sa) == 0 && ::stat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev &&
         sa.st_ino == sb.st_ino;
}

// Everything a module brings into the process, until it is kept as a loaded package: on every
// way out of a failed load, and at unload, its registrations go before its code does, and any
// that its shut-down code makes go after.
class TModuleGuard {
 public:
  explicit TModuleGuard(const void* module) : FModule(module) {}
  ~TModuleGuard() {
    if (FKept) return;
    DropRegistrations();
    if (FHandle != nullptr) dlclose(FHandle);
    DropRegistrations();
  }
  TModuleGuard(const TModuleGuard&) = delete;
  TModuleGuard& operator=(const TModuleGuard&) = delete;

  void Open(void* handle) { FHandle = handle; }
  void* Handle() const { return FHandle; }
  void DropRegistrations() const { Dsgnintf::UnregisterModuleEditors(FModule); }
  // The load succeeded: the module stays, with what it registered.
  void* Keep() {
    FKept = true;
    return FHandle;
  }

 private:
  const void* FModule;
  void* FHandle = nullptr;
  bool FKept = false;
};

// Makes `module` the registering module for its lifetime, then restores the one before.
class TRegisteringAs {
 public:
  explicit TRegisteringAs(const void* module) : FPrevious(Dsgnintf::GetRegisteringModule()) {
    Dsgnintf::SetRegisteringModule(module);
  }
  ~TRegisteringAs() { Dsgnintf::SetRegisteringModule(FPrevious); }
  TRegisteringAs(const TRegisteringAs&) = delete;
  TRegisteringAs& operator=(const TRegisteringAs&) = delete;

 private:
  const void* FPrevious;
};

TLoadedPackage* Load(const std::string& fileName) {
  TPackageInfo info = ReadInfo(fileName);
  if ((info.Flags & pfDesignOnly) == 0 || (info.Flags & pfRunOnly) != 0)
    Fail("it is not a design-time package");
  for (const std::string& required : info.Requires)
    if (!IsPackagePresent(required))
      Fail("it requires the package '" + required + "', which is not loaded");
  for (const auto& loaded : Packages())
    if (SameFile(loaded->Package.FileName, fileName)) Fail("it is already loaded");

  // Everything the module registers, from its start-up code on, is tagged with this record, so
  // a failed load and an unload drop exactly the module's registrations, whenever it made them.
  auto record = std::make_unique<TPackageRecord>();
  TRegisteringAs tag(record.get());
  TModuleGuard guard(record.get());

  // A bare name would send the loader searching the library path instead of opening the file
  // whose information was just read.
  const std::string path = fileName.find('/') == std::string::npos ? "./" + fileName : fileName;
  dlerror();
  guard.Open(dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL));
  if (guard.Handle() == nullptr) {
    const char* error = dlerror();
    Fail(std::string("the dynamic loader refused it (") + (error != nullptr ? error : "") + ")");
  }
  auto entry = [&](const char* name) {
    void* address = OwnSymbol(guard.Handle(), name);
    if (address == nullptr) Fail(std::string("it has no package entry point '") + name + "'");
    return address;
  };
  auto initialize = reinterpret_cast<void (*)()>(entry("Initialize"));
  auto finalize = reinterpret_cast<void (*)()>(entry("Finalize"));
  entry("GetPackageInfoTable");

  try {
    initialize();
  } catch (...) {
    Fail("its initialization failed: " + ExceptionText(std::current_exception()));
  }

  std::string failedUnit;
  try {
    for (const std::string& unit : info.Contains) {
      auto registerUnit =
          reinterpret_cast<void (*)()>(OwnSymbol(guard.Handle(), RegisterSymbol(unit)));
      if (registerUnit == nullptr) continue;
      failedUnit = unit;
      registerUnit();
    }
  } catch (...) {
    const std::string text = ExceptionText(std::current_exception());
    guard.DropRegistrations();
    try {
      finalize();
    } catch (...) {
      // The registration's error is the one to report; the module is closed either way.
    }
    Fail("the registration of unit '" + failedUnit + "' failed: " + text);
  }

  record->Package.FileName = fileName;
  record->Package.Handle = guard.Keep();
  record->Package.Info = std::move(info);
  record->Finalize = finalize;
  Packages().push_back(std::move(record));
  return &Packages().back()->Package;
}

}  // namespace

TPackageInfo ReadPackageInfo(const std::string& fileName) {
  try {
    return ReadInfo(fileName);
  } catch (const TPackageFailure& failure) {
    throw EPackageError("Cannot read the package information of '" + fileName +
                        "': " + failure.Reason + ".");
  }
}

TLoadedPackage* LoadPackage(const std::string& fileName) {
  try {
    return Load(fileName);
  } catch (const TPackageFailure& failure) {
    throw EPackageError("Cannot load package '" + fileName + "': " + failure.Reason + ".");
  }
}

void UnloadPackage(TLoadedPackage* package) {
  auto& packages = Packages();
  auto it = std::find_if(packages.begin(), packages.end(),
                         [&](const auto& record) { return &record->Package == package; });
  if (it == packages.end()) throw EPackageError("Cannot unload a package that is not loaded.");
  std::unique_ptr<TPackageRecord> record = std::move(*it);
  packages.erase(it);
  // No registration may outlive the code it points to, so they go before the module does,
  // including any its finalization or shut-down code makes.
  std::string error;
  {
    TRegisteringAs tag(record.get());
    TModuleGuard guard(record.get());
    guard.Open(record->Package.Handle);
    guard.DropRegistrations();
    // The error is taken as text before the module closes: its object may need the module's
    // code.
    try {
      record->Finalize();
    } catch (...) {
      error = ExceptionText(std::current_exception());
      if (error.empty()) error = "an empty message";
    }
  }
  if (!error.empty())
    throw EPackageError("Cannot unload package '" + record->Package.FileName +
                        "' cleanly: its finalization failed: " + error + ".");
}

std::vector<TLoadedPackage*> LoadedPackages() {
  std::vector<TLoadedPackage*> result;
  for (const auto& record : Packages()) result.push_back(&record->Package);
  return result;
}

}  // namespace PackageLoader
