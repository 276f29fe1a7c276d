// What the cell's strip says of an outcome beyond the package's own message: the value each of
// several components would take, who refuses, and the names a mistyped one may have meant.
#pragma once

#include <QString>

#include "StudioDocument.h"

namespace Studio {

// "= 53", or for components that would differ "= 53, 61, 70", a long list cut short with "…"
// and the count of all.
QString AcceptedText(const TCellOutcome& outcome);

// The studio's own lines for a refusal, shown under the package's message, which stays as the
// package wrote it: which of several components refuses, and "Did you mean Left?". Empty when
// there is nothing to add.
QString RefusalNote(const TCellOutcome& outcome);

}  // namespace Studio
