// Text from outside the designer (form files, catalogues, what the person typed) as the front
// ends show it: escaped by the class library's rule, the one kestrum-eval shows its messages by,
// so no byte of it can move the cursor, retitle the terminal or break a line; and a huge token in
// a message cut to its start and its length. What the designer adds is where a caret goes under
// text shown so.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "SysUtils.h"

namespace Designer {

using SysUtils::EscapeForDisplay;
using SysUtils::QuoteToken;
using SysUtils::ShortenToken;

// Where the character that holds byte `offset` of the text stands once the text is shown
// escaped: the first column it takes and the column after it, counting one per character of the
// shown text. An offset at or past the end gives the column after the whole text, twice.
struct TDisplayColumns {
  std::size_t Begin = 0;
  std::size_t End = 0;
};
TDisplayColumns DisplayColumns(std::string_view text, std::size_t offset);

// The typed text as a message shows it under the message, and the caret line that marks the
// `length` bytes from `offset`. A text of at most ShortenedTokenLimit bytes is shown whole; a
// longer one by the part around the place, an ellipsis standing for each end left out, and a
// long token by its start, so neither line grows with the text.
struct TPlaceLines {
  std::string Text;
  std::string Caret;
};
TPlaceLines PlaceLines(std::string_view text, std::size_t offset, std::size_t length);

}  // namespace Designer
