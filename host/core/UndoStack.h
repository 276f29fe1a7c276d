// Undo and redo of the designer's edits: one step per commit, covering every object and property
// the commit stored into, and the record of whether the form differs from what was last saved.
#pragma once

#include <cstddef>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "FormChange.h"
#include "StepName.h"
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
  TStepName Name;                           // what it did, for a front end to put in words
  std::string Description;                  // "set Width = Left div 2 + $10", from Name
  std::vector<std::string> PropertyPaths;   // the properties it stored, in the order given
  std::vector<std::string> ComponentNames;  // the components it stored into
  std::vector<TStoredEdit> Edits;
  // Components added, deleted, pasted, renamed or reordered; none for a commit. The designer
  // applies it on undo and redo, as it holds the form and its names.
  std::unique_ptr<TFormChange> FormChange;
  unsigned Id = 0;
};

// What the history may hold of values and descriptions, all steps together: a few edits of a
// long text would otherwise keep every version of it for the whole session.
inline constexpr std::size_t kDefaultHistoryBytes = std::size_t{64} << 20;

class TUndoStack {
 public:
  explicit TUndoStack(std::size_t budget = kDefaultHistoryBytes) : FBudget(budget) {}

  // Records a step that has been done; what could be redone is gone. The oldest steps are
  // dropped while the history holds more than its budget; the step just done always stays. A
  // long description is shortened as messages shorten a long token, so a long typed text is
  // not kept twice over.
  void Push(TEditStep step);
  bool CanUndo() const { return !FDone.empty(); }
  bool CanRedo() const { return !FUndone.empty(); }
  // The step that Undo or Redo would take. Only when CanUndo, or CanRedo.
  const TEditStep& NextUndo() const { return FDone.back().Step; }
  const TEditStep& NextRedo() const { return FUndone.back().Step; }
  // Restores the step's old values and returns it. Only when CanUndo.
  const TEditStep& Undo();
  // Stores the step's new values again and returns it. Only when CanRedo.
  const TEditStep& Redo();
  void Clear();

  void MarkSaved() { FSavedState = State(); }
  bool Modified() const { return State() != FSavedState; }

  // The bytes the steps that can be undone or redone hold now, as counted against the budget.
  std::size_t HeldBytes() const { return FHeldBytes; }
  std::size_t UndoCount() const { return FDone.size(); }

  // What one step holds: its texts, the values it keeps before and after, and the components it
  // keeps out of the form.
  static std::size_t BytesOf(const TEditStep& step);

 private:
  // A step with what it was counted at when it was done, so that dropping it takes off exactly
  // what it added, whatever moved in or out of it since.
  struct TKeptStep {
    TEditStep Step;
    std::size_t Bytes;
  };
  unsigned State() const { return FDone.empty() ? 0 : FDone.back().Step.Id; }

  std::deque<TKeptStep> FDone;
  std::vector<TKeptStep> FUndone;
  unsigned FNextId = 1;
  unsigned FSavedState = 0;
  std::size_t FBudget;
  std::size_t FHeldBytes = 0;
};

}  // namespace Designer
