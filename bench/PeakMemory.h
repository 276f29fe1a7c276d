// Peak memory of one evaluation of a large flat sum, measured in a child process of its own, so
// that nothing the benchmark rows allocated counts against it.
#pragma once

#include <cstddef>
#include <string_view>

namespace KestrumBench {

struct TPeakMemory {
  bool Measured = false;
  std::size_t TextBytes = 0;
  std::size_t PeakBytes = 0;      // the child's largest resident set, whole process
  std::size_t BaselineBytes = 0;  // the same for a child that evaluates a one-byte text
};

// The argument that makes the program the child: "--kestrum-peak-memory=<bytes>".
inline constexpr std::string_view PeakMemoryFlag = "--kestrum-peak-memory=";

// The child's work: builds the sum and evaluates it once. 0 when the value was right.
int RunPeakMemoryChild(std::size_t bytes);

// Runs this program as the child for `bytes` and for one byte, and reads their peaks.
TPeakMemory MeasurePeakMemory(std::size_t bytes);

}  // namespace KestrumBench
