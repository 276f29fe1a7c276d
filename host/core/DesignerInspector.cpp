// The designer core's inspector: the rows of the selection as their editors show them, made once
// per change; the commits of typed text through those editors, each one edit transaction; and
// the preview, the same transaction rolled back.
#include <algorithm>
#include <limits>
#include <map>
#include <stdexcept>
#include <unordered_map>
#include <unordered_set>

#include "DeclaringClass.h"
#include "DefaultInstance.h"
#include "Designer.h"
#include "DisplayText.h"
#include "EditTransaction.h"
#include "PropertyHolder.h"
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

// The pristine objects of the selected components' classes, one per class, for the bold of a
// row: a selection of thousands of components of three classes makes three.
struct TDefaults {
  explicit TDefaults(const Dsgnintf::TComponentList& components) : Components(components) {
    std::unordered_map<const TypInfo::TTypeInfo*, std::size_t> made;
    Instances.reserve(components.size());
    for (Classes::TPersistent* component : components) {
      const auto [entry, isNew] = made.try_emplace(TypInfo::ClassInfo(component), Pristine.size());
      if (isNew) Pristine.push_back(DefaultInstanceOf(*component));
      Instances.push_back(Pristine[entry->second].get());
      ClassOf.push_back(entry->second);
    }
  }
  bool Differ(const std::string& path) const {
    // A property of the components themselves is looked up by name once per class, not once
    // per component: a row of a property no component changed reads every selected component.
    if (path.find('.') == std::string::npos) {
      std::vector<TypInfo::PPropInfo> props(Pristine.size());
      for (std::size_t c = 0; c < Pristine.size(); ++c) {
        if (Pristine[c] == nullptr) continue;
        props[c] = TypInfo::GetPropInfo(Pristine[c].get(), path);
        if (props[c] != nullptr && props[c]->PropType->Kind == TypInfo::tkClass) props[c] = nullptr;
      }
      for (std::size_t i = 0; i < Components.size(); ++i) {
        const TypInfo::PPropInfo prop = props[ClassOf[i]];
        if (prop != nullptr &&
            ReadStoredValue(Components[i], prop) != ReadStoredValue(Instances[i], prop))
          return true;
      }
      return false;
    }
    for (std::size_t i = 0; i < Components.size(); ++i) {
      if (Instances[i] != nullptr && DiffersFromDefault(Components[i], Instances[i], path))
        return true;
    }
    return false;
  }
  // Whether some component's set at the path holds the element otherwise than its default.
  bool DifferInElement(const std::string& setPath, System::Longint element) const {
    for (std::size_t i = 0; i < Components.size(); ++i) {
      if (Instances[i] == nullptr) continue;
      Classes::TObject* holder = HolderOf(Components[i], setPath);
      Classes::TObject* defaultHolder = HolderOf(Instances[i], setPath);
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
  std::vector<std::unique_ptr<Classes::TPersistent>> Pristine;
  std::vector<Classes::TPersistent*> Instances;  // each component's class's pristine object
  std::vector<std::size_t> ClassOf;              // each component's place in Pristine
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
  row.PreviewsText = row.IsNumeric || editor->GetPropType()->Kind == TypInfo::tkInt64;
  row.DeclaringClass =
      DeclaringClassOf(TypInfo::ClassInfo(editor->GetComponent(0)), editor->GetPropInfo());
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
  // declaration: only then can one accessor store into all of them. Asked of each class once.
  std::vector<const TypInfo::TTypeInfo*> classes;
  for (Classes::TPersistent* component : components) {
    const TypInfo::TTypeInfo* info = TypInfo::ClassInfo(component);
    if (std::find(classes.begin(), classes.end(), info) == classes.end()) classes.push_back(info);
  }
  for (TypInfo::PPropInfo prop : TypInfo::GetPropList(classes[0])) {
    const bool common = std::all_of(classes.begin(), classes.end(), [prop](auto* info) {
      const auto& list = TypInfo::GetPropList(info);
      return std::find(list.begin(), list.end(), prop) != list.end();
    });
    if (common)
      AddRow(rows, prop->Name, 0, Dsgnintf::CreatePropertyEditor(components, prop), defaults);
  }
  return rows;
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

// A path as the row index keys it: rows are found without regard to ASCII case, as SameText
// compares.
std::string PathKey(std::string path) {
  for (char& c : path) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return path;
}

constexpr const char* kNamePath = "Name";
// As long as any other text cell takes; a name has no limit of its own.
constexpr int kNameEditLimit = 255;

// The message for a path that names no row of the selection; the path is as typed, so it may be
// long.
std::string NoSuchRow(const std::vector<TFormComponent*>& selection, const std::string& path,
                      bool formSelected) {
  return selection.size() == 1
             ? (formSelected ? "Form " : "Component ") + ShortenToken(selection[0]->Name) +
                   " has no property " + QuoteToken(path) + "."
             : "The selected components have no common property " + QuoteToken(path) + ".";
}

std::string ReadOnlyRow(const std::string& path) {
  return "Property '" + path + "' is read-only in the inspector.";
}

// A cell takes no more text than its editor's edit limit: a longer text never reaches the editor.
std::string TooLong(const std::string& path, int editLimit, const std::string& text) {
  return "The cell of " + path + " takes at most " + std::to_string(editLimit) +
         " bytes of text; this text has " + std::to_string(text.size()) + ".";
}

// A row that takes no text at all (none of that path, a read-only one) says so through the
// commit itself, whatever the length.
std::string CellTextProblemOf(const TInspectorRow* row, const std::string& text) {
  if (row == nullptr || row->HasAttribute(Dsgnintf::paReadOnly) || row->FitsEditLimit(text)) {
    return {};
  }
  return TooLong(row->Path, row->EditLimit, text);
}

TEditOutcome NotApplicable(const std::string& path, std::string message,
                           const std::string& component = {}) {
  TEditOutcome outcome;
  outcome.Status = TEditStatus::NotApplicable;
  outcome.Path = path;
  outcome.Message = std::move(message);
  outcome.Component = component;
  return outcome;
}

// A property of one component for an edit of its own (a drag, a nudge): the editor over that
// component alone, found from the path as the inspector names it, as its row would have it.
struct TOwnTarget {
  std::shared_ptr<Dsgnintf::TPropertyEditor> Editor;
  std::string Path;  // spelled as the class spells it
  bool Numeric = false;
};

std::optional<TOwnTarget> OwnTarget(Classes::TPersistent* component, const std::string& path) {
  Classes::TPersistent* holder = component;
  std::string spelled;
  for (std::size_t start = 0;;) {
    const std::size_t dot = path.find('.', start);
    const std::string name = path.substr(start, dot == std::string::npos ? dot : dot - start);
    const TypInfo::PPropInfo prop = TypInfo::GetPropInfo(holder, name);
    if (prop == nullptr) return std::nullopt;
    spelled += (spelled.empty() ? "" : ".") + prop->Name;
    const std::string rest = dot == std::string::npos ? std::string() : path.substr(dot + 1);
    if (rest.empty()) {
      TOwnTarget target;
      target.Editor.reset(Dsgnintf::CreatePropertyEditor({holder}, prop));
      target.Path = std::move(spelled);
      target.Numeric = IsNumericKind(prop->PropType);
      return target;
    }
    if (prop->PropType->Kind == TypInfo::tkSet && rest.find('.') == std::string::npos) {
      // An element of the set, as a True/False row of its own.
      const TypInfo::PTypeInfo elements = TypInfo::GetTypeData(prop->PropType)->CompType;
      const System::Longint element = TypInfo::GetEnumValue(elements, rest);
      if (element < 0) return std::nullopt;
      TOwnTarget target;
      target.Editor =
          std::make_shared<TSetElementEditor>(Dsgnintf::TComponentList{holder}, prop, element);
      target.Path = spelled + "." + target.Editor->GetName();
      return target;
    }
    if (prop->PropType->Kind != TypInfo::tkClass) return std::nullopt;
    holder = dynamic_cast<Classes::TPersistent*>(TypInfo::GetObjectProp(holder, prop));
    if (holder == nullptr) return std::nullopt;
    start = dot + 1;
  }
}

}  // namespace

// ---- Inspector ----------------------------------------------------------------------------------

bool TDesigner::ShowsNameRow() const {
  return FSelection.size() == 1 &&
         TypInfo::GetPropInfo(FSelection[0]->Object.get(), kNamePath) == nullptr;
}

const TDesigner::TRowCache& TDesigner::RowCache() const {
  if (FRows) return *FRows;
  TRowCache cache;
  Dsgnintf::TComponentList components;
  components.reserve(FSelection.size());
  for (TFormComponent* component : FSelection) components.push_back(component->Object.get());
  cache.Rows = RowsOf(components);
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
    cache.Rows.insert(cache.Rows.begin(), std::move(name));
  }
  for (std::size_t i = 0; i < cache.Rows.size(); ++i)
    cache.ByPath.emplace(PathKey(cache.Rows[i].Path), i);
  FRows.emplace(std::move(cache));
  return *FRows;
}

bool TDesigner::RefreshStoredRows(const TEditStep& step) const {
  // A step of values changes the properties it stored and no others (its undo restores those
  // alone), so only their rows are read again, each with the rows under it: a value stored into
  // ten thousand components costs its own row, not the whole grid. Each such row is made anew
  // from a fresh editor by the same code that makes every row, so it reads as a rebuild would.
  if (step.FormChange) return false;
  return RefreshRowsOf(step.PropertyPaths);
}

bool TDesigner::RefreshRowsOf(const std::vector<std::string>& paths) const {
  if (!FRows) return false;
  TRowCache& cache = *FRows;
  std::vector<std::size_t> starts;
  for (const std::string& path : paths) {
    const auto found = cache.ByPath.find(PathKey(path.substr(0, path.find('.'))));
    if (found == cache.ByPath.end()) return false;
    const TInspectorRow& row = cache.Rows[found->second];
    if (row.Depth != 0 || row.Editor == nullptr) return false;
    if (std::find(starts.begin(), starts.end(), found->second) == starts.end())
      starts.push_back(found->second);
  }
  if (starts.empty()) return true;
  Dsgnintf::TComponentList components;
  components.reserve(FSelection.size());
  for (TFormComponent* component : FSelection) components.push_back(component->Object.get());
  if (components.empty()) return false;
  const TDefaults defaults(components);
  for (const std::size_t start : starts) {
    std::size_t end = start + 1;
    while (end < cache.Rows.size() && cache.Rows[end].Depth > 0) ++end;
    const TInspectorRow& first = cache.Rows[start];
    std::vector<TInspectorRow> fresh;
    AddRow(fresh, first.Path, 0,
           Dsgnintf::CreatePropertyEditor(components, first.Editor->GetPropInfo()), defaults);
    // A sub-object put in place of another may have other sub-properties: then all anew.
    if (fresh.size() != end - start) return false;
    for (std::size_t i = 0; i < fresh.size(); ++i) {
      if (fresh[i].Path != cache.Rows[start + i].Path) return false;
    }
    std::move(fresh.begin(), fresh.end(), cache.Rows.begin() + static_cast<std::ptrdiff_t>(start));
  }
  return true;
}

const TInspectorRow* TDesigner::RowAt(const std::string& path) const {
  const TRowCache& cache = RowCache();
  const auto found = cache.ByPath.find(PathKey(path));
  return found == cache.ByPath.end() ? nullptr : &cache.Rows[found->second];
}

const std::vector<TInspectorRow>& TDesigner::Rows() const { return RowCache().Rows; }

std::optional<TInspectorRow> TDesigner::FindRow(const std::string& path) const {
  const TInspectorRow* row = RowAt(path);
  if (row == nullptr) return std::nullopt;
  return *row;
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
  return EnglishDescription(TStepName{TStepKind::Set, {path, text}, 0, {}});
}

TEditOutcome TDesigner::Commit(const std::string& path, const std::string& text,
                               const std::string& description) {
  return Commit(std::vector<TPropertyText>{{path, text}}, description);
}

TEditOutcome TDesigner::CommitCell(const std::string& path, const std::string& text,
                                   const std::string& description) {
  const TInspectorRow* row = RowAt(path);
  if (std::string problem = CellTextProblemOf(row, text); !problem.empty()) {
    return NotApplicable(row->Path, std::move(problem));
  }
  return Commit(std::vector<TPropertyText>{{path, text}}, description);
}

std::string TDesigner::CellTextProblem(const std::string& path, const std::string& text) const {
  return CellTextProblemOf(RowAt(path), text);
}

// Each edit names a row of the selection that takes text; each text goes to its row's editor,
// over every selected component, in one transaction.
TEditOutcome TDesigner::Commit(const std::vector<TPropertyText>& edits,
                               const std::string& description) {
  if (edits.empty()) return NotApplicable("", "There is nothing to commit.");
  if (FSelection.empty()) return NotApplicable(edits.front().Path, "Nothing is selected.");
  TEditTransaction transaction;
  TStepName set;
  set.Kind = TStepKind::Set;
  for (const TPropertyText& edit : edits) {
    const TInspectorRow* row = RowAt(edit.Path);
    if (row == nullptr)
      return NotApplicable(edit.Path, NoSuchRow(FSelection, edit.Path, FormSelected()));
    if (row->HasAttribute(Dsgnintf::paReadOnly))
      return NotApplicable(row->Path, ReadOnlyRow(row->Path));
    if (row->Editor == nullptr) {
      // The Name row: a rename is a step of its own, not a stored property value.
      if (edits.size() == 1) return CommitName(edit.Text, description);
      return NotApplicable(row->Path, "The name is changed on its own, not with other properties.");
    }
    set.Args.push_back(row->Path);
    set.Args.push_back(edit.Text);
    transaction.Add(row->Editor, row->Path, edit.Text, {}, row->IsNumeric);
  }
  std::vector<std::string> names;
  names.reserve(FSelection.size());
  for (TFormComponent* component : FSelection) names.push_back(component->Name);
  return Store(transaction, description.empty() ? std::move(set) : DescribedStep(description),
               std::move(names));
}

TEditOutcome TDesigner::Store(TEditTransaction& transaction, TStepName name,
                              std::vector<std::string> componentNames) {
  const TEditOutcome outcome = transaction.Run(FEvaluator ? &*FEvaluator : nullptr);
  if (!outcome.Accepted()) return outcome;
  Record(transaction.TakeStep(std::move(name), std::move(componentNames)), TChange::Form);
  return outcome;
}

void TDesigner::Record(TEditStep step, TChange change) {
  const bool rowsKept = !step.FormChange && RefreshStoredRows(step);
  FUndo.Push(std::move(step));
  // One notice: a listener learns of the values, the history and the modified state at once.
  Notify(change, rowsKept);
}

TEditOutcome TDesigner::CommitName(const std::string& text, const std::string& description) {
  TFormComponent& component = *FSelection.front();
  TEditOutcome outcome;
  outcome.Path = kNamePath;
  outcome.Message = FormSelected() ? FormNameProblem(text) : NameProblem(text, component.Name);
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
  // Components are found through the name index: a nudge of one component costs the same in a
  // form of ten as in one of ten thousand.
  std::vector<TOwnEdit> own;
  own.reserve(edits.size());
  for (const TComponentPropertyText& edit : edits) {
    std::string name;
    Classes::TPersistent* object = FNames.Find(edit.Component, name);
    if (object == nullptr) {
      return NotApplicable(edit.Path,
                           "The form has no component named " + QuoteToken(edit.Component) + ".",
                           edit.Component);
    }
    own.push_back({object, std::move(name), edit.Path, edit.Text});
  }
  return StoreEach(own, description.empty() ? std::nullopt
                                            : std::optional<TStepName>(DescribedStep(description)));
}

TEditOutcome TDesigner::StoreEach(const std::vector<TOwnEdit>& edits,
                                  std::optional<TStepName> name) {
  TEditTransaction transaction;
  transaction.Reserve(edits.size(), edits.size());
  std::vector<std::string> names;
  TStepName set;
  set.Kind = TStepKind::Set;
  Classes::TPersistent* previous = nullptr;
  std::unordered_set<const Classes::TPersistent*> listed;
  for (const TOwnEdit& edit : edits) {
    // Each edit's editor is made over its own component alone, so that it stores into that one
    // and no other.
    std::optional<TOwnTarget> target = OwnTarget(edit.Object, edit.Path);
    if (!target) {
      return NotApplicable(edit.Path,
                           "Component " + ShortenToken(edit.Component) + " has no property " +
                               QuoteToken(edit.Path) + ".",
                           edit.Component);
    }
    if ((target->Editor->GetAttributes() & Dsgnintf::paReadOnly) != 0)
      return NotApplicable(target->Path, ReadOnlyRow(target->Path), edit.Component);
    // Each component is named once, in the order of its first edit.
    if (edit.Object != previous && listed.insert(edit.Object).second)
      names.push_back(edit.Component);
    previous = edit.Object;
    if (!name) {
      set.Args.push_back(edit.Component + "." + target->Path);
      set.Args.push_back(edit.Text);
    }
    transaction.Add(std::move(target->Editor), std::move(target->Path), edit.Text, edit.Component,
                    target->Numeric);
  }
  return Store(transaction, name ? std::move(*name) : std::move(set), std::move(names));
}

TEditOutcome TDesigner::Preview(const std::string& path, const std::string& text) const {
  if (FSelection.empty()) return NotApplicable(path, "Nothing is selected.");
  if (ShowsNameRow() && SysUtils::SameText(path, kNamePath)) {
    TEditOutcome outcome;
    outcome.Path = kNamePath;
    outcome.Message =
        FormSelected() ? FormNameProblem(text) : NameProblem(text, FSelection[0]->Name);
    outcome.Status = outcome.Message.empty() ? TEditStatus::Accepted : TEditStatus::Refused;
    if (outcome.Accepted()) outcome.Value = text;
    return outcome;
  }
  const TInspectorRow* row = RowAt(path);
  if (row == nullptr) return NotApplicable(path, NoSuchRow(FSelection, path, FormSelected()));
  if (row->HasAttribute(Dsgnintf::paReadOnly) || row->Editor == nullptr)
    return NotApplicable(row->Path, ReadOnlyRow(row->Path));
  // The commit's own transaction on the row's own editor, rolled back: what the preview says is
  // what Enter does, and the form is as it was when this returns, however the run ended.
  TEditTransaction transaction;
  transaction.Add(row->Editor, row->Path, text, {}, row->IsNumeric);
  TEditOutcome outcome = transaction.Run(FEvaluator ? &*FEvaluator : nullptr);
  transaction.RollBack();
  return outcome;
}

TEvaluation TDesigner::Evaluate(const std::string& text) const {
  if (FSelection.empty()) throw EDesignerError("Nothing is selected.");
  if (!FEvaluator) throw EDesignerError("No loaded package offers an expression evaluator.");
  return FEvaluator->Evaluate(FSelection[0]->Object.get(), text);
}

// An undone or redone step's properties as their editors show them now over the step's objects.
TStepReport TDesigner::Report(const TEditStep& step) const {
  TStepReport report{step.Description, step.Name, step.ComponentNames, {}};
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
