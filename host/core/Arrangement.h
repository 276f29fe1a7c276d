// The ways a multi-selection is lined up, sized or spaced, and the words each is known by.
#pragma once

#include <cstddef>
#include <string>

namespace Designer {

// Alignments and sizes follow the first selected component, the anchor, which stays where it is;
// spacing keeps the outermost two in place and gives the others equal gaps between them.
enum class TArrangement {
  AlignLefts,
  AlignRights,
  AlignTops,
  AlignBottoms,
  AlignCentres,  // the same horizontal centre: one above another
  AlignMiddles,  // the same vertical centre: side by side
  SameWidth,
  SameHeight,
  SpaceAcross,  // equal gaps from left to right
  SpaceDown,    // equal gaps from top to bottom
};

// Every arrangement, in the order the menus list them.
inline constexpr TArrangement kArrangements[] = {
    TArrangement::AlignLefts,   TArrangement::AlignRights,  TArrangement::AlignTops,
    TArrangement::AlignBottoms, TArrangement::AlignCentres, TArrangement::AlignMiddles,
    TArrangement::SameWidth,    TArrangement::SameHeight,   TArrangement::SpaceAcross,
    TArrangement::SpaceDown};

// How many components must be selected for it.
std::size_t ComponentsNeeded(TArrangement arrangement);
// The undo step's description: "align lefts", "make same width", "space evenly across".
std::string ArrangementDescription(TArrangement arrangement);

}  // namespace Designer
