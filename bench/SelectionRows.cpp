// The selection rows: one SetValue of the integer editor stored into 1, 100 and 10,000 selected
// components, reported per component.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "BenchRows.h"
#include "BenchTexts.h"
#include "Quorvel.h"

namespace KestrumBench {

namespace {

// Times one SetValue on an editor that holds the whole selection, then checks that each component
// received 54, so a store that skipped one fails the row instead of looking fast.
void Selection(benchmark::State& state, int count) {
  std::vector<std::unique_ptr<TGauge>> components;
  Dsgnintf::TComponentList selection;
  for (int i = 0; i < count; ++i) {
    // Separate allocations keep the raw pointers in selection valid while the vector grows.
    components.push_back(std::make_unique<TGauge>());
    selection.push_back(components.back().get());
  }
  Quorvel::TIntegerExpressionProperty editor(
      selection, TypInfo::GetPropInfo(TGauge::StaticClassInfo(), "Value"));
  for (auto _ : state) {
    editor.SetValue("a/2 + 16");
    benchmark::ClobberMemory();
  }
  for (const auto& component : components) {
    if (component->FValue != 54) {
      state.SkipWithError("a selected component did not receive the value");
      return;
    }
  }
  state.counters["components"] = count;
  // The inverted rate yields nanoseconds: 100 components in 1 microsecond show as 10.
  state.counters["ns_per_component"] = benchmark::Counter(
      count * 1e-9, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

}  // namespace

void RegisterSelectionRows() {
  // PrintRatios derives the marginal cost from the 100 and 10000 rows.
  for (const int count : {1, 100, 10000}) {
    benchmark::RegisterBenchmark(("selection/" + std::to_string(count)).c_str(), Selection, count);
  }
}

}  // namespace KestrumBench
