// The undo history. A state is named by the last step done, so undoing back to the saved state
// makes the form unmodified again.
#include "UndoStack.h"

#include <utility>

namespace Designer {

void TUndoStack::Push(TEditStep step) {
  step.Id = FNextId++;
  FDone.push_back(std::move(step));
  FUndone.clear();
}

const TEditStep& TUndoStack::Undo() {
  TEditStep& step = FDone.back();
  // Backwards, so an object edited twice in one step ends at its first old value.
  for (auto edit = step.Edits.rbegin(); edit != step.Edits.rend(); ++edit) {
    WriteStoredValue(edit->Object, edit->Prop, edit->Before);
  }
  FUndone.push_back(std::move(step));
  FDone.pop_back();
  return FUndone.back();
}

const TEditStep& TUndoStack::Redo() {
  TEditStep& step = FUndone.back();
  for (const TStoredEdit& edit : step.Edits) WriteStoredValue(edit.Object, edit.Prop, edit.After);
  FDone.push_back(std::move(step));
  FUndone.pop_back();
  return FDone.back();
}

void TUndoStack::Clear() {
  FDone.clear();
  FUndone.clear();
  // The form just loaded or replaced is the saved state.
  FSavedState = 0;
}

}  // namespace Designer
