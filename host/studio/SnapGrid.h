// The canvas's grid: the step components snap to while they are dragged or resized, and the
// default a person starts from. Plain arithmetic, so that the canvas only asks it.
#pragma once

namespace Studio {

// Eight pixels apart, as the dots are drawn by default; a step of 1 snaps nothing.
inline constexpr int kDefaultGridStep = 8;
inline constexpr int kLargestGridStep = 128;

// The step as it may be used: anything below 1 or past the largest is brought within them.
int UsableGridStep(int step);

// The multiple of `step` nearest to `value`, a value half way going up (-4 to 0 and 4 to 8 for
// a step of 8), for negative values as for positive ones.
long long SnapToGrid(long long value, int step);

}  // namespace Studio
