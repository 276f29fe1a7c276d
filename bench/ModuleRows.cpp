// The module rows: a whole package cycle (load with its package information, Initialize and
// Register, then UnloadPackage) against a bare dlopen and dlclose of the same Kestrum.so.
#include <benchmark/benchmark.h>
#include <dlfcn.h>

#include <filesystem>

#include "BenchRows.h"
#include "Dsgnintf.h"
#include "PackageLoader.h"
#include "SysUtils.h"

namespace KestrumBench {

namespace {

// The package module is built beside this program.
std::string ModulePath() {
  return (std::filesystem::read_symlink("/proc/self/exe").parent_path() / "Kestrum.so").string();
}

void PackageCycle(benchmark::State& state) {
  const std::string path = ModulePath();
  const std::size_t before = Dsgnintf::RegisteredEditorCount();
  std::size_t registered = 0;
  try {
    for (auto _ : state) {
      PackageLoader::TLoadedPackage* package = PackageLoader::LoadPackage(path);
      registered = Dsgnintf::RegisteredEditorCount() - before;
      PackageLoader::UnloadPackage(package);
    }
  } catch (const SysUtils::Exception& error) {
    state.SkipWithError(error.what());
    return;
  }
  if (registered != 9 || Dsgnintf::RegisteredEditorCount() != before)
    state.SkipWithError("the cycle did not register nine editors and drop them again");
}

void BareCycle(benchmark::State& state) {
  const std::string path = ModulePath();
  for (auto _ : state) {
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
      state.SkipWithError(dlerror());
      return;
    }
    dlclose(handle);
  }
}

}  // namespace

void RegisterModuleRows() {
  benchmark::RegisterBenchmark("module/package-cycle", PackageCycle)->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark("module/dlopen-cycle", BareCycle)->Unit(benchmark::kMicrosecond);
}

}  // namespace KestrumBench
