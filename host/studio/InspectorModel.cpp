// The inspector's item model.
#include "InspectorModel.h"

#include "StudioDocument.h"

namespace Studio {

InspectorModel::InspectorModel(StudioDocument& document, QObject* parent)
    : QAbstractItemModel(parent), FDocument(document) {}
InspectorModel::~InspectorModel() = default;
QModelIndex InspectorModel::index(int, int, const QModelIndex&) const { return {}; }
QModelIndex InspectorModel::parent(const QModelIndex&) const { return {}; }
int InspectorModel::rowCount(const QModelIndex&) const { return 0; }
int InspectorModel::columnCount(const QModelIndex&) const { return 2; }
QVariant InspectorModel::data(const QModelIndex&, int) const { return {}; }
bool InspectorModel::setData(const QModelIndex&, const QVariant&, int) { return false; }
Qt::ItemFlags InspectorModel::flags(const QModelIndex&) const { return {}; }
QVariant InspectorModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
  return section == 0 ? QString("Property") : QString("Value");
}
QModelIndex InspectorModel::IndexOf(const QString&, int) const { return {}; }

}  // namespace Studio
