// The class library's messages in the language of the process: a loaded module's catalogue may
// carry a text for any of them, as it does for its module's own; without one they are English.
#pragma once

#include <array>
#include <initializer_list>
#include <string_view>

#include "RuntimeMessageList.h"
#include "SysUtils.h"

namespace System {

enum class TRuntimeMessage : int {
#define RUNTIME_MESSAGE_ENUMERATOR(Name, Identifier, Text) Name = Identifier,
  RUNTIME_MESSAGES(RUNTIME_MESSAGE_ENUMERATOR)
#undef RUNTIME_MESSAGE_ENUMERATOR
};

struct TRuntimeMessageEntry {
  TRuntimeMessage Message;
  std::string_view Name;
  std::string_view Text;
};

inline constexpr auto RuntimeMessageTable = std::to_array<TRuntimeMessageEntry>({
#define RUNTIME_MESSAGE_ENTRY(Name, Identifier, Text) {TRuntimeMessage::Name, #Name, Text},
    RUNTIME_MESSAGES(RUNTIME_MESSAGE_ENTRY)
#undef RUNTIME_MESSAGE_ENTRY
});

// The message's English text, as the list has it.
std::string_view RuntimeEnglishText(TRuntimeMessage message);
// The message's text from the catalogue of a registered module that carries it, else English.
string RuntimeText(TRuntimeMessage message);
// The message's text filled with the arguments. A catalogue text whose placeholders do not fit
// the arguments gives way to the English one, so a faulty catalogue never hides what went wrong.
string RuntimeFormat(TRuntimeMessage message, std::initializer_list<SysUtils::TVarRec> args);

}  // namespace System
