// The inspector beside the canvas: a filter box and an A-Z toggle over the grid of the
// selection's properties, two columns, the property and its value.
#pragma once

#include <QTreeView>
#include <QWidget>

class QLineEdit;
class QSortFilterProxyModel;
class QToolButton;

namespace Studio {

class CellDelegate;
class InspectorModel;
class StudioDocument;

// The grid itself: Tab and Shift+Tab go from value cell to value cell, F2 or typing opens one.
class InspectorView : public QTreeView {
  Q_OBJECT

 public:
  using QTreeView::QTreeView;
  // Opens the value cell of the next (or previous) row that can be edited; false at the end.
  bool EditNeighbour(bool forward);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  // Tab and Shift+Tab from a cell go to the next or previous row that can be edited.
  void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
};

class InspectorGrid : public QWidget {
  Q_OBJECT

 public:
  explicit InspectorGrid(StudioDocument& document, QWidget* parent = nullptr);
  ~InspectorGrid() override;

  InspectorView* View() const { return FView; }
  InspectorModel* Model() const { return FModel; }
  QLineEdit* Filter() const { return FFilter; }
  QToolButton* SortToggle() const { return FSort; }
  // The grid's index of the value cell of the property at that path ("Width", "Font.Size").
  QModelIndex ValueIndex(const QString& path) const;

 private:
  InspectorModel* FModel;
  QSortFilterProxyModel* FProxy;
  CellDelegate* FDelegate;
  InspectorView* FView;
  QLineEdit* FFilter;
  QToolButton* FSort;
};

}  // namespace Studio
