// The inspector's rows as a Qt item model: for the selection, each common published property
// in declaration order with its sub-rows, named in the first column and valued in the second.
#pragma once

#include <QAbstractItemModel>
#include <string>
#include <vector>

#include "Designer.h"

namespace Studio {

class StudioDocument;

// How a value cell is edited, from the row editor's attributes.
enum class TCellKind { Text, List, Check, ReadOnly };

enum TInspectorRole {
  PathRole = Qt::UserRole + 1,  // "Width", "Font.Size"
  CellKindRole,                 // a TCellKind
  ValuesRole,                   // the editor's GetValues, for a List cell
  NumericRole,                  // whether a Text cell previews what its editor makes of the text
  RefusalRole,                  // the message of the last refused commit
  PinnedRole,                   // a row that stays first whatever the order (Name)
  DeclaringClassRole,           // the class that declares the property; empty for Name
  GroupRole,                    // a class's header row: its place among the groups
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
  // A set element's path is the set's and the element's: "Anchors.akLeft".
  // Linear in the rows; for tests and for finding a cell again, not for painting.
  QModelIndex IndexOf(const QString& path, int column) const;

 private:
  // A row of the grid: one of the core's rows, or an element of the set row above it.
  struct TNode {
    int Row = -1;      // the core row, or the set's row for an element
    int Parent = -1;   // the node above, -1 at the top
    int Position = 0;  // among the parent's children
    std::vector<int> Children;
    std::string Element;  // a set element's name; empty for a core row
    bool Checked = false;
  };

  // Takes the core's rows for the selection as they are now, after any change of the form or
  // the selection. For the same components with rows of the same paths as before, the rows keep
  // their places, so open sub-rows and the current cell stay where they were.
  void Refresh();
  std::vector<const Classes::TPersistent*> SelectedObjects() const;
  void Build();
  const TNode& NodeOf(const QModelIndex& index) const;
  // Rows and nodes share their numbers: node i places row i.
  const Designer::TInspectorRow& RowOf(const QModelIndex& index) const;
  bool CommitCell(const Designer::TInspectorRow& row, const std::string& text);

  StudioDocument& FDocument;
  std::vector<Designer::TInspectorRow> FRows;
  std::vector<const Classes::TPersistent*> FShownFor;  // the selection FRows were read for
  std::vector<TNode> FNodes;
  std::vector<int> FTop;
  QString FRefusal;
};

}  // namespace Studio
