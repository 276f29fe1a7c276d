// The studio's view of the designer session.
#include "StudioDocument.h"

#include <algorithm>

#include "FormFile.h"

namespace Studio {

StudioDocument::StudioDocument(QObject* parent) : QObject(parent) {}
StudioDocument::~StudioDocument() = default;

bool StudioDocument::IsSelected(const Designer::TFormComponent* component) const {
  return std::find(FSelection.begin(), FSelection.end(), component) != FSelection.end();
}

void StudioDocument::Select(std::vector<const Designer::TFormComponent*> components) {
  if (components == FSelection) return;
  FSelection = std::move(components);
  emit SelectionChanged();
}

void StudioDocument::ToggleSelected(const Designer::TFormComponent* component) {
  std::vector<const Designer::TFormComponent*> selection = FSelection;
  auto place = std::find(selection.begin(), selection.end(), component);
  if (place != selection.end()) {
    selection.erase(place);
  } else {
    selection.push_back(component);
  }
  Select(std::move(selection));
}

void StudioDocument::SelectAll() {
  std::vector<const Designer::TFormComponent*> all;
  for (const Designer::TFormComponent& component : FForm.Components) all.push_back(&component);
  Select(std::move(all));
}

bool StudioDocument::ChangeGeometry(const std::vector<TGeometryChange>&, std::string& message) {
  message = "Moving components is not wired yet.";
  return false;
}

void StudioDocument::New() {
  FSelection.clear();
  FForm = Designer::TForm{"Form1", {}};
  FFileName.clear();
  FModified = false;
  emit FormReplaced();
  emit SelectionChanged();
  emit StateChanged();
}

void StudioDocument::Replace(Designer::TForm form) {
  FSelection.clear();
  FForm = std::move(form);
  FFileName.clear();
  FModified = false;
  emit FormReplaced();
  emit SelectionChanged();
  emit StateChanged();
}

bool StudioDocument::Open(const std::string& fileName, std::string& message) {
  try {
    Designer::TForm form = Designer::LoadFormFile(fileName);
    FSelection.clear();
    FForm = std::move(form);
  } catch (const std::exception& error) {
    message = error.what();
    return false;
  }
  FFileName = fileName;
  FModified = false;
  emit FormReplaced();
  emit SelectionChanged();
  emit StateChanged();
  return true;
}

bool StudioDocument::Save(const std::string& fileName, std::string& message) {
  try {
    Designer::SaveFormFile(FForm, fileName);
  } catch (const std::exception& error) {
    message = error.what();
    return false;
  }
  FFileName = fileName;
  FModified = false;
  emit StateChanged();
  return true;
}

bool StudioDocument::CanUndo() const { return false; }
bool StudioDocument::CanRedo() const { return false; }
std::string StudioDocument::UndoDescription() const { return {}; }
std::string StudioDocument::RedoDescription() const { return {}; }
void StudioDocument::Undo() {}
void StudioDocument::Redo() {}

}  // namespace Studio

namespace Studio {
TCellOutcome StudioDocument::Preview(const std::string&, const std::string&) const { return {}; }
TCellOutcome StudioDocument::Commit(const std::string&, const std::string&) { return {}; }
}  // namespace Studio
