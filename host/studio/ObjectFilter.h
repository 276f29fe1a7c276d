// What the object tree's filter box lets through: components whose name or class name holds the
// typed text, without regard to case. Names and class names are identifiers, so letter case is
// that of ASCII; any other byte is compared as it is.
#pragma once

#include <string>
#include <string_view>

namespace Studio {

class TObjectFilter {
 public:
  TObjectFilter() = default;
  explicit TObjectFilter(std::string_view text);

  bool Empty() const { return FFolded.empty(); }
  bool Matches(std::string_view name, std::string_view className) const;
  bool operator==(const TObjectFilter&) const = default;

 private:
  std::string FFolded;  // the text in lower case
};

}  // namespace Studio
