// Replaces the global allocation functions of the test program with malloc-based ones that
// record, while a window is open, every block allocated and the order in which blocks are freed.
#include "AllocationTracker.h"

#include <cstdint>
#include <cstdlib>
#include <new>

namespace AllocationTracker {
namespace {

// Fixed storage: recording must never allocate.
constexpr std::size_t kMaxBlocks = 4096;
TBlock gBlocks[kMaxBlocks];
std::size_t gCount = 0;
int gReleases = 0;
bool gOverflowed = false;
bool gOpen = false;

// Addresses travel as integers: the blocks are not initialised, and nothing here reads them.
void Record(std::uintptr_t address, std::size_t size) {
  if (!gOpen || address == 0) return;
  if (gCount == kMaxBlocks) {
    gOverflowed = true;
    return;
  }
  gBlocks[gCount++] = {reinterpret_cast<const void*>(address), size, -1};
}

void Release(std::uintptr_t address) {
  if (!gOpen || address == 0) return;
  // Newest first: an address may be handed out again within the window.
  for (std::size_t i = gCount; i-- > 0;) {
    if (reinterpret_cast<std::uintptr_t>(gBlocks[i].Address) == address && gBlocks[i].FreedAs < 0) {
      gBlocks[i].FreedAs = gReleases++;
      return;
    }
  }
}

void* Allocate(std::size_t size) {
  void* p = std::malloc(size == 0 ? 1 : size);
  Record(reinterpret_cast<std::uintptr_t>(p), size);
  return p;
}

void Free(void* p) {
  Release(reinterpret_cast<std::uintptr_t>(p));
  std::free(p);
}

}  // namespace

void Start() {
  gCount = 0;
  gReleases = 0;
  gOverflowed = false;
  gOpen = true;
}

std::vector<TBlock> Stop() {
  gOpen = false;
  if (gOverflowed) return {};
  return std::vector<TBlock>(gBlocks, gBlocks + gCount);
}

}  // namespace AllocationTracker

void* operator new(std::size_t size) {
  void* p = AllocationTracker::Allocate(size);
  if (p == nullptr) throw std::bad_alloc();
  return p;
}
void* operator new[](std::size_t size) {
  void* p = AllocationTracker::Allocate(size);
  if (p == nullptr) throw std::bad_alloc();
  return p;
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  return AllocationTracker::Allocate(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  return AllocationTracker::Allocate(size);
}
void operator delete(void* p) noexcept { AllocationTracker::Free(p); }
void operator delete[](void* p) noexcept { AllocationTracker::Free(p); }
void operator delete(void* p, std::size_t) noexcept { AllocationTracker::Free(p); }
void operator delete[](void* p, std::size_t) noexcept { AllocationTracker::Free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { AllocationTracker::Free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { AllocationTracker::Free(p); }
