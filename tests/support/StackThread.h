// Running a test's job on a thread with a stack of a chosen size, as a designer's thread may have.
#pragma once

#include <cstddef>
#include <functional>

namespace TestSupport {

// Runs `job` on a new thread whose stack is `stackSize` bytes, or the given block of memory, and
// raises on the caller's thread whatever the job raised. Raises std::runtime_error when the
// thread cannot be made.
void RunWithStack(const std::function<void()>& job, std::size_t stackSize,
                  void* stackBase = nullptr);

}  // namespace TestSupport
