// A form as the designer holds it: a name, its own properties and its components, each an object
// of a registered component class under a unique name.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Classes.h"
#include "SysUtils.h"
#include "components/DesignedForm.h"

namespace Designer {

struct TFormComponent {
  std::string Name;
  std::unique_ptr<Classes::TPersistent> Object;
};

struct TForm {
  std::string Name;
  std::vector<TFormComponent> Components;
  // The form itself as the selection holds it: its Object is the form's TDesignedForm and its
  // Name is always the form's Name (SetName keeps the two together). It is none of Components.
  TFormComponent Self{std::string(), std::make_unique<Components::TDesignedForm>()};

  void SetName(std::string name) {
    Self.Name = name;
    Name = std::move(name);
  }

  // The component of that name, without regard to case; nullptr when there is none.
  TFormComponent* Find(std::string_view name) {
    for (TFormComponent& component : Components) {
      if (SysUtils::SameText(component.Name, name)) return &component;
    }
    return nullptr;
  }
};

}  // namespace Designer
