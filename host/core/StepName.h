// What an undo step did, as its kind and its arguments. The English description the line
// designer prints is made from it, and a front end in another language makes its own text from
// the same name, so the two always tell of the same step.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "Arrangement.h"

namespace Designer {

enum class TStepKind {
  Set,           // Args: path and typed text by turns, "set Left = 8, Top = 8"
  Move,          // Args: the one component's name when Count is 1
  Resize,        //   the same
  Add,           // Args: the new component's name
  Delete,        // Args: the one name when Count is 1
  Cut,           //   the same
  Paste,         //   the same
  Duplicate,     //   the same
  BringToFront,  //   the same
  SendToBack,    //   the same
  BringForward,  //   the same
  SendBackward,  //   the same
  Rename,        // Args: the old name and the new
  Arrange,       // Arrangement
  Reset,         // Args: the property's path
  Scrub,         // Args: the property's path
  Described,     // Args: a description the caller gave, shown as it stands
};

struct TStepName {
  TStepKind Kind = TStepKind::Described;
  std::vector<std::string> Args;
  // How many components it names, for the kinds that say "3 components" of more than one.
  std::size_t Count = 0;
  TArrangement Arrangement = TArrangement::AlignLefts;
};

// A step over components by name: the name itself for one, else only their number.
TStepName ComponentsStep(TStepKind kind, const std::vector<std::string>& names);
// A step the caller described itself.
TStepName DescribedStep(std::string description);

// The step's description in English: "set Width = Left div 2 + $10", "delete 3 components".
std::string EnglishDescription(const TStepName& name);

}  // namespace Designer
