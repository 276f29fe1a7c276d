// The ratios the project holds itself to, computed from the rows of one run and printed after
// the table of rows.
#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

#include "PeakMemory.h"

namespace KestrumBench {

struct TRowResult {
  double NsPerIteration = 0;
  std::map<std::string, double> Counters;  // the row's plain counters (bytes, components)
};

// Shows the rows as the console reporter does and keeps each row's time per iteration; with
// repetitions, the median stands for the row.
class TCollectingReporter : public benchmark::ConsoleReporter {
 public:
  explicit TCollectingReporter(OutputOptions options) : ConsoleReporter(options) {}
  void ReportRuns(const std::vector<Run>& runs) override;
  const std::map<std::string, TRowResult>& Results() const { return FResults; }

 private:
  std::map<std::string, TRowResult> FResults;
  std::map<std::string, bool> FFromMedian;
};

// Prints one line per ratio with its target and whether it holds; rows that did not run (a
// filter, a failed row) are reported as missing. Returns how many targets were missed.
int PrintRatios(const std::map<std::string, TRowResult>& results, const TPeakMemory& memory);

}  // namespace KestrumBench
