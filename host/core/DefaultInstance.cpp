// Default instances of the component classes.
#include "DefaultInstance.h"

#include "TypInfo.h"

namespace Designer {

std::unique_ptr<Classes::TPersistent> DefaultInstanceOf(const Classes::TPersistent& component) {
  const TypInfo::TTypeInfo* info = TypInfo::ClassInfo(&component);
  if (info == nullptr || !info->Data.Create) return nullptr;
  // Owned from the start, so the early return below deletes an object that turns out not to be
  // persistent.
  std::unique_ptr<Classes::TObject> object(info->Data.Create());
  auto* persistent = dynamic_cast<Classes::TPersistent*>(object.get());
  if (persistent == nullptr) return nullptr;
  // Lets go without deleting, since otherwise both pointers would own the same object.
  object.release();
  return std::unique_ptr<Classes::TPersistent>(persistent);
}

}  // namespace Designer
