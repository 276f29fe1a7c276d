// Undo and redo of the inspector's edits: one step per set command, covering every object the
// edit stored into, and the record of whether the form differs from what was last saved.
#pragma once

#include <string>
#include <vector>

#include "StoredValue.h"

namespace Designer {

struct TStoredEdit {
  Classes::TPersistent* Object;
  TypInfo::PPropInfo Prop;
  TStoredValue Before;
  TStoredValue After;
};

struct TEditStep {
  std::string Description;   // the command as typed
  std::string PropertyPath;  // as the inspector names it, "Left" or "Font.Size"
  std::vector<TStoredEdit> Edits;
  unsigned Id = 0;
};

class TUndoStack {
 public:
  // Records a step that has been done; what could be redone is gone.
  void Push(TEditStep step);
  bool CanUndo() const { return !FDone.empty(); }
  bool CanRedo() const { return !FUndone.empty(); }
  // Restores the step's old values and returns it. Only when CanUndo.
  const TEditStep& Undo();
  // Stores the step's new values again and returns it. Only when CanRedo.
  const TEditStep& Redo();
  void Clear();

  void MarkSaved() { FSavedState = State(); }
  bool Modified() const { return State() != FSavedState; }

 private:
  unsigned State() const { return FDone.empty() ? 0 : FDone.back().Id; }

  std::vector<TEditStep> FDone;
  std::vector<TEditStep> FUndone;
  unsigned FNextId = 1;
  unsigned FSavedState = 0;
};

}  // namespace Designer
