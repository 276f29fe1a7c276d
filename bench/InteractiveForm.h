// The forms the interactive rows work on: shapes, buttons and panels in turn, laid out on a grid
// of 100 columns so that a click lands on one component and a small area holds only a few, and
// written once per size into a private folder that goes when the program ends.
#pragma once

#include <benchmark/benchmark.h>

#include <string>

#include "Designer.h"

namespace KestrumBench {

// The file of a form of `count` components C0, C1, ...; C<i> stands at column i % 100 and row
// (i / 100) % 100 of the grid, 20 by 12 pixels a cell, and is 64 by 32 large.
const std::string& InteractiveFormFile(int count);

// The package module beside the program, which every interactive row loads.
std::string PackageBesideProgram();

// A core with the package loaded and the form of `count` components open, nothing selected.
void OpenInteractiveForm(Designer::TDesigner& core, int count);

// The names of `count` components spread evenly over a form of `formSize`.
std::vector<std::string> SpreadNames(int formSize, int count);

// The text every edit row types into Width.
inline constexpr const char* kWidthText = "Left div 2 + $10";

// Registers `Interactive/<action>/<count>`: `row(state, count)` on a form of `count` components,
// in milliseconds, with the count as a counter.
template <class F>
void InteractiveRow(const std::string& action, int count, F&& row) {
  benchmark::RegisterBenchmark(("Interactive/" + action + "/" + std::to_string(count)).c_str(),
                               [count, row](benchmark::State& state) {
                                 row(state, count);
                                 state.counters["components"] = count;
                               })
      ->Unit(benchmark::kMillisecond);
}

}  // namespace KestrumBench
