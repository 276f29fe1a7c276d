// The inspector's commands. An edit goes to the editor's SetValue unchanged; the designer only
// captures the values around it, so that a failed edit provably changes nothing and a done edit
// can be undone.
#include "Inspector.h"

#include <algorithm>
#include <cctype>
#include <iomanip>
#include <set>
#include <sstream>

#include "FormFile.h"
#include "PackageLoader.h"
#include "SysUtils.h"
#include "TypInfo.h"

namespace Designer {

namespace {

// Turns one typed line into one command on the open form. Execute splits off the command word,
// hands the rest to the matching method and turns an exception into a printed message. Select
// fills FSelection, from which Rows makes the property editors that Props, Set and Completions
// work with. Set records the stored values before and after an edit as one step in FUndo, which
// Undo and Redo go back to. FSelection and the undo steps hold plain pointers into the form's
// objects, so Open clears both before it replaces the form.
std::string Trim(const std::string& text) {
  const auto blank = [](unsigned char c) { return std::isspace(c) != 0; };
  auto begin = std::find_if_not(text.begin(), text.end(), blank);
  // The backward search stops at begin, so a text of blanks alone gives an empty range instead of
  // running past the first search.
  auto end = std::find_if_not(text.rbegin(), std::reverse_iterator(begin), blank).base();
  return std::string(begin, end);
}

// Runs of blanks count as one separator, so no word is ever empty, and a blank text gives an empty
// list.
std::vector<std::string> Words(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> words;
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

bool StartsWithText(std::string_view text, std::string_view prefix) {
  // The length test comes first, so the two texts compared are equally long. An empty prefix
  // matches every text, which lets completion offer all names before a letter is typed.
  return text.size() >= prefix.size() && SysUtils::SameText(text.substr(0, prefix.size()), prefix);
}

// The line after its command word, exactly as typed: an editor gets the text without trimming.
std::string AfterKeyword(const std::string& line, std::size_t keywordLength) {
  const std::size_t start = line.find_first_not_of(" \t");
  // For "  set Width = 5 " and a length of 3, start is 2 and the result is " Width = 5 ", trailing
  // blank included. The min keeps substr within the line.
  return line.substr(std::min(line.size(), start + keywordLength));
}

// The dot counts as part of a name so that a path such as Font.Size is completed as one word.
bool IsNameCharacter(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_' || c == '.';
}

// The editor class the registry picks for the property on the object's class, or the default
// editor for its kind, named as the class record names it.
std::string EditorClassName(Dsgnintf::TPropertyEditor& editor) {
  // Only the first object's class is asked about, even when the editor serves several objects.
  Dsgnintf::TPropertyEditorClass editorClass = Dsgnintf::FindPropertyEditor(
      editor.GetPropInfo(), TypInfo::ClassInfo(editor.GetComponent(0)));
  if (editorClass == nullptr) editorClass = Dsgnintf::DefaultPropertyEditor(editor.GetPropType());
  return editorClass->Name;
}

// Takes ownership of the created editor and adds its row, then the rows of its sub-properties,
// depth first: Font comes before Font.Size. The editor goes into a unique_ptr at once, so it is
// freed if naming its class throws.
void AddRow(std::vector<TPropertyRow>& rows, const std::string& path,
            Dsgnintf::TPropertyEditor* created) {
  std::unique_ptr<Dsgnintf::TPropertyEditor> editor(created);
  // The plain pointer is needed because the unique_ptr is moved into the row on the next line. It
  // stays good while the recursion grows the vector, since only the rows move and not the editors
  // they own.
  Dsgnintf::TPropertyEditor* raw = editor.get();
  rows.push_back({path, EditorClassName(*raw), std::move(editor)});
  if ((raw->GetAttributes() & Dsgnintf::paSubProperties) != 0) {
    raw->GetProperties([&rows, &path](Dsgnintf::TPropertyEditor* sub) {
      AddRow(rows, path + "." + sub->GetName(), sub);
    });
  }
}

bool IsNumericKind(TypInfo::PTypeInfo type) {
  return type->Kind == TypInfo::tkInteger || type->Kind == TypInfo::tkFloat;
}

}  // namespace

// The form and the evaluator are moved in, but the output stream is only referred to and must
// outlive the inspector.
TInspector::TInspector(TForm form, std::string fileName, std::optional<TPackageEvaluator> evaluator,
                       bool interactive, std::ostream& out)
    : FForm(std::move(form)),
      FFileName(std::move(fileName)),
      FEvaluator(std::move(evaluator)),
      FInteractive(interactive),
      FOut(out) {}

TInspector::~TInspector() = default;

// Completions offers the names in this order. The aliases "?" and "exit" work in Execute but are
// not listed, so they are never completed. A new command needs an entry here, a branch in Execute
// and a line in Help.
const std::vector<std::string>& TInspector::CommandNames() {
  static const std::vector<std::string> names{"help",  "packages", "components", "select",
                                              "props", "set",      "eval",       "undo",
                                              "redo",  "save",     "open",       "quit"};
  return names;
}

// Returns false when a command fails and true otherwise. Blank lines and lines that start with #
// count as success, and so does an open or quit that the user declines.
bool TInspector::Execute(const std::string& line) {
  const std::string trimmed = Trim(line);
  if (trimmed.empty() || trimmed[0] == '#') return true;
  const std::size_t space = trimmed.find_first_of(" \t");
  std::string command = trimmed.substr(0, space);
  std::transform(command.begin(), command.end(), command.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  // This trimmed rest serves the commands that take words. The set and eval commands cut their
  // text from the untrimmed line instead, so blanks at its end still reach the editor or
  // evaluator.
  const std::string rest = space == std::string::npos ? "" : Trim(trimmed.substr(space));
  const std::vector<std::string> words = Words(rest);
  try {
    if (command == "help" || command == "?") return Help();
    if (command == "packages") return Packages();
    if (command == "components") return ListComponents();
    if (command == "select") return Select(words);
    if (command == "props") return Props();
    if (command == "set") return Set(AfterKeyword(line, command.size()), line);
    if (command == "eval") {
      std::string text = AfterKeyword(line, command.size());
      // Only the blanks before the expression go. If there is nothing else, find_first_not_of
      // gives npos, and the min turns that into erasing the whole text.
      text.erase(0, std::min(text.size(), text.find_first_not_of(" \t")));
      return Eval(text);
    }
    if (command == "undo") return Undo();
    if (command == "redo") return Redo();
    if (command == "save") {
      // The rest was split at blanks, so a file name that contains one counts as two words and is
      // refused.
      if (words.size() > 1) return Fail("Write the command as: save [FILE].");
      return Save(words.empty() ? FFileName : words[0]);
    }
    if (command == "open") {
      if (words.size() != 1) return Fail("Write the command as: open FILE.");
      return Open(words[0]);
    }
    if (command == "quit" || command == "exit") return Quit();
  } catch (const std::exception& error) {
    // Whatever a command throws ends here as a message and a false result, so methods such as Save
    // and Open need no handler of their own.
    return Fail(error.what());
  }
  // Reached only when no name matched, because every branch above returns.
  return Fail("There is no command '" + command + "'; type 'help' for the list.");
}

// Returns false so that a command can print its reason and fail in a single return statement.
bool TInspector::Fail(const std::string& message) {
  FOut << message << "\n";
  return false;
}

bool TInspector::Help() {
  FOut << "Commands:\n"
          "  help                 this list\n"
          "  packages             the loaded packages, their descriptions and versions\n"
          "  components           the components of the form; * marks the selection\n"
          "  select NAME...       select components (several names: a multi-selection)\n"
          "  props                the selection's properties: type, editor and value\n"
          "  set PROP = TEXT      give TEXT to the property's editor; PROP may be Font.Size\n"
          "  eval TEXT            evaluate an expression over the first selected component\n"
          "  undo, redo           take back or do again the last set, across its selection\n"
          "  save [FILE]          write the form, to FILE or to the file it came from\n"
          "  open FILE            replace the form with the one in FILE\n"
          "  quit                 leave the designer\n";
  return true;
}

bool TInspector::Packages() {
  const std::vector<SysUtils::TLoadedPackage*> packages = SysUtils::LoadedPackages();
  if (packages.empty()) {
    FOut << "No package is loaded.\n";
    return true;
  }
  for (SysUtils::TLoadedPackage* package : packages) {
    // The details are read again from the package's file at each call, and a package without a
    // FileVersion entry shows "(none)".
    const SysUtils::TPackageInfo info = SysUtils::ReadPackageInfo(package->FileName);
    const auto version = info.Version.find("FileVersion");
    FOut << package->FileName << "\n"
         << "  description: " << info.Description << "\n"
         << "  version:     " << (version != info.Version.end() ? version->second : "(none)")
         << "\n";
  }
  return true;
}

bool TInspector::ListComponents() {
  FOut << "Form " << FForm.Name << " (" << FFileName << "):\n";
  for (TFormComponent& component : FForm.Components) {
    // The selection holds the addresses of the form's components, so membership is tested by
    // address and not by name.
    const bool selected =
        std::find(FSelection.begin(), FSelection.end(), &component) != FSelection.end();
    FOut << (selected ? "* " : "  ") << std::left << std::setw(16) << component.Name << " "
         << component.Object->ClassName() << "\n";
  }
  return true;
}

// Without names it only shows the selection. Otherwise the names replace the selection in the
// order typed, and that order matters: the first component decides the order of the property rows
// and is the one eval reads.
bool TInspector::Select(const std::vector<std::string>& names) {
  if (names.empty()) {
    if (FSelection.empty()) {
      FOut << "Nothing is selected.\n";
    } else {
      FOut << "Selected:";
      for (TFormComponent* component : FSelection) FOut << " " << component->Name;
      FOut << "\n";
    }
    return true;
  }
  // Collected in a separate list so that one unknown name leaves FSelection untouched, even after
  // earlier names were found.
  std::vector<TFormComponent*> selection;
  for (const std::string& name : names) {
    TFormComponent* component = FForm.Find(name);
    if (component == nullptr) {
      return Fail("The form has no component named '" + name + "'; the selection is unchanged.");
    }
    // A name given twice is kept once, so no object is handed to an editor twice.
    if (std::find(selection.begin(), selection.end(), component) == selection.end()) {
      selection.push_back(component);
    }
  }
  FSelection = std::move(selection);
  FOut << "Selected";
  for (TFormComponent* component : FSelection) FOut << " " << component->Name;
  FOut << ".\n";
  return true;
}

Dsgnintf::TComponentList TInspector::Selection() const {
  Dsgnintf::TComponentList components;
  for (TFormComponent* component : FSelection) components.push_back(component->Object.get());
  return components;
}

// Makes new editors on each call, and the returned rows own them. An empty selection gives no
// rows.
std::vector<TPropertyRow> TInspector::Rows() const {
  std::vector<TPropertyRow> rows;
  const Dsgnintf::TComponentList components = Selection();
  if (components.empty()) return rows;
  // A property is common when every selected class has that very property, inherited from one
  // declaration: only then can one accessor store into all of them.
  for (TypInfo::PPropInfo prop : TypInfo::GetPropList(TypInfo::ClassInfo(components[0]))) {
    const bool common = std::all_of(components.begin(), components.end(), [prop](auto* c) {
      const auto& list = TypInfo::GetPropList(TypInfo::ClassInfo(c));
      // Compares the property records by address, so two classes that each declare their own Width
      // do not share it, even though the names agree.
      return std::find(list.begin(), list.end(), prop) != list.end();
    });
    if (common) AddRow(rows, prop->Name, Dsgnintf::CreatePropertyEditor(components, prop));
  }
  return rows;
}

bool TInspector::Props() {
  if (FSelection.empty()) return Fail("Nothing is selected; choose components with 'select NAME'.");
  std::vector<TPropertyRow> rows = Rows();
  std::vector<std::string> values;
  // The starting widths are the lengths of the headings Property, Type and Editor, so a column is
  // never narrower than its title. A path of 9 characters such as Font.Size widens the first from
  // 8 to 9.
  std::size_t pathWidth = 8, typeWidth = 4, editorWidth = 6;
  for (TPropertyRow& row : rows) {
    std::string value;
    try {
      // Components that hold different values show an empty cell. A getter that throws puts its
      // message in its own cell, and the other rows are still listed.
      value = row.Editor->AllEqual() ? row.Editor->GetValue() : "";
    } catch (const std::exception& error) {
      value = std::string("(") + error.what() + ")";
    }
    values.push_back(value);
    pathWidth = std::max(pathWidth, row.Path.size());
    typeWidth = std::max(typeWidth, row.Editor->GetPropType()->Name.size());
    editorWidth = std::max(editorWidth, row.EditorClass.size());
  }
  FOut << (FSelection.size() == 1 ? "Properties of" : "Properties common to");
  for (TFormComponent* component : FSelection) FOut << " " << component->Name;
  FOut << ":\n";
  FOut << std::left << "  " << std::setw(static_cast<int>(pathWidth)) << "Property"
       << "  " << std::setw(static_cast<int>(typeWidth)) << "Type"
       << "  " << std::setw(static_cast<int>(editorWidth)) << "Editor"
       << "  Value\n";
  // The second pass is needed because the widths are known only after every row has been measured.
  // Here values[i] belongs to rows[i], as the first loop adds exactly one value per row.
  for (std::size_t i = 0; i < rows.size(); ++i) {
    FOut << "  " << std::setw(static_cast<int>(pathWidth)) << rows[i].Path << "  "
         << std::setw(static_cast<int>(typeWidth)) << rows[i].Editor->GetPropType()->Name << "  "
         << std::setw(static_cast<int>(editorWidth)) << rows[i].EditorClass << "  " << values[i]
         << "\n";
  }
  return true;
}

// Evaluates the refused text again, over the given component, just to learn where it went wrong,
// and prints it with a caret line beneath. Without an evaluator it prints nothing, and the
// editor's own message has to do.
void TInspector::ShowFailurePlace(Classes::TPersistent* component, const std::string& text) {
  if (!FEvaluator) return;
  const TEvaluation evaluation = FEvaluator->Evaluate(component, text);
  // A text that evaluates failed later (a range check, say): there is no place in it to show.
  if (evaluation.Succeeded && !evaluation.Raised) return;
  FOut << "  " << text << "\n  " << CaretLine(text, evaluation) << "\n";
}

// Finds the row for the path, notes the stored value of each object, lets the editor store the
// text, and keeps the before and after values as one undo step. A multi-selection is therefore
// undone as a whole.
bool TInspector::Set(const std::string& arguments, const std::string& line) {
  // The first "=" separates the path from the text, so later ones belong to the text: "Text = a=b"
  // gives the path Text and the text "a=b".
  const std::size_t equals = arguments.find('=');
  if (equals == std::string::npos) return Fail("Write the command as: set PROPERTY = TEXT.");
  const std::string path = Trim(arguments.substr(0, equals));
  // TEXT starts after the blanks that follow "="; the rest goes to the editor as typed.
  std::string text = arguments.substr(equals + 1);
  text.erase(0, std::min(text.size(), text.find_first_not_of(" \t")));
  if (path.empty()) return Fail("Write the command as: set PROPERTY = TEXT.");
  if (FSelection.empty()) return Fail("Nothing is selected; choose components with 'select NAME'.");

  // These rows own the editors, so they must stay alive as long as the row and editor references
  // below are used.
  std::vector<TPropertyRow> rows = Rows();
  auto row = std::find_if(rows.begin(), rows.end(), [&path](const TPropertyRow& r) {
    return SysUtils::SameText(r.Path, path);
  });
  if (row == rows.end()) {
    return Fail(FSelection.size() == 1
                    ? "Component " + FSelection[0]->Name + " has no property '" + path + "'."
                    : "The selected components have no common property '" + path + "'.");
  }
  Dsgnintf::TPropertyEditor& editor = *row->Editor;
  if ((editor.GetAttributes() & Dsgnintf::paReadOnly) != 0) {
    return Fail("Property '" + row->Path + "' is read-only in the inspector.");
  }
  // The objects and the property come from the editor and not from FSelection, so what is captured
  // is what this editor works on, also for a sub-property row.
  const TypInfo::PPropInfo prop = editor.GetPropInfo();
  TEditStep step;
  step.Description = Trim(line);
  step.PropertyPath = row->Path;
  for (int i = 0; i < editor.PropCount(); ++i) {
    Classes::TPersistent* object = editor.GetComponent(i);
    // The old value has to be read before SetValue runs. The empty last member is the After value,
    // filled in once the edit has succeeded.
    step.Edits.push_back({object, prop, ReadStoredValue(object, prop), {}});
  }

  try {
    editor.SetValue(text);
  } catch (const std::exception& error) {
    FOut << error.what() << "\n";
    // Only integer and float properties get the caret line; for other kinds the editor's message
    // stands alone.
    if (IsNumericKind(editor.GetPropType())) ShowFailurePlace(editor.GetComponent(0), text);
    // The editors store all or nothing; should one ever leave a value behind, it goes back.
    for (const TStoredEdit& edit : step.Edits) {
      // Only a value that differs from its snapshot is written, so a property the editor left
      // alone is not stored again.
      if (ReadStoredValue(edit.Object, edit.Prop) != edit.Before) {
        WriteStoredValue(edit.Object, edit.Prop, edit.Before);
      }
    }
    FOut << "Nothing was changed.\n";
    return false;
  }
  // Read back from the object rather than taken from the typed text, so that redo has the value
  // the editor really stored.
  for (TStoredEdit& edit : step.Edits) edit.After = ReadStoredValue(edit.Object, edit.Prop);
  // The step is moved away here and must not be used afterwards, which is why the next line takes
  // the path from the row.
  FUndo.Push(std::move(step));
  FOut << row->Path << " = " << (editor.AllEqual() ? editor.GetValue() : "") << "\n";
  return true;
}

// Fails in two ways: an evaluation that raised has a message of its own, while one that merely did
// not succeed gets the general text about an incomplete expression. Both show the caret line.
bool TInspector::Eval(const std::string& text) {
  if (FSelection.empty()) {
    return Fail("Nothing is selected; eval reads the properties of the first selected component.");
  }
  if (!FEvaluator) return Fail("No loaded package offers an expression evaluator.");
  const TEvaluation evaluation = FEvaluator->Evaluate(FSelection[0]->Object.get(), text);
  if (evaluation.Succeeded && !evaluation.Raised) {
    FOut << "= " << SysUtils::FloatToStr(evaluation.Value) << "\n";
    return true;
  }
  FOut << (evaluation.Raised ? evaluation.Message
                             : std::string("The text is not one complete expression."))
       << "\n";
  FOut << "  " << text << "\n  " << CaretLine(text, evaluation) << "\n";
  return false;
}

// Makes a new editor over the step's objects, since the one that did the edit went away with the
// rows in Set. The step must hold at least one edit, and the first edit's property stands for all
// of them, as Set gives every edit of a step the same one.
std::string TInspector::ShownValue(const TEditStep& step) const {
  Dsgnintf::TComponentList objects;
  for (const TStoredEdit& edit : step.Edits) objects.push_back(edit.Object);
  std::unique_ptr<Dsgnintf::TPropertyEditor> editor(
      Dsgnintf::CreatePropertyEditor(objects, step.Edits.front().Prop));
  // Undo can bring this about: if widths 10 and 20 were both set to 30, undoing gives 10 and 20
  // back, and no single value describes them.
  if (!editor->AllEqual()) return step.PropertyPath + " differs across the components.";
  return step.PropertyPath + " = " + editor->GetValue();
}

bool TInspector::Undo() {
  if (!FUndo.CanUndo()) return Fail("There is nothing to undo.");
  const TEditStep& step = FUndo.Undo();
  FOut << "Undone: " << step.Description << "\n" << ShownValue(step) << "\n";
  return true;
}

bool TInspector::Redo() {
  if (!FUndo.CanRedo()) return Fail("There is nothing to redo.");
  const TEditStep& step = FUndo.Redo();
  FOut << "Redone: " << step.Description << "\n" << ShownValue(step) << "\n";
  return true;
}

bool TInspector::Save(const std::string& fileName) {
  // Saving comes first because it may throw. The form then keeps its old file name and still
  // counts as modified.
  SaveFormFile(FForm, fileName);
  // Saving under another name adopts it, so a later save without a name writes to the new file.
  FFileName = fileName;
  FUndo.MarkSaved();
  FOut << "Saved form " << FForm.Name << " to " << fileName << ".\n";
  return true;
}

// True means go ahead. The question is put only in an interactive session with unsaved changes and
// a Confirm callback; in every other case the changes are given up without asking, so a script
// never waits for an answer.
bool TInspector::ConfirmDiscard(const std::string& question) {
  if (!FInteractive || !Modified() || !Confirm) return true;
  return Confirm(question);
}

bool TInspector::Open(const std::string& fileName) {
  // Read first: a file that is refused leaves the open form as it was.
  TForm form = LoadFormFile(fileName);
  if (!ConfirmDiscard("The form has unsaved changes. Open another one without saving? [y/N] ")) {
    FOut << "The form stays open.\n";
    return true;
  }
  // The selection and the undo steps point at objects of the old form, so both must be emptied
  // before the assignment below destroys them.
  FSelection.clear();
  FUndo.Clear();
  FForm = std::move(form);
  FFileName = fileName;
  FOut << "Opened form " << FForm.Name << " from " << fileName << ", " << FForm.Components.size()
       << " components.\n";
  return true;
}

bool TInspector::Quit() {
  if (!ConfirmDiscard("The form has unsaved changes. Quit without saving? [y/N] ")) {
    FOut << "Not quitting; 'save' keeps the changes.\n";
    return true;
  }
  // Only this flag says that the session should end. The result is true whether or not the user
  // agreed, so the caller cannot tell from it.
  FQuit = true;
  return true;
}

// Sets wordStart to where the word being typed begins and returns the names that may replace it.
// For "set Wi" wordStart is 4, the word is "Wi", and the single word before it is the command, so
// property paths are offered.
std::vector<std::string> TInspector::Completions(const std::string& line, std::size_t& wordStart) {
  wordStart = line.size();
  while (wordStart > 0 && IsNameCharacter(line[wordStart - 1])) --wordStart;
  const std::string word = line.substr(wordStart);
  const std::string before = line.substr(0, wordStart);
  std::vector<std::string> candidates;
  auto offer = [&](const std::string& name) {
    // The match ignores case, and a name already in the list is not added again.
    if (StartsWithText(name, word) &&
        std::find(candidates.begin(), candidates.end(), name) == candidates.end()) {
      candidates.push_back(name);
    }
  };
  const std::vector<std::string> words = Words(before);
  if (words.empty()) {
    for (const std::string& name : CommandNames()) offer(name);
    return candidates;
  }
  std::string command = words[0];
  std::transform(command.begin(), command.end(), command.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  // Names inside an expression are properties of the first selected component; sub-objects
  // cannot be named there.
  auto offerExpressionNames = [&] {
    if (FSelection.empty()) return;
    for (TypInfo::PPropInfo prop :
         TypInfo::GetPropList(TypInfo::ClassInfo(FSelection[0]->Object.get()))) {
      offer(prop->Name);
    }
  };
  try {
    if (command == "select") {
      for (const TFormComponent& component : FForm.Components) offer(component.Name);
    } else if (command == "set") {
      // After "=" the user is typing an expression, so plain property names are offered instead of
      // paths. Without "=" only the first word after set is completed, so "set Width He" offers
      // nothing.
      if (before.find('=') != std::string::npos) {
        offerExpressionNames();
      } else if (words.size() == 1) {
        for (const TPropertyRow& row : Rows()) offer(row.Path);
      }
    } else if (command == "eval") {
      offerExpressionNames();
    }
  } catch (const std::exception&) {
    // Completion is a convenience: a selection whose editors cannot be made offers nothing.
    candidates.clear();
  }
  return candidates;
}

}  // namespace Designer
