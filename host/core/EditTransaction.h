// The designer's one way of storing values: every commit, commit-each, drag, nudge and preview is
// a transaction. It is given its targets (an editor over the objects it stores into and the text
// for it), captures what every one of those objects holds, runs each editor's SetValue in order
// and, when one refuses, puts every captured value back in reverse order. An accepted run becomes
// one undo step; a preview runs the same and is rolled back.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Designer.h"
#include "Dsgnintf.h"
#include "PackageEvaluator.h"
#include "UndoStack.h"

namespace Designer {

class TEditTransaction {
 public:
  TEditTransaction() = default;
  TEditTransaction(const TEditTransaction&) = delete;
  TEditTransaction& operator=(const TEditTransaction&) = delete;
  // A transaction that was run and neither taken as a step nor rolled back is rolled back: no
  // path out of an edit leaves a half-stored value behind.
  ~TEditTransaction();

  void Reserve(std::size_t targets, std::size_t objects);
  // The editor stores `text` into the property at `path` of each of its objects. `component` names
  // the component the edit is for, when it is one component's own (a drag); `numeric` asks for
  // the evaluator's caret when the editor refuses.
  void Add(std::shared_ptr<Dsgnintf::TPropertyEditor> editor, std::string path, std::string text,
           std::string component = {}, bool numeric = false);
  bool Empty() const { return FTargets.empty(); }

  // Runs the editors in order. Accepted: every value is stored and Value is the last editor's
  // over its objects. Refused: nothing is stored, and the outcome carries the editor's message,
  // the path, the component and, for a numeric text, where the evaluator stopped.
  TEditOutcome Run(const TPackageEvaluator* evaluator);
  // Puts back everything the run stored.
  void RollBack();
  // The undo step of an accepted run: what each object held before and holds now.
  TEditStep TakeStep(TStepName name, std::vector<std::string> componentNames);

 private:
  struct TTarget {
    std::shared_ptr<Dsgnintf::TPropertyEditor> Editor;
    std::string Path;
    std::string Text;
    std::string Component;
    bool Numeric = false;
  };
  void Restore();

  std::vector<TTarget> FTargets;
  std::vector<TStoredEdit> FEdits;
  bool FStored = false;  // a run stored values that are neither a step nor rolled back yet
};

}  // namespace Designer
