// The package's message texts under their fixed identifiers. The package module carries them as
// its string table; a localised catalogue replaces any of them under the same identifier.
#pragma once

#include <array>
#include <string_view>

namespace Quorvel {

struct TMessageEntry {
  int Identifier;
  std::string_view Text;
};

inline constexpr std::array<TMessageEntry, 12> MessageTable{{
    {65520, "Internal error in TParseStream.BackupToken: attempt to push back multiple tokens"},
    {65521, "Syntax error: missing operand in expression"},
    {65522, "Syntax error: unbalanced parentheses"},
    {65523, "Syntax error: missing term at end of expression"},
    {65524, "Unknown character: '%s'"},
    {65525, "No property named '%s'"},
    {65526, "Property '%s' is not numeric"},
    {65527, " in property '%s'"},
    {65528, "Internal error in TParseStream.GetTokenValue: Unknown token type (%d)"},
    {65529, "Syntax error in expression"},
    {65530, "Expression result %d must be in the range [%d, %d]"},
    {65531, "Expression nested too deeply: more than %d levels of parentheses and signs"},
}};

}  // namespace Quorvel
