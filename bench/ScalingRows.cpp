// The scaling rows: the one-shot evaluation of flat sums from 1 KB to 100 MB and of nesting from
// 10 to 1,000 levels, reported per byte of text so that a linear evaluator shows a flat line.
#include <benchmark/benchmark.h>

#include "BenchRows.h"
#include "BenchTexts.h"
#include "Quorvel.h"

namespace KestrumBench {

namespace {

void PerByte(benchmark::State& state, const std::string& text, System::Extended expected) {
  TGauge component;
  if (EvaluateOnce(&component, text) != expected) {
    state.SkipWithError("the text does not evaluate to its expected value");
    return;
  }
  for (auto _ : state) benchmark::DoNotOptimize(EvaluateOnce(&component, text));
  const auto bytes = static_cast<double>(text.size());
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                          static_cast<std::int64_t>(text.size()));
  state.counters["bytes"] = bytes;
  state.counters["ns_per_byte"] = benchmark::Counter(
      bytes * 1e-9, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

}  // namespace

void RegisterScalingRows() {
  const std::pair<const char*, std::size_t> sums[] = {{"scaling/flat-1KB", 1u << 10},
                                                      {"scaling/flat-1MB", 1u << 20},
                                                      {"scaling/flat-100MB", 100u << 20}};
  for (const auto& [name, bytes] : sums) {
    benchmark::RegisterBenchmark(name, [bytes = bytes](benchmark::State& state) {
      // Built once per row, outside the timing; the 100 MB text is freed when the row ends.
      const std::string text = FlatSum(bytes);
      PerByte(state, text, static_cast<System::Extended>((text.size() + 1) / 2));
    })->Unit(benchmark::kMicrosecond);
  }
  for (const int levels : {10, 100, Quorvel::MaxNestingDepth}) {
    benchmark::RegisterBenchmark(
        ("scaling/nesting-" + std::to_string(levels)).c_str(),
        [levels](benchmark::State& state) { PerByte(state, Nesting(levels), 1); });
  }
}

}  // namespace KestrumBench
