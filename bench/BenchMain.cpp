// The benchmark program's entry: runs the rows in their report order, measures the peak memory
// of the largest sum in a child process, and prints the ratios. As that child it only evaluates.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "BenchRows.h"
#include "PeakMemory.h"
#include "Ratios.h"

int main(int argc, char** argv) {
  using namespace KestrumBench;
  if (argc == 2 && std::strncmp(argv[1], PeakMemoryFlag.data(), PeakMemoryFlag.size()) == 0) {
    return RunPeakMemoryChild(std::stoull(argv[1] + PeakMemoryFlag.size()));
  }
  // The memory figure takes a few seconds and is not a row: a filtered run can leave it out.
  bool measureMemory = true;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--kestrum-no-memory") == 0) {
      measureMemory = false;
      for (int j = i; j + 1 < argc; ++j) argv[j] = argv[j + 1];
      --argc;
      break;
    }
  }

  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return EXIT_FAILURE;
  RegisterEvaluationRows();
  RegisterScalingRows();
  RegisterLookupRows();
  RegisterSelectionRows();
  RegisterModuleRows();
  RegisterComposeRows();
  RegisterFormFileRows();
  RegisterInteractiveRows();
#ifdef KESTRUM_BENCH_STUDIO
  RegisterStudioRows();
  RegisterInteractiveStudioRows();
#endif
#ifdef KESTRUM_BENCH_QTDESIGNER
  RegisterQtDesignerRows();
#endif

  // Colour only on a terminal, so that a saved run reads as plain text.
  TCollectingReporter reporter(isatty(STDOUT_FILENO) != 0
                                   ? benchmark::ConsoleReporter::OO_ColorTabular
                                   : benchmark::ConsoleReporter::OO_Tabular);
  benchmark::RunSpecifiedBenchmarks(&reporter);
#ifdef KESTRUM_BENCH_QTDESIGNER
  FinishQtDesignerRows();
#endif
#ifdef KESTRUM_BENCH_STUDIO
  FinishStudioRows();
#endif
  const TPeakMemory memory = measureMemory ? MeasurePeakMemory(100u << 20) : TPeakMemory{};
  PrintRatios(reporter.Results(), memory);
  benchmark::Shutdown();
  // The targets are reported, not enforced: the figures depend on the machine.
  return EXIT_SUCCESS;
}
