// One "--prop NAME:TYPE=VALUE" of the command line: the property's name, its type record and the
// value it starts with, checked against what the type can hold.
#pragma once

#include <string>
#include <string_view>

#include "System.h"
#include "TypInfo.h"

namespace KestrumEval {

struct TPropertyArgument {
  std::string Name;
  TypInfo::PTypeInfo Type = nullptr;
  // In the form the property's kind is stored in.
  TypInfo::TPropValue Value;
};

// Reads the text after "--prop". Raises EUsageError, with a sentence saying what is wrong, for a
// text not of the form NAME:TYPE=VALUE, a name that no expression could name, an unknown type, or
// a value that the type cannot hold.
TPropertyArgument ParsePropertyArgument(std::string_view text);

// The type names that "--prop" accepts, as a sentence lists them.
const char* PropertyTypeNames();

}  // namespace KestrumEval
