// The live edit behind a drag on a row's name: every step of the drag is the commit's own
// transaction, run over the values the drag began from, so the form shows the value at once;
// letting go turns the last one into the undo step, and Escape rolls it back.
#include <algorithm>
#include <memory>

#include "Designer.h"
#include "EditTransaction.h"
#include "SysUtils.h"

namespace Designer {

struct TDesigner::TLiveEdit {
  std::shared_ptr<Dsgnintf::TPropertyEditor> Editor;  // the row's, over the selection
  std::string Path;
  bool Numeric = false;
  std::vector<std::string> Names;  // the selected components, for the step
  // The last accepted try, stored; empty before the first.
  std::unique_ptr<TEditTransaction> Stored;
};

namespace {

TEditOutcome NotLive(const std::string& path, std::string message) {
  TEditOutcome outcome;
  outcome.Status = TEditStatus::NotApplicable;
  outcome.Path = path;
  outcome.Message = std::move(message);
  return outcome;
}

}  // namespace

TEditOutcome TDesigner::TryLive(const std::string& path, const std::string& text) {
  if (FLive != nullptr && !SysUtils::SameText(FLive->Path, path)) CancelLive();
  if (FLive == nullptr) {
    if (FSelection.empty()) return NotLive(path, "Nothing is selected.");
    const TInspectorRow* row = RowAt(path);
    if (row == nullptr || row->Editor == nullptr || row->HasAttribute(Dsgnintf::paReadOnly))
      return NotLive(path, "Property '" + path + "' cannot be changed by dragging.");
    auto live = std::make_shared<TLiveEdit>();
    live->Editor = row->Editor;
    live->Path = row->Path;
    live->Numeric = row->IsNumeric;
    live->Names.reserve(FSelection.size());
    for (const TFormComponent* component : FSelection) live->Names.push_back(component->Name);
    FLive = std::move(live);
  }
  const TPackageEvaluator* evaluator = FEvaluator ? &*FEvaluator : nullptr;
  TLiveEdit& live = *FLive;
  // Back to where the drag began, so each try captures the values before it as they were then.
  if (live.Stored) live.Stored->RollBack();
  auto next = std::make_unique<TEditTransaction>();
  next->Add(live.Editor, live.Path, text, {}, live.Numeric);
  const TEditOutcome outcome = next->Run(evaluator);
  if (outcome.Accepted()) {
    live.Stored = std::move(next);
  } else if (live.Stored) {
    // The value stops where the editor last took it.
    live.Stored->Run(evaluator);
    return outcome;
  } else {
    return outcome;
  }
  Notify(TChange::Form);
  return outcome;
}

bool TDesigner::FinishLive(const std::string& description) {
  if (FLive == nullptr) return false;
  const std::shared_ptr<TLiveEdit> live = std::move(FLive);
  if (!live->Stored) return false;
  TEditStep step = live->Stored->TakeStep(description, std::move(live->Names));
  const bool changed =
      std::any_of(step.Edits.begin(), step.Edits.end(),
                  [](const TStoredEdit& edit) { return edit.Before != edit.After; });
  if (!changed) return false;
  Record(std::move(step), TChange::Form);
  return true;
}

void TDesigner::CancelLive() {
  if (FLive == nullptr) return;
  const std::shared_ptr<TLiveEdit> live = std::move(FLive);
  if (!live->Stored) return;
  live->Stored->RollBack();
  Notify(TChange::Form);
}

}  // namespace Designer
