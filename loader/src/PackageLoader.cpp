// Design-time package loading: opening a module whose package information has been read,
// calling its entry points in order, and closing it again with everything it registered.
#include "PackageLoader.h"

#include <dlfcn.h>
#include <link.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <exception>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Dsgnintf.h"
#include "PackageFailure.h"
#include "SysUtils.h"
#include "System.h"

namespace PackageLoader {

namespace {

using detail::Fail;
using SysUtils::EPackageError;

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

// A unit of `info` that the other package contains too, or empty. A unit lives in one package
// only: loaded twice, its code, its registrations and its initialization would run twice, and
// which copy a name reached would depend on the order of loading. Unit names are identifiers,
// the same in any case. The class library's start-up unit is the exception: every package
// carries its own, for its own module.
std::string SharedUnit(const TPackageInfo& info, const TPackageInfo& other) {
  for (const std::string& unit : info.Contains) {
    if (SysUtils::SameText(unit, "SysInit")) continue;
    for (const std::string& theirs : other.Contains)
      if (SysUtils::SameText(unit, theirs)) return unit;
  }
  return {};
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
  TPackageInfo info = detail::ReadInfo(fileName);
  if ((info.Flags & pfDesignOnly) == 0 || (info.Flags & pfRunOnly) != 0)
    Fail("it is not a design-time package");
  for (const std::string& required : info.Requires)
    if (!IsPackagePresent(required))
      Fail("it requires the package '" + required + "', which is not loaded");
  for (const auto& loaded : Packages())
    if (SameFile(loaded->Package.FileName, fileName)) Fail("it is already loaded");
  for (const auto& loaded : Packages()) {
    const std::string shared = SharedUnit(info, loaded->Package.Info);
    if (!shared.empty()) {
      Fail("it contains the unit '" + shared + "', which the package '" + loaded->Package.FileName +
           "' already contains");
    }
  }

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

TLoadedPackage* LoadPackage(const std::string& fileName) {
  try {
    return Load(fileName);
  } catch (const detail::TPackageFailure& failure) {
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
