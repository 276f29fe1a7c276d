// Copying published values between two objects of one class, by kind, through the same capture
// and store that undo uses.
#include "Cloning.h"

#include "StoredValue.h"
#include "TypInfo.h"

namespace Designer {

namespace {

void CopyPublishedValues(const Classes::TObject& from, Classes::TObject& to) {
  auto* source = const_cast<Classes::TObject*>(&from);
  for (TypInfo::PPropInfo prop : TypInfo::GetPropList(TypInfo::ClassInfo(&from))) {
    const bool writable = prop->Access != nullptr && prop->Access->IsWritable();
    if (prop->PropType->Kind == TypInfo::tkClass && !writable) {
      // An owned sub-object (a shape's Font): its values are copied into the copy's own one.
      Classes::TObject* fromChild = TypInfo::GetObjectProp(source, prop);
      Classes::TObject* toChild = TypInfo::GetObjectProp(&to, prop);
      if (fromChild != nullptr && toChild != nullptr) CopyPublishedValues(*fromChild, *toChild);
      continue;
    }
    if (!writable) continue;
    auto* target = dynamic_cast<Classes::TPersistent*>(&to);
    auto* persistent = dynamic_cast<Classes::TPersistent*>(source);
    if (target == nullptr || persistent == nullptr) continue;
    WriteStoredValue(target, prop, ReadStoredValue(persistent, prop));
  }
}

}  // namespace

std::unique_ptr<Classes::TPersistent> DefaultInstanceOf(const Classes::TPersistent& component) {
  const TypInfo::TTypeInfo* info = TypInfo::ClassInfo(&component);
  if (info == nullptr || !info->Data.Create) return nullptr;
  std::unique_ptr<Classes::TObject> object(info->Data.Create());
  auto* persistent = dynamic_cast<Classes::TPersistent*>(object.get());
  if (persistent == nullptr) return nullptr;
  object.release();
  return std::unique_ptr<Classes::TPersistent>(persistent);
}

std::unique_ptr<Classes::TPersistent> CloneComponent(const Classes::TPersistent& component) {
  std::unique_ptr<Classes::TPersistent> copy = DefaultInstanceOf(component);
  if (copy != nullptr) CopyPublishedValues(component, *copy);
  return copy;
}

}  // namespace Designer
