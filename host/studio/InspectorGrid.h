// The inspector beside the canvas: a filter box, an A-Z toggle and a by-class toggle over the
// grid of the selection's properties, two columns, the property and its value.
#pragma once

#include <QSet>
#include <QTreeView>
#include <QWidget>

class QLineEdit;
class QSortFilterProxyModel;
class QToolButton;

namespace Studio {

class CellDelegate;
class ClassGroupModel;
class FilterExpansion;
class InspectorModel;
class RowReset;
class StudioDocument;

// The grid itself: Tab and Shift+Tab go from value cell to value cell, F2 or typing opens one, and
// so does a click on the value cell of the current row.
class InspectorView : public QTreeView {
  Q_OBJECT

 public:
  using QTreeView::QTreeView;
  // Opens the value cell of the next (or previous) row that can be edited; false at the end.
  bool EditNeighbour(bool forward);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  // Tab and Shift+Tab from a cell go to the next or previous row that can be edited.
  void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;

 private:
  // The press was on the value cell of the row that was current already: its release edits.
  bool FPressEdits = false;
  QPoint FPressedAt;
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
  QToolButton* GroupToggle() const { return FGroup; }
  RowReset* Reset() const { return FReset; }
  // The grid's index of the value cell of the property at that path ("Width", "Font.Size").
  QModelIndex ValueIndex(const QString& path) const;
  // The header row of the class's group, in the grid's model; invalid unless grouped by class.
  QModelIndex GroupIndex(const QString& className) const;

 signals:
  // A change asked for in the grid outside a text cell (a choice, a reset) that was refused.
  void Refused(const QString& message);

 private:
  // After the rows were made again or filtered: class headers span the grid and stay open
  // unless the person closed them, and the filter's finds are in sight.
  void ShowGroups();

  InspectorModel* FModel;
  ClassGroupModel* FGroups;
  QSortFilterProxyModel* FProxy;
  CellDelegate* FDelegate;
  InspectorView* FView;
  QLineEdit* FFilter;
  QToolButton* FSort;
  QToolButton* FGroup;
  FilterExpansion* FExpansion;
  RowReset* FReset;
  QSet<QString> FClosedGroups;  // the classes whose group the person closed
};

}  // namespace Studio
