// Declaring classes, found by walking from the class to its ancestors.
#include "DeclaringClass.h"

#include <algorithm>

namespace Designer {

std::string DeclaringClassOf(TypInfo::TClass classInfo, TypInfo::PPropInfo prop) {
  for (TypInfo::TClass info = classInfo; info != nullptr; info = info->Data.ParentInfo) {
    const auto& own = info->Data.Props;
    if (std::any_of(own.begin(), own.end(), [prop](const auto& p) { return p.get() == prop; }))
      return info->Name;
  }
  return {};
}

}  // namespace Designer
