// Where an open text cell goes when its message strip makes it taller than its row: below the
// row's text as long as the grid has room for it there, else above, so that the text stays over
// its row and the message is read whole, even on the last rows of the grid.
#pragma once

#include <QRect>

namespace Studio {

struct TCellPlace {
  QRect Rect;               // in the grid's viewport
  bool StripAbove = false;  // the strip stands above the text
};

// `row` is the cell's own rectangle, `height` the cell's with its strip, `areaHeight` the
// viewport's. Where neither side has room, the side with more room is taken.
TCellPlace PlaceCell(const QRect& row, int height, int areaHeight);

}  // namespace Studio
