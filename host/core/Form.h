// A form as the designer holds it: a name and its components, each an object of a registered
// component class under a unique name.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Classes.h"
#include "SysUtils.h"

namespace Designer {

struct TFormComponent {
  std::string Name;
  std::unique_ptr<Classes::TPersistent> Object;
};

struct TForm {
  std::string Name;
  std::vector<TFormComponent> Components;

  // The component of that name, without regard to case; nullptr when there is none.
  TFormComponent* Find(std::string_view name) {
    for (TFormComponent& component : Components) {
      if (SysUtils::SameText(component.Name, name)) return &component;
    }
    return nullptr;
  }
};

}  // namespace Designer
