// Type information of the designed form: its published properties, declared once here.
#include "components/DesignedForm.h"

namespace Components {

TDesignedForm::~TDesignedForm() = default;
const TypInfo::TTypeInfo* TDesignedForm::ClassInfo() const { return StaticClassInfo(); }
const TypInfo::TTypeInfo* TDesignedForm::StaticClassInfo() {
  static const TypInfo::PTypeInfo info =
      TypInfo::TClassBuilder<TDesignedForm>("TDesignedForm",
                                            Classes::TPersistent::StaticClassInfo(), "Forms")
          .Field("Caption", &TDesignedForm::FCaption)
          .Field("Width", &TDesignedForm::FWidth)
          .Field("Height", &TDesignedForm::FHeight)
          .Build();
  return info;
}

}  // namespace Components
