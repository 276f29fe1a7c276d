// The form itself as an object of the designer: what a form has besides its components, its
// caption and the size of its client area. It is published like a component class, so its cells
// take expressions through the same registered editors, but it is no class a form can hold.
#pragma once

#include <string>

#include "Classes.h"
#include "System.h"
#include "TypInfo.h"

namespace Components {

class TDesignedForm : public Classes::TPersistent {
 public:
  ~TDesignedForm() override;
  const TypInfo::TTypeInfo* ClassInfo() const override;
  static const TypInfo::TTypeInfo* StaticClassInfo();

  // A new form's: the size of the canvas's first page, and no caption.
  std::string FCaption;
  System::Integer FWidth = 400;
  System::Integer FHeight = 300;
};

}  // namespace Components
