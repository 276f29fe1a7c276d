// The message references; the texts themselves are data in the module's string table.
#include "messages/Messages.h"

namespace Quorvel {

const System::TResStringRec SBackupTokenTwice{&SysInit::HInstance, 65520};
const System::TResStringRec SMissingOperand{&SysInit::HInstance, 65521};
const System::TResStringRec SUnbalancedParens{&SysInit::HInstance, 65522};
const System::TResStringRec SMissingTerm{&SysInit::HInstance, 65523};
const System::TResStringRec SUnknownCharacter{&SysInit::HInstance, 65524};
const System::TResStringRec SNoSuchProperty{&SysInit::HInstance, 65525};
const System::TResStringRec SPropertyNotNumeric{&SysInit::HInstance, 65526};
const System::TResStringRec SInProperty{&SysInit::HInstance, 65527};
const System::TResStringRec SUnknownTokenType{&SysInit::HInstance, 65528};
const System::TResStringRec SSyntaxError{&SysInit::HInstance, 65529};
const System::TResStringRec SResultOutOfRange{&SysInit::HInstance, 65530};
const System::TResStringRec SNestingTooDeep{&SysInit::HInstance, 65531};

}  // namespace Quorvel
