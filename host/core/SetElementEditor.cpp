// Set elements as True/False rows: each component's own set gains or loses the one element.
#include "SetElementEditor.h"

#include <vector>

#include "SysUtils.h"
#include "TypInfo.h"

namespace Designer {

TSetElementEditor::TSetElementEditor(const Dsgnintf::TComponentList& components,
                                     TypInfo::PPropInfo prop, System::Longint element)
    : Dsgnintf::TPropertyEditor(components, prop), FElement(element) {}

TSetElementEditor::~TSetElementEditor() = default;

// The set's ordinal value is a bit mask with element n at bit n: for FElement 2, a value of 5
// (binary 101) contains the element and 3 does not.
bool TSetElementEditor::Contains(int index) const {
  const auto bits = static_cast<System::Cardinal>(GetOrdValueAt(index));
  return ((bits >> FElement) & 1u) != 0;
}

// Compares this one element only, so sets that differ in other elements still count as equal. With
// a single component the loop does not run and the answer is true.
bool TSetElementEditor::AllEqual() {
  for (int i = 1; i < PropCount(); ++i) {
    if (Contains(i) != Contains(0)) return false;
  }
  return true;
}

Dsgnintf::TPropertyAttributes TSetElementEditor::GetAttributes() {
  return Dsgnintf::paMultiSelect | Dsgnintf::paValueList | Dsgnintf::paSortList;
}

// The row is named after the element: CompType of the set's type data is the enumeration that
// FElement indexes.
std::string TSetElementEditor::GetName() {
  return TypInfo::GetEnumName(TypInfo::GetTypeData(GetPropType())->CompType, FElement);
}

std::string TSetElementEditor::GetValue() { return Contains(0) ? "True" : "False"; }

void TSetElementEditor::GetValues(const Dsgnintf::TGetStrProc& proc) {
  proc("False");
  proc("True");
}

void TSetElementEditor::SetValue(const std::string& value) {
  bool include = false;
  if (SysUtils::SameText(value, "True")) {
    include = true;
  } else if (!SysUtils::SameText(value, "False")) {
    throw SysUtils::EPropertyError(SysUtils::Format("'%s' is neither True nor False.", {value}));
  }
  const System::Cardinal mask = System::Cardinal{1} << FElement;
  // Every old value is read before the first store, so the rollback below has them all.
  std::vector<System::Longint> old;
  for (int i = 0; i < PropCount(); ++i) old.push_back(GetOrdValueAt(i));
  // Each component keeps its own other elements, so each is stored on its own, all or none.
  int stored = 0;
  try {
    for (; stored < PropCount(); ++stored) {
      const auto bits = static_cast<System::Cardinal>(old[static_cast<std::size_t>(stored)]);
      Dsgnintf::TPropertyEditor setter({GetComponent(stored)}, GetPropInfo());
      // With FElement 2 the mask is 4: including turns 3 into 7, excluding turns 5 into 1.
      setter.SetOrdValue(static_cast<System::Longint>(include ? bits | mask : bits & ~mask));
    }
  } catch (...) {
    // The count rises only after a store returns, so if the third component throws, stored is 2
    // and components 0 and 1 are put back.
    for (int i = 0; i < stored; ++i) {
      try {
        Dsgnintf::TPropertyEditor setter({GetComponent(i)}, GetPropInfo());
        setter.SetOrdValue(old[static_cast<std::size_t>(i)]);
      } catch (...) {
      }
    }
    throw;
  }
}

}  // namespace Designer
