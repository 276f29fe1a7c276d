// Nearest names by edit distance, and the unknown identifier of a refused text.
#include "NearestNames.h"

#include <algorithm>
#include <numeric>

#include "SysUtils.h"

namespace Designer {

namespace {

char Folded(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// Insertions, deletions, substitutions and swaps of neighbours, without regard to ASCII case;
// gives up with `limit + 1` once every way through is past the limit, so a long name far from
// the typed one costs no more than a short one.
std::size_t Distance(std::string_view a, std::string_view b, std::size_t limit) {
  const std::size_t n = a.size(), m = b.size();
  if ((n > m ? n - m : m - n) > limit) return limit + 1;
  std::vector<std::size_t> before(m + 1), previous(m + 1), current(m + 1);
  std::iota(previous.begin(), previous.end(), std::size_t{0});
  for (std::size_t i = 1; i <= n; ++i) {
    current[0] = i;
    std::size_t best = current[0];
    for (std::size_t j = 1; j <= m; ++j) {
      const bool same = Folded(a[i - 1]) == Folded(b[j - 1]);
      current[j] =
          std::min({previous[j] + 1, current[j - 1] + 1, previous[j - 1] + (same ? 0 : 1)});
      if (i > 1 && j > 1 && Folded(a[i - 1]) == Folded(b[j - 2]) &&
          Folded(a[i - 2]) == Folded(b[j - 1]))
        current[j] = std::min(current[j], before[j - 2] + 1);
      best = std::min(best, current[j]);
    }
    if (best > limit) return limit + 1;
    std::swap(before, previous);
    std::swap(previous, current);
  }
  return previous[m];
}

bool IsIdentifierStart(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}
bool IsIdentifierChar(char c) { return IsIdentifierStart(c) || (c >= '0' && c <= '9'); }

// The words the evaluator reads as operators, never as names.
bool IsKeyword(std::string_view word) {
  for (const char* keyword : {"div", "mod", "and", "or", "xor", "not", "shl", "shr"}) {
    if (SysUtils::SameText(word, keyword)) return true;
  }
  return false;
}

}  // namespace

std::vector<std::string> NearestNames(std::string_view typed,
                                      const std::vector<std::string>& names) {
  if (typed.empty()) return {};
  const std::size_t limit = std::clamp<std::size_t>(typed.size() / 3, 1, 3);
  struct TCandidate {
    std::size_t Distance;
    std::size_t Order;
  };
  std::vector<TCandidate> near;
  for (std::size_t i = 0; i < names.size(); ++i) {
    const std::size_t distance = Distance(typed, names[i], limit);
    if (distance == 0 || distance > limit) continue;
    near.push_back({distance, i});
  }
  std::stable_sort(near.begin(), near.end(), [](const TCandidate& a, const TCandidate& b) {
    return a.Distance < b.Distance;
  });
  std::vector<std::string> nearest;
  for (const TCandidate& candidate : near) {
    if (nearest.size() == 3) break;
    nearest.push_back(names[candidate.Order]);
  }
  return nearest;
}

std::optional<std::string> UnknownIdentifier(const std::string& text, const TEditOutcome& outcome,
                                             const std::vector<std::string>& names) {
  if (outcome.Status != TEditStatus::Refused || !outcome.Caret) return std::nullopt;
  const std::size_t start = outcome.Caret->Offset;
  const std::size_t length = outcome.Caret->Length;
  if (start >= text.size() || length == 0 || length > text.size() - start) return std::nullopt;
  const std::string word = text.substr(start, length);
  if (!IsIdentifierStart(word[0]) || !std::all_of(word.begin(), word.end(), IsIdentifierChar) ||
      IsKeyword(word))
    return std::nullopt;
  for (const std::string& name : names) {
    if (SysUtils::SameText(name, word)) return std::nullopt;
  }
  return word;
}

}  // namespace Designer
