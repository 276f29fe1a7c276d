// The component list. Its own selection only mirrors the document's; a person's choice in the
// list goes to the document first and comes back from there.
#include "ComponentList.h"

#include <QFont>
#include <QItemSelection>
#include <QSignalBlocker>
#include <algorithm>
#include <cstdint>
#include <unordered_set>

namespace Studio {

// The rows: one per component of the form, in its order, the first selected one in bold.
class ComponentList::TRows : public QAbstractListModel {
 public:
  explicit TRows(QObject* parent) : QAbstractListModel(parent) {}

  int rowCount(const QModelIndex& parent = {}) const override {
    return parent.isValid() ? 0 : static_cast<int>(FShown.size());
  }
  QVariant data(const QModelIndex& index, int role) const override {
    if (!index.isValid() || index.row() >= rowCount()) return {};
    const TShown& shown = FShown[static_cast<std::size_t>(index.row())];
    if (role == Qt::DisplayRole) {
      return QString::fromStdString(shown.Name) + "  (" +
             QString::fromUtf8(shown.Object->ClassName()) + ")";
    }
    if (role == Qt::FontRole && index.row() == FBoldRow) {
      QFont bold;
      bold.setBold(true);
      return bold;
    }
    return {};
  }

  // Takes the form's components as they are now; false when they are the ones shown already
  // (a value stored leaves the list as it is).
  bool Take(const Designer::TForm& form) {
    // Compared where they stand first: a value stored into every component of a large form
    // would otherwise copy every name to find that nothing the list shows changed.
    if (Shows(form)) return false;
    std::vector<TShown> shown;
    shown.reserve(form.Components.size());
    for (const Designer::TFormComponent& component : form.Components)
      shown.push_back({&component, component.Object.get(), component.Name});
    beginResetModel();
    FShown = std::move(shown);
    FBoldRow = -1;
    endResetModel();
    return true;
  }
  int RowOf(const Designer::TFormComponent* component) const {
    // The rows are the form's own list of components in its order, one array: a component's
    // row is its place in that array, with no index to make anew for every change of the form.
    if (FShown.empty() || component == nullptr) return -1;
    const auto first = reinterpret_cast<std::uintptr_t>(FShown.front().Entry);
    const auto at = reinterpret_cast<std::uintptr_t>(component);
    if (at < first) return -1;
    const std::uintptr_t row = (at - first) / sizeof(Designer::TFormComponent);
    if (row >= FShown.size() || FShown[row].Entry != component) return -1;
    return static_cast<int>(row);
  }
  const Designer::TFormComponent* ComponentAt(int row) const {
    return FShown[static_cast<std::size_t>(row)].Entry;
  }
  void SetBoldRow(int row) {
    if (row == FBoldRow) return;
    const int was = std::exchange(FBoldRow, row);
    for (const int changed : {was, row}) {
      if (changed >= 0 && changed < rowCount())
        emit dataChanged(index(changed), index(changed), {Qt::FontRole});
    }
  }

 private:
  bool Shows(const Designer::TForm& form) const {
    if (form.Components.size() != FShown.size()) return false;
    for (std::size_t row = 0; row < FShown.size(); ++row) {
      const Designer::TFormComponent& component = form.Components[row];
      const TShown& shown = FShown[row];
      if (shown.Entry != &component || shown.Object != component.Object.get() ||
          shown.Name != component.Name)
        return false;
    }
    return true;
  }
  // What the list shows, to tell a new set of components from a stored value: each entry's
  // place in the form, its object and its name.
  struct TShown {
    const Designer::TFormComponent* Entry;
    const Classes::TPersistent* Object;
    std::string Name;
  };
  std::vector<TShown> FShown;
  int FBoldRow = -1;
};

ComponentList::ComponentList(StudioDocument& document, QWidget* parent)
    : QListView(parent), FDocument(document), FRows(new TRows(this)) {
  setObjectName("componentList");
  setModel(FRows);
  setSelectionMode(QAbstractItemView::ExtendedSelection);
  setUniformItemSizes(true);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  connect(&FDocument, &StudioDocument::FormChanged, this, &ComponentList::Rebuild);
  connect(&FDocument, &StudioDocument::SelectionChanged, this, &ComponentList::ShowSelection);
  connect(selectionModel(), &QItemSelectionModel::selectionChanged, this,
          &ComponentList::TakeSelection);
  Rebuild();
}

ComponentList::~ComponentList() = default;

int ComponentList::count() const { return FRows->rowCount(); }

QString ComponentList::RowText(int row) const {
  return FRows->data(FRows->index(row), Qt::DisplayRole).toString();
}

QRect ComponentList::RowRect(int row) const { return visualRect(FRows->index(row)); }

bool ComponentList::IsRowSelected(int row) const {
  return selectionModel()->isSelected(FRows->index(row));
}

void ComponentList::Rebuild() {
  if (!FRows->Take(FDocument.Form())) return;
  FShownValid = false;
  ShowSelection();
}

void ComponentList::ShowSelection() {
  const auto& selection = FDocument.Selection();
  if (FShownValid && std::equal(selection.begin(), selection.end(), FShown.begin(), FShown.end()))
    return;
  const QSignalBlocker blocker(selectionModel());
  FShowing = true;
  // The selected rows as runs of neighbours, given to the selection model in one call: row by
  // row, every call would tell the view of a change, and a large selection would take a time
  // that grows with its square.
  std::vector<int> rows;
  rows.reserve(selection.size());
  for (const Designer::TFormComponent* component : selection) {
    const int row = FRows->RowOf(component);
    if (row >= 0) rows.push_back(row);
  }
  std::sort(rows.begin(), rows.end());
  QItemSelection runs;
  for (std::size_t i = 0; i < rows.size();) {
    std::size_t j = i;
    while (j + 1 < rows.size() && rows[j + 1] <= rows[j] + 1) ++j;
    runs.select(FRows->index(rows[i]), FRows->index(rows[j]));
    i = j + 1;
  }
  selectionModel()->select(runs, QItemSelectionModel::ClearAndSelect);
  // The first selected component, the one expressions read from, stands out here as well.
  const int bold = selection.empty() ? -1 : FRows->RowOf(selection.front());
  FRows->SetBoldRow(bold);
  if (bold >= 0) {
    selectionModel()->setCurrentIndex(FRows->index(bold), QItemSelectionModel::NoUpdate);
    scrollTo(FRows->index(bold));
  }
  FShowing = false;
  FShown.assign(selection.begin(), selection.end());
  FShownValid = true;
  // The selection model's signals were held back; the view repaints what it shows once.
  viewport()->update();
}

void ComponentList::TakeSelection() {
  if (FShowing) return;
  // A person changed the list's own selection: whatever the document makes of it is shown.
  FShownValid = false;
  // Components already selected keep their order, so the first stays first; new ones follow.
  std::vector<const Designer::TFormComponent*> selection;
  std::unordered_set<const Designer::TFormComponent*> taken;
  for (const Designer::TFormComponent* component : FDocument.Selection()) {
    const int row = FRows->RowOf(component);
    if (row >= 0 && IsRowSelected(row)) {
      selection.push_back(component);
      taken.insert(component);
    }
  }
  for (const QModelIndex& index : selectionModel()->selectedRows()) {
    const Designer::TFormComponent* component = FRows->ComponentAt(index.row());
    if (taken.insert(component).second) selection.push_back(component);
  }
  FDocument.Select(std::move(selection));
}

}  // namespace Studio
