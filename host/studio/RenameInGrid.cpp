// Renaming from the keyboard through the grid's own Name cell, so a rename typed after F2 is the
// very commit a click on the cell makes: the same checks, messages and undo step.
#include "RenameInGrid.h"

#include <QLineEdit>

#include "InspectorGrid.h"
#include "PreviewLine.h"

namespace Studio {

bool RenameInGrid(InspectorGrid& grid) {
  QModelIndex name = grid.ValueIndex("Name");
  if (!name.isValid() && !grid.Filter()->text().isEmpty()) {
    // A filter that hides the Name row would make F2 do nothing the person can see.
    grid.Filter()->clear();
    name = grid.ValueIndex("Name");
  }
  if (!name.isValid() || (name.flags() & Qt::ItemIsEditable) == 0) return false;
  InspectorView* view = grid.View();
  view->scrollTo(name);
  view->setCurrentIndex(name);
  view->setFocus(Qt::ShortcutFocusReason);
  view->edit(name);
  if (auto* cell = qobject_cast<PreviewLine*>(view->indexWidget(name))) {
    cell->Edit()->setFocus(Qt::ShortcutFocusReason);
    cell->Edit()->selectAll();
  }
  return true;
}

}  // namespace Studio
