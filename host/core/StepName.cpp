// The English descriptions of undo steps.
#include "StepName.h"

#include <utility>

namespace Designer {

// Args gets a name only when there is exactly one; otherwise it stays empty and Count alone
// carries the information, which Components turns into "3 components".
TStepName ComponentsStep(TStepKind kind, const std::vector<std::string>& names) {
  TStepName name;
  name.Kind = kind;
  name.Count = names.size();
  if (names.size() == 1) name.Args.push_back(names.front());
  return name;
}

// Kind keeps its default, Described, so EnglishDescription returns this text unchanged.
TStepName DescribedStep(std::string description) {
  TStepName name;
  name.Args.push_back(std::move(description));
  return name;
}

namespace {
// A missing argument reads as empty text instead of indexing past the end. The fallback is static
// because the function returns a reference, which must outlive the call.
const std::string& Arg(const TStepName& name, std::size_t index) {
  static const std::string kNone;
  return index < name.Args.size() ? name.Args[index] : kNone;
}

// "Shape1", or "3 components": a step's description stays one short line.
std::string Components(const TStepName& name) {
  return name.Count == 1 ? Arg(name, 0) : std::to_string(name.Count) + " components";
}
}  // namespace

std::string EnglishDescription(const TStepName& name) {
  switch (name.Kind) {
    case TStepKind::Set: {
      std::string text = "set ";
      // Args are read in pairs, so "Left", "8", "Top", "8" gives "set Left = 8, Top = 8". Testing
      // i + 1 leaves out a last path that has no value.
      for (std::size_t i = 0; i + 1 < name.Args.size(); i += 2)
        text += (i == 0 ? "" : ", ") + name.Args[i] + " = " + name.Args[i + 1];
      return text;
    }
    case TStepKind::Move:
      return "move " + Components(name);
    case TStepKind::Resize:
      return "resize " + Components(name);
    case TStepKind::Add:
      // Reads the name straight from Args, so Count plays no part here, nor for Rename, Reset and
      // Scrub.
      return "add " + Arg(name, 0);
    case TStepKind::Delete:
      return "delete " + Components(name);
    case TStepKind::Cut:
      return "cut " + Components(name);
    case TStepKind::Paste:
      return "paste " + Components(name);
    case TStepKind::Duplicate:
      return "duplicate " + Components(name);
    case TStepKind::BringToFront:
      return "bring " + Components(name) + " to front";
    case TStepKind::SendToBack:
      return "send " + Components(name) + " to back";
    case TStepKind::BringForward:
      return "bring " + Components(name) + " forward";
    case TStepKind::SendBackward:
      return "send " + Components(name) + " backward";
    case TStepKind::Rename:
      return "rename " + Arg(name, 0) + " to " + Arg(name, 1);
    case TStepKind::Arrange:
      return ArrangementDescription(name.Arrangement);
    case TStepKind::Reset:
      return "reset " + Arg(name, 0);
    case TStepKind::Scrub:
      return "scrub " + Arg(name, 0);
    case TStepKind::Described:
      // Leaves the switch for the final return, which also answers for a kind that matches no
      // case.
      break;
  }
  return Arg(name, 0);
}

}  // namespace Designer
