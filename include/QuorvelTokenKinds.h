// The token kinds of the expression language, in ordinal order. The enumeration, its type
// information and every table of kind names expand this one list, so they cannot drift apart.
#pragma once

// X(name) per kind; the position in the list is the kind's ordinal, which messages print.
#define QUORVEL_TOKEN_KINDS(X) \
  X(ptNone)                    \
  X(ptEOF)                     \
  X(ptAdd)                     \
  X(ptSub)                     \
  X(ptMul)                     \
  X(ptFDiv)                    \
  X(ptDiv)                     \
  X(ptMod)                     \
  X(ptAnd)                     \
  X(ptOr)                      \
  X(ptXor)                     \
  X(ptNot)                     \
  X(ptShr)                     \
  X(ptShl)                     \
  X(ptLParen)                  \
  X(ptRParen)                  \
  X(ptNumber)                  \
  X(ptIdentifier)
