// The references through which the code raises each message: one record per identifier, naming
// the package module's instance variable, so the text comes from the resource instance chosen
// when the module was loaded.
#pragma once

#include "System.h"

namespace SysInit {
// The package module's own resource instance, set at process attach.
extern System::HINST HInstance;
}

namespace Quorvel {

extern const System::TResStringRec SBackupTokenTwice;    // 65520
extern const System::TResStringRec SMissingOperand;      // 65521
extern const System::TResStringRec SUnbalancedParens;    // 65522
extern const System::TResStringRec SMissingTerm;         // 65523
extern const System::TResStringRec SUnknownCharacter;    // 65524
extern const System::TResStringRec SNoSuchProperty;      // 65525
extern const System::TResStringRec SPropertyNotNumeric;  // 65526
extern const System::TResStringRec SInProperty;          // 65527
extern const System::TResStringRec SUnknownTokenType;    // 65528
extern const System::TResStringRec SSyntaxError;         // 65529
extern const System::TResStringRec SResultOutOfRange;    // 65530
extern const System::TResStringRec SNestingTooDeep;      // 65531

}  // namespace Quorvel
