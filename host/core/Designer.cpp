// The designer core. An edit goes to the editor's SetValue unchanged; the core only captures the
// values around it, so that a refused edit provably changes nothing and a done edit can be
// undone.
#include "Designer.h"

#include <algorithm>

#include "Cloning.h"
#include "FormFile.h"
#include "SetElementEditor.h"
#include "TypInfo.h"

namespace Designer {

EDesignerError::~EDesignerError() = default;
const char* EDesignerError::ClassName() const noexcept { return "EDesignerError"; }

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
  FPackages.push_back(SysUtils::LoadPackage(fileName));
  FindEvaluator();
}

void TDesigner::UnloadPackage(const std::string& fileName) {
  auto package = std::find_if(FPackages.begin(), FPackages.end(),
                              [&fileName](auto* p) { return p->FileName == fileName; });
  if (package == FPackages.end()) {
    throw EDesignerError("No package is loaded from '" + fileName + "'.");
  }
  SysUtils::TLoadedPackage* loaded = *package;
  FPackages.erase(package);
  FindEvaluator();
  SysUtils::UnloadPackage(loaded);
}

std::vector<std::string> TDesigner::UnloadAllPackages() {
  std::vector<std::string> failures;
  FEvaluator.reset();
  // Last loaded, first unloaded: a package may rely on one loaded before it.
  while (!FPackages.empty()) {
    SysUtils::TLoadedPackage* package = FPackages.back();
    FPackages.pop_back();
    try {
      SysUtils::UnloadPackage(package);
    } catch (const std::exception& error) {
      failures.push_back(error.what());
    }
  }
  return failures;
}

std::vector<TPackageSummary> TDesigner::Packages() const {
  std::vector<TPackageSummary> summaries;
  for (SysUtils::TLoadedPackage* package : FPackages) {
    const SysUtils::TPackageInfo info = SysUtils::ReadPackageInfo(package->FileName);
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
  FFileName.clear();
  Notify(TChange::Form);
  Notify(TChange::Selection);
  Notify(TChange::FileState);
}

bool TDesigner::Open(const std::string& fileName, const std::function<bool()>& confirmDiscard) {
  // Read first: a file that is refused leaves the open form as it was.
  TForm form = LoadFormFile(fileName);
  if (Modified() && confirmDiscard && !confirmDiscard()) return false;
  FSelection.clear();
  FUndo.Clear();
  FForm = std::move(form);
  FFileName = fileName;
  Notify(TChange::Form);
  Notify(TChange::Selection);
  Notify(TChange::FileState);
  return true;
}

void TDesigner::Save() {
  if (FFileName.empty()) throw EDesignerError("The form has no file yet; save it to a file.");
  SaveAs(FFileName);
}

void TDesigner::SaveAs(const std::string& fileName) {
  SaveFormFile(FForm, fileName);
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
    throw EDesignerError("The form has no component named '" + name +
                         "'; the selection is unchanged.");
  }
  return *component;
}
}  // namespace

void TDesigner::Select(const std::vector<std::string>& names) {
  std::vector<TFormComponent*> selection;
  for (const std::string& name : names) {
    TFormComponent* component = &Named(FForm, name);
    if (std::find(selection.begin(), selection.end(), component) == selection.end()) {
      selection.push_back(component);
    }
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

std::vector<TInspectorRow> TDesigner::Rows() const {
  Dsgnintf::TComponentList components;
  for (TFormComponent* component : FSelection) components.push_back(component->Object.get());
  return RowsOf(components);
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

std::string TDesigner::SetDescription(const std::string& path, const std::string& text) {
  return "set " + path + " = " + text;
}

TEditOutcome TDesigner::Commit(const std::string& path, const std::string& text,
                               const std::string& description) {
  return Commit(std::vector<TPropertyText>{{path, text}}, description);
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
      return NotApplicable(
          edit.Path,
          FSelection.size() == 1
              ? "Component " + FSelection[0]->Name + " has no property '" + edit.Path + "'."
              : "The selected components have no common property '" + edit.Path + "'.");
    }
    if (row->HasAttribute(Dsgnintf::paReadOnly)) {
      return NotApplicable(row->Path,
                           "Property '" + row->Path + "' is read-only in the inspector.");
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

TEditOutcome TDesigner::Preview(const std::string& path, const std::string& text) const {
  if (FSelection.empty()) return NotApplicable(path, "Nothing is selected.");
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
    return NotApplicable(
        path, FSelection.size() == 1
                  ? "Component " + FSelection[0]->Name + " has no property '" + path + "'."
                  : "The selected components have no common property '" + path + "'.");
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
  const TStepReport report = Report(FUndo.Undo());
  Notify(TChange::Form);
  Notify(TChange::FileState);
  return report;
}

TStepReport TDesigner::Redo() {
  if (!FUndo.CanRedo()) throw EDesignerError("There is nothing to redo.");
  const TStepReport report = Report(FUndo.Redo());
  Notify(TChange::Form);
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
