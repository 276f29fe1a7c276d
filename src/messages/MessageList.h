// The package's messages, once: each one's name, fixed identifier and English text. The message
// references, the module's string table and the tests all expand this list.
#pragma once

// X(name, identifier, text) per message, in the order of their identifiers.
// clang-format off
#define QUORVEL_MESSAGES(X)                                                                        \
  X(SBackupTokenTwice, 65520,                                                                      \
    "Internal error in TParseStream.BackupToken: attempt to push back multiple tokens")           \
  X(SMissingOperand, 65521, "Syntax error: missing operand in expression")                         \
  X(SUnbalancedParens, 65522, "Syntax error: unbalanced parentheses")                              \
  X(SMissingTerm, 65523, "Syntax error: missing term at end of expression")                        \
  X(SUnknownCharacter, 65524, "Unknown character: '%s'")                                           \
  X(SNoSuchProperty, 65525, "No property named '%s'")                                              \
  X(SPropertyNotNumeric, 65526, "Property '%s' is not numeric")                                    \
  X(SInProperty, 65527, " in property '%s'")                                                       \
  X(SUnknownTokenType, 65528,                                                                      \
    "Internal error in TParseStream.GetTokenValue: Unknown token type (%d)")                       \
  X(SSyntaxError, 65529, "Syntax error in expression")                                             \
  X(SResultOutOfRange, 65530, "Expression result %d must be in the range [%d, %d]")               \
  X(SNestingTooDeep, 65531,                                                                        \
    "Expression nested too deeply: more than %d levels of parentheses and signs")
// clang-format on
