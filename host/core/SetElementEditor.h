// The editor of one element of a set property: a True/False row under the set, which the studio
// shows as a check box. The designer interface has no such editor of its own, so the core brings
// it; it stores through the base editor's setters like every other editor.
#pragma once

#include <string>

#include "Dsgnintf.h"

namespace Designer {

class TSetElementEditor : public Dsgnintf::TPropertyEditor {
 public:
  // `element` is the ordinal of the element in the set's element type.
  TSetElementEditor(const Dsgnintf::TComponentList& components, TypInfo::PPropInfo prop,
                    System::Longint element);
  ~TSetElementEditor() override;

  // The class name a row shows for this editor.
  static constexpr const char* EditorClassName = "TSetElementProperty";

  bool AllEqual() override;
  Dsgnintf::TPropertyAttributes GetAttributes() override;
  std::string GetName() override;
  std::string GetValue() override;
  void GetValues(const Dsgnintf::TGetStrProc& proc) override;
  // "True" puts the element into each component's set, "False" takes it out; each component
  // keeps its other elements. Stores into every component or, when one store fails, into none.
  void SetValue(const std::string& value) override;

  bool Contains(int index) const;

 private:
  System::Longint FElement;
};

}  // namespace Designer
