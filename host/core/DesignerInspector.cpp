// The designer core's inspector: the rows of the selection as their editors show them, the
// commits of typed text through those editors, and the preview that runs the same editors over
// scratch copies of the selected components.
#include <algorithm>
#include <limits>
#include <map>
#include <stdexcept>
#include <unordered_map>
#include <unordered_set>

#include "Cloning.h"
#include "Designer.h"
#include "DisplayText.h"
#include "SetElementEditor.h"
#include "TypInfo.h"
#include "components/Components.h"

namespace Designer {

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
             ? "Component " + ShortenToken(selection[0]->Name) + " has no property " +
                   QuoteToken(path) + "."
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
  if (component.Name != text) RenameAs(component, text, description);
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
                           "The form has no component named " + QuoteToken(edit.Component) + ".");
    }
    auto [entry, made] = rowsOf.try_emplace(component);
    if (made) {
      entry->second = RowsOf({component->Object.get()});
      step.ComponentNames.push_back(component->Name);
    }
    TInspectorRow* row = FindIn(entry->second, edit.Path);
    if (row == nullptr) {
      return notApplicable(component->Name, edit.Path,
                           "Component " + ShortenToken(component->Name) + " has no property " +
                               QuoteToken(edit.Path) + ".");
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

// An undone or redone step's properties as their editors show them now over the step's objects.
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

}  // namespace Designer
