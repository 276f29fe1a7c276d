// The composing rows: adding, deleting and pasting components in forms of 1,000 and 10,000
// through the designer core, reported per component added or deleted. Each iteration puts the
// form back as it was outside the timing, so every iteration meets the same form.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "BenchRows.h"
#include "Designer.h"

namespace KestrumBench {

namespace {

// A form of `count` shapes on a grid, so that no two share a top-left corner.
void BuildForm(Designer::TDesigner& designer, int count) {
  designer.NewForm("Bench");
  for (int i = 0; i < count; ++i) {
    designer.AddComponent("TShape", {(i % 100) * 20, (i / 100) * 20});
  }
  designer.ClearSelection();
}

// Lets go of the components that the undone steps still hold, outside the timing: recording any
// step drops what could be redone. The rename and its undo leave the form as it was.
void DropRedoSteps(Designer::TDesigner& designer) {
  const std::string name = designer.Form().Components.front().Name;
  designer.Rename(name, name + "x");
  designer.Undo();
}

void SetComponents(benchmark::State& state, int count) {
  state.counters["components"] = count;
  state.counters["ns_per_component"] = benchmark::Counter(
      count * 1e-9, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void Add(benchmark::State& state, int formSize, int count) {
  Designer::TDesigner designer;
  BuildForm(designer, formSize);
  for (auto _ : state) {
    for (int i = 0; i < count; ++i) designer.AddComponent("TShape");
    state.PauseTiming();
    if (designer.Form().Components.size() != static_cast<std::size_t>(formSize + count)) {
      state.SkipWithError("the components were not all added");
      return;
    }
    for (int i = 0; i < count; ++i) designer.Undo();
    DropRedoSteps(designer);
    state.ResumeTiming();
  }
  SetComponents(state, count);
}

// The `count` deleted components are spread evenly over the form, so the list closes up
// behind each of them.
void Delete(benchmark::State& state, int formSize, int count) {
  Designer::TDesigner designer;
  BuildForm(designer, formSize + count);
  std::vector<std::string> spread;
  const int step = (formSize + count) / count;
  for (int i = 0; i < count; ++i) spread.push_back(designer.Form().Components[i * step].Name);
  for (auto _ : state) {
    state.PauseTiming();
    designer.Select(spread);
    state.ResumeTiming();
    designer.DeleteSelection();
    state.PauseTiming();
    if (designer.Form().Components.size() != static_cast<std::size_t>(formSize)) {
      state.SkipWithError("the components were not all deleted");
      return;
    }
    designer.Undo();
    state.ResumeTiming();
  }
  SetComponents(state, count);
}

// Pastes the copy of `count` of the form's own components: every name is taken, so each gets a
// default name, and the first one's corner is taken, so all step aside.
void Paste(benchmark::State& state, int formSize, int count) {
  Designer::TDesigner designer;
  BuildForm(designer, formSize);
  std::vector<std::string> copied;
  for (int i = 0; i < count; ++i) copied.push_back(designer.Form().Components[i].Name);
  designer.Select(copied);
  designer.Copy();
  for (auto _ : state) {
    designer.Paste();
    state.PauseTiming();
    if (designer.Form().Components.size() != static_cast<std::size_t>(formSize + count)) {
      state.SkipWithError("the components were not all pasted");
      return;
    }
    designer.Undo();
    DropRedoSteps(designer);
    state.ResumeTiming();
  }
  SetComponents(state, count);
}

}  // namespace

void RegisterComposeRows() {
  const struct {
    const char* Operation;
    void (*Row)(benchmark::State&, int, int);
  } operations[] = {{"add", Add}, {"delete", Delete}, {"paste", Paste}};
  const struct {
    int Count;
    int FormSize;
  } sizes[] = {{1000, 10000}, {1000, 1000}, {100, 10000}};
  for (const auto& operation : operations) {
    for (const auto& size : sizes) {
      const std::string name = std::string("compose/") + operation.Operation + "-" +
                               std::to_string(size.Count) + "-" + std::to_string(size.FormSize);
      benchmark::RegisterBenchmark(name.c_str(), operation.Row, size.FormSize, size.Count)
          ->Unit(benchmark::kMicrosecond);
    }
  }
}

}  // namespace KestrumBench
