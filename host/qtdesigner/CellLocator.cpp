// Finding what a property editor cell edits, from the public widgets Qt Designer builds it of.
// When a Qt release builds the cells differently, nothing is found and the cells keep Qt
// Designer's own behaviour.
#include "CellLocator.h"

#include <QAbstractSpinBox>
#include <QDesignerFormEditorInterface>
#include <QDesignerFormWindowCursorInterface>
#include <QDesignerFormWindowInterface>
#include <QDesignerPropertyEditorInterface>
#include <QDesignerPropertySheetExtension>
#include <QDoubleSpinBox>
#include <QExtensionManager>
#include <QLineEdit>
#include <QSpinBox>
#include <QTreeView>

namespace QtDesignerHost {

namespace {

QDesignerPropertySheetExtension* SheetOf(QDesignerFormEditorInterface* core, QObject* object) {
  return qt_extension<QDesignerPropertySheetExtension*>(core->extensionManager(), object);
}

template <class T>
T* AncestorOf(QWidget* widget) {
  for (QWidget* w = widget ? widget->parentWidget() : nullptr; w != nullptr;
       w = w->parentWidget()) {
    if (auto* found = qobject_cast<T*>(w)) return found;
  }
  return nullptr;
}

}  // namespace

std::vector<TTarget> TargetsOf(QDesignerFormEditorInterface* core, QObject* object) {
  std::vector<TTarget> targets;
  auto* widget = qobject_cast<QWidget*>(object);
  if (widget == nullptr) return targets;  // actions, layouts...: Qt Designer's own cells
  QDesignerFormWindowInterface* form = QDesignerFormWindowInterface::findFormWindow(widget);
  QDesignerFormWindowCursorInterface* cursor = form ? form->cursor() : nullptr;
  if (cursor != nullptr && cursor->isWidgetSelected(widget)) {
    // The property editor's object first: its values are the ones the cell shows.
    targets.push_back({widget, SheetOf(core, widget)});
    for (int i = 0; i < cursor->selectedWidgetCount(); ++i) {
      QWidget* selected = cursor->selectedWidget(i);
      if (selected != nullptr && selected != widget) {
        targets.push_back({selected, SheetOf(core, selected)});
      }
    }
  } else {
    targets.push_back({widget, SheetOf(core, widget)});
  }
  return targets;
}

bool LocateCell(QDesignerFormEditorInterface* core, QWidget* widget, TLocatedCell& located) {
  if (core == nullptr || widget == nullptr) return false;
  QDesignerPropertyEditorInterface* editor = core->propertyEditor();
  if (editor == nullptr || !editor->isAncestorOf(widget)) return false;
  auto* spin = qobject_cast<QAbstractSpinBox*>(widget);
  QLineEdit* line = nullptr;
  if (spin != nullptr) {
    if (qobject_cast<QSpinBox*>(spin) == nullptr &&
        qobject_cast<QDoubleSpinBox*>(spin) == nullptr) {
      return false;  // date and time editors
    }
    line = spin->findChild<QLineEdit*>(QString(), Qt::FindDirectChildrenOnly);
  } else {
    line = qobject_cast<QLineEdit*>(widget);
    // The line edit inside a spin box is reached through the spin box.
    if (line == nullptr || qobject_cast<QAbstractSpinBox*>(line->parentWidget()) != nullptr) {
      return false;
    }
  }
  QTreeView* tree = AncestorOf<QTreeView>(widget);
  if (line == nullptr || tree == nullptr) return false;
  QObject* object = editor->object();
  QDesignerPropertySheetExtension* sheet = object ? SheetOf(core, object) : nullptr;
  if (sheet == nullptr) return false;

  const QModelIndex row =
      tree->indexAt(widget->mapTo(tree->viewport(), widget->rect().center())).siblingAtColumn(0);
  if (!row.isValid()) return false;
  const QString label = row.data().toString();
  const QModelIndex parentRow = row.parent();
  const int parentIndex = parentRow.isValid() ? sheet->indexOf(parentRow.data().toString()) : -1;

  TCell cell;
  if (parentIndex >= 0) {
    // A field of a compound value, taken by its place among the value's fields: the labels
    // are translated, the order is not.
    const QVariant value = sheet->property(parentIndex);
    const std::vector<TPart> parts = PartsOf(value);
    if (parts.empty()) return false;
    if (value.metaType().id() == QMetaType::QFont) {
      // The font's point size is its second field, after the family, and an integer.
      if (qobject_cast<QSpinBox*>(widget) == nullptr || row.row() != 1) return false;
      cell.Part = TPart::PointSize;
    } else {
      if (row.row() < 0 || row.row() >= static_cast<int>(parts.size())) return false;
      cell.Part = parts[static_cast<std::size_t>(row.row())];
    }
    cell.Property = sheet->propertyName(parentIndex);
    cell.Label = label;
  } else {
    if (sheet->indexOf(label) < 0) return false;
    cell.Property = label;
  }
  if (auto* ints = qobject_cast<QSpinBox*>(widget)) {
    cell.Bounded = true;
    cell.Minimum = ints->minimum();
    cell.Maximum = ints->maximum();
  } else if (auto* doubles = qobject_cast<QDoubleSpinBox*>(widget)) {
    cell.Bounded = true;
    cell.Minimum = doubles->minimum();
    cell.Maximum = doubles->maximum();
  }
  located.Cell = cell;
  located.Editor = widget;
  located.SpinBox = spin;
  located.Line = line;
  located.Tree = tree;
  located.Targets = TargetsOf(core, object);
  return !located.Targets.empty();
}

}  // namespace QtDesignerHost
