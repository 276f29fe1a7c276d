// The designer core. An edit goes to the editor's SetValue unchanged; the core only captures the
// values around it, so that a refused edit provably changes nothing and a done edit can be
// undone.
#include "Designer.h"

#include <algorithm>
#include <limits>
#include <map>
#include <stdexcept>
#include <unordered_map>
#include <unordered_set>

#include "Cloning.h"
#include "DisplayText.h"
#include "FormFile.h"
#include "SetElementEditor.h"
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

namespace {

bool IsNumericKind(TypInfo::PTypeInfo type) {
  return type->Kind == TypInfo::tkInteger || type->Kind == TypInfo::tkFloat;
}

// The editor class the registry picks for the property on the object's class, or the default
// editor for its kind, named as the class record names it.
std::string EditorClassName(Dsgnintf::TPropertyEditor& editor) {
  Dsgnintf::TPropertyEditorClass editorClass = Dsgnintf::FindPropertyEditor(
      editor.GetPropInfo(), TypInfo::ClassInfo(editor.GetComponent(0)));
  if (editorClass == nullptr) editorClass = Dsgnintf::DefaultPropertyEditor(editor.GetPropType());
  return editorClass->Name;
}

// The object that holds the property at the end of the path, reached from the component through
// the sub-objects the path names: "Font.Size" on a shape is its Font.
Classes::TObject* HolderOf(Classes::TObject* component, const std::string& path) {
  Classes::TObject* object = component;
  std::size_t start = 0;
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

std::string LastName(const std::string& path) {
  const std::size_t dot = path.rfind('.');
  return dot == std::string::npos ? path : path.substr(dot + 1);
}

// Whether the component's value at the path differs from the one its class starts with.
bool DiffersFromDefault(Classes::TPersistent* component, Classes::TPersistent* pristine,
                        const std::string& path) {
  auto* holder = dynamic_cast<Classes::TPersistent*>(HolderOf(component, path));
  auto* defaultHolder = dynamic_cast<Classes::TPersistent*>(HolderOf(pristine, path));
  if (holder == nullptr || defaultHolder == nullptr) return false;
  const TypInfo::PPropInfo prop = TypInfo::GetPropInfo(holder, LastName(path));
  if (prop == nullptr || prop->PropType->Kind == TypInfo::tkClass) return false;
  return ReadStoredValue(holder, prop) != ReadStoredValue(defaultHolder, prop);
}

// The pristine objects of the components' classes, one per component, for the bold of a row.
struct TDefaults {
  explicit TDefaults(const Dsgnintf::TComponentList& components) : Components(components) {
    for (Classes::TPersistent* component : components) {
      Instances.push_back(DefaultInstanceOf(*component));
    }
  }
  bool Differ(const std::string& path) const {
    for (std::size_t i = 0; i < Components.size(); ++i) {
      if (Instances[i] != nullptr && DiffersFromDefault(Components[i], Instances[i].get(), path))
        return true;
    }
    return false;
  }
  // Whether some component's set at the path holds the element otherwise than its default.
  bool DifferInElement(const std::string& setPath, System::Longint element) const {
    for (std::size_t i = 0; i < Components.size(); ++i) {
      if (Instances[i] == nullptr) continue;
      Classes::TObject* holder = HolderOf(Components[i], setPath);
      Classes::TObject* defaultHolder = HolderOf(Instances[i].get(), setPath);
      if (holder == nullptr || defaultHolder == nullptr) continue;
      const TypInfo::PPropInfo prop = TypInfo::GetPropInfo(holder, LastName(setPath));
      if (prop == nullptr) continue;
      const auto bits = static_cast<System::Cardinal>(TypInfo::GetOrdProp(holder, prop));
      const auto defaults = static_cast<System::Cardinal>(TypInfo::GetOrdProp(defaultHolder, prop));
      if (((bits ^ defaults) >> element) & 1u) return true;
    }
    return false;
  }
  const Dsgnintf::TComponentList& Components;
  std::vector<std::unique_ptr<Classes::TPersistent>> Instances;
};

void AddRow(std::vector<TInspectorRow>& rows, const std::string& path, int depth,
            Dsgnintf::TPropertyEditor* created, const TDefaults& defaults) {
  std::shared_ptr<Dsgnintf::TPropertyEditor> editor(created);
  TInspectorRow row;
  row.Path = path;
  row.Name = editor->GetName();
  row.Depth = depth;
  row.TypeName = editor->GetPropType()->Name;
  row.EditorClass = EditorClassName(*editor);
  row.IsNumeric = IsNumericKind(editor->GetPropType());
  try {
    row.AllEqual = editor->AllEqual();
    if (row.AllEqual) row.Value = editor->GetValue();
  } catch (const std::exception& error) {
    row.ValueError = error.what();
  }
  row.Attributes = editor->GetAttributes();
  if (row.HasAttribute(Dsgnintf::paValueList)) {
    try {
      editor->GetValues([&row](const std::string& value) { row.Values.push_back(value); });
    } catch (const std::exception&) {
      row.Values.clear();  // a list that cannot be made offers nothing to choose from
    }
  }
  row.EditLimit = editor->GetEditLimit();
  row.DiffersFromDefault = defaults.Differ(path);
  row.Editor = editor;
  const std::size_t index = rows.size();
  rows.push_back(std::move(row));
  if (editor->GetPropType()->Kind == TypInfo::tkSet &&
      dynamic_cast<TSetElementEditor*>(editor.get()) == nullptr) {
    // Each element of the set as a True/False row of its own, under the set's row.
    const TypInfo::TTypeData* elements =
        TypInfo::GetTypeData(TypInfo::GetTypeData(editor->GetPropType())->CompType);
    Dsgnintf::TComponentList objects;
    for (int i = 0; i < editor->PropCount(); ++i) objects.push_back(editor->GetComponent(i));
    for (System::Longint e = elements->MinValue; e <= elements->MaxValue; ++e) {
      auto* element = new TSetElementEditor(objects, editor->GetPropInfo(), e);
      AddRow(rows, path + "." + element->GetName(), depth + 1, element, defaults);
      rows.back().IsSetElement = true;
      rows.back().TypeName = "Boolean";
      rows.back().EditorClass = TSetElementEditor::EditorClassName;
      rows.back().DiffersFromDefault = defaults.DifferInElement(path, e);
      if (rows.back().DiffersFromDefault) rows[index].DiffersFromDefault = true;
    }
  }
  if (rows[index].HasAttribute(Dsgnintf::paSubProperties)) {
    editor->GetProperties([&rows, &path, depth, &defaults](Dsgnintf::TPropertyEditor* sub) {
      AddRow(rows, path + "." + sub->GetName(), depth + 1, sub, defaults);
    });
    for (std::size_t i = index + 1; i < rows.size(); ++i) {
      if (rows[i].DiffersFromDefault) rows[index].DiffersFromDefault = true;
    }
  }
}

// The inspector rows over these components: their common published properties, in the first
// one's declaration order, each with its sub-properties after it.
std::vector<TInspectorRow> RowsOf(const Dsgnintf::TComponentList& components) {
  std::vector<TInspectorRow> rows;
  if (components.empty()) return rows;
  const TDefaults defaults(components);
  // A property is common when every selected class has that very property, inherited from one
  // declaration: only then can one accessor store into all of them.
  for (TypInfo::PPropInfo prop : TypInfo::GetPropList(TypInfo::ClassInfo(components[0]))) {
    const bool common = std::all_of(components.begin(), components.end(), [prop](auto* c) {
      const auto& list = TypInfo::GetPropList(TypInfo::ClassInfo(c));
      return std::find(list.begin(), list.end(), prop) != list.end();
    });
    if (common)
      AddRow(rows, prop->Name, 0, Dsgnintf::CreatePropertyEditor(components, prop), defaults);
  }
  return rows;
}

TInspectorRow* FindIn(std::vector<TInspectorRow>& rows, const std::string& path) {
  auto row = std::find_if(rows.begin(), rows.end(), [&path](const TInspectorRow& r) {
    return SysUtils::SameText(r.Path, path);
  });
  return row == rows.end() ? nullptr : &*row;
}

// The editor a row of that path has: a set element's own, or the one the registry picks.
Dsgnintf::TPropertyEditor* EditorFor(const Dsgnintf::TComponentList& objects,
                                     TypInfo::PPropInfo prop, const std::string& path) {
  if (prop->PropType->Kind == TypInfo::tkSet && LastName(path) != prop->Name) {
    const System::Longint element =
        TypInfo::GetEnumValue(TypInfo::GetTypeData(prop->PropType)->CompType, LastName(path));
    if (element >= 0) return new TSetElementEditor(objects, prop, element);
  }
  return Dsgnintf::CreatePropertyEditor(objects, prop);
}

constexpr const char* kNamePath = "Name";
// As long as any other text cell takes; a name has no limit of its own.
constexpr int kNameEditLimit = 255;

// The message for a path that names no row of the selection; the path is as typed, so it may be
// long.
std::string NoSuchRow(const std::vector<TFormComponent*>& selection, const std::string& path) {
  return selection.size() == 1
             ? "Component " + selection[0]->Name + " has no property " + QuoteToken(path) + "."
             : "The selected components have no common property " + QuoteToken(path) + ".";
}

// A cell takes no more text than its editor's edit limit: a longer text never reaches the editor.
std::string TooLong(const std::string& path, int editLimit, const std::string& text) {
  return "The cell of " + path + " takes at most " + std::to_string(editLimit) +
         " bytes of text; this text has " + std::to_string(text.size()) + ".";
}

// A row that takes no text at all (none of that path, a read-only one) says so through the
// commit itself, whatever the length.
std::string CellTextProblemIn(std::vector<TInspectorRow>& rows, const std::string& path,
                              const std::string& text) {
  const TInspectorRow* row = FindIn(rows, path);
  if (row == nullptr || row->HasAttribute(Dsgnintf::paReadOnly) || row->FitsEditLimit(text)) {
    return {};
  }
  return TooLong(row->Path, row->EditLimit, text);
}

TEditOutcome NotApplicable(const std::string& path, std::string message) {
  TEditOutcome outcome;
  outcome.Status = TEditStatus::NotApplicable;
  outcome.Path = path;
  outcome.Message = std::move(message);
  return outcome;
}

std::string ShownValueOf(Dsgnintf::TPropertyEditor& editor) {
  return editor.AllEqual() ? editor.GetValue() : "";
}

}  // namespace

// ---- Life cycle and packages --------------------------------------------------------------------

TDesigner::TDesigner() { FForm.Name = "Form1"; }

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
}

void TDesigner::UnloadPackage(const std::string& fileName) {
  auto package = std::find_if(FPackages.begin(), FPackages.end(),
                              [&fileName](auto* p) { return p->FileName == fileName; });
  if (package == FPackages.end()) {
    throw EDesignerError("No package is loaded from " + QuoteToken(fileName) + ".");
  }
  PackageLoader::TLoadedPackage* loaded = *package;
  FPackages.erase(package);
  FPackageStamps.erase(loaded);
  FindEvaluator();
  PackageLoader::UnloadPackage(loaded);
}

std::vector<std::string> TDesigner::UnloadAllPackages() {
  std::vector<std::string> failures;
  FEvaluator.reset();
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
  FForm.Name = name;
  FNames.Rebuild(FForm);
  FFileName.clear();
  FFileStamp = {};
  Notify(TChange::FormAndSelection);
  Notify(TChange::FileState);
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
  Notify(TChange::FileState);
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
  return std::find(FSelection.begin(), FSelection.end(), &component) != FSelection.end();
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

void TDesigner::Select(const std::vector<std::string>& names) {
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

// ---- Inspector ----------------------------------------------------------------------------------

bool TDesigner::ShowsNameRow() const {
  return FSelection.size() == 1 &&
         TypInfo::GetPropInfo(FSelection[0]->Object.get(), kNamePath) == nullptr;
}

std::vector<TInspectorRow> TDesigner::Rows() const {
  Dsgnintf::TComponentList components;
  for (TFormComponent* component : FSelection) components.push_back(component->Object.get());
  std::vector<TInspectorRow> rows = RowsOf(components);
  // A name belongs to one component, so only a single selection shows it, first. A class that
  // publishes a Name of its own keeps that row instead.
  if (ShowsNameRow()) {
    TInspectorRow name;
    name.Path = kNamePath;
    name.Name = kNamePath;
    name.TypeName = "TComponentName";
    name.AllEqual = true;
    name.Value = FSelection[0]->Name;
    name.EditLimit = kNameEditLimit;
    rows.insert(rows.begin(), std::move(name));
  }
  return rows;
}

std::optional<TInspectorRow> TDesigner::FindRow(const std::string& path) const {
  std::vector<TInspectorRow> rows = Rows();
  TInspectorRow* row = FindIn(rows, path);
  if (row == nullptr) return std::nullopt;
  return std::move(*row);
}

std::vector<std::string> TDesigner::ExpressionNames() const {
  std::vector<std::string> names;
  if (FSelection.empty()) return names;
  for (TypInfo::PPropInfo prop :
       TypInfo::GetPropList(TypInfo::ClassInfo(FSelection[0]->Object.get())))
    names.push_back(prop->Name);
  return names;
}

std::vector<std::string> TDesigner::ExpressionNames(const std::string& path) const {
  if (FSelection.empty()) return {};
  Classes::TObject* holder = HolderOf(FSelection[0]->Object.get(), path);
  if (holder == nullptr) return ExpressionNames();
  std::vector<std::string> names;
  for (TypInfo::PPropInfo prop : TypInfo::GetPropList(TypInfo::ClassInfo(holder)))
    names.push_back(prop->Name);
  return names;
}

std::string TDesigner::SetDescription(const std::string& path, const std::string& text) {
  return "set " + path + " = " + text;
}

TEditOutcome TDesigner::Commit(const std::string& path, const std::string& text,
                               const std::string& description) {
  return Commit(std::vector<TPropertyText>{{path, text}}, description);
}

TEditOutcome TDesigner::CommitCell(const std::string& path, const std::string& text,
                                   const std::string& description) {
  std::vector<TInspectorRow> rows = Rows();
  if (std::string problem = CellTextProblemIn(rows, path, text); !problem.empty()) {
    return NotApplicable(FindIn(rows, path)->Path, std::move(problem));
  }
  return CommitRows(rows, {{path, text}}, description);
}

std::string TDesigner::CellTextProblem(const std::string& path, const std::string& text) const {
  std::vector<TInspectorRow> rows = Rows();
  return CellTextProblemIn(rows, path, text);
}

TEditOutcome TDesigner::Commit(const std::vector<TPropertyText>& edits,
                               const std::string& description) {
  std::vector<TInspectorRow> rows = Rows();
  return CommitRows(rows, edits, description);
}

// Checks that each edit names a row that takes text, then hands each text to its row's editor.
// The editors store all or nothing for their own property; across several properties the core
// restores what the earlier ones stored when a later one refuses.
TEditOutcome TDesigner::CommitRows(std::vector<TInspectorRow>& rows,
                                   const std::vector<TPropertyText>& edits,
                                   const std::string& description) {
  if (edits.empty()) return NotApplicable("", "There is nothing to commit.");
  if (FSelection.empty()) return NotApplicable(edits.front().Path, "Nothing is selected.");
  std::vector<TInspectorRow*> targets;
  for (const TPropertyText& edit : edits) {
    TInspectorRow* row = FindIn(rows, edit.Path);
    if (row == nullptr) {
      return NotApplicable(edit.Path, NoSuchRow(FSelection, edit.Path));
    }
    if (row->HasAttribute(Dsgnintf::paReadOnly)) {
      return NotApplicable(row->Path,
                           "Property '" + row->Path + "' is read-only in the inspector.");
    }
    if (row->Editor == nullptr) {
      // The Name row: a rename is a step of its own, not a stored property value.
      if (edits.size() == 1) return CommitName(edit.Text, description);
      return NotApplicable(row->Path, "The name is changed on its own, not with other properties.");
    }
    targets.push_back(row);
  }

  TEditStep step;
  std::string defaultDescription;
  for (std::size_t i = 0; i < edits.size(); ++i) {
    defaultDescription += (i == 0 ? "set " : ", ") + targets[i]->Path + " = " + edits[i].Text;
  }
  step.Description = description.empty() ? defaultDescription : description;
  for (TFormComponent* component : FSelection) step.ComponentNames.push_back(component->Name);
  for (TInspectorRow* row : targets) {
    step.PropertyPaths.push_back(row->Path);
    Dsgnintf::TPropertyEditor& editor = *row->Editor;
    const TypInfo::PPropInfo prop = editor.GetPropInfo();
    for (int i = 0; i < editor.PropCount(); ++i) {
      Classes::TPersistent* object = editor.GetComponent(i);
      step.Edits.push_back({object, prop, row->Path, ReadStoredValue(object, prop), {}});
    }
  }
  const auto restore = [&step] {
    for (auto edit = step.Edits.rbegin(); edit != step.Edits.rend(); ++edit) {
      if (ReadStoredValue(edit->Object, edit->Prop) != edit->Before) {
        WriteStoredValue(edit->Object, edit->Prop, edit->Before);
      }
    }
  };

  TEditOutcome outcome;
  for (std::size_t i = 0; i < edits.size(); ++i) {
    Dsgnintf::TPropertyEditor& editor = *targets[i]->Editor;
    try {
      editor.SetValue(edits[i].Text);
    } catch (const std::exception& error) {
      outcome.Status = TEditStatus::Refused;
      outcome.Path = targets[i]->Path;
      outcome.Message = error.what();
      if (targets[i]->IsNumeric && FEvaluator) {
        const TEvaluation evaluation = FEvaluator->Evaluate(editor.GetComponent(0), edits[i].Text);
        // A text that evaluates failed later (a range check, say): there is no place to show.
        if (!evaluation.Succeeded || evaluation.Raised) outcome.Caret = evaluation.Place;
      }
      // Should an editor ever leave a value behind, it goes back too.
      restore();
      return outcome;
    }
  }
  for (TStoredEdit& edit : step.Edits) edit.After = ReadStoredValue(edit.Object, edit.Prop);
  outcome.Status = TEditStatus::Accepted;
  outcome.Path = targets.back()->Path;
  outcome.Value = ShownValueOf(*targets.back()->Editor);
  FUndo.Push(std::move(step));
  Notify(TChange::Form);
  Notify(TChange::FileState);
  return outcome;
}

TEditOutcome TDesigner::CommitName(const std::string& text, const std::string& description) {
  TFormComponent& component = *FSelection.front();
  TEditOutcome outcome;
  outcome.Path = kNamePath;
  outcome.Message = NameProblem(text, component.Name);
  if (!outcome.Message.empty()) {
    outcome.Status = TEditStatus::Refused;
    return outcome;
  }
  if (component.Name != text) RenameAs(component.Name, text, description);
  outcome.Status = TEditStatus::Accepted;
  outcome.Value = text;
  return outcome;
}

TEditOutcome TDesigner::CommitEach(const std::vector<TComponentPropertyText>& edits,
                                   const std::string& description) {
  if (edits.empty()) return NotApplicable("", "There is nothing to commit.");
  // Each component's rows are made once, over that component alone, so that its editor stores
  // into it and into no other.
  std::map<TFormComponent*, std::vector<TInspectorRow>> rowsOf;
  std::vector<std::pair<TFormComponent*, TInspectorRow*>> targets;
  TEditStep step;
  const auto notApplicable = [](const std::string& component, const std::string& path,
                                std::string message) {
    TEditOutcome outcome = NotApplicable(path, std::move(message));
    outcome.Component = component;
    return outcome;
  };
  for (const TComponentPropertyText& edit : edits) {
    TFormComponent* component = FForm.Find(edit.Component);
    if (component == nullptr) {
      return notApplicable(edit.Component, edit.Path,
                           "The form has no component named '" + edit.Component + "'.");
    }
    auto [entry, made] = rowsOf.try_emplace(component);
    if (made) {
      entry->second = RowsOf({component->Object.get()});
      step.ComponentNames.push_back(component->Name);
    }
    TInspectorRow* row = FindIn(entry->second, edit.Path);
    if (row == nullptr) {
      return notApplicable(
          component->Name, edit.Path,
          "Component " + component->Name + " has no property '" + edit.Path + "'.");
    }
    if (row->HasAttribute(Dsgnintf::paReadOnly)) {
      return notApplicable(component->Name, row->Path,
                           "Property '" + row->Path + "' is read-only in the inspector.");
    }
    targets.emplace_back(component, row);
    if (std::find(step.PropertyPaths.begin(), step.PropertyPaths.end(), row->Path) ==
        step.PropertyPaths.end()) {
      step.PropertyPaths.push_back(row->Path);
    }
    Classes::TPersistent* object = row->Editor->GetComponent(0);
    const TypInfo::PPropInfo prop = row->Editor->GetPropInfo();
    step.Edits.push_back({object, prop, row->Path, ReadStoredValue(object, prop), {}});
  }

  for (std::size_t i = 0; i < edits.size(); ++i) {
    try {
      targets[i].second->Editor->SetValue(edits[i].Text);
    } catch (const std::exception& error) {
      TEditOutcome outcome;
      outcome.Status = TEditStatus::Refused;
      outcome.Path = targets[i].second->Path;
      outcome.Component = targets[i].first->Name;
      outcome.Message = error.what();
      for (auto edit = step.Edits.rbegin(); edit != step.Edits.rend(); ++edit) {
        if (ReadStoredValue(edit->Object, edit->Prop) != edit->Before) {
          WriteStoredValue(edit->Object, edit->Prop, edit->Before);
        }
      }
      return outcome;
    }
  }
  for (TStoredEdit& edit : step.Edits) edit.After = ReadStoredValue(edit.Object, edit.Prop);
  step.Description = description;
  if (step.Description.empty()) {
    for (std::size_t i = 0; i < edits.size(); ++i) {
      step.Description += (i == 0 ? "set " : ", ") + targets[i].first->Name + "." +
                          targets[i].second->Path + " = " + edits[i].Text;
    }
  }
  TEditOutcome outcome;
  outcome.Status = TEditStatus::Accepted;
  outcome.Path = targets.back().second->Path;
  outcome.Value = ShownValueOf(*targets.back().second->Editor);
  FUndo.Push(std::move(step));
  Notify(TChange::Form);
  Notify(TChange::FileState);
  return outcome;
}

TEditOutcome TDesigner::Preview(const std::string& path, const std::string& text) const {
  if (FSelection.empty()) return NotApplicable(path, "Nothing is selected.");
  if (ShowsNameRow() && SysUtils::SameText(path, kNamePath)) {
    TEditOutcome outcome;
    outcome.Path = kNamePath;
    outcome.Message = NameProblem(text, FSelection[0]->Name);
    outcome.Status = outcome.Message.empty() ? TEditStatus::Accepted : TEditStatus::Refused;
    if (outcome.Accepted()) outcome.Value = text;
    return outcome;
  }
  std::vector<std::unique_ptr<Classes::TPersistent>> copies;
  Dsgnintf::TComponentList scratch;
  for (TFormComponent* component : FSelection) {
    copies.push_back(CloneComponent(*component->Object));
    if (copies.back() == nullptr) {
      return NotApplicable(path,
                           "Component " + component->Name + " cannot be copied for a preview.");
    }
    scratch.push_back(copies.back().get());
  }
  // The same rows over the copies: the same editor classes, reading the same values.
  std::vector<TInspectorRow> rows = RowsOf(scratch);
  TInspectorRow* row = FindIn(rows, path);
  if (row == nullptr) {
    return NotApplicable(path, NoSuchRow(FSelection, path));
  }
  if (row->HasAttribute(Dsgnintf::paReadOnly)) {
    return NotApplicable(row->Path, "Property '" + row->Path + "' is read-only in the inspector.");
  }
  TEditOutcome outcome;
  outcome.Path = row->Path;
  try {
    row->Editor->SetValue(text);
    outcome.Status = TEditStatus::Accepted;
    outcome.Value = ShownValueOf(*row->Editor);
  } catch (const std::exception& error) {
    outcome.Status = TEditStatus::Refused;
    outcome.Message = error.what();
    if (row->IsNumeric && FEvaluator) {
      const TEvaluation evaluation = FEvaluator->Evaluate(row->Editor->GetComponent(0), text);
      if (!evaluation.Succeeded || evaluation.Raised) outcome.Caret = evaluation.Place;
    }
  }
  // The editors go before the copies they edit.
  rows.clear();
  return outcome;
}

TEvaluation TDesigner::Evaluate(const std::string& text) const {
  if (FSelection.empty()) throw EDesignerError("Nothing is selected.");
  if (!FEvaluator) throw EDesignerError("No loaded package offers an expression evaluator.");
  return FEvaluator->Evaluate(FSelection[0]->Object.get(), text);
}

// ---- Composing the form -------------------------------------------------------------------------

namespace {

// Steps of the default place and of the offset of pasted components.
constexpr System::Integer kPlacementStep = 16;
constexpr System::Integer kFirstPlace = 8;

// The integer property of that name, or nullptr: a class without Left and Top is not placed.
TypInfo::PPropInfo IntegerProperty(const Classes::TObject* object, const char* name) {
  const TypInfo::PPropInfo prop = TypInfo::GetPropInfo(object, name);
  return prop != nullptr && prop->PropType->Kind == TypInfo::tkInteger ? prop : nullptr;
}

void StoreInteger(Classes::TPersistent* object, TypInfo::PPropInfo prop, System::Integer value) {
  WriteStoredValue(object, prop, TStoredValue{System::Longint{value}});
}

// The top-left corner of a component, when its class has one.
struct TCorner {
  TypInfo::PPropInfo Left = nullptr;
  TypInfo::PPropInfo Top = nullptr;
  explicit TCorner(const Classes::TObject* object)
      : Left(IntegerProperty(object, "Left")), Top(IntegerProperty(object, "Top")) {}
  bool Exists() const { return Left != nullptr && Top != nullptr; }
};

std::uint64_t CornerKey(System::Longint left, System::Longint top) {
  return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(left)) << 32) |
         static_cast<std::uint32_t>(top);
}

// "delete Shape1", or "delete 3 components": an undo step's description stays one short line.
std::string Described(const std::string& verb, const std::vector<std::string>& names,
                      const std::string& after = {}) {
  const std::string what =
      names.size() == 1 ? names.front() : std::to_string(names.size()) + " components";
  return verb + " " + what + after;
}

// A name for a component coming into the form: its own where neither the form nor those coming
// with it have it, else the class's next default name over both.
std::string UniqueName(const std::string& wanted, const std::string& className,
                       const TComponentNames& form, const TComponentNames& coming) {
  const auto taken = [&](const std::string& name) {
    return form.Find(name) != nullptr || coming.Find(name) != nullptr;
  };
  if (!wanted.empty() && !taken(wanted)) return wanted;
  const std::string stem = DefaultNameStem(className);
  std::uint64_t number = std::max(form.HighestNumber(stem), coming.HighestNumber(stem)) + 1;
  std::string name = stem + std::to_string(number);
  while (taken(name)) name = stem + std::to_string(++number);
  return name;
}

}  // namespace

std::vector<std::string> TDesigner::ComponentClassNames() {
  std::vector<std::string> names;
  for (TypInfo::TClass c : Components::ComponentClasses()) names.push_back(c->Name);
  return names;
}

std::string TDesigner::NameProblem(const std::string& name, const std::string& renamed) const {
  std::string problem = IdentifierProblem(name);
  if (!problem.empty()) return problem;
  const Classes::TPersistent* holder = FNames.Find(name);
  if (holder == nullptr || (!renamed.empty() && holder == FNames.Find(renamed))) return {};
  const std::string spelling = FNames.Spelling(name);
  if (spelling == name) return "The form already has a component named " + spelling + ".";
  return "The form already has a component named " + spelling + ", and names that differ only " +
         "in letter case are the same name.";
}

std::vector<std::size_t> TDesigner::SelectionPositions() const {
  std::vector<std::size_t> positions;
  positions.reserve(FSelection.size());
  for (const TFormComponent* component : FSelection) {
    positions.push_back(static_cast<std::size_t>(component - FForm.Components.data()));
  }
  return positions;
}

void TDesigner::SelectPositions(const std::vector<std::size_t>& positions) {
  FSelection.clear();
  for (std::size_t position : positions) FSelection.push_back(&FForm.Components.at(position));
}

void TDesigner::Apply(std::unique_ptr<TFormChange> change, std::string description,
                      std::vector<std::string> names) {
  change->Do(FForm, FNames);
  SelectPositions(change->SelectionAfter);
  TEditStep step;
  step.Description = std::move(description);
  step.ComponentNames = std::move(names);
  step.FormChange = std::move(change);
  FUndo.Push(std::move(step));
  Notify(TChange::FormAndSelection);
  Notify(TChange::FileState);
}

std::string TDesigner::AddComponent(const std::string& className, const TPlacement& placement,
                                    const std::string& name) {
  const TypInfo::TClass classInfo = Components::FindComponentClass(className);
  if (classInfo == nullptr) {
    std::string known;
    for (const std::string& c : ComponentClassNames()) known += (known.empty() ? "" : ", ") + c;
    throw EDesignerError("There is no component class " + QuoteToken(className) +
                         "; the classes are " + known + ".");
  }
  if (!name.empty()) {
    const std::string problem = NameProblem(name);
    if (!problem.empty()) throw EDesignerError(problem);
  }
  if ((placement.Width && *placement.Width < 0) || (placement.Height && *placement.Height < 0)) {
    throw EDesignerError("A width or height cannot be negative; nothing was added.");
  }
  std::unique_ptr<Classes::TObject> created(classInfo->Data.Create());
  std::unique_ptr<Classes::TPersistent> object(dynamic_cast<Classes::TPersistent*>(created.get()));
  if (object == nullptr) {
    throw EDesignerError("Class " + classInfo->Name + " cannot be edited, so it cannot be added.");
  }
  created.release();

  const TCorner corner(object.get());
  const TypInfo::PPropInfo width = IntegerProperty(object.get(), "Width");
  const TypInfo::PPropInfo height = IntegerProperty(object.get(), "Height");
  if (((placement.Left || placement.Top) && !corner.Exists()) ||
      ((placement.Width || placement.Height) && (width == nullptr || height == nullptr))) {
    throw EDesignerError("Class " + classInfo->Name +
                         " has no place and size, so a component of it cannot be placed.");
  }
  if (corner.Exists()) {
    // By default a little down and right of the topmost component, so that one added after
    // another does not hide it.
    System::Longint left = kFirstPlace, top = kFirstPlace;
    if (!FForm.Components.empty()) {
      const Classes::TObject* last = FForm.Components.back().Object.get();
      const TCorner lastCorner(last);
      if (lastCorner.Exists()) {
        const System::Longint lastLeft = TypInfo::GetOrdProp(last, lastCorner.Left);
        const System::Longint lastTop = TypInfo::GetOrdProp(last, lastCorner.Top);
        constexpr System::Longint kRoom =
            std::numeric_limits<System::Integer>::max() - kPlacementStep;
        if (lastLeft <= kRoom && lastTop <= kRoom) {
          left = lastLeft + kPlacementStep;
          top = lastTop + kPlacementStep;
        }
      }
    }
    StoreInteger(object.get(), corner.Left, placement.Left.value_or(left));
    StoreInteger(object.get(), corner.Top, placement.Top.value_or(top));
  }
  if (placement.Width) StoreInteger(object.get(), width, *placement.Width);
  if (placement.Height) StoreInteger(object.get(), height, *placement.Height);

  TFormComponent component;
  component.Name = name.empty() ? FNames.NextDefaultName(DefaultNameStem(classInfo->Name)) : name;
  component.Object = std::move(object);
  const std::string added = component.Name;
  auto change = std::make_unique<TFormChange>();
  const std::size_t position = FForm.Components.size();
  change->Entering = {position};
  change->EnteringObjects = {component.Object.get()};
  change->SelectionBefore = SelectionPositions();
  change->SelectionAfter = {position};
  change->Outside.push_back(std::move(component));
  Apply(std::move(change), "add " + added, {added});
  return added;
}

std::vector<std::string> TDesigner::DeleteSelection() {
  if (FSelection.empty()) throw EDesignerError("Nothing is selected, so nothing was deleted.");
  auto change = std::make_unique<TFormChange>();
  change->SelectionBefore = SelectionPositions();
  change->Leaving = change->SelectionBefore;
  std::sort(change->Leaving.begin(), change->Leaving.end());
  std::vector<std::string> names;
  for (std::size_t position : change->Leaving) names.push_back(FForm.Components[position].Name);
  Apply(std::move(change), Described("delete", names), names);
  return names;
}

bool TDesigner::Rename(const std::string& name, const std::string& newName) {
  TFormComponent* found = FForm.Find(name);
  if (found == nullptr) {
    throw EDesignerError("The form has no component named " + QuoteToken(name) +
                         ", so nothing was renamed.");
  }
  TFormComponent& component = *found;
  const std::string problem = NameProblem(newName, component.Name);
  if (!problem.empty()) throw EDesignerError(problem);
  if (component.Name == newName) return false;
  RenameAs(component.Name, newName, {});
  return true;
}

void TDesigner::RenameAs(const std::string& name, const std::string& newName,
                         std::string description) {
  TFormComponent& component = Named(FForm, name);
  auto change = std::make_unique<TFormChange>();
  const std::size_t position = static_cast<std::size_t>(&component - FForm.Components.data());
  change->Renames.push_back({position, component.Name, newName});
  change->SelectionBefore = SelectionPositions();
  change->SelectionAfter = change->SelectionBefore;
  if (description.empty()) description = "rename " + component.Name + " to " + newName;
  Apply(std::move(change), std::move(description), {newName});
}

const std::string& TDesigner::Copy() {
  if (FSelection.empty()) throw EDesignerError("Nothing is selected, so nothing was copied.");
  std::vector<std::size_t> positions = SelectionPositions();
  std::sort(positions.begin(), positions.end());
  std::vector<const TFormComponent*> components;
  for (std::size_t position : positions) components.push_back(&FForm.Components[position]);
  FClipboard = FormText(FForm.Name, components);
  return FClipboard;
}

std::vector<std::string> TDesigner::Cut() {
  if (FSelection.empty()) throw EDesignerError("Nothing is selected, so nothing was cut.");
  // Copied first: a selection that cannot be written as text is not deleted either.
  std::vector<std::size_t> positions = SelectionPositions();
  std::sort(positions.begin(), positions.end());
  std::vector<const TFormComponent*> components;
  std::vector<std::string> names;
  for (std::size_t position : positions) {
    components.push_back(&FForm.Components[position]);
    names.push_back(FForm.Components[position].Name);
  }
  FClipboard = FormText(FForm.Name, components);
  auto change = std::make_unique<TFormChange>();
  change->SelectionBefore = SelectionPositions();
  change->Leaving = std::move(positions);
  Apply(std::move(change), Described("cut", names), names);
  return names;
}

std::vector<std::string> TDesigner::Paste() { return PasteAs(FClipboard, "paste"); }

std::vector<std::string> TDesigner::Paste(const std::string& text) {
  return PasteAs(text, "paste");
}

std::vector<std::string> TDesigner::Duplicate() {
  if (FSelection.empty()) throw EDesignerError("Nothing is selected, so nothing was duplicated.");
  std::vector<std::size_t> positions = SelectionPositions();
  std::sort(positions.begin(), positions.end());
  std::vector<const TFormComponent*> components;
  for (std::size_t position : positions) components.push_back(&FForm.Components[position]);
  return PasteAs(FormText(FForm.Name, components), "duplicate");
}

std::vector<std::string> TDesigner::PasteAs(const std::string& text, const std::string& verb) {
  if (text.find_first_not_of(" \t\r\n") == std::string::npos) {
    throw EDesignerError("The clipboard is empty; copy or cut components first.");
  }
  TForm pasted = ReadFormText(text, "The pasted text, read as a form file");
  if (pasted.Components.empty()) {
    throw EDesignerError("The pasted text holds no components, so nothing was pasted.");
  }

  TComponentNames coming;
  std::vector<std::string> names;
  for (TFormComponent& component : pasted.Components) {
    component.Name = UniqueName(component.Name, component.Object->ClassName(), FNames, coming);
    coming.Add(component);
    names.push_back(component.Name);
  }

  // Moved as one, in steps, until the first of them stands where no component's corner does.
  const TCorner firstCorner(pasted.Components.front().Object.get());
  if (firstCorner.Exists()) {
    std::unordered_set<std::uint64_t> corners;
    corners.reserve(FForm.Components.size());
    const TypInfo::TTypeInfo* lastClass = nullptr;
    std::optional<TCorner> corner;
    for (const TFormComponent& component : FForm.Components) {
      const Classes::TObject* object = component.Object.get();
      if (TypInfo::ClassInfo(object) != lastClass) {
        lastClass = TypInfo::ClassInfo(object);
        corner.emplace(object);
      }
      if (corner->Exists()) {
        corners.insert(CornerKey(TypInfo::GetOrdProp(object, corner->Left),
                                 TypInfo::GetOrdProp(object, corner->Top)));
      }
    }
    const Classes::TObject* first = pasted.Components.front().Object.get();
    const System::Int64 left = TypInfo::GetOrdProp(first, firstCorner.Left);
    const System::Int64 top = TypInfo::GetOrdProp(first, firstCorner.Top);
    System::Int64 offset = 0;
    constexpr System::Int64 kMost = std::numeric_limits<System::Integer>::max();
    while (corners.count(CornerKey(static_cast<System::Longint>(left + offset),
                                   static_cast<System::Longint>(top + offset))) != 0 &&
           left + offset + kPlacementStep <= kMost && top + offset + kPlacementStep <= kMost) {
      offset += kPlacementStep;
    }
    if (offset != 0) {
      for (TFormComponent& component : pasted.Components) {
        const TCorner own(component.Object.get());
        if (!own.Exists()) continue;
        const System::Int64 ownLeft = TypInfo::GetOrdProp(component.Object.get(), own.Left);
        const System::Int64 ownTop = TypInfo::GetOrdProp(component.Object.get(), own.Top);
        StoreInteger(component.Object.get(), own.Left,
                     static_cast<System::Integer>(std::min(ownLeft + offset, kMost)));
        StoreInteger(component.Object.get(), own.Top,
                     static_cast<System::Integer>(std::min(ownTop + offset, kMost)));
      }
    }
  }

  auto change = std::make_unique<TFormChange>();
  const std::size_t start = FForm.Components.size();
  change->SelectionBefore = SelectionPositions();
  for (std::size_t i = 0; i < pasted.Components.size(); ++i) {
    change->Entering.push_back(start + i);
    change->EnteringObjects.push_back(pasted.Components[i].Object.get());
  }
  change->SelectionAfter = change->Entering;
  change->Outside = std::move(pasted.Components);
  Apply(std::move(change), Described(verb, names), names);
  return names;
}

bool TDesigner::BringToFront() { return Reorder(true); }

bool TDesigner::SendToBack() { return Reorder(false); }

bool TDesigner::Reorder(bool toFront) {
  if (FSelection.empty()) {
    throw EDesignerError(toFront ? "Nothing is selected, so nothing was brought to the front."
                                 : "Nothing is selected, so nothing was sent to the back.");
  }
  const std::size_t count = FForm.Components.size();
  std::vector<std::size_t> moving = SelectionPositions();
  std::sort(moving.begin(), moving.end());
  const std::size_t start = toFront ? count - moving.size() : 0;
  bool inPlace = true;
  for (std::size_t i = 0; i < moving.size(); ++i) inPlace = inPlace && moving[i] == start + i;
  if (inPlace) return false;

  auto change = std::make_unique<TFormChange>();
  change->SelectionBefore = SelectionPositions();
  std::vector<std::string> names;
  for (std::size_t i = 0; i < moving.size(); ++i) {
    change->Entering.push_back(start + i);
    change->EnteringObjects.push_back(FForm.Components[moving[i]].Object.get());
    names.push_back(FForm.Components[moving[i]].Name);
  }
  // The same components, in the selection's own order, at the places they move to.
  for (std::size_t position : change->SelectionBefore) {
    const auto rank = std::lower_bound(moving.begin(), moving.end(), position) - moving.begin();
    change->SelectionAfter.push_back(start + static_cast<std::size_t>(rank));
  }
  change->Leaving = std::move(moving);
  Apply(std::move(change),
        toFront ? Described("bring", names, " to front") : Described("send", names, " to back"),
        names);
  return true;
}

// ---- Undo ---------------------------------------------------------------------------------------

std::string TDesigner::UndoDescription() const {
  return FUndo.CanUndo() ? FUndo.NextUndo().Description : std::string();
}

std::string TDesigner::RedoDescription() const {
  return FUndo.CanRedo() ? FUndo.NextRedo().Description : std::string();
}

TStepReport TDesigner::Report(const TEditStep& step) const {
  TStepReport report{step.Description, step.ComponentNames, {}};
  for (const std::string& path : step.PropertyPaths) {
    Dsgnintf::TComponentList objects;
    TypInfo::PPropInfo prop = nullptr;
    for (const TStoredEdit& edit : step.Edits) {
      if (edit.PropertyPath != path) continue;
      objects.push_back(edit.Object);
      prop = edit.Prop;
    }
    if (prop == nullptr) continue;
    std::unique_ptr<Dsgnintf::TPropertyEditor> editor(EditorFor(objects, prop, path));
    TShownValue shown{path, editor->AllEqual(), ""};
    if (shown.AllEqual) shown.Value = editor->GetValue();
    report.Values.push_back(std::move(shown));
  }
  return report;
}

TStepReport TDesigner::Undo() {
  if (!FUndo.CanUndo()) throw EDesignerError("There is nothing to undo.");
  const TEditStep& step = FUndo.Undo();
  if (step.FormChange) {
    step.FormChange->Undo(FForm, FNames);
    SelectPositions(step.FormChange->SelectionBefore);
  }
  const TStepReport report = Report(step);
  Notify(step.FormChange ? TChange::FormAndSelection : TChange::Form);
  Notify(TChange::FileState);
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
  Notify(step.FormChange ? TChange::FormAndSelection : TChange::Form);
  Notify(TChange::FileState);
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

void TDesigner::Notify(TChange change) const {
  // A copy, so a listener may unsubscribe while it is called.
  const auto listeners = FListeners;
  for (const auto& [id, listener] : listeners) listener(change);
}

}  // namespace Designer
