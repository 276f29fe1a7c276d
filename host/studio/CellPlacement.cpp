// Cell placement.
#include "CellPlacement.h"

namespace Studio {

// Decides whether a cell taller than its row hangs down from the row's top or rises from its
// bottom.
TCellPlace PlaceCell(const QRect& row, int height, int areaHeight) {
  if (height <= row.height()) return {row, false};
  const int below = areaHeight - row.top();
  // Both spans include the row itself; QRect's bottom is its last pixel, hence the 1.
  const int above = row.bottom() + 1;
  const bool up = height > below && (height <= above || above > below);
  if (!up) return {QRect(row.left(), row.top(), row.width(), height), false};
  return {QRect(row.left(), row.bottom() + 1 - height, row.width(), height), true};
}

}  // namespace Studio
