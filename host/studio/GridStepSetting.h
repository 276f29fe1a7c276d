// The grid's step as a setting of the studio: kept between runs, changed from the View menu.
#pragma once

class QMenu;

namespace Studio {

class FormCanvas;

// The step kept in the studio's settings, or the default when none is kept or it is not one.
int StoredGridStep();
void StoreGridStep(int step);

// Adds the View menu's entry that asks for the grid's step and gives it to the canvas; the
// canvas starts with the stored step.
void AddGridStepEntry(QMenu& view, FormCanvas& canvas);

}  // namespace Studio
