// The component that an expression reads: a class declared at run time with one published
// property per "--prop", and one object of it holding the given values.
#pragma once

#include <memory>
#include <vector>

#include "Classes.h"
#include "PropertyArgument.h"

namespace KestrumEval {

// Declares the class TEvalComponent with the properties, in the order given, and creates an
// object of it with each property set to its value.
std::unique_ptr<Classes::TPersistent> CreateEvalComponent(
    const std::vector<TPropertyArgument>& properties);

}  // namespace KestrumEval
