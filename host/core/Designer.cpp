// The designer core's life cycle: its packages, the form and its file, the selection, undo and
// redo, and the notices its front ends follow. The inspector and the composing steps have files
// of their own.
#include "Designer.h"

#include <algorithm>
#include <unordered_map>

#include "DisplayText.h"
#include "FormFile.h"
#include "TypInfo.h"
#include "components/Components.h"

namespace Designer {

EDesignerError::~EDesignerError() = default;
const char* EDesignerError::ClassName() const noexcept { return "EDesignerError"; }

namespace {
std::string ConflictMessage(const std::string& fileName, bool changedOnDisk, bool readOnly) {
  std::string reason;
  if (changedOnDisk)
    reason = "the file has changed on disk since the form was opened or last saved";
  if (readOnly) reason += std::string(reason.empty() ? "the file" : ", and it") + " is read-only";
  return "The form was not saved to '" + fileName + "': " + reason +
         ". Whatever was there before is unchanged.";
}

// The largest package module whose content the designer compares with the loaded ones.
constexpr std::uint64_t kMaxPackageBytes = std::uint64_t{1} << 30;
}  // namespace

ESaveConflict::ESaveConflict(std::string fileName, bool changedOnDisk, bool readOnly)
    : EFormFileError(ConflictMessage(fileName, changedOnDisk, readOnly)),
      FFileName(std::move(fileName)),
      FChangedOnDisk(changedOnDisk),
      FReadOnly(readOnly) {}
ESaveConflict::~ESaveConflict() = default;
const char* ESaveConflict::ClassName() const noexcept { return "ESaveConflict"; }

// ---- Life cycle and packages --------------------------------------------------------------------

TDesigner::TDesigner() { FForm.SetName("Form1"); }

TDesigner::~TDesigner() { UnloadAllPackages(); }

void TDesigner::FindEvaluator() { FEvaluator = TPackageEvaluator::Find(FPackages); }

void TDesigner::LoadPackage(const std::string& fileName) {
  auto refuse = [&fileName](const std::string& reason) {
    throw SysUtils::EPackageError("Cannot load package '" + fileName + "': " + reason + ".");
  };
  // Looked at before the loader opens it: opening a pipe would wait for a writer forever.
  try {
    CheckRegularFile(fileName);
  } catch (const TFileFault& fault) {
    refuse(Describe(fault));
  }
  const TFileStamp stamp = StampOfFileNow(fileName, kMaxPackageBytes);
  for (const PackageLoader::TLoadedPackage* loaded : FPackages) {
    // The same file under another name is the loader's to refuse, as already loaded.
    if (SameFileOnDisk(loaded->FileName, fileName)) continue;
    if (FPackageStamps[loaded].SameContent(stamp)) {
      refuse("it is a copy of '" + loaded->FileName + "', which is already loaded");
    }
  }
  PackageLoader::TLoadedPackage* package = PackageLoader::LoadPackage(fileName);
  FPackages.push_back(package);
  FPackageStamps[package] = stamp;
  FindEvaluator();
  // Its editors may replace the ones the rows hold.
  FRows.reset();
}

void TDesigner::UnloadPackage(const std::string& fileName) {
  auto package = std::find_if(FPackages.begin(), FPackages.end(),
                              [&fileName](auto* p) { return p->FileName == fileName; });
  if (package == FPackages.end()) {
    throw EDesignerError("No package is loaded from " + QuoteToken(fileName) + ".");
  }
  PackageLoader::TLoadedPackage* loaded = *package;
  CancelLive();
  // The rows' editors may be the package's own: they go before its code does.
  FRows.reset();
  FPackages.erase(package);
  FPackageStamps.erase(loaded);
  FindEvaluator();
  PackageLoader::UnloadPackage(loaded);
}

std::vector<std::string> TDesigner::UnloadAllPackages() {
  // A live edit holds an editor the package brought.
  CancelLive();
  std::vector<std::string> failures;
  FEvaluator.reset();
  FRows.reset();
  // Last loaded, first unloaded: a package may rely on one loaded before it.
  while (!FPackages.empty()) {
    PackageLoader::TLoadedPackage* package = FPackages.back();
    FPackages.pop_back();
    FPackageStamps.erase(package);
    try {
      PackageLoader::UnloadPackage(package);
    } catch (const std::exception& error) {
      failures.push_back(error.what());
    }
  }
  return failures;
}

std::vector<TPackageSummary> TDesigner::Packages() const {
  std::vector<TPackageSummary> summaries;
  for (PackageLoader::TLoadedPackage* package : FPackages) {
    // As the package was read when it was loaded: the file may have been replaced since, by
    // anything, even a pipe that would block a second reading.
    const PackageLoader::TPackageInfo& info = package->Info;
    const auto version = info.Version.find("FileVersion");
    summaries.push_back({package->FileName, info.Description,
                         version != info.Version.end() ? version->second : std::string()});
  }
  return summaries;
}

// ---- The form and its file ----------------------------------------------------------------------

void TDesigner::NewForm(const std::string& name) {
  FSelection.clear();
  FUndo.Clear();
  FForm = TForm{};
  FForm.SetName(name);
  FNames.Rebuild(FForm);
  FFileName.clear();
  FFileStamp = {};
  Notify(TChange::FormAndSelection);
}

bool TDesigner::Open(const std::string& fileName, const std::function<bool()>& confirmDiscard) {
  // Read first: a file that is refused leaves the open form as it was.
  TFileStamp stamp;
  TForm form = LoadFormFile(fileName, &stamp);
  if (Modified() && confirmDiscard && !confirmDiscard()) return false;
  FSelection.clear();
  FUndo.Clear();
  FForm = std::move(form);
  FNames.Rebuild(FForm);
  FFileName = fileName;
  FFileStamp = stamp;
  Notify(TChange::FormAndSelection);
  return true;
}

void TDesigner::Save(bool overwrite) {
  if (FFileName.empty()) throw EDesignerError("The form has no file yet; save it to a file.");
  SaveAs(FFileName, overwrite);
}

void TDesigner::SaveAs(const std::string& fileName, bool overwrite) {
  if (!overwrite) {
    // Only the form's own file has a known past; another file is new to this form.
    const bool ownFile =
        !FFileName.empty() && (fileName == FFileName || SameFileOnDisk(fileName, FFileName));
    const TFileStamp now = ownFile ? StampOfFileNow(fileName, kMaxFormFileBytes) : TFileStamp{};
    // A file that is gone has nothing to lose; one that came where there was none has.
    const bool changed = ownFile && now.Known && !now.SameContent(FFileStamp);
    const bool readOnly = IsReadOnlyFile(fileName);
    if (changed || readOnly) throw ESaveConflict(fileName, changed, readOnly);
  }
  FFileStamp = SaveFormFile(FForm, fileName);
  FFileName = fileName;
  FUndo.MarkSaved();
  Notify(TChange::FileState);
}

// ---- Selection ----------------------------------------------------------------------------------

TFormComponent* TDesigner::FirstSelected() const {
  return FSelection.empty() ? nullptr : FSelection.front();
}

bool TDesigner::IsSelected(const TFormComponent& component) const {
  constexpr std::size_t kFew = 16;
  if (FSelection.size() <= kFew)
    return std::find(FSelection.begin(), FSelection.end(), &component) != FSelection.end();
  if (!FSelectedSet) FSelectedSet.emplace(FSelection.begin(), FSelection.end());
  return FSelectedSet->count(&component) != 0;
}

namespace {
TFormComponent& Named(TForm& form, const std::string& name) {
  TFormComponent* component = form.Find(name);
  if (component == nullptr) {
    throw EDesignerError("The form has no component named " + QuoteToken(name) +
                         "; the selection is unchanged.");
  }
  return *component;
}
}  // namespace

void TDesigner::SelectForm() {
  FSelection.assign(1, &FForm.Self);
  Notify(TChange::Selection);
}

bool TDesigner::FormSelected() const {
  return FSelection.size() == 1 && FSelection.front() == &FForm.Self;
}

void TDesigner::Select(const std::vector<std::string>& names) {
  // The form's own name selects the form, unless a component carries it too (a form file may
  // name one so): a component is never out of reach by its name.
  const auto namesForm = [this](const std::string& name) {
    return SysUtils::SameText(name, FForm.Name) && FNames.Find(name) == nullptr;
  };
  if (names.size() == 1 && namesForm(names.front())) return SelectForm();
  if (std::any_of(names.begin(), names.end(), namesForm)) {
    throw EDesignerError(
        "The form is selected on its own, not together with components; "
        "the selection is unchanged.");
  }
  // Found through the name index and then in one pass over the form, so that selecting many
  // components of a large form costs what the form holds, not that times the names.
  std::unordered_map<const Classes::TPersistent*, std::size_t> order;
  for (const std::string& name : names) {
    const Classes::TPersistent* object = FNames.Find(name);
    if (object == nullptr) Named(FForm, name);  // raises the message for an unknown name
    order.emplace(object, order.size());
  }
  std::vector<TFormComponent*> selection(order.size(), nullptr);
  std::size_t found = 0;
  for (TFormComponent& component : FForm.Components) {
    if (found == order.size()) break;
    const auto entry = order.find(component.Object.get());
    if (entry != order.end()) selection[entry->second] = &component, ++found;
  }
  if (found != order.size()) {
    throw std::logic_error("The designer's name index names a component the form does not hold.");
  }
  FSelection = std::move(selection);
  Notify(TChange::Selection);
}

void TDesigner::SelectAll() {
  FSelection.clear();
  for (TFormComponent& component : FForm.Components) FSelection.push_back(&component);
  Notify(TChange::Selection);
}

void TDesigner::ClearSelection() {
  FSelection.clear();
  Notify(TChange::Selection);
}

void TDesigner::AddToSelection(const std::string& name) {
  TFormComponent& component = Named(FForm, name);
  if (IsSelected(component)) return;
  // The form is selected only on its own; the component takes its place.
  if (FormSelected()) FSelection.clear();
  FSelection.push_back(&component);
  Notify(TChange::Selection);
}

void TDesigner::RemoveFromSelection(const std::string& name) {
  TFormComponent& component = Named(FForm, name);
  if (!IsSelected(component)) return;
  FSelection.erase(std::find(FSelection.begin(), FSelection.end(), &component));
  Notify(TChange::Selection);
}

void TDesigner::ToggleSelected(const std::string& name) {
  if (IsSelected(Named(FForm, name))) {
    RemoveFromSelection(name);
  } else {
    AddToSelection(name);
  }
}

// ---- Undo ---------------------------------------------------------------------------------------

std::string TDesigner::UndoDescription() const {
  return FUndo.CanUndo() ? FUndo.NextUndo().Description : std::string();
}

std::string TDesigner::RedoDescription() const {
  return FUndo.CanRedo() ? FUndo.NextRedo().Description : std::string();
}

TStepReport TDesigner::Undo() {
  if (!FUndo.CanUndo()) throw EDesignerError("There is nothing to undo.");
  const TEditStep& step = FUndo.Undo();
  if (step.FormChange) {
    step.FormChange->Undo(FForm, FNames);
    SelectPositions(step.FormChange->SelectionBefore);
  }
  const TStepReport report = Report(step);
  if (step.FormChange) {
    Notify(TChange::FormAndSelection);
  } else {
    Notify(TChange::Form, RefreshStoredRows(step));
  }
  return report;
}

TStepReport TDesigner::Redo() {
  if (!FUndo.CanRedo()) throw EDesignerError("There is nothing to redo.");
  const TEditStep& step = FUndo.Redo();
  if (step.FormChange) {
    step.FormChange->Do(FForm, FNames);
    SelectPositions(step.FormChange->SelectionAfter);
  }
  const TStepReport report = Report(step);
  if (step.FormChange) {
    Notify(TChange::FormAndSelection);
  } else {
    Notify(TChange::Form, RefreshStoredRows(step));
  }
  return report;
}

// ---- Change notification ------------------------------------------------------------------------

int TDesigner::Subscribe(TChangeListener listener) {
  FListeners.emplace_back(FNextSubscription, std::move(listener));
  return FNextSubscription++;
}

void TDesigner::Unsubscribe(int subscription) {
  std::erase_if(FListeners,
                [subscription](const auto& entry) { return entry.first == subscription; });
}

void TDesigner::Notify(TChange change, bool rowsKept) const {
  // The rows were read for the selection and the values before the change.
  if (change != TChange::FileState && !rowsKept) {
    FRows.reset();
    FSelectedSet.reset();
  }
  // A copy, so a listener may unsubscribe while it is called.
  const auto listeners = FListeners;
  for (const auto& [id, listener] : listeners) listener(change);
}

}  // namespace Designer
