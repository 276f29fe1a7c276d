// Reset to default. The button is painted by the cell delegate, so it lies in the grid's own
// picture and goes under an open cell editor; its click and the menu are caught on the viewport
// before the view takes them as a choice of a row.
#include "RowReset.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTreeView>

#include "InspectorModel.h"
#include "StudioDocument.h"

namespace Studio {

namespace {

// The arrow's colour: the one mark of the button, so it reads at a glance in a calm grid.
const QColor kArrow(21, 101, 192);

bool SameRow(const QModelIndex& a, const QModelIndex& b) {
  return a.isValid() && b.isValid() && a.row() == b.row() && a.parent() == b.parent();
}

}  // namespace

RowReset::RowReset(QTreeView& view, StudioDocument& document, QObject* parent)
    : QObject(parent), FView(view), FDocument(document) {
  FView.viewport()->setMouseTracking(true);
  FView.viewport()->installEventFilter(this);
}

RowReset::~RowReset() = default;

QRect RowReset::ButtonRect(const QRect& valueCell) {
  const int side = std::max(8, std::min(valueCell.height() - 4, 16));
  return QRect(valueCell.right() - side - 2, valueCell.center().y() - side / 2 + 1, side, side);
}

bool RowReset::CanReset(const QModelIndex& index) const {
  const QString path = index.data(PathRole).toString();
  return !path.isEmpty() && FDocument.Core().CanResetToDefault(path.toUtf8().toStdString());
}

bool RowReset::Shows(const QModelIndex& valueCell) const {
  if (valueCell.column() != 1) return false;
  if (!SameRow(valueCell, FHovered) && !SameRow(valueCell, FView.currentIndex())) return false;
  return CanReset(valueCell);
}

void RowReset::Paint(QPainter& painter, const QRect& valueCell) const {
  const QRectF box = ButtonRect(valueCell);
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(FView.palette().color(QPalette::Mid), 1));
  painter.setBrush(FView.palette().color(QPalette::Button));
  painter.drawRoundedRect(box.adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
  // A turning arrow: three quarters of a circle and its head.
  const QRectF circle = box.adjusted(4, 4, -4, -4);
  painter.setPen(QPen(kArrow, 1.6, Qt::SolidLine, Qt::RoundCap));
  painter.setBrush(Qt::NoBrush);
  painter.drawArc(circle, 90 * 16, 270 * 16);
  const QPointF tip(circle.center().x(), circle.top());
  QPainterPath head;
  head.moveTo(tip + QPointF(3, 0));
  head.lineTo(tip + QPointF(-1, -2.5));
  head.lineTo(tip + QPointF(-1, 2.5));
  head.closeSubpath();
  painter.setBrush(kArrow);
  painter.drawPath(head);
  painter.restore();
}

void RowReset::Reset(const QModelIndex& index) {
  const std::string path = index.data(PathRole).toString().toUtf8().toStdString();
  const Designer::TEditOutcome outcome = FDocument.Core().ResetToDefault(path);
  if (!outcome.Accepted()) emit Refused(QString::fromStdString(outcome.Message));
}

QMenu* RowReset::ShowMenu(const QPoint& place) {
  const QModelIndex index = FView.indexAt(place);
  if (!index.isValid()) return nullptr;
  // The row the menu is about becomes the current one, as a right click chooses what it is on.
  FView.setCurrentIndex(index.siblingAtColumn(1));
  auto* menu = new QMenu(&FView);
  menu->setObjectName("gridMenu");
  menu->setAttribute(Qt::WA_DeleteOnClose);
  QAction* reset = menu->addAction(tr("Reset to Default"));
  reset->setObjectName("resetToDefaultAction");
  reset->setEnabled(CanReset(index));
  const QPersistentModelIndex row(index.siblingAtColumn(1));
  connect(reset, &QAction::triggered, this, [this, row] {
    if (row.isValid()) Reset(row);
  });
  menu->popup(FView.viewport()->mapToGlobal(place));
  return menu;
}

void RowReset::SetHovered(const QModelIndex& index) {
  const QModelIndex row = index.isValid() ? index.siblingAtColumn(0) : QModelIndex();
  if (row == FHovered) return;
  // Only the rows that gain or lose the button are painted again.
  if (FHovered.isValid())
    FView.viewport()->update(FView.visualRect(QModelIndex(FHovered).siblingAtColumn(1)));
  FHovered = row;
  if (row.isValid()) FView.viewport()->update(FView.visualRect(row.siblingAtColumn(1)));
}

bool RowReset::eventFilter(QObject* object, QEvent* event) {
  if (object != FView.viewport()) return false;
  switch (event->type()) {
    case QEvent::MouseMove:
      SetHovered(FView.indexAt(static_cast<QMouseEvent*>(event)->position().toPoint()));
      return false;
    case QEvent::Leave:
      SetHovered({});
      return false;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
      const auto* mouse = static_cast<QMouseEvent*>(event);
      const QPoint at = mouse->position().toPoint();
      // The mouse is where it pressed, whether or not it was seen moving there.
      SetHovered(FView.indexAt(at));
      const QModelIndex value = FView.indexAt(at).siblingAtColumn(1);
      if (mouse->button() != Qt::LeftButton || !value.isValid() || !Shows(value) ||
          !ButtonRect(FView.visualRect(value)).contains(at)) {
        return false;
      }
      // The button's own click: it neither chooses the row nor opens its cell.
      if (event->type() == QEvent::MouseButtonPress) Reset(value);
      return true;
    }
    case QEvent::ContextMenu: {
      const auto* menu = static_cast<QContextMenuEvent*>(event);
      // From the keyboard, the menu is the current row's, wherever the mouse is.
      if (menu->reason() == QContextMenuEvent::Keyboard && FView.currentIndex().isValid())
        return ShowMenu(FView.visualRect(FView.currentIndex()).center()) != nullptr;
      return ShowMenu(menu->pos()) != nullptr;
    }
    default:
      return false;
  }
}

}  // namespace Studio
