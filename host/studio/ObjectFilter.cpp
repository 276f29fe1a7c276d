// The object tree's filter: a search for the folded text in each name, run over every
// component at every keystroke, so it neither allocates nor converts the names it reads.
#include "ObjectFilter.h"

#include <algorithm>

namespace Studio {

namespace {

char Folded(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool Holds(std::string_view text, std::string_view folded) {
  return std::search(text.begin(), text.end(), folded.begin(), folded.end(),
                     [](char a, char b) { return Folded(a) == b; }) != text.end();
}

}  // namespace

TObjectFilter::TObjectFilter(std::string_view text) {
  // Spaces around the text are not what anyone searches for in an identifier.
  const std::size_t start = text.find_first_not_of(" \t");
  if (start == std::string_view::npos) return;
  text = text.substr(start, text.find_last_not_of(" \t") - start + 1);
  FFolded.reserve(text.size());
  for (const char c : text) FFolded.push_back(Folded(c));
}

bool TObjectFilter::Matches(std::string_view name, std::string_view className) const {
  return FFolded.empty() || Holds(name, FFolded) || Holds(className, FFolded);
}

}  // namespace Studio
