// The grid's arithmetic.
#include "SnapGrid.h"

#include <algorithm>

namespace Studio {

int UsableGridStep(int step) { return std::clamp(step, 1, kLargestGridStep); }

long long SnapToGrid(long long value, int step) {
  step = UsableGridStep(step);
  if (step == 1) return value;
  // Rounded down towards minus infinity, not towards zero, so the grid has no seam at 0.
  const long long shifted = value + step / 2;
  long long below = shifted / step;
  if (shifted % step != 0 && shifted < 0) --below;
  return below * step;
}

}  // namespace Studio
