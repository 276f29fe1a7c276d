// The inspector: grid, filter and sort toggle.
#include "InspectorGrid.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QSortFilterProxyModel>
#include <QToolButton>
#include <QVBoxLayout>

#include "CellDelegate.h"
#include "ClassGroupModel.h"
#include "FilterExpansion.h"
#include "InspectorModel.h"
#include "RowReset.h"
#include "RowScrub.h"

namespace Studio {

namespace {

// Sorts by name, or keeps the source's order, with pinned rows first either way; class headers
// keep their order, base class first, and hold their rows sorted within.
class TInspectorOrder : public QSortFilterProxyModel {
 public:
  using QSortFilterProxyModel::QSortFilterProxyModel;

 protected:
  bool lessThan(const QModelIndex& left, const QModelIndex& right) const override {
    const bool leftPinned = left.data(PinnedRole).toBool();
    const bool rightPinned = right.data(PinnedRole).toBool();
    if (leftPinned != rightPinned) return leftPinned;
    const QVariant leftGroup = left.data(GroupRole);
    const QVariant rightGroup = right.data(GroupRole);
    if (leftGroup.isValid() && rightGroup.isValid()) return leftGroup.toInt() < rightGroup.toInt();
    if (leftGroup.isValid() != rightGroup.isValid()) return rightGroup.isValid();
    return QSortFilterProxyModel::lessThan(left, right);
  }
  // A class's header is no property: the filter shows it for the rows it holds, never for its
  // own name.
  bool filterAcceptsRow(int row, const QModelIndex& parent) const override {
    if (sourceModel()->index(row, 0, parent).data(GroupRole).isValid()) return false;
    return QSortFilterProxyModel::filterAcceptsRow(row, parent);
  }
};

bool SameRow(const QModelIndex& a, const QModelIndex& b) {
  return a.isValid() && b.isValid() && a.row() == b.row() && a.parent() == b.parent();
}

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

void InspectorView::mousePressEvent(QMouseEvent* event) {
  const QModelIndex at = indexAt(event->position().toPoint());
  // Known before the press makes the row current: a click on another row only chooses it.
  FPressEdits = event->button() == Qt::LeftButton && event->modifiers() == Qt::NoModifier &&
                at.column() == 1 && SameRow(at, currentIndex());
  FPressedAt = event->position().toPoint();
  QTreeView::mousePressEvent(event);
}

void InspectorView::mouseReleaseEvent(QMouseEvent* event) {
  const bool edits = FPressEdits;
  FPressEdits = false;
  QTreeView::mouseReleaseEvent(event);
  const QPoint at = event->position().toPoint();
  if (!edits || event->button() != Qt::LeftButton ||
      (at - FPressedAt).manhattanLength() >= QApplication::startDragDistance())
    return;
  const QModelIndex value = indexAt(at);
  // At once, not after the double-click time that a click on a selected item waits for.
  if (value.column() == 1 && (value.flags() & Qt::ItemIsEditable) != 0 && state() != EditingState) {
    setCurrentIndex(value);
    edit(value);
  }
}

InspectorGrid::InspectorGrid(StudioDocument& document, QWidget* parent)
    : QWidget(parent),
      FModel(new InspectorModel(document, this)),
      FGroups(new ClassGroupModel(this)),
      FProxy(new TInspectorOrder(this)),
      FDelegate(new CellDelegate(document, this)),
      FView(new InspectorView),
      FFilter(new QLineEdit),
      FSort(new QToolButton),
      FGroup(new QToolButton),
      FExpansion(new FilterExpansion(*FView, this)),
      FReset(new RowReset(*FView, document, this)) {
  setObjectName("inspector");
  FGroups->setSourceModel(FModel);
  FProxy->setSourceModel(FGroups);
  FProxy->setFilterCaseSensitivity(Qt::CaseInsensitive);
  FProxy->setFilterKeyColumn(0);
  // A sub-row that matches keeps its parent row in view.
  FProxy->setRecursiveFilteringEnabled(true);
  // A row found by its own name brings its sub-rows, Font its Size.
  FProxy->setAutoAcceptChildRows(true);
  FProxy->setSortCaseSensitivity(Qt::CaseInsensitive);

  FView->setObjectName("inspectorGrid");
  FView->setModel(FProxy);
  FView->setItemDelegate(FDelegate);
  FView->setUniformRowHeights(true);
  FView->setAlternatingRowColors(true);
  FView->setAllColumnsShowFocus(true);
  FView->setSelectionBehavior(QAbstractItemView::SelectRows);
  // A click on the current row's value cell opens it at once (see InspectorView).
  FView->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                         QAbstractItemView::AnyKeyPressed);
  FDelegate->SetRowReset(FReset);
  connect(FReset, &RowReset::Refused, this, &InspectorGrid::Refused);
  connect(FDelegate, &CellDelegate::CommitRefused, this, &InspectorGrid::Refused);
  FView->header()->setStretchLastSection(true);
  FView->header()->resizeSection(0, 130);
  new RowScrub(FView, document);

  FFilter->setObjectName("inspectorFilter");
  FFilter->setPlaceholderText(tr("Filter properties"));
  FFilter->setClearButtonEnabled(true);
  connect(FFilter, &QLineEdit::textChanged, FProxy, &QSortFilterProxyModel::setFilterFixedString);
  connect(FFilter, &QLineEdit::textChanged, FExpansion, &FilterExpansion::Apply);

  FSort->setObjectName("inspectorSort");
  FSort->setText(tr("A-Z"));
  FSort->setToolTip(tr("Sort the properties by name instead of declaration order"));
  FSort->setCheckable(true);
  connect(FSort, &QToolButton::toggled, this, [this](bool byName) {
    // Column -1 gives the source's order back: the order the class declares its properties.
    FProxy->sort(byName ? 0 : -1, Qt::AscendingOrder);
  });

  FGroup->setObjectName("inspectorGroups");
  FGroup->setText(tr("By class"));
  FGroup->setToolTip(
      tr("Group the properties by the class that declares them, from the base class on"));
  FGroup->setCheckable(true);
  connect(FGroup, &QToolButton::toggled, FGroups, &ClassGroupModel::SetGrouped);
  // Rows made again, filtered in or sorted: headers are laid out and opened anew.
  connect(FProxy, &QAbstractItemModel::modelReset, this, &InspectorGrid::ShowGroups);
  connect(FProxy, &QAbstractItemModel::layoutChanged, this, &InspectorGrid::ShowGroups);
  connect(FProxy, &QAbstractItemModel::rowsInserted, this, [this](const QModelIndex& above) {
    if (!above.isValid()) ShowGroups();
  });
  connect(FView, &QTreeView::collapsed, this, [this](const QModelIndex& index) {
    if (index.data(GroupRole).isValid()) FClosedGroups.insert(index.data().toString());
  });
  connect(FView, &QTreeView::expanded, this, [this](const QModelIndex& index) {
    if (index.data(GroupRole).isValid()) FClosedGroups.remove(index.data().toString());
  });

  auto* bar = new QHBoxLayout;
  bar->setContentsMargins(0, 0, 0, 0);
  bar->addWidget(FFilter, 1);
  bar->addWidget(FSort);
  bar->addWidget(FGroup);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(2);
  layout->addLayout(bar);
  layout->addWidget(FView, 1);
}

InspectorGrid::~InspectorGrid() = default;

QModelIndex InspectorGrid::ValueIndex(const QString& path) const {
  return FProxy->mapFromSource(FGroups->mapFromSource(FModel->IndexOf(path, 1)));
}

QModelIndex InspectorGrid::GroupIndex(const QString& className) const {
  return FProxy->mapFromSource(FGroups->GroupIndex(className));
}

void InspectorGrid::ShowGroups() {
  for (int r = 0; r < FProxy->rowCount(); ++r) {
    const QModelIndex row = FProxy->index(r, 0);
    const bool header = row.data(GroupRole).isValid();
    FView->setFirstColumnSpanned(r, {}, header);
    if (header && !FClosedGroups.contains(row.data().toString())) FView->expand(row);
  }
  FExpansion->Apply(FFilter->text());
}

}  // namespace Studio
