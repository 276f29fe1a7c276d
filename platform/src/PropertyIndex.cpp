// The index of a class's published properties by name (see TPropertyIndex in TypInfo.h).
#include <algorithm>
#include <bit>

#include "TypInfo.h"

namespace TypInfo {

namespace {

inline char FoldAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c | 0x20) : c; }

// The same hash as TextHash's, inline here, where every lookup takes it.
inline std::size_t FoldedHash(std::string_view text) noexcept {
  std::uint64_t hash = 14695981039346656037ull;
  for (const char c : text) {
    hash ^= static_cast<unsigned char>(FoldAscii(c));
    hash *= 1099511628211ull;
  }
  return static_cast<std::size_t>(hash);
}

inline bool FoldedEqual(std::string_view a, std::string_view b) noexcept {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (FoldAscii(a[i]) != FoldAscii(b[i])) return false;
  }
  return true;
}

}  // namespace

// The first slot that holds the name or is free; the table always has a free slot, as it is at
// least twice as large as its count.
const TPropertyIndex::TSlot* TPropertyIndex::Probe(std::string_view name,
                                                   std::size_t hash) const noexcept {
  const std::size_t mask = FSlots.size() - 1;
  for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
    const TSlot& slot = FSlots[i];
    if (slot.Prop == nullptr || (slot.Hash == hash && FoldedEqual(slot.Prop->Name, name)))
      return &slot;
  }
}

// The same walk as Probe's, written out: this one runs for every property reference.
PPropInfo TPropertyIndex::Find(std::string_view name) const noexcept {
  const std::size_t size = FSlots.size();
  if (size == 0) return nullptr;
  const std::size_t hash = FoldedHash(name);
  const TSlot* const slots = FSlots.data();
  for (std::size_t i = hash & (size - 1);; i = (i + 1) & (size - 1)) {
    const PPropInfo prop = slots[i].Prop;
    if (prop == nullptr) return nullptr;
    if (slots[i].Hash == hash && FoldedEqual(prop->Name, name)) [[likely]]
      return prop;
  }
}

PPropInfo TPropertyIndex::Assign(PPropInfo prop) {
  if (2 * (FCount + 1) > FSlots.size()) Grow();
  const std::size_t hash = FoldedHash(prop->Name);
  auto& slot = const_cast<TSlot&>(*Probe(prop->Name, hash));
  const PPropInfo replaced = slot.Prop;
  if (replaced == nullptr) ++FCount;
  slot = TSlot{hash, prop};
  return replaced;
}

void TPropertyIndex::Clear() noexcept {
  FSlots.clear();
  FCount = 0;
}

void TPropertyIndex::Grow() {
  std::vector<TSlot> old = std::move(FSlots);
  FSlots.assign(std::max<std::size_t>(8, std::bit_ceil(4 * (FCount + 1))), TSlot{});
  const std::size_t mask = FSlots.size() - 1;
  for (const TSlot& slot : old) {
    if (slot.Prop == nullptr) continue;
    std::size_t i = slot.Hash & mask;
    while (FSlots[i].Prop != nullptr) i = (i + 1) & mask;
    FSlots[i] = slot;
  }
}

}  // namespace TypInfo
