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
  // Run with the first accepted value and holding what the objects held before; empty before
  // the first.
  std::unique_ptr<TEditTransaction> Stored;
  std::string Text;  // the last value the editor took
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
  TLiveEdit& live = *FLive;
  if (!live.Stored) {
    // The first value: the transaction captures what every object held before the drag.
    auto first = std::make_unique<TEditTransaction>();
    first->Add(live.Editor, live.Path, text, {}, live.Numeric);
    const TEditOutcome outcome = first->Run(FEvaluator ? &*FEvaluator : nullptr);
    if (!outcome.Accepted()) return outcome;
    live.Stored = std::move(first);
    live.Text = text;
    Notify(TChange::Form, RefreshRowsOf({live.Path}));
    return outcome;
  }
  // Every later value goes through the same editor over the same objects, with the values from
  // before the drag still held by the transaction: a frame of a drag over thousands of
  // components stores them once and captures nothing again.
  TEditOutcome outcome;
  outcome.Path = live.Path;
  try {
    live.Editor->SetValue(text);
  } catch (const std::exception& error) {
    outcome.Status = TEditStatus::Refused;
    outcome.Message = error.what();
    // The value stops where the editor last took it.
    try {
      live.Editor->SetValue(live.Text);
    } catch (const std::exception&) {
      // An editor that no longer takes what it took a moment ago: the drag ends where it began.
      CancelLive();
    }
    return outcome;
  }
  live.Text = text;
  outcome.Status = TEditStatus::Accepted;
  outcome.Value = live.Editor->AllEqual() ? live.Editor->GetValue() : "";
  // A frame of the drag changed the one property: its row is read again, the others stay, as
  // after a commit of the same value.
  Notify(TChange::Form, RefreshRowsOf({live.Path}));
  return outcome;
}

bool TDesigner::FinishLive(const std::string& description) {
  return FinishLive(DescribedStep(description));
}

bool TDesigner::FinishLive(TStepName name) {
  if (FLive == nullptr) return false;
  const std::shared_ptr<TLiveEdit> live = std::move(FLive);
  if (!live->Stored) return false;
  TEditStep step = live->Stored->TakeStep(std::move(name), std::move(live->Names));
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
  Notify(TChange::Form, RefreshRowsOf({live->Path}));
}

}  // namespace Designer
