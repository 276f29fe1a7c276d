// The class that declares a published property: the inspector groups rows by it and its
// tooltip names it.
#pragma once

#include <string>

#include "TypInfo.h"

namespace Designer {

// The name of `classInfo` or of the ancestor whose own published properties hold `prop`; empty
// when none of them does.
std::string DeclaringClassOf(TypInfo::TClass classInfo, TypInfo::PPropInfo prop);

}  // namespace Designer
