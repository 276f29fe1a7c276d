// The message references; the texts themselves are data in the module's string table.
#include "messages/Messages.h"

namespace Quorvel {

#define QUORVEL_MESSAGE_REFERENCE(Name, Identifier, Text) \
  const System::TResStringRec Name{&SysInit::HInstance, Identifier};
QUORVEL_MESSAGES(QUORVEL_MESSAGE_REFERENCE)
#undef QUORVEL_MESSAGE_REFERENCE

}  // namespace Quorvel
