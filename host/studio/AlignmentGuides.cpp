// The guides' look-ups.
#include "AlignmentGuides.h"

#include <algorithm>
#include <cstdlib>

#include "SnapGrid.h"

namespace Studio {

// Keeps the lines of one axis as a sorted list and answers look-ups on it by binary search.
// SnapAxis asks Nearest about each moving line and keeps the smallest shift found, then asks Holds
// which of the shifted lines stand on another's. The grid sets the shift only when no line was
// within reach.
TAxisLines::TAxisLines(std::vector<int> lines) : FLines(std::move(lines)) {
  std::sort(FLines.begin(), FLines.end());
  FLines.erase(std::unique(FLines.begin(), FLines.end()), FLines.end());
}

std::optional<int> TAxisLines::Nearest(int at, int reach) const {
  const auto above = std::lower_bound(FLines.begin(), FLines.end(), at);
  std::optional<int> best;
  // One past the reach, so that the strict comparison below still takes a line exactly at it: with
  // a reach of 4 the bound is 5 and a distance of 4 passes.
  long long bestDistance = static_cast<long long>(reach) + 1;
  const auto consider = [&](int line) {
    const long long distance = std::llabs(static_cast<long long>(line) - at);
    if (distance < bestDistance) {
      bestDistance = distance;
      best = line;
    }
  };
  // The one below first, so that of two as near the lower wins.
  if (above != FLines.begin()) consider(*std::prev(above));
  if (above != FLines.end()) consider(*above);
  return best;
}

bool TAxisLines::Holds(int at) const {
  return std::binary_search(FLines.begin(), FLines.end(), at);
}

TAxisSnap SnapAxis(const TMovingLines& moving, const TAxisLines& others, int gridStep) {
  TAxisSnap snap;
  if (UsableGridStep(gridStep) == 1) return snap;
  std::optional<long long> shift;
  for (const int line : moving.Lines) {
    const std::optional<int> target = others.Nearest(line, kGuideReach);
    if (!target) continue;
    const long long candidate = static_cast<long long>(*target) - line;
    // Strictly smaller, so of the shifts -2 and 2 the one found first stays.
    if (!shift || std::llabs(candidate) < std::llabs(*shift)) shift = candidate;
  }
  if (shift) {
    snap.Shift = static_cast<int>(*shift);
    for (const int line : moving.Lines) {
      const int at = line + snap.Shift;
      if (others.Holds(at) &&
          std::find(snap.Guides.begin(), snap.Guides.end(), at) == snap.Guides.end())
        snap.Guides.push_back(at);
    }
    return snap;
  }
  snap.Shift = static_cast<int>(SnapToGrid(moving.OnGrid, gridStep) - moving.OnGrid);
  return snap;
}

}  // namespace Studio
