// Moving the selection one place up or down the drawing order. Only the selected components and
// the ones they pass change places, so a step costs what is selected, not what the form holds.
#include <algorithm>

#include "Designer.h"

namespace Designer {

bool TDesigner::BringForward() { return Step(true); }

bool TDesigner::SendBackward() { return Step(false); }

bool TDesigner::Step(bool forward) {
  if (FSelection.empty()) {
    throw EDesignerError(forward ? "Nothing is selected, so nothing was brought forward."
                                 : "Nothing is selected, so nothing was sent backward.");
  }
  const std::size_t count = FForm.Components.size();
  std::vector<std::size_t> selected = SelectionPositions();
  std::sort(selected.begin(), selected.end());
  // A run of selected components against the end they move towards has nowhere to go; every
  // other selected component passes the one beside it, which is not selected or moves too.
  std::size_t stuckBelow = 0, stuckAbove = selected.size();
  if (forward) {
    while (stuckAbove > 0 && selected[stuckAbove - 1] == count - (selected.size() - stuckAbove) - 1)
      --stuckAbove;
  } else {
    while (stuckBelow < selected.size() && selected[stuckBelow] == stuckBelow) ++stuckBelow;
  }
  const std::size_t first = forward ? 0 : stuckBelow;
  const std::size_t last = forward ? stuckAbove : selected.size();
  if (first == last) return false;

  auto change = std::make_unique<TFormChange>();
  change->SelectionBefore = SelectionPositions();
  std::vector<std::string> names;
  for (std::size_t i = first; i < last; ++i) {
    const std::size_t from = selected[i];
    change->Leaving.push_back(from);
    change->Entering.push_back(forward ? from + 1 : from - 1);
    change->EnteringObjects.push_back(FForm.Components[from].Object.get());
    names.push_back(FForm.Components[from].Name);
  }
  // The selection keeps its order; each of its components is where it moved to, or stayed.
  for (std::size_t position : change->SelectionBefore) {
    const auto rank = static_cast<std::size_t>(
        std::lower_bound(selected.begin(), selected.end(), position) - selected.begin());
    const bool moves = rank >= first && rank < last;
    change->SelectionAfter.push_back(moves ? (forward ? position + 1 : position - 1) : position);
  }
  Apply(std::move(change),
        ComponentsStep(forward ? TStepKind::BringForward : TStepKind::SendBackward, names), names);
  return true;
}

}  // namespace Designer
