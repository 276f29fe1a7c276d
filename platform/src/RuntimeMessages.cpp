// The class library's messages: English from the list, or a loaded module's catalogue's text.
#include "RuntimeMessages.h"

#include <string>

#include "System.h"

namespace System {

std::string_view RuntimeEnglishText(TRuntimeMessage message) {
  switch (message) {
#define RUNTIME_MESSAGE_CASE(Name, Identifier, Text) \
  case TRuntimeMessage::Name:                        \
    return Text;
    RUNTIME_MESSAGES(RUNTIME_MESSAGE_CASE)
#undef RUNTIME_MESSAGE_CASE
  }
  return {};
}

string RuntimeText(TRuntimeMessage message) {
  std::string text;
  if (FindModuleString(static_cast<int>(message), text)) return text;
  return string(RuntimeEnglishText(message));
}

namespace {
// Set while a catalogue's text is being filled in. Format reports its own failure through this
// function, so a catalogue whose text for that very report is faulty would otherwise recurse.
thread_local bool gFillingCatalogueText = false;
}  // namespace

string RuntimeFormat(TRuntimeMessage message, std::initializer_list<SysUtils::TVarRec> args) {
  std::string text;
  if (!gFillingCatalogueText && FindModuleString(static_cast<int>(message), text)) {
    gFillingCatalogueText = true;
    try {
      string filled = SysUtils::Format(text, args);
      gFillingCatalogueText = false;
      return filled;
    } catch (const SysUtils::EConvertError&) {
      gFillingCatalogueText = false;
    }
  }
  return SysUtils::Format(RuntimeEnglishText(message), args);
}

}  // namespace System
