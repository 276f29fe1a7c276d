// The undo history. A state is named by the last step done, so undoing back to the saved state
// makes the form unmodified again.
#include "UndoStack.h"

#include <utility>

#include "SysUtils.h"

namespace Designer {

namespace {
std::size_t BytesOfValue(const TStoredValue& value) {
  if (const auto* text = std::get_if<std::string>(&value)) return text->capacity();
  if (const auto* handler = std::get_if<TypInfo::TMethod>(&value)) return handler->Name.capacity();
  return 0;
}

// What the object of a component costs besides its texts: the object with its sub-objects.
constexpr std::size_t kComponentObjectBytes = 1024;

// A component that a step keeps out of the form (deleted, or pasted and undone): its object and
// the texts its properties hold, which may be as long as anything typed.
std::size_t BytesOfComponent(const TFormComponent& component) {
  std::size_t bytes = sizeof component + component.Name.capacity() + kComponentObjectBytes;
  if (component.Object == nullptr) return bytes;
  for (const TypInfo::PPropInfo prop :
       TypInfo::GetPropList(TypInfo::ClassInfo(component.Object.get()))) {
    const TypInfo::TTypeKind kind = prop->PropType->Kind;
    if (kind == TypInfo::tkString || kind == TypInfo::tkLString || kind == TypInfo::tkWString)
      bytes += TypInfo::GetStrProp(component.Object.get(), prop).size();
  }
  return bytes;
}

std::size_t BytesOfChange(const TFormChange& change) {
  std::size_t bytes = sizeof change +
                      (change.Leaving.size() + change.Entering.size() +
                       change.SelectionBefore.size() + change.SelectionAfter.size()) *
                          sizeof(std::size_t) +
                      change.EnteringObjects.size() * sizeof(Classes::TPersistent*);
  for (const TFormChange::TRename& rename : change.Renames)
    bytes += sizeof rename + rename.Before.capacity() + rename.After.capacity();
  for (const TFormComponent& component : change.Outside) bytes += BytesOfComponent(component);
  return bytes;
}
}  // namespace

std::size_t TUndoStack::BytesOf(const TEditStep& step) {
  std::size_t bytes = sizeof step + step.Description.capacity();
  for (const std::string& arg : step.Name.Args) bytes += sizeof arg + arg.capacity();
  for (const std::string& path : step.PropertyPaths) bytes += sizeof path + path.capacity();
  for (const std::string& name : step.ComponentNames) bytes += sizeof name + name.capacity();
  for (const TStoredEdit& edit : step.Edits) {
    bytes += sizeof edit + edit.PropertyPath.capacity() + BytesOfValue(edit.Before) +
             BytesOfValue(edit.After);
  }
  if (step.FormChange) bytes += BytesOfChange(*step.FormChange);
  return bytes;
}

void TUndoStack::Push(TEditStep step) {
  step.Id = FNextId++;
  step.Description = SysUtils::ShortenToken(step.Description);
  step.Description.shrink_to_fit();
  for (std::string& arg : step.Name.Args) {
    arg = SysUtils::ShortenToken(arg);
    arg.shrink_to_fit();
  }
  for (const TKeptStep& undone : FUndone) FHeldBytes -= undone.Bytes;
  FUndone.clear();
  const std::size_t bytes = BytesOf(step);
  FHeldBytes += bytes;
  FDone.push_back({std::move(step), bytes});
  // Dropping the oldest step is safe for those after it: a done step points only at objects that
  // are in the form after it, or that it keeps itself.
  while (FHeldBytes > FBudget && FDone.size() > 1) {
    FHeldBytes -= FDone.front().Bytes;
    FDone.pop_front();
  }
}

const TEditStep& TUndoStack::Undo() {
  TEditStep& step = FDone.back().Step;
  // Backwards, so an object edited twice in one step ends at its first old value.
  for (auto edit = step.Edits.rbegin(); edit != step.Edits.rend(); ++edit) {
    WriteStoredValue(edit->Object, edit->Prop, edit->Before);
  }
  FUndone.push_back(std::move(FDone.back()));
  FDone.pop_back();
  return FUndone.back().Step;
}

const TEditStep& TUndoStack::Redo() {
  TEditStep& step = FUndone.back().Step;
  for (const TStoredEdit& edit : step.Edits) WriteStoredValue(edit.Object, edit.Prop, edit.After);
  FDone.push_back(std::move(FUndone.back()));
  FUndone.pop_back();
  return FDone.back().Step;
}

void TUndoStack::Clear() {
  FDone.clear();
  FUndone.clear();
  FHeldBytes = 0;
  // The form just loaded or replaced is the saved state.
  FSavedState = 0;
}

}  // namespace Designer
