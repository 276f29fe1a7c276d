// Reset to default from the inspector grid: a small button at the right of the value cell of
// the hovered or current row, shown only where some selected component holds other than its
// class's default, and "Reset to Default" in the row's context menu. Both ask the core, which
// stores the defaults through the editors as one undo step.
#pragma once

#include <QObject>
#include <QPersistentModelIndex>
#include <QRect>

class QMenu;
class QPainter;
class QTreeView;

namespace Studio {

class StudioDocument;

class RowReset : public QObject {
  Q_OBJECT

 public:
  RowReset(QTreeView& view, StudioDocument& document, QObject* parent = nullptr);
  ~RowReset() override;

  // Where the button stands in a value cell of that rectangle.
  static QRect ButtonRect(const QRect& valueCell);
  // Whether the value cell shows the button now.
  bool Shows(const QModelIndex& valueCell) const;
  void Paint(QPainter& painter, const QRect& valueCell) const;
  // Puts the default back into the row's property; a refusal is told through Refused.
  void Reset(const QModelIndex& index);
  // The context menu of the row at that place of the viewport, open and not waited for.
  QMenu* ShowMenu(const QPoint& place);

 signals:
  void Refused(const QString& message);

 protected:
  bool eventFilter(QObject* object, QEvent* event) override;

 private:
  bool CanReset(const QModelIndex& index) const;
  void SetHovered(const QModelIndex& index);

  QTreeView& FView;
  StudioDocument& FDocument;
  QPersistentModelIndex FHovered;  // column 0 of the row under the mouse
};

}  // namespace Studio
