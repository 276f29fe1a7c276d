// The form-file rows: reading a form of 10,000 and 100,000 components from its file, against
// parsing the same text as JSON and nothing more, so the ratio shows what the reader adds to
// the parser: the components created, their properties set, their names checked.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "BenchRows.h"
#include "FormFile.h"

namespace KestrumBench {

namespace {

// A form of `count` components of the three classes in turn, each with a few properties, as a
// person's form file holds them.
std::string FormText(int count) {
  static const char* const kClasses[] = {"TShape", "TButton", "TControl"};
  std::string text = "{\n  \"form\": \"Big\",\n  \"components\": [\n";
  for (int i = 0; i < count; ++i) {
    text += std::string("    {\"name\": \"C") + std::to_string(i) + "\", \"class\": \"" +
            kClasses[i % 3] + "\", \"properties\": {\"Left\": " + std::to_string(i % 1000) +
            ", \"Top\": " + std::to_string(i % 700) + ", \"Width\": 80, \"Caption\": \"Item " +
            std::to_string(i) + "\"}}" + (i + 1 < count ? ",\n" : "\n");
  }
  return text + "  ]\n}\n";
}

// The form files, written once into a private folder that goes when the program ends.
class TFormFiles {
 public:
  ~TFormFiles() {
    std::error_code ignored;
    if (!FFolder.empty()) std::filesystem::remove_all(FFolder, ignored);
  }
  const std::string& Text(int count) {
    Ensure(count);
    return FTexts[count];
  }
  std::string Path(int count) {
    Ensure(count);
    return FFolder + "/form-" + std::to_string(count) + ".json";
  }

 private:
  void Ensure(int count) {
    if (FFolder.empty()) {
      std::string pattern = (std::filesystem::temp_directory_path() / "kestrum-bench-XXXXXX");
      if (::mkdtemp(pattern.data()) != nullptr) FFolder = pattern;
    }
    if (FTexts.count(count) != 0) return;
    FTexts[count] = FormText(count);
    std::ofstream(FFolder + "/form-" + std::to_string(count) + ".json", std::ios::binary)
        << FTexts[count];
  }
  std::string FFolder;
  std::map<int, std::string> FTexts;
};

TFormFiles& Files() {
  static TFormFiles files;
  return files;
}

void LoadForm(benchmark::State& state, int count) {
  const std::string path = Files().Path(count);
  std::size_t loaded = 0;
  try {
    for (auto _ : state) {
      const Designer::TForm form = Designer::LoadFormFile(path);
      loaded = form.Components.size();
      benchmark::DoNotOptimize(form.Components.data());
    }
  } catch (const std::exception& error) {
    state.SkipWithError(error.what());
    return;
  }
  if (loaded != static_cast<std::size_t>(count)) state.SkipWithError("the form lost components");
  state.counters["components"] = count;
}

void ParseJson(benchmark::State& state, int count) {
  const std::string& text = Files().Text(count);
  for (auto _ : state) {
    const nlohmann::ordered_json document = nlohmann::ordered_json::parse(text);
    benchmark::DoNotOptimize(&document);
  }
  state.counters["components"] = count;
}

}  // namespace

void RegisterFormFileRows() {
  for (const int count : {10000, 100000}) {
    const std::string suffix = std::to_string(count);
    benchmark::RegisterBenchmark(("formfile/load-" + suffix).c_str(), LoadForm, count)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("formfile/json-" + suffix).c_str(), ParseJson, count)
        ->Unit(benchmark::kMillisecond);
  }
}

}  // namespace KestrumBench
