// The grid step's setting and its dialog.
#include "GridStepSetting.h"

#include <QAction>
#include <QCoreApplication>
#include <QInputDialog>
#include <QMenu>
#include <QSettings>

#include "FormCanvas.h"
#include "SnapGrid.h"

namespace Studio {

namespace {

// StoreGridStep writes under this key and StoredGridStep reads it back, so renaming it would leave
// saved steps unread and start the grid at the default.
constexpr const char* kGridStepKey = "canvas/gridStep";

}  // namespace

int StoredGridStep() {
  bool isNumber = false;
  // A key that was never stored gives an invalid QVariant, for which toInt clears the flag just as
  // it does for text such as "abc".
  const int step = QSettings().value(kGridStepKey).toInt(&isNumber);
  // A value edited by hand into something else is no reason to lose the grid.
  if (!isNumber || step < 1 || step > kLargestGridStep) return kDefaultGridStep;
  return step;
}

void StoreGridStep(int step) { QSettings().setValue(kGridStepKey, UsableGridStep(step)); }

void AddGridStepEntry(QMenu& view, FormCanvas& canvas) {
  canvas.SetGridStep(StoredGridStep());
  QAction* entry = view.addAction(QCoreApplication::translate("GridStepSetting", "&Grid Step..."));
  entry->setObjectName("gridStepAction");
  // With the canvas as context object, Qt drops the connection when the canvas is destroyed, so
  // the captured reference cannot outlive it.
  QObject::connect(entry, &QAction::triggered, &canvas, [&canvas] {
    bool accepted = false;
    const int step = QInputDialog::getInt(
        &canvas, QCoreApplication::translate("GridStepSetting", "Grid Step"),
        QCoreApplication::translate("GridStepSetting",
                                    "Pixels between the grid's dots, which dragging and "
                                    "resizing snap to (1 turns snapping off):"),
        canvas.GridStep(), 1, kLargestGridStep, 1, &accepted);
    // On cancel getInt returns the step it started with, so the flag alone marks a confirmed
    // choice.
    if (!accepted) return;
    StoreGridStep(step);
    canvas.SetGridStep(step);
  });
}

}  // namespace Studio
