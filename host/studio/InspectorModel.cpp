// The inspector's item model. Everything it shows comes from the core's rows as the rows'
// editors give it; a set row is opened into one check box per element of its type.
#include "InspectorModel.h"

#include <QFont>
#include <QPalette>

#include "CoreText.h"
#include "RowToolTip.h"
#include "StudioDocument.h"
#include "SysUtils.h"

namespace Studio {

InspectorModel::InspectorModel(StudioDocument& document, QObject* parent)
    : QAbstractItemModel(parent), FDocument(document) {
  connect(&FDocument, &StudioDocument::RowsChanged, this, &InspectorModel::Refresh);
  FRows = FDocument.Core().Rows();
  FShownFor = SelectedObjects();
  Build();
}

std::vector<const Classes::TPersistent*> InspectorModel::SelectedObjects() const {
  std::vector<const Classes::TPersistent*> objects;
  for (const Designer::TFormComponent* component : FDocument.Selection())
    objects.push_back(component->Object.get());
  return objects;
}

InspectorModel::~InspectorModel() = default;

void InspectorModel::Build() {
  FNodes.assign(FRows.size(), TNode{});
  FTop.clear();
  std::vector<int> open;  // the row of each depth above the current one
  for (int r = 0; r < static_cast<int>(FRows.size()); ++r) {
    open.resize(std::min<std::size_t>(open.size(), static_cast<std::size_t>(FRows[r].Depth)));
    TNode& node = FNodes[r];
    node.Parent = open.empty() ? -1 : open.back();
    std::vector<int>& siblings = node.Parent < 0 ? FTop : FNodes[node.Parent].Children;
    node.Position = static_cast<int>(siblings.size());
    siblings.push_back(r);
    open.push_back(r);
  }
}

void InspectorModel::Refresh() {
  std::vector<Designer::TInspectorRow> rows = FDocument.Core().Rows();
  std::vector<const Classes::TPersistent*> objects = SelectedObjects();
  // The same components with rows in the same places (a value stored, a rename) keep the view
  // as it is, an open cell included, so that Tab after a rename goes on to the next cell; other
  // components are another grid.
  const bool samePlaces =
      objects == FShownFor && std::equal(rows.begin(), rows.end(), FRows.begin(), FRows.end(),
                                         [](const auto& a, const auto& b) {
                                           return a.Path == b.Path && a.Depth == b.Depth;
                                         });
  FShownFor = std::move(objects);
  if (!samePlaces) {
    beginResetModel();
    FRows = std::move(rows);
    Build();
    endResetModel();
    return;
  }
  FRows = std::move(rows);
  if (FTop.empty()) return;
  // Every row may have changed: a value read by an expression, a bold that came or went.
  emit dataChanged(index(0, 0), index(static_cast<int>(FTop.size()) - 1, 1));
  for (std::size_t r = 0; r < FNodes.size(); ++r) {
    const TNode& node = FNodes[r];
    if (node.Children.empty()) continue;
    const QModelIndex parent = createIndex(node.Position, 0, static_cast<quintptr>(r));
    emit dataChanged(index(0, 0, parent),
                     index(static_cast<int>(node.Children.size()) - 1, 1, parent));
  }
}

const InspectorModel::TNode& InspectorModel::NodeOf(const QModelIndex& index) const {
  return FNodes[static_cast<std::size_t>(index.internalId())];
}

const Designer::TInspectorRow& InspectorModel::RowOf(const QModelIndex& index) const {
  return FRows[static_cast<std::size_t>(index.internalId())];
}

QModelIndex InspectorModel::index(int row, int column, const QModelIndex& parent) const {
  if (row < 0 || column < 0 || column > 1) return {};
  const std::vector<int>& siblings = parent.isValid() ? NodeOf(parent).Children : FTop;
  if (row >= static_cast<int>(siblings.size())) return {};
  return createIndex(row, column, static_cast<quintptr>(siblings[row]));
}

QModelIndex InspectorModel::parent(const QModelIndex& child) const {
  if (!child.isValid()) return {};
  const int parent = NodeOf(child).Parent;
  if (parent < 0) return {};
  return createIndex(FNodes[parent].Position, 0, static_cast<quintptr>(parent));
}

int InspectorModel::rowCount(const QModelIndex& parent) const {
  if (!parent.isValid()) return static_cast<int>(FTop.size());
  if (parent.column() != 0) return 0;
  return static_cast<int>(NodeOf(parent).Children.size());
}

int InspectorModel::columnCount(const QModelIndex&) const { return 2; }

QVariant InspectorModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  const Designer::TInspectorRow& row = RowOf(index);
  switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole: {
      if (index.column() == 0) return FromStd(row.Name);
      // A set element is its check box alone.
      if (row.IsSetElement) return {};
      // A value that its editor could not give is shown as the reason, in brackets.
      if (!row.ValueError.empty()) return "(" + FromStd(row.ValueError) + ")";
      // A cell shows the start of a very long value; the cell's editor gets all of it.
      constexpr std::size_t shown = 1024;
      if (role == Qt::DisplayRole && row.Value.size() > shown)
        return FromStd(row.Value.substr(0, shown)) + QChar(0x2026);
      return FromStd(row.Value);
    }
    case Qt::CheckStateRole:
      if (!row.IsSetElement || index.column() != 1) return {};
      if (!row.AllEqual) return Qt::PartiallyChecked;
      return row.Value == "True" ? Qt::Checked : Qt::Unchecked;
    case Qt::FontRole: {
      if (index.column() != 1 || !row.DiffersFromDefault) return {};
      QFont bold;
      bold.setBold(true);
      return bold;
    }
    case Qt::ForegroundRole:
      if (index.column() == 1 && row.HasAttribute(Dsgnintf::paReadOnly))
        return QPalette().brush(QPalette::Disabled, QPalette::Text);
      return {};
    case Qt::ToolTipRole:
      return RowToolTip(FDocument.Core(), row.Path);
    case PathRole:
      return FromStd(row.Path);
    case CellKindRole: {
      TCellKind kind = TCellKind::Text;
      if (row.IsSetElement) {
        kind = TCellKind::Check;
      } else if (row.HasAttribute(Dsgnintf::paReadOnly)) {
        kind = TCellKind::ReadOnly;
      } else if (row.HasAttribute(Dsgnintf::paValueList)) {
        kind = TCellKind::List;
      }
      return static_cast<int>(kind);
    }
    case ValuesRole: {
      QStringList values;
      for (const std::string& value : row.Values) values << FromStd(value);
      return values;
    }
    case NumericRole:
      return row.PreviewsText;
    case RefusalRole:
      return FRefusal;
    case PinnedRole:
      // The designer's own Name row, which has no editor, heads the grid in either order.
      return row.Depth == 0 && row.Editor == nullptr;
    case DeclaringClassRole:
      return FromStd(row.DeclaringClass);
    default:
      return {};
  }
}

bool InspectorModel::CommitCell(const Designer::TInspectorRow& row, const std::string& text) {
  // The row goes away when the commit refreshes the rows: what it names is taken first.
  const std::string path = row.Path;
  const TCellOutcome outcome = FDocument.Commit(path, text);
  FRefusal = outcome.Accepted ? QString() : FromStd(outcome.Message);
  return outcome.Accepted;
}

bool InspectorModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (!index.isValid() || index.column() != 1) return false;
  const Designer::TInspectorRow& row = RowOf(index);
  if (row.IsSetElement) {
    // A box that shows the components differing is set by the first click, as a person expects.
    if (role != Qt::CheckStateRole) return false;
    return CommitCell(row, value.toInt() == Qt::Checked ? "True" : "False");
  }
  if (role != Qt::EditRole) return false;
  return CommitCell(row, value.toString().toUtf8().toStdString());
}

Qt::ItemFlags InspectorModel::flags(const QModelIndex& index) const {
  if (!index.isValid()) return {};
  Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
  if (index.column() != 1) return flags;
  const Designer::TInspectorRow& row = RowOf(index);
  if (row.HasAttribute(Dsgnintf::paReadOnly)) return flags;
  return flags | (row.IsSetElement ? Qt::ItemIsUserCheckable : Qt::ItemIsEditable);
}

QVariant InspectorModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
  return section == 0 ? tr("Property") : tr("Value");
}

QModelIndex InspectorModel::IndexOf(const QString& path, int column) const {
  const std::string wanted = path.toUtf8().toStdString();
  for (std::size_t r = 0; r < FRows.size(); ++r) {
    if (SysUtils::SameText(FRows[r].Path, wanted))
      return createIndex(FNodes[r].Position, column, static_cast<quintptr>(r));
  }
  return {};
}

}  // namespace Studio
