// The inspector's rows as a Qt item model: for the selection, each common published property
// in declaration order with its sub-rows, named in the first column and valued in the second.
#pragma once

#include <QAbstractItemModel>

namespace Studio {

class StudioDocument;

// How a value cell is edited, from the row editor's attributes.
enum class TCellKind { Text, List, Check, ReadOnly };

enum TInspectorRole {
  PathRole = Qt::UserRole + 1,  // "Width", "Font.Size"
  CellKindRole,                 // a TCellKind
  ValuesRole,                   // the editor's GetValues, for a List cell
  EditLimitRole,                // the editor's GetEditLimit, in bytes
  NumericRole,                  // whether a Text cell previews an expression
  RefusalRole,                  // the message of the last refused commit
};

class InspectorModel : public QAbstractItemModel {
  Q_OBJECT

 public:
  explicit InspectorModel(StudioDocument& document, QObject* parent = nullptr);
  ~InspectorModel() override;

  QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
  QModelIndex parent(const QModelIndex& child) const override;
  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role) override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

  // The index of the row at that path, in the column; invalid when the grid has no such row.
  QModelIndex IndexOf(const QString& path, int column) const;

 private:
  StudioDocument& FDocument;
};

}  // namespace Studio
