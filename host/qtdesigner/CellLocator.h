// Recognising a numeric cell of Qt Designer's property editor and what it edits. Qt Designer
// builds the editor of a cell as a QSpinBox or QDoubleSpinBox (a QLineEdit for unsigned 32-bit
// values) inside the property editor's tree view, whose first column names the row: the property
// ("minimumSize") or, one level down, its field ("Width", taken by its position).
#pragma once

#include <QPointer>
#include <vector>

#include "CellEvaluator.h"

class QAbstractSpinBox;
class QDesignerFormEditorInterface;
class QLineEdit;
class QObject;
class QTreeView;
class QWidget;

namespace QtDesignerHost {

struct TLocatedCell {
  TCell Cell;
  QWidget* Editor = nullptr;            // the widget that receives the cell's keys
  QAbstractSpinBox* SpinBox = nullptr;  // nullptr for a line-edit cell
  QLineEdit* Line = nullptr;            // the text the person edits
  QTreeView* Tree = nullptr;
  std::vector<TTarget> Targets;  // the widgets the cell edits: the selection, or one
};

// Whether the widget is a cell editor of the core's property editor that edits a property of
// widgets; fills `located` when it is.
bool LocateCell(QDesignerFormEditorInterface* core, QWidget* widget, TLocatedCell& located);

// The widgets Qt Designer applies a cell of the property editor's object to.
std::vector<TTarget> TargetsOf(QDesignerFormEditorInterface* core, QObject* object);

}  // namespace QtDesignerHost
