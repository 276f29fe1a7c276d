// Filter expansion. It walks the rows the filter left, which are few; a grid without a filter
// costs it nothing.
#include "FilterExpansion.h"

#include <QTreeView>
#include <functional>

#include "InspectorModel.h"

namespace Studio {

namespace {

QString KeyOf(const QModelIndex& index) {
  const QString path = index.data(PathRole).toString();
  return path.isEmpty() ? "\n" + index.data(Qt::DisplayRole).toString() : path;
}

}  // namespace

FilterExpansion::FilterExpansion(QTreeView& view, QObject* parent) : QObject(parent), FView(view) {}

FilterExpansion::~FilterExpansion() = default;

void FilterExpansion::Apply(const QString& filter) {
  QAbstractItemModel* model = FView.model();
  if (model == nullptr) return;
  QSet<QString> needed;
  std::vector<QModelIndex> toOpen;
  const std::function<void(const QModelIndex&)> walk = [&](const QModelIndex& parent) {
    for (int r = 0; r < model->rowCount(parent); ++r) {
      const QModelIndex row = model->index(r, 0, parent);
      if (!filter.isEmpty() &&
          row.data(Qt::DisplayRole).toString().contains(filter, Qt::CaseInsensitive)) {
        for (QModelIndex above = row.parent(); above.isValid(); above = above.parent()) {
          if (needed.contains(KeyOf(above))) break;
          needed.insert(KeyOf(above));
          toOpen.push_back(above);
        }
      }
      walk(row);
    }
  };
  walk({});
  // Rows opened for an earlier text that this one does not need are closed again.
  std::function<void(const QModelIndex&)> close = [&](const QModelIndex& parent) {
    for (int r = 0; r < model->rowCount(parent); ++r) {
      const QModelIndex row = model->index(r, 0, parent);
      const QString key = KeyOf(row);
      if (FOpened.contains(key) && !needed.contains(key)) FView.collapse(row);
      close(row);
    }
  };
  if (!FOpened.isEmpty()) close({});
  QSet<QString> opened;
  for (const QModelIndex& index : toOpen) {
    const QString key = KeyOf(index);
    // What the person opened stays theirs: only the rows opened here are closed again later.
    if (!FView.isExpanded(index)) {
      FView.expand(index);
      opened.insert(key);
    } else if (FOpened.contains(key)) {
      opened.insert(key);
    }
  }
  FOpened = std::move(opened);
}

}  // namespace Studio
