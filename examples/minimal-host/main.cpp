// A designer in miniature: loads the installed package, lets its editor evaluate an expression
// typed into a property cell, and prints the stored value.
#include <iostream>
#include <memory>
#include <string>

#include "Classes.h"
#include "Dsgnintf.h"
#include "PackageLoader.h"
#include "SysUtils.h"
#include "TypInfo.h"

namespace {

// The host's own component: two published integer properties.
class TBox : public Classes::TPersistent {
  KESTRUM_CLASS_INFO
 public:
  System::Integer FWidth = 0;
  System::Integer FHeight = 0;
};

const TypInfo::TTypeInfo* TBox::StaticClassInfo() {
  static const TypInfo::PTypeInfo info =
      TypInfo::TClassBuilder<TBox>("TBox", Classes::TPersistent::StaticClassInfo(), "Boxes")
          .Field("Width", &TBox::FWidth)
          .Field("Height", &TBox::FHeight)
          .Build();
  return info;
}

}  // namespace

// Usage: minimal-host [module] [expression]
int main(int argc, char** argv) {
  const std::string module = argc > 1 ? argv[1] : KESTRUM_MODULE_FILE;
  const std::string expression = argc > 2 ? argv[2] : "Height * 2 + $10";
  try {
    PackageLoader::TLoadedPackage* package = PackageLoader::LoadPackage(module);
    std::cout << "Loaded " << package->Info.Description << '\n';
    TBox box;
    box.FHeight = 18;
    {
      std::unique_ptr<Dsgnintf::TPropertyEditor> editor(Dsgnintf::CreatePropertyEditor(
          {&box}, TypInfo::GetPropInfo(TBox::StaticClassInfo(), "Width")));
      std::cout << "Editor " << editor->ClassInfo()->Name << '\n';
      editor->SetValue(expression);
      std::cout << "Width = " << editor->GetValue() << '\n';
    }
    PackageLoader::UnloadPackage(package);
  } catch (const SysUtils::Exception& e) {
    std::cerr << e.Message() << '\n';
    return 1;
  }
  return 0;
}
