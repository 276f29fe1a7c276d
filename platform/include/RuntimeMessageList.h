// The class library's messages that reach a person, once: each one's name, fixed identifier and
// English text. The identifiers lie below the package's, so one catalogue beside a module can
// carry both; the runtime's message lookup and the tests expand this list.
#pragma once

// X(name, identifier, text) per message, in the order of their identifiers.
// clang-format off
#define RUNTIME_MESSAGES(X)                                                                        \
  X(SInvalidOp, 65400, "Invalid floating point operation")                                         \
  X(SDivByZero, 65401, "Division by zero")                                                         \
  X(SRangeError, 65402, "Range check error")                                                       \
  X(SIntOverflow, 65403, "Integer overflow")                                                       \
  X(SOverflow, 65404, "Floating point overflow")                                                   \
  X(SZeroDivide, 65405, "Floating point division by zero")                                         \
  X(SInvalidFloat, 65406, "%s is not a valid floating point value")                                \
  X(SInvalidInteger, 65407, "%s is not a valid integer value")                                     \
  X(SInvalidFormat, 65408, "Format %s is invalid or incompatible with its arguments")              \
  X(SValueOutOfBounds, 65409, "Value must be between %d and %d.")                                  \
  X(SCharCodeOutOfBounds, 65410, "Character code must be between %d and %d.")                      \
  X(SNotAValueOfType, 65411, "'%s' is not a value of type %s.")                                    \
  X(SNotACharacter, 65412, "'%s' is not a character: type one character, or # and its code.")      \
  X(SInvalidHandlerName, 65413, "'%s' is not a valid name for an event handler.")                  \
  X(SCannotSetFromText, 65414, "Property '%s' of type %s cannot be set from text.")                \
  X(SFloatTooLarge, 65415, "The value %s is too large for property '%s' of type %s.")              \
  X(SPropertyReadOnly, 65416, "Property '%s' is read-only.")                                       \
  X(STextTooLong, 65417, "Property '%s' holds at most %d bytes, and the text has %d.")             \
  X(SShortStringTooLong, 65418, "A short string holds at most 255 bytes, and the text has %d.")    \
  X(SInvalidSetValue, 65419, "%s is not a valid value of %s.")                                     \
  X(SNotASetElement, 65420, "%s is not an element of %s.")                                         \
  X(SInvalidUtf8, 65421, "The text is not valid UTF-8, so it cannot become a wide string.")        \
  X(SWrongValueKind, 65422, "Property '%s' of type %s cannot take a value of another kind.")       \
  X(SStreamRead, 65423, "Stream read error")                                                       \
  X(SStreamWrite, 65424, "Stream write error")
// clang-format on
