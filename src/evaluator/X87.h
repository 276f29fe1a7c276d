// The evaluator computes in the x87 unit's 80-bit extended format: Extended is that format, the
// floating-point scope sets that unit's control word, and the integer views read its bits and use
// its store-as-integer. A processor without the unit cannot build the evaluator, rather than
// build one that computes in another precision.
#pragma once

#include <limits>

#include "System.h"

#if !defined(__x86_64__) && !defined(__i386__)
#error "The evaluator needs the x87 floating-point unit and its 80-bit extended format."
#endif

static_assert(std::numeric_limits<System::Extended>::digits == 64 &&
                  std::numeric_limits<System::Extended>::max_exponent == 16384,
              "Extended must be the x87 80-bit format: a 64-bit significand, a 15-bit exponent");
