// The inspector's rows grouped by the class that declares them, as a proxy over the inspector
// model: one header row per class, base class first as the properties are declared, each
// holding that class's properties with their sub-rows. Ungrouped, it passes the rows on as they
// are. Rows that no class declares (the designer's own Name) stay above the groups.
#pragma once

#include <QAbstractProxyModel>
#include <QStringList>
#include <vector>

namespace Studio {

class ClassGroupModel : public QAbstractProxyModel {
  Q_OBJECT

 public:
  explicit ClassGroupModel(QObject* parent = nullptr);
  ~ClassGroupModel() override;

  void setSourceModel(QAbstractItemModel* source) override;
  void SetGrouped(bool grouped);
  bool Grouped() const { return FGrouped; }
  // The header row of the class's group; invalid when there is none.
  QModelIndex GroupIndex(const QString& className) const;

  QModelIndex mapToSource(const QModelIndex& proxy) const override;
  QModelIndex mapFromSource(const QModelIndex& source) const override;
  QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
  QModelIndex parent(const QModelIndex& child) const override;
  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  bool hasChildren(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

 private:
  struct TGroup {
    QString Class;
    std::vector<int> Members;  // the source's top rows, in its order
  };
  // Where a top row of the source stands here.
  struct TPlace {
    int Group = -1;  // -1: among the rows above the groups
    int Position = 0;
  };

  void Rebuild();
  bool IsGroup(const QModelIndex& index) const;
  int GroupOf(const QModelIndex& index) const;
  void ForwardDataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                          const QList<int>& roles);

  bool FGrouped = false;
  std::vector<int> FLoose;  // the source's top rows shown above the groups, or all of them
  std::vector<TGroup> FGroups;
  std::vector<TPlace> FPlaces;  // by the source's top row
  std::vector<QMetaObject::Connection> FConnections;
};

}  // namespace Studio
