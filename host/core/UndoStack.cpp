// The undo history. A state is named by the last step done, so undoing back to the saved state
// makes the form unmodified again.
#include "UndoStack.h"

#include <utility>

namespace Designer {

namespace {
std::size_t BytesOfValue(const TStoredValue& value) {
  if (const auto* text = std::get_if<std::string>(&value)) return text->capacity();
  if (const auto* handler = std::get_if<TypInfo::TMethod>(&value)) return handler->Name.capacity();
  return 0;
}
}  // namespace

std::size_t TUndoStack::BytesOf(const TEditStep& step) {
  std::size_t bytes = sizeof step + step.Description.capacity();
  for (const std::string& path : step.PropertyPaths) bytes += sizeof path + path.capacity();
  for (const std::string& name : step.ComponentNames) bytes += sizeof name + name.capacity();
  for (const TStoredEdit& edit : step.Edits) {
    bytes += sizeof edit + edit.PropertyPath.capacity() + BytesOfValue(edit.Before) +
             BytesOfValue(edit.After);
  }
  return bytes;
}

std::string TUndoStack::Abridged(const std::string& description) {
  if (description.size() <= kMaxDescriptionBytes) return description;
  std::size_t keep = kMaxDescriptionBytes - 40;
  // Never half a UTF-8 character.
  while (keep > 0 && (static_cast<unsigned char>(description[keep]) & 0xC0) == 0x80) --keep;
  return description.substr(0, keep) + "... (" + std::to_string(description.size()) + " bytes)";
}

void TUndoStack::Push(TEditStep step) {
  step.Id = FNextId++;
  step.Description = Abridged(step.Description);
  step.Description.shrink_to_fit();
  for (const TEditStep& undone : FUndone) FHeldBytes -= BytesOf(undone);
  FUndone.clear();
  FHeldBytes += BytesOf(step);
  FDone.push_back(std::move(step));
  while (FHeldBytes > FBudget && FDone.size() > 1) {
    FHeldBytes -= BytesOf(FDone.front());
    FDone.pop_front();
  }
}

const TEditStep& TUndoStack::Undo() {
  TEditStep& step = FDone.back();
  // Backwards, so an object edited twice in one step ends at its first old value.
  for (auto edit = step.Edits.rbegin(); edit != step.Edits.rend(); ++edit) {
    WriteStoredValue(edit->Object, edit->Prop, edit->Before);
  }
  FUndone.push_back(std::move(step));
  FDone.pop_back();
  return FUndone.back();
}

const TEditStep& TUndoStack::Redo() {
  TEditStep& step = FUndone.back();
  for (const TStoredEdit& edit : step.Edits) WriteStoredValue(edit.Object, edit.Prop, edit.After);
  FDone.push_back(std::move(step));
  FUndone.pop_back();
  return FDone.back();
}

void TUndoStack::Clear() {
  FDone.clear();
  FUndone.clear();
  FHeldBytes = 0;
  // The form just loaded or replaced is the saved state.
  FSavedState = 0;
}

}  // namespace Designer
