// Declares the run-time class behind the command line's properties and stores their values
// through the ordinary property setters, as a form file's values would be.
#include "EvalComponent.h"

#include "SysUtils.h"
#include "TypInfo.h"

namespace KestrumEval {

namespace {

// Builds a class at run time with one published property per declaration, creates an object of it
// and stores the values. The class must be complete before the object exists, and the object
// before StoreValue can look up each property by name, hence two passes over the same list. Names
// are expected to be unique already, since the lookup goes by name alone.
void StoreValue(Classes::TPersistent& component, const TPropertyArgument& property) {
  const TypInfo::PPropInfo prop = TypInfo::GetPropInfo(&component, property.Name);
  if (prop == nullptr) {
    throw SysUtils::EPropertyError("The property '" + property.Name +
                                   "' was declared but cannot be found.");
  }
  TypInfo::SetPropValue(&component, prop, property.Value);
}

}  // namespace

std::unique_ptr<Classes::TPersistent> CreateEvalComponent(
    const std::vector<TPropertyArgument>& properties) {
  TypInfo::TRuntimeClassBuilder builder("TEvalComponent", Classes::TPersistent::StaticClassInfo(),
                                        "KestrumEval");
  for (const TPropertyArgument& property : properties) builder.Add(property.Name, property.Type);
  const TypInfo::PTypeInfo classInfo = builder.Build();

  std::unique_ptr<Classes::TObject> object(TypInfo::GetTypeData(classInfo)->Create());
  auto* component = dynamic_cast<Classes::TPersistent*>(object.get());
  if (component == nullptr) {
    throw SysUtils::EPropertyError("The class TEvalComponent did not create a persistent object.");
  }
  // Released only after the cast has succeeded; until then the first pointer frees the object if
  // the check throws. From the next line on, result owns it, also when a setter throws.
  object.release();
  std::unique_ptr<Classes::TPersistent> result(component);
  for (const TPropertyArgument& property : properties) StoreValue(*result, property);
  return result;
}

}  // namespace KestrumEval
