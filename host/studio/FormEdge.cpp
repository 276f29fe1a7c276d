// The form's client area and edge on the canvas.
#include "FormEdge.h"

#include <QRegion>
#include <algorithm>

namespace Studio {

namespace {
// As far as the canvas itself ever reaches.
constexpr long long kLargest = 8000;
}  // namespace

QRect FormClientRect(const Designer::TBounds& area) {
  const auto side = [](long long value) {
    return static_cast<int>(std::clamp(value, 0LL, kLargest));
  };
  return QRect(0, 0, side(area.Width), side(area.Height));
}

QRegion FormSelectionBand(const QRect& client) {
  return QRegion(client.adjusted(-2, -2, 2, 2)).subtracted(QRegion(client));
}

QColor BeyondFormColor() { return QColor(206, 206, 210); }
QColor FormEdgeColor() { return QColor(96, 96, 104); }

void PaintFormEdge(QPainter& painter, const QRect& bounds, const QRect& client) {
  const QRect framed = client.adjusted(-1, -1, 1, 1);
  for (const QRect& beyond : QRegion(bounds).subtracted(QRegion(framed)))
    painter.fillRect(beyond, BeyondFormColor());
  if (!bounds.intersects(framed)) return;
  painter.save();
  painter.setPen(FormEdgeColor());
  painter.setBrush(Qt::NoBrush);
  // A rectangle's outline in Qt covers its right and bottom edge pixels as well.
  painter.drawRect(framed.adjusted(0, 0, -1, -1));
  painter.restore();
}

}  // namespace Studio
