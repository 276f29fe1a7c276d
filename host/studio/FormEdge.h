// The form's own client area on the canvas: the ground the components stand on, framed by its
// edge, with the canvas beyond it in a plainer shade. Components outside it are drawn as ever.
#pragma once

#include <QPainter>
#include <QRect>
#include <QRegion>

#include "ComponentGeometry.h"

namespace Studio {

// The client area as the canvas draws it: from the form's corner, as large as its size, which
// is clamped to what a canvas can hold; a negative size draws as none.
QRect FormClientRect(const Designer::TBounds& area);

// Paints, within `bounds`, the ground outside the client area and the client area's edge, just
// outside it, so a component at the form's corner covers none of it.
void PaintFormEdge(QPainter& painter, const QRect& bounds, const QRect& client);

// The band that marks the form as selected: two pixels just outside the client area, over the
// edge, so a person sees that the grid shows the form's own rows.
QRegion FormSelectionBand(const QRect& client);

// The colours a picture of the canvas shows: beyond the form, and the edge.
QColor BeyondFormColor();
QColor FormEdgeColor();

}  // namespace Studio
