// The package's message texts under their fixed identifiers. The package module carries them as
// its string table; a localised catalogue replaces any of them under the same identifier.
#pragma once

#include <array>
#include <string_view>

#include "messages/MessageList.h"

namespace Quorvel {

struct TMessageEntry {
  int Identifier;
  std::string_view Name;
  std::string_view Text;
};

inline constexpr auto MessageTable = std::to_array<TMessageEntry>({
#define QUORVEL_MESSAGE_ENTRY(Name, Identifier, Text) {Identifier, #Name, Text},
    QUORVEL_MESSAGES(QUORVEL_MESSAGE_ENTRY)
#undef QUORVEL_MESSAGE_ENTRY
});

}  // namespace Quorvel
