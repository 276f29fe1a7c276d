// The grouping proxy. A header row is a row of this model alone; every other row is the
// source's, reached through the source's own indexes, so that what a row shows, edits and stores
// stays the inspector model's.
#include "ClassGroupModel.h"

#include <QFont>
#include <QPalette>

#include "InspectorModel.h"

namespace Studio {

namespace {

// An index's id says what it stands for: a header row, a top row of the source (by its row
// there), or a deeper row of the source (by the source's own id, which is small).
constexpr quintptr kGroupTag = quintptr(1) << (sizeof(quintptr) * 8 - 1);
constexpr quintptr kTopTag = quintptr(1) << (sizeof(quintptr) * 8 - 2);
constexpr quintptr kTags = kGroupTag | kTopTag;

}  // namespace

ClassGroupModel::ClassGroupModel(QObject* parent) : QAbstractProxyModel(parent) {}

ClassGroupModel::~ClassGroupModel() = default;

void ClassGroupModel::setSourceModel(QAbstractItemModel* source) {
  beginResetModel();
  for (const QMetaObject::Connection& connection : FConnections) disconnect(connection);
  FConnections.clear();
  QAbstractProxyModel::setSourceModel(source);
  if (source != nullptr) {
    // The inspector model changes its rows by a reset and its values in place; anything else a
    // source might do is taken as a reset too.
    const auto begin = [this] { beginResetModel(); };
    const auto end = [this] {
      Rebuild();
      endResetModel();
    };
    FConnections = {
        connect(source, &QAbstractItemModel::modelAboutToBeReset, this, begin),
        connect(source, &QAbstractItemModel::modelReset, this, end),
        connect(source, &QAbstractItemModel::layoutAboutToBeChanged, this, begin),
        connect(source, &QAbstractItemModel::layoutChanged, this, end),
        connect(source, &QAbstractItemModel::rowsAboutToBeInserted, this, begin),
        connect(source, &QAbstractItemModel::rowsInserted, this, end),
        connect(source, &QAbstractItemModel::rowsAboutToBeRemoved, this, begin),
        connect(source, &QAbstractItemModel::rowsRemoved, this, end),
        connect(source, &QAbstractItemModel::dataChanged, this,
                &ClassGroupModel::ForwardDataChanged),
    };
  }
  Rebuild();
  endResetModel();
}

void ClassGroupModel::SetGrouped(bool grouped) {
  if (grouped == FGrouped) return;
  beginResetModel();
  FGrouped = grouped;
  Rebuild();
  endResetModel();
}

void ClassGroupModel::Rebuild() {
  FLoose.clear();
  FGroups.clear();
  FPlaces.clear();
  if (sourceModel() == nullptr) return;
  const int rows = sourceModel()->rowCount();
  FPlaces.resize(static_cast<std::size_t>(rows));
  for (int r = 0; r < rows; ++r) {
    const QString declaring =
        FGrouped ? sourceModel()->index(r, 0).data(DeclaringClassRole).toString() : QString();
    TPlace& place = FPlaces[static_cast<std::size_t>(r)];
    if (declaring.isEmpty()) {
      place = {-1, static_cast<int>(FLoose.size())};
      FLoose.push_back(r);
      continue;
    }
    // The rows come in declaration order, ancestors' first: the classes in the order they first
    // appear go from the base to the most derived.
    int group = 0;
    while (group < static_cast<int>(FGroups.size()) && FGroups[group].Class != declaring) ++group;
    if (group == static_cast<int>(FGroups.size())) FGroups.push_back({declaring, {}});
    place = {group, static_cast<int>(FGroups[group].Members.size())};
    FGroups[group].Members.push_back(r);
  }
}

bool ClassGroupModel::IsGroup(const QModelIndex& index) const {
  return index.isValid() && (index.internalId() & kGroupTag) != 0;
}

int ClassGroupModel::GroupOf(const QModelIndex& index) const {
  return static_cast<int>(index.internalId() & ~kTags);
}

QModelIndex ClassGroupModel::GroupIndex(const QString& className) const {
  for (std::size_t g = 0; g < FGroups.size(); ++g) {
    if (FGroups[g].Class == className)
      return createIndex(static_cast<int>(FLoose.size() + g), 0, kGroupTag | g);
  }
  return {};
}

QModelIndex ClassGroupModel::mapToSource(const QModelIndex& proxy) const {
  if (!proxy.isValid() || sourceModel() == nullptr || IsGroup(proxy)) return {};
  const quintptr id = proxy.internalId();
  if ((id & kTopTag) != 0)
    return sourceModel()->index(static_cast<int>(id & ~kTags), proxy.column());
  return createSourceIndex(proxy.row(), proxy.column(), reinterpret_cast<void*>(id));
}

QModelIndex ClassGroupModel::mapFromSource(const QModelIndex& source) const {
  if (!source.isValid()) return {};
  if (source.parent().isValid())
    return createIndex(source.row(), source.column(), source.internalId());
  if (source.row() >= static_cast<int>(FPlaces.size())) return {};
  const TPlace& place = FPlaces[static_cast<std::size_t>(source.row())];
  return createIndex(place.Position, source.column(),
                     kTopTag | static_cast<quintptr>(source.row()));
}

QModelIndex ClassGroupModel::index(int row, int column, const QModelIndex& parent) const {
  if (row < 0 || column < 0 || column >= columnCount(parent) || row >= rowCount(parent)) return {};
  if (!parent.isValid()) {
    const int loose = static_cast<int>(FLoose.size());
    if (row < loose) return createIndex(row, column, kTopTag | static_cast<quintptr>(FLoose[row]));
    return createIndex(row, column, kGroupTag | static_cast<quintptr>(row - loose));
  }
  if (IsGroup(parent)) {
    const int member = FGroups[static_cast<std::size_t>(GroupOf(parent))].Members[row];
    return createIndex(row, column, kTopTag | static_cast<quintptr>(member));
  }
  const QModelIndex source = sourceModel()->index(row, column, mapToSource(parent));
  return source.isValid() ? createIndex(row, column, source.internalId()) : QModelIndex();
}

QModelIndex ClassGroupModel::parent(const QModelIndex& child) const {
  if (!child.isValid() || IsGroup(child)) return {};
  if ((child.internalId() & kTopTag) != 0) {
    const auto sourceRow = static_cast<std::size_t>(child.internalId() & ~kTags);
    const int group = FPlaces[sourceRow].Group;
    if (group < 0) return {};
    return createIndex(static_cast<int>(FLoose.size()) + group, 0,
                       kGroupTag | static_cast<quintptr>(group));
  }
  return mapFromSource(mapToSource(child).parent());
}

int ClassGroupModel::rowCount(const QModelIndex& parent) const {
  if (sourceModel() == nullptr) return 0;
  if (!parent.isValid()) return static_cast<int>(FLoose.size() + FGroups.size());
  if (parent.column() != 0) return 0;
  if (IsGroup(parent))
    return static_cast<int>(FGroups[static_cast<std::size_t>(GroupOf(parent))].Members.size());
  return sourceModel()->rowCount(mapToSource(parent));
}

int ClassGroupModel::columnCount(const QModelIndex&) const {
  return sourceModel() == nullptr ? 0 : sourceModel()->columnCount();
}

bool ClassGroupModel::hasChildren(const QModelIndex& parent) const { return rowCount(parent) > 0; }

QVariant ClassGroupModel::data(const QModelIndex& index, int role) const {
  if (!IsGroup(index)) return QAbstractProxyModel::data(index, role);
  const TGroup& group = FGroups[static_cast<std::size_t>(GroupOf(index))];
  switch (role) {
    case Qt::DisplayRole:
      return index.column() == 0 ? group.Class : QVariant();
    case Qt::FontRole: {
      QFont bold;
      bold.setBold(true);
      return bold;
    }
    case Qt::BackgroundRole:
      return QPalette().brush(QPalette::Midlight);
    case GroupRole:
      return GroupOf(index);
    default:
      return {};
  }
}

Qt::ItemFlags ClassGroupModel::flags(const QModelIndex& index) const {
  if (IsGroup(index)) return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
  return QAbstractProxyModel::flags(index);
}

QVariant ClassGroupModel::headerData(int section, Qt::Orientation orientation, int role) const {
  // The columns are the source's whatever row comes first; a header row maps to no source.
  return sourceModel() == nullptr ? QVariant()
                                  : sourceModel()->headerData(section, orientation, role);
}

void ClassGroupModel::ForwardDataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                                         const QList<int>& roles) {
  if (topLeft.parent().isValid()) {
    emit dataChanged(mapFromSource(topLeft), mapFromSource(bottomRight), roles);
    return;
  }
  // Top rows of the source are spread over the groups: each group's stretch changes as one.
  const int last = columnCount() - 1;
  if (!FLoose.empty()) {
    emit dataChanged(index(0, 0), index(static_cast<int>(FLoose.size()) - 1, last), roles);
  }
  for (std::size_t g = 0; g < FGroups.size(); ++g) {
    const QModelIndex header = index(static_cast<int>(FLoose.size() + g), 0);
    emit dataChanged(index(0, 0, header),
                     index(static_cast<int>(FGroups[g].Members.size()) - 1, last, header), roles);
  }
}

}  // namespace Studio
