// The object tree. Its own selection only mirrors the document's; a person's choice in the tree
// goes to the document first and comes back from there.
#include "ComponentList.h"

#include <QFont>
#include <QFontMetrics>
#include <QItemSelection>
#include <QSignalBlocker>
#include <QStyle>
#include <algorithm>
#include <cstdint>
#include <unordered_set>

#include "ObjectFilter.h"

namespace Studio {

// The rows: the form at the root and under it one per component the filter lets through, in the
// form's order, the first selected one in bold.
class ComponentList::TRows : public QAbstractItemModel {
 public:
  explicit TRows(QObject* parent) : QAbstractItemModel(parent) {}

  // The form's row carries this id; a component row carries its place in FShown.
  static constexpr quintptr kFormId = ~quintptr{0};

  QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override {
    if (column != 0 || row < 0) return {};
    if (!parent.isValid()) return row == 0 ? createIndex(0, 0, kFormId) : QModelIndex();
    if (parent.internalId() != kFormId || row >= ChildCount()) return {};
    return createIndex(row, 0, static_cast<quintptr>(FVisible[static_cast<std::size_t>(row)]));
  }
  QModelIndex parent(const QModelIndex& child) const override {
    if (!child.isValid() || child.internalId() == kFormId) return {};
    return FormIndex();
  }
  int rowCount(const QModelIndex& parent = {}) const override {
    if (!parent.isValid()) return FForm != nullptr ? 1 : 0;
    return parent.internalId() == kFormId ? ChildCount() : 0;
  }
  int columnCount(const QModelIndex& = {}) const override { return 1; }
  bool hasChildren(const QModelIndex& parent = {}) const override {
    return !parent.isValid() || (parent.internalId() == kFormId && ChildCount() > 0);
  }

  QVariant data(const QModelIndex& index, int role) const override {
    if (!index.isValid() || FForm == nullptr) return {};
    const bool isForm = index.internalId() == kFormId;
    if (role == Qt::DisplayRole) {
      if (isForm) {
        return QString("%1  (%2)")
            .arg(QString::fromStdString(FForm->Name),
                 QString::fromUtf8(FForm->Self.Object->ClassName()));
      }
      const TShown& shown = FShown[index.internalId()];
      return QString::fromStdString(shown.Name) + "  (" +
             QString::fromUtf8(shown.Object->ClassName()) + ")";
    }
    if (role == Qt::FontRole && index == FBold) {
      QFont bold;
      bold.setBold(true);
      return bold;
    }
    return {};
  }

  QModelIndex FormIndex() const { return createIndex(0, 0, kFormId); }
  QModelIndex ChildIndex(int row) const { return index(row, 0, FormIndex()); }
  int ChildCount() const { return static_cast<int>(FVisible.size()); }

  // Takes the form's components as they are now; false when they are the ones shown already
  // (a value stored leaves the tree as it is).
  bool Take(const Designer::TForm& form) {
    // Compared where they stand first: a value stored into every component of a large form
    // would otherwise copy every name to find that nothing the tree shows changed.
    if (Shows(form)) return false;
    std::vector<TShown> shown;
    shown.reserve(form.Components.size());
    for (const Designer::TFormComponent& component : form.Components)
      shown.push_back({&component, component.Object.get(), component.Name});
    beginResetModel();
    FForm = &form;
    FFormName = form.Name;
    FShown = std::move(shown);
    Narrow();
    endResetModel();
    return true;
  }
  // Lets through only what the filter matches; false when it was the filter already.
  bool Filter(TObjectFilter filter) {
    if (filter == FFilter) return false;
    beginResetModel();
    FFilter = std::move(filter);
    Narrow();
    endResetModel();
    return true;
  }

  // The component's row, or -1 where the form has none such or the filter hides it.
  int RowOf(const Designer::TFormComponent* component) const {
    // The components are the form's own array in its order: a component's place is found from
    // where it stands in that array, with no index to make anew for every change of the form.
    if (FShown.empty() || component == nullptr) return -1;
    const auto first = reinterpret_cast<std::uintptr_t>(FShown.front().Entry);
    const auto at = reinterpret_cast<std::uintptr_t>(component);
    if (at < first) return -1;
    const std::uintptr_t place = (at - first) / sizeof(Designer::TFormComponent);
    if (place >= FShown.size() || FShown[place].Entry != component) return -1;
    return FRowOfPlace[place];
  }
  const Designer::TFormComponent* ComponentAt(const QModelIndex& index) const {
    if (!index.isValid() || index.internalId() == kFormId) return nullptr;
    return FShown[index.internalId()].Entry;
  }
  void SetBold(const QModelIndex& index) {
    if (index == FBold) return;
    const QPersistentModelIndex was = std::exchange(FBold, QPersistentModelIndex(index));
    for (const QModelIndex& changed : {QModelIndex(was), index}) {
      if (changed.isValid()) emit dataChanged(changed, changed, {Qt::FontRole});
    }
  }

 private:
  bool Shows(const Designer::TForm& form) const {
    if (&form != FForm || form.Name != FFormName || form.Components.size() != FShown.size())
      return false;
    for (std::size_t place = 0; place < FShown.size(); ++place) {
      const Designer::TFormComponent& component = form.Components[place];
      const TShown& shown = FShown[place];
      if (shown.Entry != &component || shown.Object != component.Object.get() ||
          shown.Name != component.Name)
        return false;
    }
    return true;
  }
  // What the tree shows, to tell a new set of components from a stored value: each entry's
  // place in the form, its object and its name.
  struct TShown {
    const Designer::TFormComponent* Entry;
    const Classes::TPersistent* Object;
    std::string Name;
  };

  void Narrow() {
    FVisible.clear();
    FRowOfPlace.assign(FShown.size(), -1);
    // With no filter typed, every component is let through without its class name being made:
    // a change of a large form would otherwise build a string for each of its components.
    const bool all = FFilter.Empty();
    for (std::size_t i = 0; i < FShown.size(); ++i) {
      if (!all && !FFilter.Matches(FShown[i].Name, FShown[i].Object->ClassName())) continue;
      FRowOfPlace[i] = static_cast<int>(FVisible.size());
      FVisible.push_back(i);
    }
    FBold = QPersistentModelIndex();
  }

  const Designer::TForm* FForm = nullptr;
  std::string FFormName;
  std::vector<TShown> FShown;
  TObjectFilter FFilter;
  std::vector<std::size_t> FVisible;  // the places in FShown of the rows under the form
  std::vector<int> FRowOfPlace;       // each component's row under the form, -1 where filtered out
  QPersistentModelIndex FBold;
};

ComponentList::ComponentList(StudioDocument& document, QWidget* parent)
    : QTreeView(parent), FDocument(document), FRows(new TRows(this)) {
  setObjectName("componentList");
  setModel(FRows);
  setHeaderHidden(true);
  setSelectionMode(QAbstractItemView::ExtendedSelection);
  setUniformRowHeights(true);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  // The form's row is never folded away: the components are what the tree is for.
  setItemsExpandable(false);
  setExpandsOnDoubleClick(false);
  connect(&FDocument, &StudioDocument::FormChanged, this, &ComponentList::Rebuild);
  connect(&FDocument, &StudioDocument::SelectionChanged, this, &ComponentList::ShowSelection);
  connect(selectionModel(), &QItemSelectionModel::selectionChanged, this,
          &ComponentList::TakeSelection);
  Rebuild();
}

ComponentList::~ComponentList() = default;

int ComponentList::count() const { return FRows->ChildCount(); }

QString ComponentList::RowText(int row) const {
  return FRows->data(FRows->ChildIndex(row), Qt::DisplayRole).toString();
}

QRect ComponentList::RowRect(int row) const { return visualRect(FRows->ChildIndex(row)); }

bool ComponentList::IsRowSelected(int row) const {
  return selectionModel()->isSelected(FRows->ChildIndex(row));
}

QString ComponentList::FormRowText() const {
  return FRows->data(FRows->FormIndex(), Qt::DisplayRole).toString();
}

QRect ComponentList::FormRowRect() const { return visualRect(FRows->FormIndex()); }

int ComponentList::FormRowWidth() const {
  // The scroll bar is counted whether it shows or not: a form that grows would cut the row again.
  // Measured bold, as the row is drawn while the form is selected.
  QFont bold = font();
  bold.setBold(true);
  const int indent = rootIsDecorated() ? indentation() : 0;
  const int margins = 2 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1);
  return indent + QFontMetrics(bold).horizontalAdvance(FormRowText()) + margins + 2 * frameWidth() +
         style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
}

bool ComponentList::IsFormRowSelected() const {
  return selectionModel()->isSelected(FRows->FormIndex());
}

// A reset drops the view's selection, which the selection model would report range by range to
// the view (and to TakeSelection, as if the person had chosen nothing); ShowSelection gives it
// back whole right after, so the report is held back.
void ComponentList::SetFilter(const QString& text) {
  bool changed = false;
  {
    const QSignalBlocker blocker(selectionModel());
    changed = FRows->Filter(TObjectFilter(text.toStdString()));
  }
  if (changed) Reshow();
}

void ComponentList::Rebuild() {
  bool changed = false;
  {
    const QSignalBlocker blocker(selectionModel());
    changed = FRows->Take(FDocument.Form());
  }
  if (changed) Reshow();
}

void ComponentList::Reshow() {
  FShownValid = false;
  expand(FRows->FormIndex());
  ShowSelection();
}

void ComponentList::ShowSelection() {
  const auto& selection = FDocument.Selection();
  const bool formSelected = FDocument.Core().FormSelected();
  if (FShownValid && formSelected == FShownForm &&
      std::equal(selection.begin(), selection.end(), FShown.begin(), FShown.end()))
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
  if (formSelected) runs.select(FRows->FormIndex(), FRows->FormIndex());
  for (std::size_t i = 0; i < rows.size();) {
    std::size_t j = i;
    while (j + 1 < rows.size() && rows[j + 1] <= rows[j] + 1) ++j;
    runs.select(FRows->ChildIndex(rows[i]), FRows->ChildIndex(rows[j]));
    i = j + 1;
  }
  selectionModel()->select(runs, QItemSelectionModel::ClearAndSelect);
  // The first selected, the one expressions read from, stands out here as well.
  QModelIndex bold;
  if (formSelected) {
    bold = FRows->FormIndex();
  } else if (!selection.empty()) {
    const int row = FRows->RowOf(selection.front());
    if (row >= 0) bold = FRows->ChildIndex(row);
  }
  FRows->SetBold(bold);
  if (bold.isValid()) {
    selectionModel()->setCurrentIndex(bold, QItemSelectionModel::NoUpdate);
    scrollTo(bold);
  }
  FShowing = false;
  FShown.assign(selection.begin(), selection.end());
  FShownForm = formSelected;
  FShownValid = true;
  // The selection model's signals were held back; the view repaints what it shows once.
  viewport()->update();
}

void ComponentList::TakeSelection() {
  if (FShowing) return;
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
  for (const QModelIndex& index : selectionModel()->selectedIndexes()) {
    const Designer::TFormComponent* component = FRows->ComponentAt(index);
    if (component != nullptr && taken.insert(component).second) selection.push_back(component);
  }
  // The form is selected on its own: with components chosen beside it, they are the selection.
  if (selection.empty() && IsFormRowSelected()) selection.push_back(&FDocument.Form().Self);
  FDocument.Select(std::move(selection));
}

}  // namespace Studio
