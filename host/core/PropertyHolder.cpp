/*
 * Walks a dotted property path from a component down through its class-typed properties and
 * returns the object that owns the last name, or nullptr once a step fails.
 */
#include "PropertyHolder.h"

#include "TypInfo.h"

namespace Designer {

Classes::TObject* HolderOf(Classes::TObject* component, const std::string& path) {
  Classes::TObject* object = component;
  std::size_t start = 0;
  // The last name has no dot after it and is never looked up: "Font.Size" resolves only "Font".
  for (std::size_t dot = path.find('.'); dot != std::string::npos && object != nullptr;
       dot = path.find('.', start)) {
    const TypInfo::PPropInfo prop = TypInfo::GetPropInfo(object, path.substr(start, dot - start));
    object = prop != nullptr && prop->PropType->Kind == TypInfo::tkClass
                 ? TypInfo::GetObjectProp(object, prop)
                 : nullptr;
    start = dot + 1;
  }
  return object;
}

}  // namespace Designer
