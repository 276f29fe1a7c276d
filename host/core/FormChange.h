// A change to the list of a form's components, as one undo step holds it: components that leave
// the list, components that enter it and where, names that change, and the selection on either
// side. Adding, deleting, pasting and reordering are all this one movement.
//
// The step keeps the components that are out of the form, so that undo and redo bring back the
// very objects that were there: earlier steps point at them.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "ComponentNames.h"
#include "Form.h"

namespace Designer {

class TFormChange {
 public:
  struct TRename {
    std::size_t Position;
    std::string Before;
    std::string After;
  };
  // The place of the form itself in a selection of positions: it stands in no list.
  static constexpr std::size_t kFormPosition = static_cast<std::size_t>(-1);

  // Components that leave the form: their positions in it before the change, ascending.
  std::vector<std::size_t> Leaving;
  // Components that enter it: their positions after the change, ascending, and their objects in
  // the same order. A component may leave and enter again (moved to the front).
  std::vector<std::size_t> Entering;
  std::vector<Classes::TPersistent*> EnteringObjects;
  std::vector<TRename> Renames;
  // A new name for the form itself; its Position is unused.
  std::optional<TRename> FormRename;
  // The selection before and after, as positions in the form at that time.
  std::vector<std::size_t> SelectionBefore;
  std::vector<std::size_t> SelectionAfter;
  // Components out of the form: those still to enter before the change is done, those that
  // left after it.
  std::vector<TFormComponent> Outside;

  // Moves the form from the state before to the state after, or back.
  void Do(TForm& form, TComponentNames& names);
  void Undo(TForm& form, TComponentNames& names);

 private:
  // Takes the components at `out` (positions now) out of the form, then puts in the ones named
  // by `inObjects` at `in` (positions afterwards), from those taken out and those outside.
  void Move(TForm& form, TComponentNames& names, const std::vector<std::size_t>& out,
            const std::vector<std::size_t>& in,
            const std::vector<Classes::TPersistent*>& inObjects);

  // The objects of the components that leave, in the order of Leaving; recorded by the first Do
  // so that Undo can bring exactly those back in.
  std::vector<Classes::TPersistent*> FLeavingObjects;
};

}  // namespace Designer
