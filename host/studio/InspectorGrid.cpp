// The inspector: grid, filter and sort toggle.
#include "InspectorGrid.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSortFilterProxyModel>
#include <QToolButton>
#include <QVBoxLayout>

#include "CellDelegate.h"
#include "InspectorModel.h"
#include "RowScrub.h"

namespace Studio {

namespace {

// Sorts by name, or keeps the source's order, with pinned rows first either way.
class TInspectorOrder : public QSortFilterProxyModel {
 public:
  using QSortFilterProxyModel::QSortFilterProxyModel;

 protected:
  bool lessThan(const QModelIndex& left, const QModelIndex& right) const override {
    const bool leftPinned = left.data(PinnedRole).toBool();
    const bool rightPinned = right.data(PinnedRole).toBool();
    if (leftPinned != rightPinned) return leftPinned;
    return QSortFilterProxyModel::lessThan(left, right);
  }
};

}  // namespace

bool InspectorView::EditNeighbour(bool forward) {
  QModelIndex index = currentIndex().siblingAtColumn(1);
  // Walks the rows as they are shown, expanded sub-rows included.
  for (;;) {
    index = forward ? indexBelow(index) : indexAbove(index);
    if (!index.isValid()) return false;
    index = index.siblingAtColumn(1);
    if ((index.flags() & Qt::ItemIsEditable) != 0) break;
  }
  setCurrentIndex(index);
  edit(index);
  return true;
}

void InspectorView::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
  if (hint != QAbstractItemDelegate::EditNextItem &&
      hint != QAbstractItemDelegate::EditPreviousItem) {
    return QTreeView::closeEditor(editor, hint);
  }
  QTreeView::closeEditor(editor, QAbstractItemDelegate::NoHint);
  EditNeighbour(hint == QAbstractItemDelegate::EditNextItem);
}

void InspectorView::keyPressEvent(QKeyEvent* event) {
  // Typing on a row edits its value, whichever column the row was chosen in.
  if (currentIndex().isValid() && currentIndex().column() == 0 && !event->text().isEmpty() &&
      event->text().at(0).isPrint()) {
    setCurrentIndex(currentIndex().siblingAtColumn(1));
  }
  if (event->key() == Qt::Key_F2 && currentIndex().isValid()) {
    const QModelIndex value = currentIndex().siblingAtColumn(1);
    setCurrentIndex(value);
    edit(value);
    return;
  }
  QTreeView::keyPressEvent(event);
}

InspectorGrid::InspectorGrid(StudioDocument& document, QWidget* parent)
    : QWidget(parent),
      FModel(new InspectorModel(document, this)),
      FProxy(new TInspectorOrder(this)),
      FDelegate(new CellDelegate(document, this)),
      FView(new InspectorView),
      FFilter(new QLineEdit),
      FSort(new QToolButton) {
  setObjectName("inspector");
  FProxy->setSourceModel(FModel);
  FProxy->setFilterCaseSensitivity(Qt::CaseInsensitive);
  FProxy->setFilterKeyColumn(0);
  // A sub-row that matches keeps its parent row in view.
  FProxy->setRecursiveFilteringEnabled(true);
  FProxy->setSortCaseSensitivity(Qt::CaseInsensitive);

  FView->setObjectName("inspectorGrid");
  FView->setModel(FProxy);
  FView->setItemDelegate(FDelegate);
  FView->setUniformRowHeights(true);
  FView->setAlternatingRowColors(true);
  FView->setAllColumnsShowFocus(true);
  FView->setSelectionBehavior(QAbstractItemView::SelectRows);
  FView->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked |
                         QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
  FView->header()->setStretchLastSection(true);
  FView->header()->resizeSection(0, 130);
  new RowScrub(FView, document);

  FFilter->setObjectName("inspectorFilter");
  FFilter->setPlaceholderText("Filter properties");
  FFilter->setClearButtonEnabled(true);
  connect(FFilter, &QLineEdit::textChanged, FProxy, &QSortFilterProxyModel::setFilterFixedString);

  FSort->setObjectName("inspectorSort");
  FSort->setText("A-Z");
  FSort->setToolTip("Sort the properties by name instead of declaration order");
  FSort->setCheckable(true);
  connect(FSort, &QToolButton::toggled, this, [this](bool byName) {
    // Column -1 gives the source's order back: the order the class declares its properties.
    FProxy->sort(byName ? 0 : -1, Qt::AscendingOrder);
  });

  auto* bar = new QHBoxLayout;
  bar->setContentsMargins(0, 0, 0, 0);
  bar->addWidget(FFilter, 1);
  bar->addWidget(FSort);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(2);
  layout->addLayout(bar);
  layout->addWidget(FView, 1);
}

InspectorGrid::~InspectorGrid() = default;

QModelIndex InspectorGrid::ValueIndex(const QString& path) const {
  return FProxy->mapFromSource(FModel->IndexOf(path, 1));
}

}  // namespace Studio
