// Watches the heap blocks that the program allocates between Start and Stop, so a test can prove
// that an operation releases every object it created, and in which order.
#pragma once

#include <cstddef>
#include <vector>

namespace AllocationTracker {

struct TBlock {
  const void* Address;
  std::size_t Size;
  int FreedAs;  // position among the releases of the window, or -1 while still held
};

void Start();
// The blocks allocated since Start, in allocation order.
std::vector<TBlock> Stop();

}  // namespace AllocationTracker
