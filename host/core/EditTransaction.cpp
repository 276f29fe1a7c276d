// The edit transaction.
#include "EditTransaction.h"

#include <algorithm>

namespace Designer {

TEditTransaction::~TEditTransaction() {
  if (FStored) Restore();
}

// `objects` counts editor and object pairs, not distinct objects: two editors over three objects
// each make 2 targets and 6 stored edits.
void TEditTransaction::Reserve(std::size_t targets, std::size_t objects) {
  FTargets.reserve(targets);
  FEdits.reserve(objects);
}

// The values are read here, not in Run, so a target has to be added before anything changes its
// property.
void TEditTransaction::Add(std::shared_ptr<Dsgnintf::TPropertyEditor> editor, std::string path,
                           std::string text, std::string component, bool numeric) {
  const TypInfo::PPropInfo prop = editor->GetPropInfo();
  for (int i = 0; i < editor->PropCount(); ++i) {
    Classes::TPersistent* object = editor->GetComponent(i);
    FEdits.push_back({object, prop, path, ReadStoredValue(object, prop), {}});
  }
  // Last, because the move empties `editor` and `path`, which the loop above still reads.
  FTargets.push_back(
      {std::move(editor), std::move(path), std::move(text), std::move(component), numeric});
}

void TEditTransaction::Restore() {
  // Backwards, so an object edited twice ends at the value it had before the first edit.
  for (auto edit = FEdits.rbegin(); edit != FEdits.rend(); ++edit) {
    // Targets after the one that refused never ran, so their objects still hold the captured value
    // and are not written again.
    if (ReadStoredValue(edit->Object, edit->Prop) != edit->Before) {
      WriteStoredValue(edit->Object, edit->Prop, edit->Before);
    }
  }
  FStored = false;
}

TEditOutcome TEditTransaction::Run(const TPackageEvaluator* evaluator) {
  TEditOutcome outcome;
  if (FTargets.empty()) {
    outcome.Message = "There is nothing to commit.";
    return outcome;
  }
  // Set before the first SetValue, so an exception the handler below does not catch still leaves
  // the destructor something to restore.
  FStored = true;
  for (const TTarget& target : FTargets) {
    try {
      target.Editor->SetValue(target.Text);
    } catch (const std::exception& error) {
      outcome.Status = TEditStatus::Refused;
      outcome.Path = target.Path;
      outcome.Component = target.Component;
      outcome.Message = error.what();
      if (target.Numeric && evaluator != nullptr) {
        const TEvaluation evaluation =
            evaluator->Evaluate(target.Editor->GetComponent(0), target.Text);
        // A text that evaluates failed later (a range check, say): there is no place to show.
        if (!evaluation.Succeeded || evaluation.Raised) outcome.Caret = evaluation.Place;
      }
      // Should an editor ever leave a value behind, it goes back too.
      Restore();
      return outcome;
    }
  }
  const TTarget& last = FTargets.back();
  outcome.Status = TEditStatus::Accepted;
  outcome.Path = last.Path;
  // Objects that ended up with different values have no single one to report, so Value is then
  // empty.
  outcome.Value = last.Editor->AllEqual() ? last.Editor->GetValue() : "";
  return outcome;
}

void TEditTransaction::RollBack() {
  if (FStored) Restore();
}

TEditStep TEditTransaction::TakeStep(TStepName name, std::vector<std::string> componentNames) {
  TEditStep step;
  // Described before the move below, which leaves `name` without its content.
  step.Description = EnglishDescription(name);
  step.Name = std::move(name);
  step.ComponentNames = std::move(componentNames);
  for (const TTarget& target : FTargets) {
    // Paths Left, Top, Left give Left, Top: each once, in order of first use.
    if (std::find(step.PropertyPaths.begin(), step.PropertyPaths.end(), target.Path) ==
        step.PropertyPaths.end())
      step.PropertyPaths.push_back(target.Path);
  }
  // Read back from the object rather than taken from the typed text, so redo gets what the editor
  // really stored.
  for (TStoredEdit& edit : FEdits) edit.After = ReadStoredValue(edit.Object, edit.Prop);
  step.Edits = std::move(FEdits);
  FEdits.clear();
  // From here the destructor and RollBack leave the stored values alone.
  FStored = false;
  return step;
}

}  // namespace Designer
