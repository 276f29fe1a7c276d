// The collecting reporter and the table of ratios with their targets.
#include "Ratios.h"

#include <algorithm>
#include <cstdio>
#include <optional>

#include "BenchTexts.h"

namespace KestrumBench {

void TCollectingReporter::ReportRuns(const std::vector<Run>& runs) {
  for (const Run& run : runs) {
    if (run.error_occurred) continue;
    const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
    if (run.run_type == Run::RT_Aggregate && !median) continue;
    const std::string name = run.run_name.str();
    if (!median && FFromMedian[name]) continue;
    TRowResult& row = FResults[name];
    // A median's accumulated time is the median of the repetitions' accumulated times, over the
    // iterations of one repetition, so the same division serves both.
    row.NsPerIteration = run.real_accumulated_time / static_cast<double>(run.iterations) * 1e9;
    if (median) FFromMedian[name] = true;
    for (const auto& [counter, value] : run.counters) {
      if (value.flags == benchmark::Counter::kDefaults) row.Counters[counter] = value.value;
    }
  }
  ConsoleReporter::ReportRuns(runs);
}

namespace {

class TRatioPrinter {
 public:
  explicit TRatioPrinter(const std::map<std::string, TRowResult>& results) : FResults(results) {}

  std::optional<double> Time(const std::string& row) const {
    const auto found = FResults.find(row);
    if (found == FResults.end()) return std::nullopt;
    return found->second.NsPerIteration;
  }
  // Time per unit of the named counter (bytes, components).
  std::optional<double> TimePer(const std::string& row, const std::string& counter) const {
    const auto found = FResults.find(row);
    if (found == FResults.end()) return std::nullopt;
    const auto unit = found->second.Counters.find(counter);
    if (unit == found->second.Counters.end() || unit->second <= 0) return std::nullopt;
    return found->second.NsPerIteration / unit->second;
  }

  // `what` = numerator / denominator, which must be at most (or, with atLeast, at least) target.
  void Line(const std::string& what, std::optional<double> numerator,
            std::optional<double> denominator, double target, bool atLeast = false) {
    if (!numerator || !denominator || *denominator <= 0) {
      std::printf("  %-58s  missing (row did not run)\n", what.c_str());
      ++FMissed;
      return;
    }
    const double ratio = *numerator / *denominator;
    const bool holds = atLeast ? ratio >= target : ratio <= target;
    if (!holds) ++FMissed;
    std::printf("  %-58s %9.2fx  target %s %5.2fx  %s\n", what.c_str(), ratio,
                atLeast ? ">=" : "<=", target, holds ? "holds" : "MISSED");
  }

  // A ratio shown for understanding, with no target of its own.
  void Info(const std::string& what, std::optional<double> numerator,
            std::optional<double> denominator) {
    if (!numerator || !denominator || *denominator <= 0) return;
    std::printf("  %-58s %9.2fx\n", what.c_str(), *numerator / *denominator);
  }

  // The spread of a set of per-unit costs: largest over smallest.
  void Spread(const std::string& what, const std::vector<std::optional<double>>& costs,
              double target) {
    std::optional<double> low, high;
    for (const auto& cost : costs) {
      if (!cost) return Line(what, std::nullopt, std::nullopt, target);
      low = low ? std::min(*low, *cost) : *cost;
      high = high ? std::max(*high, *cost) : *cost;
    }
    Line(what, high, low, target);
  }

  int Missed() const { return FMissed; }

 private:
  const std::map<std::string, TRowResult>& FResults;
  int FMissed = 0;
};

}  // namespace

int PrintRatios(const std::map<std::string, TRowResult>& results, const TPeakMemory& memory) {
  TRatioPrinter p(results);
  std::printf("\nRatios (from this run)\n");
  // The per-value evaluation against both yardsticks, the editors against the evaluation they
  // contain, and the peers against the evaluation.
  for (const TBenchText& text : ComparisonTexts()) {
    const std::string label = text.Label;
    const auto row = [&](const char* prefix) { return p.Time(prefix + label); };
    const bool longText = label == "repeat1000";
    std::printf("  %s\n",
                text.Text.size() <= 40
                    ? ("'" + text.Text + "'").c_str()
                    : (label + ", " + std::to_string(text.Text.size()) + " bytes").c_str());
    p.Line("oneshot over floor", row("oneshot/"), row("floor/"), longText ? 2.5 : 3.5);
    p.Line("oneshot over shape", row("oneshot/"), row("shape/"), 1.4);
    p.Info("shape over floor", row("shape/"), row("floor/"));
    p.Info("oneshot over floor-double", row("oneshot/"), row("floor-double/"));
    p.Line("editor (integer SetValue) over oneshot", row("editor/"), row("oneshot/"), 1.3);
    p.Line("float-editor (float SetValue) over oneshot", row("float-editor/"), row("oneshot/"),
           1.3);
    p.Info("editor over floor", row("editor/"), row("floor/"));
    p.Info("editor over shape", row("editor/"), row("shape/"));
    p.Line("muparser (kept parser) over oneshot", row("muparser/"), row("oneshot/"), 50, true);
    p.Line("muparser-new (new parser) over oneshot", row("muparser-new/"), row("oneshot/"), 1,
           true);
  }
  p.Spread("ns per byte, flat sums 1 KB .. 100 MB (largest over smallest)",
           {p.TimePer("scaling/flat-1KB", "bytes"), p.TimePer("scaling/flat-1MB", "bytes"),
            p.TimePer("scaling/flat-100MB", "bytes")},
           1.5);
  if (memory.Measured) {
    p.Line("peak resident memory, 100 MB sum, over the text size",
           static_cast<double>(memory.PeakBytes), static_cast<double>(memory.TextBytes), 2.2);
    std::printf("  (peak %zu bytes for a text of %zu; a one-byte text peaks at %zu)\n",
                memory.PeakBytes, memory.TextBytes, memory.BaselineBytes);
  } else {
    p.Line("peak resident memory, 100 MB sum, over the text size", std::nullopt, std::nullopt, 2.2);
  }
  p.Line("lookup/1000-last over lookup/1000-first", p.Time("lookup/1000-last"),
         p.Time("lookup/1000-first"), 2);
  p.Spread("ns per component, selection of 100 .. 10,000 (largest over smallest)",
           {p.TimePer("selection/100", "components"), p.TimePer("selection/10000", "components")},
           1.5);
  // What one more selected component costs, once the fixed cost of the evaluation is set aside.
  const auto hundred = p.Time("selection/100"), tenThousand = p.Time("selection/10000");
  if (hundred && tenThousand) {
    std::printf("  %-58s %9.2f ns (selection/100: %.2f ns per component)\n",
                "marginal cost per component, 100 .. 10,000", (*tenThousand - *hundred) / 9900,
                *hundred / 100);
  }
  p.Line("module/package-cycle over module/dlopen-cycle", p.Time("module/package-cycle"),
         p.Time("module/dlopen-cycle"), 3);
  // Composing costs what is added or deleted: neither the form's size nor the number at once
  // changes the cost per component.
  for (const char* operation : {"add", "delete", "paste"}) {
    const std::string row = std::string("compose/") + operation;
    p.Spread(
        "ns per component, " + std::string(operation) + " 1,000 in forms of 1,000 .. 10,000",
        {p.TimePer(row + "-1000-1000", "components"), p.TimePer(row + "-1000-10000", "components")},
        1.5);
    p.Spread(
        "ns per component, " + std::string(operation) + " 100 .. 1,000 in a form of 10,000",
        {p.TimePer(row + "-100-10000", "components"), p.TimePer(row + "-1000-10000", "components")},
        1.5);
  }
  p.Line("formfile/load-100000 over formfile/json-100000", p.Time("formfile/load-100000"),
         p.Time("formfile/json-100000"), 4);
  p.Spread("ns per component, form of 10,000 .. 100,000 (largest over smallest)",
           {p.TimePer("formfile/load-10000", "components"),
            p.TimePer("formfile/load-100000", "components")},
           1.5);
#ifdef KESTRUM_BENCH_STUDIO
  // The studio: a keystroke's preview well inside a millisecond, and the grid and the canvas
  // costing the same per component for small forms as for large ones.
  p.Line("studio/preview-keystroke-100B over 1 ms", p.Time("studio/preview-keystroke-100B"), 1e6,
         1);
  p.Spread(
      "ns per component, grid of 100 .. 10,000 (largest over smallest)",
      {p.TimePer("studio/grid-100", "components"), p.TimePer("studio/grid-10000", "components")},
      1.5);
  // The canvas's background is the same area for every count; from 1,000 components on it is
  // a small part of the repaint.
  p.Spread("ns per component, canvas of 1,000 .. 10,000 (largest over smallest)",
           {p.TimePer("studio/canvas-repaint-1000", "components"),
            p.TimePer("studio/canvas-repaint-10000", "components")},
           1.5);
#endif
#ifdef KESTRUM_BENCH_QTDESIGNER
  // Qt Designer with the plugin, on a form of 1,000 widgets: a keystroke's preview within a
  // millisecond, Return to the stored value within a frame.
  p.Line("qtdesigner/preview-keystroke-1000 over 1 ms", p.Time("qtdesigner/preview-keystroke-1000"),
         1e6, 1);
  p.Line("qtdesigner/return-stored-1000 over 16 ms", p.Time("qtdesigner/return-stored-1000"), 16e6,
         1);
#endif
  // Interactive speed: one action of a person within a frame on a form of 10,000 components, and
  // the cost growing at most linearly, 10,000 within 12 times 1,000 in the same run.
  const struct {
    const char* Action;
    double TargetMs;
  } actions[] = {
      {"SelectOne", 1},
      {"SelectAll", 16},
      {"Preview", 0.2},
      {"PreviewAll", 16},
      {"CommitOne", 1},
      {"CommitAll", 16},
      {"Nudge", 0.05},
      {"NudgeAll", 16},
      {"Delete1000", 16},
      {"ArrangeAll", 16},
      {"StepForward", 16},
      {"Undo", 16},
      {"StudioSelectOne", 16},
      {"StudioSelectAll", 16},
      {"StudioKeystroke", 16},
      {"StudioFilterKeystroke", 16},
      {"StudioSelectForm", 16},
      {"StudioCommitAll", 16},
      {"StudioDragFrame", 16},
      {"StudioDragFrameSnap", 16},
      {"StudioDragStartSnap", 16},
      {"StudioDelete1000", 16},
      {"StudioUndoDelete1000", 16},
      {"StudioOpen", 150},
      {"StudioScrubFrame", 16},  // a drag on a row's name
      {"StudioHoverRows", 16},
      {"StudioResetAll", 16},
  };
  for (const auto& action : actions) {
    const std::string row = std::string("Interactive/") + action.Action;
#ifndef KESTRUM_BENCH_STUDIO
    if (row.rfind("Interactive/Studio", 0) == 0) continue;
#endif
    const std::optional<double> large = p.Time(row + "/10000");
    char target[32];
    std::snprintf(target, sizeof target, "%g ms", action.TargetMs);
    p.Line(row + "/10000 over " + target, large, action.TargetMs * 1e6, 1);
    p.Line(row + " 10,000 over 1,000", large, p.Time(row + "/1000"), 12);
  }
  for (const char* action : {"Load", "Save"}) {
    const std::string row = std::string("Interactive/") + action;
    p.Line(row + "/100000 over 1 s", p.Time(row + "/100000"), 1e9, 1);
    p.Line(row + " 100,000 over 10,000", p.Time(row + "/100000"), p.Time(row + "/10000"), 12);
  }
  std::printf("%d target(s) missed or not measured\n", p.Missed());
  return p.Missed();
}

}  // namespace KestrumBench
