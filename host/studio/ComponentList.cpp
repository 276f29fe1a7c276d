// The component list. Its own selection only mirrors the document's; a person's choice in the
// list goes to the document first and comes back from there.
#include "ComponentList.h"

#include <QItemSelection>
#include <QSignalBlocker>
#include <QStringList>
#include <algorithm>
#include <unordered_set>

namespace Studio {

ComponentList::ComponentList(StudioDocument& document, QWidget* parent)
    : QListWidget(parent), FDocument(document) {
  setObjectName("componentList");
  setSelectionMode(QAbstractItemView::ExtendedSelection);
  setUniformItemSizes(true);
  connect(&FDocument, &StudioDocument::FormChanged, this, &ComponentList::Rebuild);
  connect(&FDocument, &StudioDocument::SelectionChanged, this, &ComponentList::ShowSelection);
  connect(this, &QListWidget::itemSelectionChanged, this, &ComponentList::TakeSelection);
  Rebuild();
}

ComponentList::~ComponentList() = default;

void ComponentList::Rebuild() {
  // A value stored leaves the list as it is; other components, names or order remake it.
  std::vector<TShown> shown;
  shown.reserve(FDocument.Form().Components.size());
  for (const Designer::TFormComponent& component : FDocument.Form().Components)
    shown.push_back({&component, component.Object.get(), component.Name});
  if (shown == FShown && count() == static_cast<int>(shown.size())) return;
  FShown = std::move(shown);
  const QSignalBlocker blocker(this);
  clear();
  FRows.clear();
  FBoldRow = -1;
  // All rows in one insertion: the view lays them out once, not once per row.
  QStringList texts;
  texts.reserve(static_cast<qsizetype>(FShown.size()));
  for (const Designer::TFormComponent& component : FDocument.Form().Components) {
    FRows.emplace(&component, static_cast<int>(texts.size()));
    texts << QString::fromStdString(component.Name) + "  (" +
                 QString::fromStdString(component.Object->ClassName()) + ")";
  }
  addItems(texts);
  ShowSelection();
}

void ComponentList::ShowSelection() {
  const QSignalBlocker blocker(this);
  const QSignalBlocker modelBlocker(selectionModel());
  FShowing = true;
  const auto& selection = FDocument.Selection();
  // The selected rows as runs of neighbours, given to the selection model in one call: row by
  // row, every call would tell the view of a change, and a large selection would take a time
  // that grows with its square.
  std::vector<int> rows;
  rows.reserve(selection.size());
  for (const Designer::TFormComponent* component : selection) {
    const auto row = FRows.find(component);
    if (row != FRows.end()) rows.push_back(row->second);
  }
  std::sort(rows.begin(), rows.end());
  QItemSelection runs;
  for (std::size_t i = 0; i < rows.size();) {
    std::size_t j = i;
    while (j + 1 < rows.size() && rows[j + 1] <= rows[j] + 1) ++j;
    runs.select(model()->index(rows[i], 0), model()->index(rows[j], 0));
    i = j + 1;
  }
  selectionModel()->select(runs, QItemSelectionModel::ClearAndSelect);
  // The first selected component, the one expressions read from, stands out here as well; only
  // the row that was bold and the one that is now change.
  int bold = -1;
  if (!selection.empty()) {
    const auto row = FRows.find(selection.front());
    if (row != FRows.end()) bold = row->second;
  }
  if (bold != FBoldRow) {
    const auto setBold = [this](int row, bool on) {
      if (row < 0 || row >= count()) return;
      QFont font = item(row)->font();
      font.setBold(on);
      item(row)->setFont(font);
    };
    setBold(FBoldRow, false);
    setBold(bold, true);
    FBoldRow = bold;
  }
  if (bold >= 0) scrollToItem(item(bold));
  FShowing = false;
  // The model's signals were held back; the view repaints what it shows once.
  viewport()->update();
}

void ComponentList::TakeSelection() {
  if (FShowing) return;
  // Components already selected keep their order, so the first stays first; new ones follow.
  std::vector<const Designer::TFormComponent*> selection;
  std::unordered_set<const Designer::TFormComponent*> taken;
  for (const Designer::TFormComponent* component : FDocument.Selection()) {
    const auto row = FRows.find(component);
    if (row != FRows.end() && item(row->second)->isSelected()) {
      selection.push_back(component);
      taken.insert(component);
    }
  }
  for (QListWidgetItem* entry : selectedItems()) {
    const Designer::TFormComponent* component = FShown[static_cast<std::size_t>(row(entry))].Entry;
    if (taken.insert(component).second) selection.push_back(component);
  }
  FDocument.Select(std::move(selection));
}

}  // namespace Studio
