// Lining up, sizing and spacing a multi-selection. Each arrangement works out every component's
// new box first and hands the whole list to MoveResize, so it is stored through the editors as
// one step or not at all, exactly as a drag of the same components would be.
#include <algorithm>
#include <numeric>

#include "Designer.h"

namespace Designer {

std::size_t ComponentsNeeded(TArrangement arrangement) {
  return arrangement == TArrangement::SpaceAcross || arrangement == TArrangement::SpaceDown ? 3 : 2;
}

std::string ArrangementDescription(TArrangement arrangement) {
  switch (arrangement) {
    case TArrangement::AlignLefts:
      return "align lefts";
    case TArrangement::AlignRights:
      return "align rights";
    case TArrangement::AlignTops:
      return "align tops";
    case TArrangement::AlignBottoms:
      return "align bottoms";
    case TArrangement::AlignCentres:
      return "align centres";
    case TArrangement::AlignMiddles:
      return "align middles";
    case TArrangement::SameWidth:
      return "make same width";
    case TArrangement::SameHeight:
      return "make same height";
    case TArrangement::SpaceAcross:
      return "space evenly across";
    case TArrangement::SpaceDown:
      return "space evenly down";
  }
  return "arrange";
}

namespace {

// Rounds towards minus infinity, so that a centre half a pixel off goes the same way on either
// side of zero.
System::Int64 FloorHalf(System::Int64 value) { return value >= 0 ? value / 2 : -((1 - value) / 2); }

System::Int64 FloorDivide(System::Int64 value, System::Int64 divisor) {
  const System::Int64 quotient = value / divisor;
  return quotient * divisor > value ? quotient - 1 : quotient;
}

// The past participle a refusal ends on: "nothing was aligned".
const char* Done(TArrangement arrangement) {
  switch (arrangement) {
    case TArrangement::SameWidth:
    case TArrangement::SameHeight:
      return "resized";
    case TArrangement::SpaceAcross:
    case TArrangement::SpaceDown:
      return "spaced";
    default:
      return "aligned";
  }
}

// Gives the boxes equal gaps along one axis: the first and last in order of their starts stay,
// and the others follow one another from the first with the space left over shared out, the
// remainder a pixel at a time, so the gaps differ by one at most.
void SpaceEvenly(std::vector<TBounds>& boxes, bool across) {
  const auto start = [across](TBounds& box) -> System::Int64& {
    return across ? box.Left : box.Top;
  };
  const auto extent = [across](const TBounds& box) { return across ? box.Width : box.Height; };
  std::vector<std::size_t> order(boxes.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  // Ties keep the selection's order, so the outcome does not depend on the sort.
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t a, std::size_t b) { return start(boxes[a]) < start(boxes[b]); });
  TBounds& first = boxes[order.front()];
  TBounds& last = boxes[order.back()];
  const System::Int64 span = start(last) + extent(last) - start(first);
  System::Int64 sizes = 0;
  for (const TBounds& box : boxes) sizes += extent(box);
  const System::Int64 free = span - sizes;
  const auto gaps = static_cast<System::Int64>(order.size() - 1);
  System::Int64 before = extent(first);
  for (std::size_t i = 1; i + 1 < order.size(); ++i) {
    TBounds& box = boxes[order[i]];
    start(box) = start(first) + before + FloorDivide(free * static_cast<System::Int64>(i), gaps);
    before += extent(box);
  }
}

}  // namespace

bool TDesigner::CanArrange(TArrangement arrangement) const {
  return FSelection.size() >= ComponentsNeeded(arrangement);
}

TArrangeOutcome TDesigner::Arrange(TArrangement arrangement) {
  const std::string description = ArrangementDescription(arrangement);
  if (!CanArrange(arrangement)) {
    std::string command = description;
    command[0] = static_cast<char>(command[0] - 'a' + 'A');
    throw EDesignerError(command + " needs at least " +
                         (ComponentsNeeded(arrangement) == 3 ? "three" : "two") +
                         " selected components; nothing was changed.");
  }
  TArrangeOutcome result;
  std::vector<TBounds> boxes;
  boxes.reserve(FSelection.size());
  for (const TFormComponent* component : FSelection) {
    const std::optional<TBounds> box = Bounds(*component);
    if (!box) {
      result.Edit.Component = component->Name;
      result.Message = "Component " + component->Name + " has no place and size, so nothing was " +
                       Done(arrangement) + ".";
      result.Edit.Message = result.Message;
      return result;
    }
    boxes.push_back(*box);
  }

  const TBounds anchor = boxes.front();
  for (TBounds& box : boxes) {
    switch (arrangement) {
      case TArrangement::AlignLefts:
        box.Left = anchor.Left;
        break;
      case TArrangement::AlignRights:
        box.Left = anchor.Left + anchor.Width - box.Width;
        break;
      case TArrangement::AlignTops:
        box.Top = anchor.Top;
        break;
      case TArrangement::AlignBottoms:
        box.Top = anchor.Top + anchor.Height - box.Height;
        break;
      case TArrangement::AlignCentres:
        box.Left = anchor.Left + FloorHalf(anchor.Width - box.Width);
        break;
      case TArrangement::AlignMiddles:
        box.Top = anchor.Top + FloorHalf(anchor.Height - box.Height);
        break;
      case TArrangement::SameWidth:
        box.Width = anchor.Width;
        break;
      case TArrangement::SameHeight:
        box.Height = anchor.Height;
        break;
      case TArrangement::SpaceAcross:
      case TArrangement::SpaceDown:
        break;
    }
  }
  if (arrangement == TArrangement::SpaceAcross || arrangement == TArrangement::SpaceDown)
    SpaceEvenly(boxes, arrangement == TArrangement::SpaceAcross);

  std::vector<TBoundsChange> changes;
  changes.reserve(boxes.size());
  for (std::size_t i = 0; i < boxes.size(); ++i) changes.push_back({FSelection[i], boxes[i]});
  // Told by the step on top of the history, since an old step may drop off its bottom.
  const auto topStep = [this] { return FUndo.CanUndo() ? FUndo.NextUndo().Id : 0U; };
  const unsigned stepBefore = topStep();
  TStepName arranged;
  arranged.Kind = TStepKind::Arrange;
  arranged.Arrangement = arrangement;
  result.Edit = MoveResize(changes, std::move(arranged));
  result.Changed = topStep() != stepBefore;
  if (!result.Edit.Accepted()) {
    std::string reason = result.Edit.Message;
    while (!reason.empty() && (reason.back() == '.' || reason.back() == ' ')) reason.pop_back();
    result.Message = result.Edit.Component + "." + result.Edit.Path +
                     " cannot take the new value (" + reason + "); nothing was " +
                     Done(arrangement) + ".";
  }
  return result;
}

}  // namespace Designer
