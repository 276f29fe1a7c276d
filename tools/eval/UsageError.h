// The error of a command line that cannot be run: its text is a sentence for the user, shown
// above the usage.
#pragma once

#include <stdexcept>
#include <string>

namespace KestrumEval {

class EUsageError : public std::runtime_error {
 public:
  explicit EUsageError(const std::string& sentence) : std::runtime_error(sentence) {}
};

}  // namespace KestrumEval
