// The references through which the code raises each message: one record per identifier, naming
// the package module's instance variable, so the text comes from the resource instance chosen
// when the module was loaded.
#pragma once

#include "System.h"
#include "messages/MessageList.h"

namespace SysInit {
// The package module's own resource instance, set at process attach.
extern System::HINST HInstance;
}  // namespace SysInit

namespace Quorvel {

#define QUORVEL_MESSAGE_REFERENCE(Name, Identifier, Text) extern const System::TResStringRec Name;
QUORVEL_MESSAGES(QUORVEL_MESSAGE_REFERENCE)
#undef QUORVEL_MESSAGE_REFERENCE

}  // namespace Quorvel
