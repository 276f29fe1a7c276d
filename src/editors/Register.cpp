// Register: hands the two expression editors to the designer for the nine numeric types, on
// every persistent class and under every property name.
#include "Quorvel.h"

namespace Quorvel {

void Register() {
  namespace Types = TypInfo::Predefined;
  const TypInfo::TClass persistent = Classes::TPersistent::StaticClassInfo();
  const Dsgnintf::TPropertyEditorClass integerEditor =
      Dsgnintf::EditorClassOf<TIntegerExpressionProperty>("TIntegerExpressionProperty");
  const Dsgnintf::TPropertyEditorClass floatEditor =
      Dsgnintf::EditorClassOf<TFloatExpressionProperty>("TFloatExpressionProperty");
  // No handler: a failing registration ends Register, and the ones before it stay made.
  Dsgnintf::RegisterPropertyEditor(&Types::Integer, persistent, "", integerEditor);
  Dsgnintf::RegisterPropertyEditor(&Types::Byte, persistent, "", integerEditor);
  Dsgnintf::RegisterPropertyEditor(&Types::Word, persistent, "", integerEditor);
  Dsgnintf::RegisterPropertyEditor(&Types::Cardinal, persistent, "", integerEditor);
  Dsgnintf::RegisterPropertyEditor(&Types::Smallint, persistent, "", integerEditor);
  Dsgnintf::RegisterPropertyEditor(&Types::Shortint, persistent, "", integerEditor);
  Dsgnintf::RegisterPropertyEditor(&Types::Single, persistent, "", floatEditor);
  Dsgnintf::RegisterPropertyEditor(&Types::Double, persistent, "", floatEditor);
  Dsgnintf::RegisterPropertyEditor(&Types::Extended, persistent, "", floatEditor);
}

}  // namespace Quorvel
