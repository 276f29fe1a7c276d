// Undo and redo of the designer's edits: one step per commit, covering every object and property
// the commit stored into, and the record of whether the form differs from what was last saved.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "FormChange.h"
#include "StoredValue.h"

namespace Designer {

struct TStoredEdit {
  Classes::TPersistent* Object;  // a component, or a sub-object of one (its Font)
  TypInfo::PPropInfo Prop;
  std::string PropertyPath;  // as the inspector names it, "Left" or "Font.Size"
  TStoredValue Before;
  TStoredValue After;
};

struct TEditStep {
  std::string Description;                  // "set Width = Left div 2 + $10"
  std::vector<std::string> PropertyPaths;   // the properties it stored, in the order given
  std::vector<std::string> ComponentNames;  // the components it stored into
  std::vector<TStoredEdit> Edits;
  // Components added, deleted, pasted, renamed or reordered; none for a commit. The designer
  // applies it on undo and redo, as it holds the form and its names.
  std::unique_ptr<TFormChange> FormChange;
  unsigned Id = 0;
};

class TUndoStack {
 public:
  // Records a step that has been done; what could be redone is gone.
  void Push(TEditStep step);
  bool CanUndo() const { return !FDone.empty(); }
  bool CanRedo() const { return !FUndone.empty(); }
  // The step that Undo or Redo would take. Only when CanUndo, or CanRedo.
  const TEditStep& NextUndo() const { return FDone.back(); }
  const TEditStep& NextRedo() const { return FUndone.back(); }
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
