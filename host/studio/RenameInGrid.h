// F2 on the canvas or the list: renaming the selected component in the grid's Name cell, where
// Enter renames it through the core and Escape leaves it as it was.
#pragma once

namespace Studio {

class InspectorGrid;

// Opens the Name cell for editing with its text selected, so that typing replaces the name; the
// grid's filter is cleared when it hides the row. False, opening nothing, when no Name row is
// shown (nothing or several selected).
bool RenameInGrid(InspectorGrid& grid);

}  // namespace Studio
