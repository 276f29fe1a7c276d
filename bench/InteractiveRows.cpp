// The interactive rows of the designer core: what one action of a person costs on a form that is
// already open, with the undo step where the action makes one. Interactive/<Action>/<Components>;
// an action that leaves the form changed is taken back outside the timing, so that every
// iteration meets the same form.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "BenchRows.h"
#include "Designer.h"
#include "InteractiveForm.h"
#include "components/Components.h"

namespace KestrumBench {

namespace {

// The topmost component, last in the drawing order: the one a person has just added.
std::string Last(int count) { return "C" + std::to_string(count - 1); }

void RequireRows(benchmark::State& state, const Designer::TDesigner& core) {
  if (core.Rows().empty()) state.SkipWithError("the inspector has no rows for the selection");
}

// Select one component, alternately two of them, and read the inspector's rows.
void SelectOne(benchmark::State& state, int count) {
  Designer::TDesigner core;
  OpenInteractiveForm(core, count);
  const std::vector<std::string> names[] = {{"C" + std::to_string(count - 1)},
                                            {"C" + std::to_string(count / 2)}};
  int turn = 0;
  for (auto _ : state) {
    core.Select(names[turn ^= 1]);
    benchmark::DoNotOptimize(core.Rows().size());
  }
  RequireRows(state, core);
}

void SelectAll(benchmark::State& state, int count) {
  Designer::TDesigner core;
  OpenInteractiveForm(core, count);
  for (auto _ : state) {
    core.SelectAll();
    benchmark::DoNotOptimize(core.Rows().size());
    state.PauseTiming();
    core.Select({"C1"});
    state.ResumeTiming();
  }
  core.SelectAll();
  RequireRows(state, core);
}

// The form of `count` components with all of them selected, or the last one alone.
void OpenAndSelect(Designer::TDesigner& core, int count, bool all) {
  OpenInteractiveForm(core, count);
  if (all) {
    core.SelectAll();
  } else {
    core.Select({Last(count)});
  }
}

void Preview(benchmark::State& state, int count, bool all) {
  Designer::TDesigner core;
  OpenAndSelect(core, count, all);
  core.Rows();
  Designer::TEditOutcome outcome;
  for (auto _ : state) outcome = core.Preview("Width", kWidthText);
  if (!outcome.Accepted()) state.SkipWithError("the preview was refused");
}

void Commit(benchmark::State& state, int count, bool all) {
  Designer::TDesigner core;
  OpenAndSelect(core, count, all);
  core.Rows();
  for (auto _ : state) {
    if (!core.Commit("Width", kWidthText).Accepted()) {
      state.SkipWithError("the commit was refused");
      return;
    }
    state.PauseTiming();
    core.Undo();
    state.ResumeTiming();
  }
}

// Moves the selected components by a pixel, as the studio's arrow key does: each component's
// bounds from the core, one more in Left, all stored as one step.
void Nudge(benchmark::State& state, int count, bool all) {
  Designer::TDesigner core;
  OpenAndSelect(core, count, all);
  for (auto _ : state) {
    std::vector<Designer::TBoundsChange> changes;
    changes.reserve(core.Selection().size());
    for (const Designer::TFormComponent* component : core.Selection()) {
      Designer::TBounds box = *core.Bounds(*component);
      ++box.Left;
      changes.push_back({component, box});
    }
    if (!core.MoveResize(changes).Accepted()) {
      state.SkipWithError("the move was refused");
      return;
    }
    state.PauseTiming();
    core.Undo();
    state.ResumeTiming();
  }
}

// Aligns the lefts of every component with the first, as the Arrange menu does over Select All.
void ArrangeAll(benchmark::State& state, int count) {
  Designer::TDesigner core;
  OpenAndSelect(core, count, true);
  for (auto _ : state) {
    if (!core.Arrange(Designer::TArrangement::AlignLefts).Changed) {
      state.SkipWithError("the alignment changed nothing");
      return;
    }
    state.PauseTiming();
    core.Undo();
    state.ResumeTiming();
  }
}

// Ctrl+] on the bottom component: the step that moves the most of the drawing order.
void StepForward(benchmark::State& state, int count) {
  Designer::TDesigner core;
  OpenInteractiveForm(core, count);
  core.Select({"C0"});
  for (auto _ : state) {
    if (!core.BringForward()) {
      state.SkipWithError("the component did not move");
      return;
    }
    state.PauseTiming();
    core.Undo();
    state.ResumeTiming();
  }
}

void Delete1000(benchmark::State& state, int count) {
  Designer::TDesigner core;
  OpenInteractiveForm(core, count);
  const std::vector<std::string> spread = SpreadNames(count, 1000);
  for (auto _ : state) {
    state.PauseTiming();
    core.Select(spread);
    state.ResumeTiming();
    core.DeleteSelection();
    core.Undo();
  }
  if (core.Form().Components.size() != static_cast<std::size_t>(count))
    state.SkipWithError("the undo did not bring the components back");
}

void Undo(benchmark::State& state, int count) {
  Designer::TDesigner core;
  OpenInteractiveForm(core, count);
  core.SelectAll();
  for (auto _ : state) {
    state.PauseTiming();
    if (!core.Commit("Width", kWidthText).Accepted()) {
      state.SkipWithError("the commit was refused");
      return;
    }
    state.ResumeTiming();
    core.Undo();
  }
}

void Load(benchmark::State& state, int count) {
  Designer::TDesigner core;
  const std::string& file = InteractiveFormFile(count);
  for (auto _ : state) core.Open(file);
  if (core.Form().Components.size() != static_cast<std::size_t>(count))
    state.SkipWithError("the form was not read whole");
}

void Save(benchmark::State& state, int count) {
  Designer::TDesigner core;
  core.Open(InteractiveFormFile(count));
  const std::string file = InteractiveFormFile(count) + ".saved.json";
  for (auto _ : state) core.SaveAs(file, true);
}

}  // namespace

void RegisterInteractiveRows() {
  for (const int count : {1000, 10000}) {
    InteractiveRow("SelectOne", count, SelectOne);
    InteractiveRow("SelectAll", count, SelectAll);
    InteractiveRow("Preview", count, [](benchmark::State& s, int n) { Preview(s, n, false); });
    InteractiveRow("PreviewAll", count, [](benchmark::State& s, int n) { Preview(s, n, true); });
    InteractiveRow("CommitOne", count, [](benchmark::State& s, int n) { Commit(s, n, false); });
    InteractiveRow("CommitAll", count, [](benchmark::State& s, int n) { Commit(s, n, true); });
    InteractiveRow("Nudge", count, [](benchmark::State& s, int n) { Nudge(s, n, false); });
    InteractiveRow("NudgeAll", count, [](benchmark::State& s, int n) { Nudge(s, n, true); });
    InteractiveRow("ArrangeAll", count, ArrangeAll);
    InteractiveRow("StepForward", count, StepForward);
    InteractiveRow("Delete1000", count, Delete1000);
    InteractiveRow("Undo", count, Undo);
  }
  for (const int count : {1000, 10000, 100000}) {
    InteractiveRow("Load", count, Load);
    InteractiveRow("Save", count, Save);
  }
}

}  // namespace KestrumBench
