// Alignment guides: while a box is dragged or resized, its edges and centre line up with the
// edges and centres of the components that stay, within a few pixels, and otherwise snap to the
// grid. The lines other components offer are collected once when the gesture begins and sorted;
// each frame of the drag looks the few moving lines up by binary search, so a frame costs the
// same on a form of ten components as on one of ten thousand.
#pragma once

#include <optional>
#include <vector>

namespace Studio {

// How far off a line may be, in pixels, and still be lined up with another.
inline constexpr int kGuideReach = 4;

// The lines on one axis that a moving box may line up with, in pixels of the form: left edges,
// centres and right edges of boxes. A line lies before the pixel of its number: a box's right
// edge is the line past its last pixel, so that a box whose right edge lines up with another's
// left edge meets it without covering it.
class TAxisLines {
 public:
  TAxisLines() = default;
  explicit TAxisLines(std::vector<int> lines);

  // The line nearest to `at` no further than `reach` away, the lower of two as near.
  std::optional<int> Nearest(int at, int reach) const;
  bool Holds(int at) const;
  bool Empty() const { return FLines.empty(); }

 private:
  std::vector<int> FLines;  // sorted, each once
};

// Where one axis of a moving box goes: how far it is shifted from where the pointer put it, and
// the lines it now stands on, which the canvas draws as guides.
struct TAxisSnap {
  int Shift = 0;
  std::vector<int> Guides;
};

// The moving box's lines on one axis where the pointer put it (its edges and centre, or only
// the edge a handle moves), and the one that the grid holds to: the edge a handle moves, or
// the left or top edge of a box that moves whole.
struct TMovingLines {
  std::vector<int> Lines;
  int OnGrid = 0;
};

// Snaps one axis: to the nearest line of `others` within the reach, which becomes a guide with
// every other moving line that then stands on a line; failing that, to the grid. A step of 1
// snaps nothing and shows no guides.
TAxisSnap SnapAxis(const TMovingLines& moving, const TAxisLines& others, int gridStep);

}  // namespace Studio
