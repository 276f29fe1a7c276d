// The peak-memory measurement: the evaluation runs in a freshly executed copy of this program,
// which reports the high-water mark of its own address space. The kernel's ru_maxrss would not
// do: after a spawn it also carries the parent's peak from before the exec.
#include "PeakMemory.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "BenchTexts.h"

extern char** environ;

namespace KestrumBench {

namespace {
// VmHWM of this process, in bytes: the largest resident set of the current address space.
std::size_t OwnHighWaterMark() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmHWM:", 0) == 0) return std::stoull(line.substr(6)) * 1024;  // in kB
  }
  return 0;
}
}  // namespace

int RunPeakMemoryChild(std::size_t bytes) {
  TGauge component;
  const std::string text = FlatSum(bytes);
  if (EvaluateOnce(&component, text) != static_cast<System::Extended>((text.size() + 1) / 2))
    return 1;
  std::printf("%zu\n", OwnHighWaterMark());
  return 0;
}

namespace {
// The child's peak in bytes, or 0 when it could not run or failed.
std::size_t ChildPeak(std::size_t bytes) {
  std::string flag = std::string(PeakMemoryFlag) + std::to_string(bytes);
  std::string program = std::filesystem::read_symlink("/proc/self/exe").string();
  char* argv[] = {program.data(), flag.data(), nullptr};
  int channel[2];
  if (pipe(channel) != 0) return 0;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, channel[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, channel[0]);
  pid_t child = 0;
  const int spawned = posix_spawn(&child, program.c_str(), &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  close(channel[1]);
  std::string answer;
  char buffer[64];
  for (ssize_t n; spawned == 0 && (n = read(channel[0], buffer, sizeof buffer)) > 0;)
    answer.append(buffer, static_cast<std::size_t>(n));
  close(channel[0]);
  if (spawned != 0) return 0;
  int status = 0;
  if (waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
    return 0;
  return answer.empty() ? 0 : std::stoull(answer);
}
}  // namespace

TPeakMemory MeasurePeakMemory(std::size_t bytes) {
  TPeakMemory memory;
  memory.TextBytes = FlatSum(bytes).size();
  memory.PeakBytes = ChildPeak(bytes);
  memory.BaselineBytes = ChildPeak(1);
  memory.Measured = memory.PeakBytes != 0 && memory.BaselineBytes != 0;
  return memory;
}

}  // namespace KestrumBench
