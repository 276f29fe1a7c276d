// The inspector's item model. Everything it shows comes from the core's rows as the rows'
// editors give it; a set row is opened into one check box per element of its type.
#include "InspectorModel.h"

#include <QFont>
#include <QPalette>

#include "StudioDocument.h"
#include "TypInfo.h"

namespace Studio {

namespace {

QString FromStd(const std::string& text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

bool IsSet(const Designer::TInspectorRow& row) {
  return row.Editor != nullptr && row.Editor->GetPropType()->Kind == TypInfo::tkSet;
}

// The element names of a set's shown value "[akLeft,akTop]".
std::vector<std::string> ElementsOf(const std::string& value) {
  std::vector<std::string> elements;
  std::string name;
  for (char c : value) {
    if (c == '[' || c == ']' || c == ',' || c == ' ') {
      if (!name.empty()) elements.push_back(std::move(name));
      name.clear();
    } else {
      name += c;
    }
  }
  if (!name.empty()) elements.push_back(name);
  return elements;
}

}  // namespace

InspectorModel::InspectorModel(StudioDocument& document, QObject* parent)
    : QAbstractItemModel(parent), FDocument(document) {
  connect(&FDocument, &StudioDocument::SelectionChanged, this, [this] {
    beginResetModel();
    FRows = FDocument.Core().Rows();
    Build();
    endResetModel();
  });
  connect(&FDocument, &StudioDocument::FormChanged, this, &InspectorModel::Refresh);
  FRows = FDocument.Core().Rows();
  Build();
}

InspectorModel::~InspectorModel() = default;

void InspectorModel::Build() {
  FNodes.clear();
  FTop.clear();
  std::vector<int> open;  // the node of each depth above the current row
  for (int r = 0; r < static_cast<int>(FRows.size()); ++r) {
    const Designer::TInspectorRow& row = FRows[r];
    open.resize(std::min<std::size_t>(open.size(), static_cast<std::size_t>(row.Depth)));
    TNode node;
    node.Row = r;
    node.Parent = open.empty() ? -1 : open.back();
    const int self = static_cast<int>(FNodes.size());
    std::vector<int>& siblings = node.Parent < 0 ? FTop : FNodes[node.Parent].Children;
    node.Position = static_cast<int>(siblings.size());
    siblings.push_back(self);
    FNodes.push_back(node);
    open.push_back(self);
    if (IsSet(row)) {
      const TypInfo::PTypeInfo elementType =
          TypInfo::GetTypeData(row.Editor->GetPropType())->CompType;
      const std::vector<std::string> present = ElementsOf(row.Value);
      for (const std::string& name : TypInfo::GetTypeData(elementType)->EnumNames) {
        TNode element;
        element.Row = r;
        element.Parent = self;
        element.Position = static_cast<int>(FNodes[self].Children.size());
        element.Element = name;
        element.Checked = std::find(present.begin(), present.end(), name) != present.end();
        FNodes[self].Children.push_back(static_cast<int>(FNodes.size()));
        FNodes.push_back(element);
      }
    }
  }
}

void InspectorModel::Refresh() {
  std::vector<Designer::TInspectorRow> rows = FDocument.Core().Rows();
  const bool samePlaces = std::equal(
      rows.begin(), rows.end(), FRows.begin(), FRows.end(),
      [](const auto& a, const auto& b) { return a.Path == b.Path && a.Depth == b.Depth; });
  if (!samePlaces) {
    beginResetModel();
    FRows = std::move(rows);
    Build();
    endResetModel();
    return;
  }
  FRows = std::move(rows);
  for (TNode& node : FNodes) {
    if (node.Element.empty()) continue;
    const std::vector<std::string> present = ElementsOf(RowOf(node).Value);
    node.Checked = std::find(present.begin(), present.end(), node.Element) != present.end();
  }
  if (!FTop.empty()) {
    // Every row may have changed: a value read by an expression, a bold that came or went.
    emit dataChanged(index(0, 0), index(static_cast<int>(FTop.size()) - 1, 1));
    for (const TNode& node : FNodes) {
      if (!node.Children.empty()) {
        const QModelIndex parent = createIndex(node.Position, 0, &node - FNodes.data());
        emit dataChanged(index(0, 0, parent),
                         index(static_cast<int>(node.Children.size()) - 1, 1, parent));
      }
    }
  }
}

const InspectorModel::TNode& InspectorModel::NodeOf(const QModelIndex& index) const {
  return FNodes[static_cast<std::size_t>(index.internalId())];
}

std::string InspectorModel::PathOf(const TNode& node) const {
  return node.Element.empty() ? RowOf(node).Path : RowOf(node).Path + "." + node.Element;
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
  const TNode& node = NodeOf(index);
  const Designer::TInspectorRow& row = RowOf(node);
  const bool element = !node.Element.empty();
  switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
      if (index.column() == 0) return FromStd(element ? node.Element : row.Name);
      if (element) return {};
      // A value that its editor could not give is shown as the reason, in brackets.
      if (!row.ValueError.empty()) return "(" + FromStd(row.ValueError) + ")";
      return FromStd(row.Value);
    case Qt::CheckStateRole:
      if (!element || index.column() != 1) return {};
      if (!row.AllEqual) return Qt::PartiallyChecked;
      return node.Checked ? Qt::Checked : Qt::Unchecked;
    case Qt::FontRole: {
      if (index.column() != 1 || element || !row.DiffersFromDefault) return {};
      QFont bold;
      bold.setBold(true);
      return bold;
    }
    case Qt::ForegroundRole:
      if (index.column() == 1 && row.HasAttribute(Dsgnintf::paReadOnly))
        return QPalette().brush(QPalette::Disabled, QPalette::Text);
      return {};
    case Qt::ToolTipRole:
      if (element)
        return QString("Element %1 of %2").arg(FromStd(node.Element), FromStd(row.TypeName));
      return QString("%1: %2, edited by %3")
          .arg(FromStd(row.Path), FromStd(row.TypeName), FromStd(row.EditorClass));
    case PathRole:
      return FromStd(PathOf(node));
    case CellKindRole: {
      TCellKind kind = TCellKind::Text;
      if (element) {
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
    case EditLimitRole:
      return row.EditLimit;
    case NumericRole:
      return row.IsNumeric;
    case RefusalRole:
      return FRefusal;
    default:
      return {};
  }
}

bool InspectorModel::ToggleElement(const TNode& node, bool checked) {
  const Designer::TInspectorRow& row = RowOf(node);
  // The set's new text names its elements in the type's order, as the set editor shows them.
  std::string text = "[";
  const TNode& set = FNodes[node.Parent];
  for (int child : set.Children) {
    const TNode& element = FNodes[child];
    const bool in = &element == &node ? checked : element.Checked;
    if (!in) continue;
    if (text.size() > 1) text += ",";
    text += element.Element;
  }
  text += "]";
  const TCellOutcome outcome = FDocument.Commit(row.Path, text);
  FRefusal = outcome.Accepted ? QString() : FromStd(outcome.Message);
  return outcome.Accepted;
}

bool InspectorModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (!index.isValid() || index.column() != 1) return false;
  const TNode& node = NodeOf(index);
  if (!node.Element.empty()) {
    if (role != Qt::CheckStateRole || !RowOf(node).AllEqual) return false;
    return ToggleElement(node, value.toInt() == Qt::Checked);
  }
  if (role != Qt::EditRole) return false;
  const TCellOutcome outcome =
      FDocument.Commit(RowOf(node).Path, value.toString().toUtf8().toStdString());
  FRefusal = outcome.Accepted ? QString() : FromStd(outcome.Message);
  return outcome.Accepted;
}

Qt::ItemFlags InspectorModel::flags(const QModelIndex& index) const {
  if (!index.isValid()) return {};
  Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
  if (index.column() != 1) return flags;
  const TNode& node = NodeOf(index);
  const Designer::TInspectorRow& row = RowOf(node);
  if (!node.Element.empty()) {
    if (row.AllEqual && !row.HasAttribute(Dsgnintf::paReadOnly)) flags |= Qt::ItemIsUserCheckable;
    return flags;
  }
  if (!row.HasAttribute(Dsgnintf::paReadOnly)) flags |= Qt::ItemIsEditable;
  return flags;
}

QVariant InspectorModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
  return section == 0 ? QString("Property") : QString("Value");
}

QModelIndex InspectorModel::IndexOf(const QString& path, int column) const {
  const std::string wanted = path.toUtf8().toStdString();
  for (std::size_t i = 0; i < FNodes.size(); ++i) {
    if (SysUtils::SameText(PathOf(FNodes[i]), wanted))
      return createIndex(FNodes[i].Position, column, static_cast<quintptr>(i));
  }
  return {};
}

}  // namespace Studio
