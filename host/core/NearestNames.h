// Suggestions for a name the evaluator could not read: the property names nearest to what was
// typed, for "did you mean" beside the package's own message.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Designer.h"

namespace Designer {

// At most three of `names` nearest to `typed`, nearest first and, at equal distance, in the
// order given. Letter case does not count, and neither does the name itself: a name that
// differs only in case is what the evaluator finds already. The distance counts insertions,
// deletions, substitutions and swaps of two neighbours; a name further away than a third of the
// typed length (at least one edit, at most three) is no likely slip and is not offered.
std::vector<std::string> NearestNames(std::string_view typed,
                                      const std::vector<std::string>& names);

// The identifier that the refused text stopped at, when the evaluator could not read it as one
// of `names`: the token under the outcome's caret, an identifier that none of them matches
// without regard to case. Nothing for any other refusal (a syntax error, a range check, a name
// that is there but not numeric). Decided from the place and the text, not from the message, so
// it holds whatever language the package speaks.
std::optional<std::string> UnknownIdentifier(const std::string& text, const TEditOutcome& outcome,
                                             const std::vector<std::string>& names);

}  // namespace Designer
