// An undo step's name as the studio shows it, in the user's language: the words are translated,
// the typed texts and the components' names stay as they are.
#pragma once

#include <QString>

#include "StepName.h"

namespace Studio {

QString StepText(const Designer::TStepName& name);

}  // namespace Studio
