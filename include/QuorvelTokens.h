// The tokens of the expression language: one row per kind, in ordinal order, with its spelling
// and its form. The enumeration and its names, the operator words and the tokenizer's table of
// one-character operators are all expanded from this list, so they cannot drift apart, and an
// operator is added by one row here and its place in the grammar (src/evaluator/Grammar.cpp).
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string_view>

// X(Name, Spelling, Form) per kind. The position in the list is the kind's ordinal, which an
// internal error message prints. Form: tfSymbol, a one-character operator; tfWord, an operator
// word, read in any letter case; tfOther, a kind without a spelling of its own.
#define QUORVEL_TOKENS(X)    \
  X(ptNone, "", tfOther)     \
  X(ptEOF, "", tfOther)      \
  X(ptAdd, "+", tfSymbol)    \
  X(ptSub, "-", tfSymbol)    \
  X(ptMul, "*", tfSymbol)    \
  X(ptFDiv, "/", tfSymbol)   \
  X(ptDiv, "div", tfWord)    \
  X(ptMod, "mod", tfWord)    \
  X(ptAnd, "and", tfWord)    \
  X(ptOr, "or", tfWord)      \
  X(ptXor, "xor", tfWord)    \
  X(ptNot, "not", tfWord)    \
  X(ptShr, "shr", tfWord)    \
  X(ptShl, "shl", tfWord)    \
  X(ptLParen, "(", tfSymbol) \
  X(ptRParen, ")", tfSymbol) \
  X(ptNumber, "", tfOther)   \
  X(ptIdentifier, "", tfOther)

namespace Quorvel {

// The ordinals are part of the interface: an internal error message prints them.
enum TParseTokenKind : std::uint8_t {
#define QUORVEL_TOKEN_MEMBER(Name, Spelling, Form) Name,
  QUORVEL_TOKENS(QUORVEL_TOKEN_MEMBER)
#undef QUORVEL_TOKEN_MEMBER
};

enum class TTokenForm : std::uint8_t { tfOther, tfSymbol, tfWord };

struct TTokenRow {
  TParseTokenKind Kind;
  const char* Name;
  std::string_view Spelling;
  TTokenForm Form;
};

inline constexpr TTokenRow TokenRows[] = {
#define QUORVEL_TOKEN_ROW(Name, Spelling, Form) {Name, #Name, Spelling, TTokenForm::Form},
    QUORVEL_TOKENS(QUORVEL_TOKEN_ROW)
#undef QUORVEL_TOKEN_ROW
};

// The members' names, indexed by ordinal.
inline constexpr auto TokenKindNames = [] {
  std::array<const char*, std::size(TokenRows)> names{};
  for (const TTokenRow& row : TokenRows) names[row.Kind] = row.Name;
  return names;
}();

// The ordinals that messages print and the interface fixes; a new kind goes at the end.
static_assert(sizeof(TParseTokenKind) == 1 && ptNone == 0 && ptEOF == 1 && ptIdentifier == 17);

namespace TokenListDetail {
constexpr std::size_t CountOfForm(TTokenForm form) {
  std::size_t count = 0;
  for (const TTokenRow& row : TokenRows) count += row.Form == form;
  return count;
}
}  // namespace TokenListDetail

// The operator words, in ordinal order.
inline constexpr auto OperatorWords = [] {
  std::array<TTokenRow, TokenListDetail::CountOfForm(TTokenForm::tfWord)> words{};
  std::size_t next = 0;
  for (const TTokenRow& row : TokenRows)
    if (row.Form == TTokenForm::tfWord) words[next++] = row;
  return words;
}();

inline constexpr std::size_t ShortestOperatorWord = [] {
  std::size_t shortest = OperatorWords[0].Spelling.size();
  for (const TTokenRow& word : OperatorWords) shortest = std::min(shortest, word.Spelling.size());
  return shortest;
}();
inline constexpr std::size_t LongestOperatorWord = [] {
  std::size_t longest = 0;
  for (const TTokenRow& word : OperatorWords) longest = std::max(longest, word.Spelling.size());
  return longest;
}();

// The kind of the operator word that `text` is, in any ASCII letter case, or ptNone. Other
// lengths than the words' are answered without comparing.
constexpr TParseTokenKind OperatorWordKind(std::string_view text) {
  if (text.size() < ShortestOperatorWord || text.size() > LongestOperatorWord) return ptNone;
  for (const TTokenRow& word : OperatorWords) {
    if (word.Spelling.size() != text.size()) continue;
    bool equal = true;
    for (std::size_t i = 0; i < text.size() && equal; ++i) {
      // The words are lower-case letters, and the only bytes that setting the case bit turns
      // into a lower-case letter are that letter and its capital.
      equal = static_cast<char>(text[i] | 0x20) == word.Spelling[i];
    }
    if (equal) return word.Kind;
  }
  return ptNone;
}

// The kind of each one-character operator, by its byte; ptNone for every other byte.
inline constexpr auto OperatorSymbolKinds = [] {
  std::array<TParseTokenKind, 256> kinds{};
  for (const TTokenRow& row : TokenRows)
    if (row.Form == TTokenForm::tfSymbol)
      kinds[static_cast<unsigned char>(row.Spelling[0])] = row.Kind;
  return kinds;
}();

namespace TokenListDetail {
constexpr bool WellFormed() {
  for (const TTokenRow& row : TokenRows) {
    if (row.Form == TTokenForm::tfSymbol && row.Spelling.size() != 1) return false;
    if (row.Form == TTokenForm::tfOther && !row.Spelling.empty()) return false;
    if (row.Form == TTokenForm::tfWord) {
      if (row.Spelling.empty()) return false;
      for (const char c : row.Spelling)
        if (c < 'a' || c > 'z') return false;
    }
  }
  return true;
}
static_assert(WellFormed(), "a symbol is one byte, a word lower-case letters");
}  // namespace TokenListDetail

}  // namespace Quorvel
