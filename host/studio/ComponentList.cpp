// The component list. Its own selection only mirrors the document's; a person's choice in the
// list goes to the document first and comes back from there.
#include "ComponentList.h"

#include <QSignalBlocker>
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
  for (const Designer::TFormComponent& component : FDocument.Form().Components) {
    FRows.emplace(&component, count());
    addItem(QString::fromStdString(component.Name) + "  (" +
            QString::fromStdString(component.Object->ClassName()) + ")");
  }
  ShowSelection();
}

void ComponentList::ShowSelection() {
  const QSignalBlocker blocker(this);
  FShowing = true;
  const auto& selection = FDocument.Selection();
  const std::unordered_set<const Designer::TFormComponent*> selected(selection.begin(),
                                                                     selection.end());
  for (int row = 0; row < count(); ++row) {
    QListWidgetItem* entry = item(row);
    const Designer::TFormComponent* component = FShown[static_cast<std::size_t>(row)].Entry;
    entry->setSelected(selected.count(component) != 0);
    QFont font = entry->font();
    // The first selected component, the one expressions read from, stands out here as well.
    font.setBold(!selection.empty() && selection.front() == component);
    entry->setFont(font);
  }
  if (!selection.empty()) {
    const auto row = FRows.find(selection.front());
    if (row != FRows.end()) scrollToItem(item(row->second));
  }
  FShowing = false;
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
