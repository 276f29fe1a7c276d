// The line designer's commands. Each parses its words, asks the designer core and prints the
// outcome in the designer's words; the core decides what happens to the form.
#include "Commands.h"

#include <algorithm>
#include <cctype>
#include <ctime>
#include <iomanip>
#include <limits>
#include <sstream>
#include <unordered_set>

#include "DisplayText.h"
#include "RecoveryFile.h"
#include "SysUtils.h"
#include "TypInfo.h"

namespace Designer {

namespace {

// Cuts whitespace at both ends, line ends included.
std::string Trim(const std::string& text) {
  const auto blank = [](unsigned char c) { return std::isspace(c) != 0; };
  auto begin = std::find_if_not(text.begin(), text.end(), blank);
  // The backward search stops at begin, not at the start of the text, so a text of nothing but
  // blanks gives an empty range instead of an end that lies before its beginning.
  auto end = std::find_if_not(text.rbegin(), std::reverse_iterator(begin), blank).base();
  return std::string(begin, end);
}

// Splits at whitespace and knows nothing of quotes, which is why save and open are given the rest
// of the line instead of these words.
std::vector<std::string> Words(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> words;
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

// An empty prefix matches any text, so Tab pressed after a blank offers the full list of
// candidates.
bool StartsWithText(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && SysUtils::SameText(text.substr(0, prefix.size()), prefix);
}

// The line after its command word, exactly as typed: an editor gets the text without trimming.
std::string AfterKeyword(const std::string& line, std::size_t keywordLength) {
  // The line is the untrimmed one, so the blanks before the command word have to be counted in:
  // for "  set Width = 5" and a length of 3, start is 2 and the result is " Width = 5".
  const std::size_t start = line.find_first_not_of(" \t");
  // substr throws when it starts past the end, hence the cap at the line's size.
  return line.substr(std::min(line.size(), start + keywordLength));
}

// Every text from outside the line designer (values, messages, names, file names, what was
// typed) is printed through this, so none of its bytes can act on the terminal.
std::string Shown(std::string_view text) { return EscapeForDisplay(text); }

// A component's or the form's name in a line of output: shown, and a huge one by its start and
// its length, as messages quote a long token.
std::string ShownName(std::string_view name) { return Shown(ShortenToken(name)); }

// The dot counts, so that Completions treats "Font.Size" as one word and can match it against
// whole property paths.
bool IsNameCharacter(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_' || c == '.';
}

// Names in a line of output: all of a few, the first ten of many.
std::string NameList(const std::vector<std::string>& names) {
  // Shortens the names one by one, so a few huge names cannot flood the line either.
  constexpr std::size_t kShown = 10;
  std::string text;
  for (std::size_t i = 0; i < names.size() && i < kShown; ++i) {
    text += (i == 0 ? "" : ", ") + ShortenToken(names[i]);
  }
  // Twelve names print as the first ten, then " and 2 more".
  if (names.size() > kShown) text += " and " + std::to_string(names.size() - kShown) + " more";
  return text;
}

// Add prints it, and ReadPair hands it back as its problem text, so a badly written pair and a
// badly written command get the same answer.
constexpr const char* kAddUsage =
    "Write the command as: add CLASS [NAME] [at LEFT,TOP [size WIDTH,HEIGHT]].";

// "LEFT,TOP" or "WIDTH,HEIGHT", blanks allowed around the comma, each a whole number that fits
// the placement's Integer. Returns empty when both were read; kAddUsage when the pair is not
// written so; and for a number too large or too small for the type, a sentence that says so,
// since the usage line could not tell the person what is wrong.
std::string ReadPair(std::string text, const char* firstName, const char* secondName,
                     System::Integer& first, System::Integer& second) {
  // Works on the by-value copy, so the caller's text keeps its blanks.
  std::erase_if(text, [](unsigned char c) { return std::isspace(c) != 0; });
  // The first comma splits the pair. In "1,2,3" the second part is "2,3", whose comma is no digit,
  // so it ends in the usage line.
  const std::size_t comma = text.find(',');
  if (comma == std::string::npos) return kAddUsage;
  // The bounds come from the type information, so the check and the range quoted in the message
  // cannot drift apart.
  const TypInfo::PTypeInfo type = TypInfo::TypeInfoTraits<System::Integer>::Get();
  const TypInfo::TTypeData& bounds = *TypInfo::GetTypeData(type);
  const auto number = [&](const std::string& digits, const char* name,
                          System::Integer& value) -> std::string {
    // Skips one sign. An empty part or a lone sign leaves no digits and is refused, which also
    // makes digits[0] valid further down.
    const std::size_t start = !digits.empty() && (digits[0] == '-' || digits[0] == '+') ? 1 : 0;
    if (start == digits.size()) return kAddUsage;
    // Past the type's bounds the exact value no longer matters, only that it does not fit.
    constexpr long long kBeyond = 1'000'000'000'000LL;
    long long magnitude = 0;
    for (std::size_t i = start; i < digits.size(); ++i) {
      if (digits[i] < '0' || digits[i] > '9') return kAddUsage;
      // Capping at each digit keeps the product near ten times kBeyond at most, so a number of any
      // length cannot overflow long long. The loop still runs to the end, so that
      // "99999999999999x" is reported as badly written and not as too large.
      magnitude = std::min(kBeyond, magnitude * 10 + (digits[i] - '0'));
    }
    // The sign is applied in long long, where the lowest Integer can be reached although its
    // magnitude is one more than the highest Integer.
    const long long result = digits[0] == '-' ? -magnitude : magnitude;
    if (result < bounds.MinValue || result > bounds.MaxValue) {
      return "The value " + SysUtils::ShortenToken(digits) + " for " + name +
             " does not fit type " + type->Name + ", which holds " +
             std::to_string(bounds.MinValue) + " to " + std::to_string(bounds.MaxValue) +
             "; nothing was added.";
    }
    // Reached after the range check, so the cast loses nothing.
    value = static_cast<System::Integer>(result);
    return {};
  };
  // The second number is read only when the first was good, and the person hears of the first
  // problem. When the second fails, first has been stored already, so the caller must not use
  // either value unless the result is empty.
  std::string problem = number(text.substr(0, comma), firstName, first);
  if (problem.empty()) problem = number(text.substr(comma + 1), secondName, second);
  return problem;
}

// The file name that save and open take: one word, or, for a name with blanks, the text between
// a pair of double or single quotes, taken as it stands. Quotes are never part of the name, so
// `save ""` is an empty name, refused, and not a file called "" in the current folder.
struct TFileArgument {
  // To be used only when Problem is empty; it is left empty otherwise.
  std::string Name;
  std::string Problem;  // why the argument is not one file name; empty when it is
};
// The caller supplies the usage sentence and, in refused, the words that tell what did not happen,
// since save and open share this parser.
TFileArgument ReadFileArgument(const std::string& argument, const std::string& usage,
                               const char* refused) {
  TFileArgument file;
  if (!argument.empty() && (argument[0] == '"' || argument[0] == '\'')) {
    // Looks for the same kind of quote that opened the name, so the other kind may stand inside:
    // "it's.dfm" in double quotes gives it's.dfm.
    const std::size_t close = argument.find(argument[0], 1);
    if (close == std::string::npos) {
      file.Problem = "The file name has no closing quote. " + usage;
    } else if (close + 1 != argument.size()) {
      // Something follows the closing quote, as in "a b" c, so the argument is more than one file
      // name.
      file.Problem = usage;
    } else {
      // For "a b" in quotes, close is 4 and the three characters from index 1 are taken.
      file.Name = argument.substr(1, close - 1);
    }
  } else if (argument.find_first_of(" \t") != std::string::npos) {
    // Blanks without quotes are refused instead of guessing whether one name or two were meant.
    file.Problem = usage;
  } else {
    file.Name = argument;
  }
  // Catches both an empty argument and a pair of quotes with nothing between them; a problem found
  // above keeps its own sentence.
  if (file.Problem.empty() && file.Name.empty())
    file.Problem = std::string("The file name is empty; ") + refused;
  return file;
}

// A file name as the person would type it again: quoted when it holds blanks or starts with a
// quote.
std::string AsTyped(const std::string& name) {
  // The name goes into a suggested command, and ReadFileArgument has to read it back. A leading
  // quote would be taken there as the start of a quoted name, so such a name is quoted even
  // without blanks.
  if (name.find_first_of(" \t") == std::string::npos && name[0] != '"' && name[0] != '\'')
    return name;
  // Double quotes unless the name holds one, because the reader ends the name at the first quote
  // of the opening kind.
  const char quote = name.find('"') == std::string::npos ? '"' : '\'';
  return quote + name + quote;
}

}  // namespace

// The streams are held by reference and must outlive this object. FNotices receives what
// OfferRecovery has to say when there is nobody to ask; the outcome of commands goes to FOut.
TLineCommands::TLineCommands(TDesigner& designer, bool interactive, std::ostream& out,
                             std::ostream& notices)
    : FDesigner(designer), FInteractive(interactive), FOut(out), FNotices(notices) {}

// The list that Tab completion offers for the first word, built once and handed out by reference.
// It does not drive Execute: a new command needs a name here, a branch there and a line in Help.
// Execute also takes "?", "exit" and "save!", which are not offered.
const std::vector<std::string>& TLineCommands::CommandNames() {
  static const std::vector<std::string> names{
      "help",  "packages", "components", "select",   "props", "set",   "eval",
      "add",   "delete",   "rename",     "copy",     "cut",   "paste", "duplicate",
      "front", "back",     "forward",    "backward", "align", "size",  "space",
      "undo",  "redo",     "save",       "open",     "quit"};
  return names;
}

// Runs one line and returns false when the command failed, so a caller can tell success from
// failure without reading the output. The command word is lowered and matched against the branches
// in turn; the commands themselves report through Fail or by raising, and both end in the same
// form here.
bool TLineCommands::Execute(const std::string& line) {
  const std::string trimmed = Trim(line);
  // Blank lines and lines that start with "#" do nothing and succeed, so a script may hold
  // comments.
  if (trimmed.empty() || trimmed[0] == '#') return true;
  // For a command without arguments this is npos, which takes the whole text as the command below.
  const std::size_t space = trimmed.find_first_of(" \t");
  std::string command = trimmed.substr(0, space);
  // Lowers the command word alone; class names, values and file names go on as typed.
  std::transform(command.begin(), command.end(), command.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  // The test is needed because substr would throw on npos.
  const std::string rest = space == std::string::npos ? "" : Trim(trimmed.substr(space));
  const std::vector<std::string> words = Words(rest);
  try {
    if (command == "help" || command == "?") return Help();
    if (command == "packages") return Packages();
    if (command == "components") return ListComponents();
    if (command == "select") return Select(words);
    if (command == "props") return Props();
    // Takes the raw line instead of rest, since trimming has removed trailing blanks that may
    // belong to the value.
    if (command == "set") return Set(AfterKeyword(line, command.size()), line);
    if (command == "eval") {
      std::string text = AfterKeyword(line, command.size());
      // When the text is all blanks, find gives npos and min turns that into the full length, so
      // everything is erased. Eval then shows its caret against this same text, so the offsets
      // agree.
      text.erase(0, std::min(text.size(), text.find_first_not_of(" \t")));
      return Eval(text);
    }
    if (command == "add") return Add(rest);
    // The commands that work on the selection match here only without words. With words they fall
    // through to the refusal further down, which must therefore stay after these branches.
    if (command == "delete" && words.empty()) return Delete();
    if (command == "rename") return Rename(words);
    if (command == "copy" && words.empty()) return Copy();
    if (command == "cut" && words.empty()) return Cut();
    if (command == "paste" && words.empty()) return Paste();
    if (command == "duplicate" && words.empty()) return Duplicate();
    if (command == "front" && words.empty()) return Reorder(true);
    if (command == "back" && words.empty()) return Reorder(false);
    if (command == "forward" && words.empty()) return Step(true);
    if (command == "backward" && words.empty()) return Step(false);
    // No test for words here: Arrange answers a missing or wrong word with its own usage line.
    if (command == "align" || command == "size" || command == "space")
      return Arrange(command, words);
    if ((command == "delete" || command == "copy" || command == "cut" || command == "paste" ||
         command == "duplicate" || command == "front" || command == "back" ||
         command == "forward" || command == "backward")) {
      // Reached only with words present, as the branches above have returned for the bare
      // commands.
      return Fail("The command " + command + " takes no words; it works on the selection.");
    }
    if (command == "undo") return Undo();
    if (command == "redo") return Redo();
    // The "!" is part of the command word, so "save! FILE" forces and "save !" would name a file.
    // The rest is passed unsplit because a quoted name may hold blanks.
    if (command == "save" || command == "save!") return Save(rest, command == "save!");
    if (command == "open") {
      // Unlike save, open has no file to fall back on, so a bare command gets the usage line.
      if (rest.empty()) return Fail("Write the command as: open FILE.");
      const TFileArgument file =
          ReadFileArgument(rest, "Write the command as: open FILE.", "no form was opened.");
      if (!file.Problem.empty()) return Fail(file.Problem);
      return Open(file.Name);
    }
    if (command == "quit" || command == "exit") return Quit();
  } catch (const std::exception& error) {
    // The core refuses by raising, and so an exception here means a failed command: its text is
    // printed and the session goes on with the next line.
    return Fail(error.what());
  }
  return Fail("There is no command " + QuoteToken(command) + "; type 'help' for the list.");
}

// Escapes the whole message, so callers pass names and typed text as they are. The result is false
// so that a command can end with "return Fail(...)".
bool TLineCommands::Fail(const std::string& message) {
  FOut << Shown(message) << "\n";
  return false;
}

// Written by hand, apart from the list in CommandNames and the branches in Execute; the three have
// to be kept in step.
bool TLineCommands::Help() {
  FOut << "Commands:\n"
          "  help                 this list\n"
          "  packages             the loaded packages, their descriptions and versions\n"
          "  components           the components of the form; * marks the selection\n"
          "  select NAME...       select components (several names: a multi-selection)\n"
          "  props                the selection's properties: type, editor and value\n"
          "  set PROP = TEXT      give TEXT to the property's editor; PROP may be Font.Size\n"
          "  eval TEXT            evaluate an expression over the first selected component\n"
          "  add CLASS [NAME] [at LEFT,TOP [size WIDTH,HEIGHT]]\n"
          "                       add a component on top and select it; Tab completes CLASS\n"
          "  delete               delete the selected components\n"
          "  rename NEW           rename the selected component (also: set Name = NEW)\n"
          "  copy, cut, paste     the selection to and from the clipboard, as form-file text\n"
          "  duplicate            copy and paste the selection at once\n"
          "  front, back          bring the selection to the front or send it to the back\n"
          "  forward, backward    move the selection one place up or down the drawing order\n"
          "  align left|right|top|bottom|centre|middle\n"
          "                       line the selection up with the first selected component\n"
          "  size width|height    give the selection the first selected component's width\n"
          "                       or height\n"
          "  space across|down    equal gaps between three or more selected components, the\n"
          "                       outermost two staying where they are\n"
          "  undo, redo           take back or do again the last change\n"
          "  save [FILE]          write the form, to FILE or to the file it came from\n"
          "  save! [FILE]         save, even over a file changed on disk or read-only\n"
          "  open FILE            replace the form with the one in FILE\n"
          "  quit                 leave the designer\n";
  return true;
}

bool TLineCommands::Packages() {
  const std::vector<TPackageSummary> packages = FDesigner.Packages();
  if (packages.empty()) {
    FOut << "No package is loaded.\n";
    return true;
  }
  for (const TPackageSummary& package : packages) {
    // The width of the labels is part of the text, so the two values line up under the file name.
    FOut << Shown(package.FileName) << "\n"
         << "  description: " << Shown(package.Description) << "\n"
         << "  version:     " << (package.Version.empty() ? "(none)" : Shown(package.Version))
         << "\n";
  }
  return true;
}

// Lists the components in the order the form holds them, which is the drawing order, so a
// component brought to the front or sent back changes its place here.
bool TLineCommands::ListComponents() {
  FOut << "Form " << ShownName(FDesigner.Form().Name) << " (" << Shown(FDesigner.FileName())
       << "):\n";
  for (const TFormComponent& component : FDesigner.Form().Components) {
    // The name column is padded to 16 but not cut, so a longer name pushes its class to the right.
    // setw holds for the next item only, while left stays set on the stream.
    FOut << (FDesigner.IsSelected(component) ? "* " : "  ") << std::left << std::setw(16)
         << ShownName(component.Name) << " " << component.Object->ClassName() << "\n";
  }
  return true;
}

// Without names this reports the selection and leaves it as it is.
bool TLineCommands::Select(const std::vector<std::string>& names) {
  if (names.empty()) {
    if (FDesigner.Selection().empty()) {
      FOut << "Nothing is selected.\n";
    } else {
      FOut << "Selected:";
      for (TFormComponent* component : FDesigner.Selection())
        FOut << " " << ShownName(component->Name);
      FOut << "\n";
    }
    return true;
  }
  // Comes before the first word is printed, so that a name the core refuses by raising leaves no
  // half sentence. The names printed afterwards are read back from the designer, not taken from
  // the words.
  FDesigner.Select(names);
  FOut << "Selected";
  for (TFormComponent* component : FDesigner.Selection()) FOut << " " << ShownName(component->Name);
  FOut << ".\n";
  return true;
}

// Works in two passes: the first collects the shown values and the widest entry of three columns,
// the second prints with those widths.
bool TLineCommands::Props() {
  if (FDesigner.Selection().empty())
    return Fail("Nothing is selected; choose components with 'select NAME'.");
  // The line shows a set as its bracketed list; its element rows are the studio's check boxes.
  std::vector<TInspectorRow> rows = FDesigner.Rows();
  // Has to come before the values are gathered, because values and rows are matched by index from
  // here on.
  std::erase_if(rows, [](const TInspectorRow& row) { return row.IsSetElement; });
  std::vector<std::string> values;
  // The starting widths are the lengths of the headings "Property", "Type" and "Editor", so a
  // table of short entries still fits under them.
  std::size_t pathWidth = 8, typeWidth = 4, editorWidth = 6;
  for (const TInspectorRow& row : rows) {
    // A value that could not be read shows its error in parentheses, and the other rows are
    // printed as usual.
    values.push_back(Shown(row.ValueError.empty() ? row.Value : "(" + row.ValueError + ")"));
    pathWidth = std::max(pathWidth, row.Path.size());
    typeWidth = std::max(typeWidth, row.TypeName.size());
    editorWidth = std::max(editorWidth, row.EditorClass.size());
  }
  FOut << (FDesigner.Selection().size() == 1 ? "Properties of" : "Properties common to");
  for (TFormComponent* component : FDesigner.Selection()) FOut << " " << ShownName(component->Name);
  FOut << ":\n";
  FOut << std::left << "  " << std::setw(static_cast<int>(pathWidth)) << "Property"
       << "  " << std::setw(static_cast<int>(typeWidth)) << "Type"
       << "  " << std::setw(static_cast<int>(editorWidth)) << "Editor"
       << "  Value\n";
  // Value is the last column and is not padded, so its length does not matter to the table.
  for (std::size_t i = 0; i < rows.size(); ++i) {
    FOut << "  " << std::setw(static_cast<int>(pathWidth)) << rows[i].Path << "  "
         << std::setw(static_cast<int>(typeWidth)) << rows[i].TypeName << "  "
         << std::setw(static_cast<int>(editorWidth))
         // The Name row has no editor: the designer renames the component itself.
         << (rows[i].EditorClass.empty() ? "-" : rows[i].EditorClass) << "  " << values[i] << "\n";
  }
  return true;
}

// The text must be the very one the place was measured in; Set and Eval therefore pass what they
// gave the core, after leading blanks were removed.
void TLineCommands::ShowPlace(const std::string& text, const TCaretPlace& place) {
  // The text is shown escaped, so the caret goes by the columns of the shown text: under whole
  // characters (a token may be the first byte of one) and under each escape ("\x09", a tab).
  const TPlaceLines lines = PlaceLines(text, place.Offset, place.Length);
  // Both lines get the same indent, which keeps the caret under its character.
  FOut << "  " << lines.Text << "\n  " << lines.Caret << "\n";
}

// Splits the command at "=", commits the text to the selection and prints what the designer made
// of it.
bool TLineCommands::Set(const std::string& arguments, const std::string& line) {
  // The first "=" separates, so TEXT may hold more of them: "Caption = a=b" sets Caption from
  // "a=b".
  const std::size_t equals = arguments.find('=');
  if (equals == std::string::npos) return Fail("Write the command as: set PROPERTY = TEXT.");
  const std::string path = Trim(arguments.substr(0, equals));
  // TEXT starts after the blanks that follow "="; the rest goes to the editor as typed.
  std::string text = arguments.substr(equals + 1);
  // Blanks alone become an empty text, which is still committed; an empty path is what gets
  // refused.
  text.erase(0, std::min(text.size(), text.find_first_not_of(" \t")));
  if (path.empty()) return Fail("Write the command as: set PROPERTY = TEXT.");
  if (FDesigner.Selection().empty())
    return Fail("Nothing is selected; choose components with 'select NAME'.");

  // What is typed after "=" is the cell's text, held to the cell's edit limit.
  const TEditOutcome outcome = FDesigner.CommitCell(path, text, Trim(line));
  // Accepted and Refused return from inside the switch. NotApplicable leaves it and is reported by
  // the Fail at the end.
  switch (outcome.Status) {
    case TEditStatus::Accepted:
      // Prints the path and value the designer reports, which may differ from what was typed, as
      // when TEXT is an expression.
      FOut << Shown(outcome.Path) << " = " << Shown(outcome.Value) << "\n";
      return true;
    // Does not go through Fail, because the caret lines belong directly under the message and
    // before the closing sentence. Caret is optional, and a refusal without a place prints no
    // text.
    case TEditStatus::Refused:
      FOut << Shown(outcome.Message) << "\n";
      if (outcome.Caret) ShowPlace(text, *outcome.Caret);
      FOut << "Nothing was changed.\n";
      return false;
    case TEditStatus::NotApplicable:
      break;
  }
  return Fail(outcome.Message);
}

bool TLineCommands::Eval(const std::string& text) {
  if (FDesigner.Selection().empty()) {
    return Fail("Nothing is selected; eval reads the properties of the first selected component.");
  }
  const TEvaluation evaluation = FDesigner.Evaluate(text);
  // A number is printed only for a complete expression that raised nothing. Of the two failures, a
  // raised one brings its own message and an incomplete one gets the fixed sentence; both show the
  // place.
  if (evaluation.Succeeded && !evaluation.Raised) {
    FOut << "= " << SysUtils::FloatToStr(evaluation.Value) << "\n";
    return true;
  }
  FOut << (evaluation.Raised ? Shown(evaluation.Message)
                             : std::string("The text is not one complete expression."))
       << "\n";
  ShowPlace(text, evaluation.Place);
  return false;
}

// Shared by Undo and Redo, which pass "Undone" or "Redone" as the start of the line.
void TLineCommands::ShowStep(const char* done, const TStepReport& report) {
  // A set goes back to the components it stored into, whatever is selected now; when that is
  // not the selection, the line says which they were. A step that adds, deletes or reorders
  // components (one without values) gives back its own selection and names them in its
  // description.
  std::vector<std::string> selected;
  for (TFormComponent* component : FDesigner.Selection()) selected.push_back(component->Name);
  // Both lists are sorted copies, since the same components chosen in another order still count as
  // the selection. The line itself names them in the report's order.
  std::vector<std::string> touched = report.Components;
  std::sort(selected.begin(), selected.end());
  std::sort(touched.begin(), touched.end());
  FOut << done;
  // With Edit1 selected, undoing a set made on Button1 prints "Undone on Button1: " and the
  // description; with Button1 selected the "on" part is left out.
  if (!report.Values.empty() && selected != touched)
    FOut << " on " << Shown(NameList(report.Components));
  FOut << ": " << Shown(report.Description) << "\n";
  for (const TShownValue& shown : report.Values) {
    // One value can stand for the components only when they agree; otherwise the line says that
    // they differ.
    if (shown.AllEqual) {
      FOut << Shown(shown.Path) << " = " << Shown(shown.Value) << "\n";
    } else {
      FOut << Shown(shown.Path) << " differs across the components.\n";
    }
  }
}

// Takes the arguments apart from the right: first the size part is cut off, then the at part, and
// what remains must be the class and perhaps a name. "TButton OK at 8,16 size 75,25" leaves
// "75,25" for the size, "8,16" for the place and the two words TButton and OK.
bool TLineCommands::Add(const std::string& arguments) {
  std::string text = arguments;
  std::string sizeText, atText;
  // Found as whole words, so that a name may begin with "at" or "size".
  const auto keyword = [&text](const char* word) {
    std::istringstream in(text);
    std::size_t position = 0;
    for (std::string each; in >> each;) {
      // Searching on from the end of the previous word gives the true position of this one. In
      // "Data at 1,2" a search from the start would find the "at" inside Data, at 1, instead of
      // the word at 5.
      position = text.find(each, position);
      if (SysUtils::SameText(each, word)) return position;
      position += each.size();
    }
    return std::string::npos;
  };
  // Cut first because it is written last. With the two swapped, "size 5,5 at 1,1" goes into
  // sizeText whole, no "at" is found afterwards, and the usage line answers.
  const std::size_t sizeAt = keyword("size");
  if (sizeAt != std::string::npos) {
    sizeText = text.substr(sizeAt + 4);
    text.erase(sizeAt);
  }
  // The lambda refers to text itself, so this search sees it without the size part.
  const std::size_t atAt = keyword("at");
  if (atAt != std::string::npos) {
    atText = text.substr(atAt + 2);
    text.erase(atAt);
  }
  // One word is the class alone, two are class and name. A size without a place is refused as
  // well, as the usage line nests one in the other.
  const std::vector<std::string> words = Words(text);
  if (words.empty() || words.size() > 2 ||
      (sizeAt != std::string::npos && atAt == std::string::npos))
    return Fail(kAddUsage);
  // Fields that are not set below stay as TPlacement starts them, which leaves the choice to the
  // core.
  TPlacement placement;
  if (atAt != std::string::npos) {
    System::Integer left = 0, top = 0;
    // Read into locals first, so the placement receives a pair only when both numbers were good.
    if (const std::string problem = ReadPair(atText, "Left", "Top", left, top); !problem.empty())
      return Fail(problem);
    placement.Left = left;
    placement.Top = top;
  }
  if (sizeAt != std::string::npos) {
    System::Integer width = 0, height = 0;
    if (const std::string problem = ReadPair(sizeText, "Width", "Height", width, height);
        !problem.empty())
      return Fail(problem);
    placement.Width = width;
    placement.Height = height;
  }
  // An empty name stands for none given. The name printed is the one AddComponent returns, so it
  // is right in both cases.
  const std::string name =
      FDesigner.AddComponent(words[0], placement, words.size() == 2 ? words[1] : "");
  // Relies on AddComponent having selected the new component, which makes it the first selected
  // one.
  FOut << "Added " << ShownName(name) << ", a " << FDesigner.FirstSelected()->Object->ClassName();
  // The box is asked of the designer, so it shows the place and size in effect even when none were
  // typed. A component without bounds gets the sentence without them.
  if (const std::optional<TBounds> box = FDesigner.Bounds(*FDesigner.FirstSelected())) {
    FOut << ", at " << box->Left << "," << box->Top << ", size " << box->Width << ","
         << box->Height;
  }
  FOut << ".\n";
  return true;
}

// Each composing command asks the core before it prints a word: a refusal raises, and its
// sentence must stand alone, with no start of a success line before it.

bool TLineCommands::Delete() {
  // The core returns the names, as the deleted components can no longer be asked for them.
  const std::vector<std::string> deleted = FDesigner.DeleteSelection();
  FOut << "Deleted " << NameList(deleted) << ".\n";
  return true;
}

// Needs exactly one selected component, and words the refusal by whether none or several are
// selected.
bool TLineCommands::Rename(const std::vector<std::string>& words) {
  if (words.size() != 1) return Fail("Write the command as: rename NEW.");
  if (FDesigner.Selection().size() != 1) {
    return Fail(FDesigner.Selection().empty()
                    ? "Nothing is selected; choose the component with 'select NAME'."
                    : "Several components are selected; select the one to rename.");
  }
  // A copy, because the rename changes the component's own Name and the sentence needs the old
  // one.
  const std::string old = FDesigner.FirstSelected()->Name;
  // False means that the component bears this name already; that is no failure, so the command
  // still succeeds.
  if (!FDesigner.Rename(old, words[0])) {
    FOut << ShownName(old) << " has that name already; nothing was changed.\n";
    return true;
  }
  FOut << "Renamed " << ShownName(old) << " to " << ShownName(words[0]) << ".\n";
  return true;
}

// Copy leaves the selection as it is and the names are gathered here afterwards, while Cut gets
// them from the core.
bool TLineCommands::Copy() {
  FDesigner.Copy();
  // Named in drawing order, the order the clipboard holds them in.
  const std::unordered_set<const TFormComponent*> selected(FDesigner.Selection().begin(),
                                                           FDesigner.Selection().end());
  // Walking the form's list and testing membership gives the drawing order, whatever order the
  // components were selected in.
  std::vector<std::string> names;
  for (const TFormComponent& component : FDesigner.Form().Components) {
    if (selected.count(&component) != 0) names.push_back(component.Name);
  }
  FOut << "Copied " << NameList(names) << " to the clipboard.\n";
  return true;
}

bool TLineCommands::Cut() {
  const std::vector<std::string> cut = FDesigner.Cut();
  FOut << "Cut " << NameList(cut) << " to the clipboard.\n";
  return true;
}

bool TLineCommands::Paste() {
  const std::vector<std::string> pasted = FDesigner.Paste();
  FOut << "Pasted " << NameList(pasted) << ".\n";
  return true;
}

// The names printed are those of the new components, not of the ones they were made from.
bool TLineCommands::Duplicate() {
  const std::vector<std::string> copies = FDesigner.Duplicate();
  FOut << "Duplicated the selection as " << NameList(copies) << ".\n";
  return true;
}

bool TLineCommands::Reorder(bool toFront) {
  // Gathered before the move, so the sentence names what the command was given.
  std::vector<std::string> names;
  for (const TFormComponent* component : FDesigner.Selection()) names.push_back(component->Name);
  const bool moved = toFront ? FDesigner.BringToFront() : FDesigner.SendToBack();
  // Capitalised for the start of a sentence; the line for a move that was made uses "the
  // selection" in its middle instead.
  const std::string which = names.size() == 1 ? ShownName(names.front()) : "The selection";
  if (!moved) {
    FOut << which << (toFront ? " is in front" : " is at the back")
         << " already; nothing was changed.\n";
  } else {
    FOut << (toFront ? "Brought " : "Sent ") << (names.size() == 1 ? which : "the selection")
         << (toFront ? " to the front.\n" : " to the back.\n");
  }
  return true;
}

bool TLineCommands::Undo() {
  // The test must come first: the history takes its last step without checking that there is one.
  if (!FDesigner.CanUndo()) return Fail("There is nothing to undo.");
  ShowStep("Undone", FDesigner.Undo());
  return true;
}

bool TLineCommands::Redo() {
  // As with Undo, the history expects the caller to have checked.
  if (!FDesigner.CanRedo()) return Fail("There is nothing to redo.");
  ShowStep("Redone", FDesigner.Redo());
  return true;
}

// An empty argument saves to the form's own file, a name saves to that file. When the core reports
// a conflict, a person may confirm and the save is done again with force; "save!" forces from the
// start.
bool TLineCommands::Save(const std::string& argument, bool overwrite) {
  std::string fileName;
  if (!argument.empty()) {
    const TFileArgument file =
        ReadFileArgument(argument, "Write the command as: save [FILE].", "nothing was saved.");
    if (!file.Problem.empty()) return Fail(file.Problem);
    fileName = file.Name;
  }
  // One lambda for the first attempt and the confirmed one, so both write to the same target.
  const auto save = [&](bool force) {
    if (fileName.empty()) {
      FDesigner.Save(force);
    } else {
      FDesigner.SaveAs(fileName, force);
    }
  };
  // Only a conflict is handled here. Other errors pass on to Execute, which prints them as a
  // failed command.
  try {
    save(overwrite);
  } catch (const ESaveConflict& conflict) {
    // A person at the terminal decides; a script never writes over such a file by accident.
    if (!FInteractive || !ConfirmOverwrite) {
      // Suggests the command that would go through, with the name as AsTyped writes it, so that it
      // can be typed back even with blanks in it.
      return Fail(std::string(conflict.what()) + " Use 'save!" +
                  (fileName.empty() ? "" : " " + AsTyped(fileName)) + "' to save over it anyway.");
    }
    // Names whichever reasons hold: a changed file, a read-only one, or "has changed on disk ...
    // and is read-only" for both.
    const std::string question =
        "The file '" + conflict.FileName() + "' " +
        (conflict.ChangedOnDisk() ? "has changed on disk since the form was opened or last saved"
                                  : "is read-only") +
        (conflict.ChangedOnDisk() && conflict.ReadOnly() ? " and is read-only" : "") +
        ". Save over it? [y/N] ";
    if (!ConfirmOverwrite(question)) {
      // Declining is an answer and not an error, so the command succeeds.
      FOut << "The form was not saved.\n";
      return true;
    }
    // Runs outside the try block, so a further failure goes to Execute instead of raising the
    // question again.
    save(true);
  }
  // The file name is read back from the designer after saving, which covers both the form's own
  // file and a new one.
  FOut << "Saved form " << ShownName(FDesigner.Form().Name) << " to " << Shown(FDesigner.FileName())
       << ".\n";
  return true;
}

// True means go ahead. It asks only when a person is there and the form is modified; in a script,
// or with no Confirm set, open and quit proceed without a question.
bool TLineCommands::ConfirmDiscard(const std::string& question) {
  if (!FInteractive || !FDesigner.Modified() || !Confirm) return true;
  return Confirm(question);
}

bool TLineCommands::Open(const std::string& fileName) {
  // The question is passed as a callback, so the core chooses the moment to ask. A false result is
  // the person's no; a file that cannot be opened raises instead.
  const bool opened = FDesigner.Open(fileName, [this] {
    return ConfirmDiscard("The form has unsaved changes. Open another one without saving? [y/N] ");
  });
  if (!opened) {
    FOut << "The form stays open.\n";
    return true;
  }
  FOut << "Opened form " << ShownName(FDesigner.Form().Name) << " from " << Shown(fileName) << ", "
       << FDesigner.Form().Components.size() << " components.\n";
  // Comes after the form is open, because the recovery files are looked up by its file name and
  // taken into it.
  OfferRecovery();
  return true;
}

// Goes through the recovery files of the open form and asks about them one by one. A file is
// removed only after a clear yes that worked or a clear no; in the remaining cases, such as a
// failed read or an unclear answer, it is kept for the next time.
void TLineCommands::OfferRecovery() {
  const std::string formFile = FDesigner.FileName();
  // A form without a file name has nothing to look recovery files up by.
  if (formFile.empty()) return;
  const auto quoted = [](const std::string& name) { return "'" + Shown(name) + "'"; };
  // At most one file is taken, since a second would replace the changes just taken. A refusal does
  // not set this, so the next file is still offered.
  bool taken = false;
  for (const TRecoveryFile& file : FindRecoveryFiles(formFile)) {
    if (!FInteractive || !Ask) {
      // Nobody can answer, so the file is mentioned and kept.
      FNotices << "Unsaved changes to " << quoted(formFile)
               << " from a session that ended early are kept in " << quoted(file.FileName)
               << "; open " << quoted(formFile)
               << " in the designer on a terminal to take them or refuse them.\n";
      continue;
    }
    if (taken) {
      FOut << "Other unsaved changes are kept in " << quoted(file.FileName)
           << "; open the form again to take them or refuse them.\n";
      continue;
    }
    // Stays empty when the time cannot be converted, and the question then reads on without it.
    char written[64] = "";
    std::tm local{};
    if (::localtime_r(&file.Written, &local) != nullptr)
      std::strftime(written, sizeof written, " on %Y-%m-%d at %H:%M", &local);
    const std::optional<std::string> answer =
        Ask("Unsaved changes to this form from a session that ended early were kept in " +
            quoted(file.FileName) + written + ". Take them? [y/n] ");
    // No answer at all counts as an empty one, which is neither yes nor no and so keeps the file.
    const std::string said = answer ? Trim(*answer) : std::string();
    if (said == "y" || said == "Y" || said == "yes") {
      try {
        // Reading and taking share one handler: if either raises, the file is kept and the loop
        // goes on to the next one. The second argument names the step, which is what undo will
        // show.
        FDesigner.TakeRecovered(ReadRecoveryFile(file.FileName),
                                "take the changes kept in " + file.FileName);
      } catch (const std::exception& error) {
        FOut << Shown(error.what()) << " It stays as it is.\n";
        continue;
      }
      // Set only once TakeRecovered has returned, so a file that failed does not stop the next
      // from being offered.
      taken = true;
      FOut << "Took the changes kept in " << quoted(file.FileName)
           << "; they are not saved yet: 'save' keeps them, 'undo' shows the form as saved.\n";
    } else if (said == "n" || said == "N" || said == "no") {
      FOut << "Refused the changes kept in " << quoted(file.FileName) << ".\n";
    } else {
      FOut << quoted(file.FileName)
           << " stays as it is; open the form again to take the changes or refuse them.\n";
      continue;
    }
    // Taken or refused, the file has done its work.
    try {
      // By now the answer has been carried out, so a file that cannot be removed is mentioned and
      // the command still succeeds.
      RemoveRecoveryFile(file.FileName);
    } catch (const TFileFault& fault) {
      FOut << "The file stays, though: " << Shown(Describe(fault)) << ".\n";
    }
  }
}

// Sets FQuit and returns; ending the session is left to whoever reads that flag. Refusing to
// discard the changes also counts as success.
bool TLineCommands::Quit() {
  if (!ConfirmDiscard("The form has unsaved changes. Quit without saving? [y/N] ")) {
    FOut << "Not quitting; 'save' keeps the changes.\n";
    return true;
  }
  FQuit = true;
  return true;
}

// Offers what could finish the word at the end of the line. wordStart is set to where that word
// begins, so the caller knows what a candidate replaces: for "set Font.Si" it is 4 and the word is
// "Font.Si".
std::vector<std::string> TLineCommands::Completions(const std::string& line,
                                                    std::size_t& wordStart) {
  wordStart = line.size();
  while (wordStart > 0 && IsNameCharacter(line[wordStart - 1])) --wordStart;
  const std::string word = line.substr(wordStart);
  const std::string before = line.substr(0, wordStart);
  std::vector<std::string> candidates;
  // Keeps the names that begin with the word and drops repeats, in the order offered.
  auto offer = [&](const std::string& name) {
    if (StartsWithText(name, word) &&
        std::find(candidates.begin(), candidates.end(), name) == candidates.end()) {
      candidates.push_back(name);
    }
  };
  // Split from the text before the current word, so the word being typed is not counted. No words
  // means that the command itself is being typed.
  const std::vector<std::string> words = Words(before);
  if (words.empty()) {
    for (const std::string& name : CommandNames()) offer(name);
    return candidates;
  }
  std::string command = words[0];
  // Lowered as in Execute, so "SELECT" completes like "select".
  std::transform(command.begin(), command.end(), command.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  try {
    if (command == "select") {
      offer(FDesigner.Form().Name);
      for (const TFormComponent& component : FDesigner.Form().Components) offer(component.Name);
    } else if (command == "add") {
      // Just the first word after add is a class; the name and the placement that follow get no
      // candidates.
      if (words.size() == 1) {
        for (const std::string& name : TDesigner::ComponentClassNames()) offer(name);
      }
    } else if (command == "set") {
      // An "=" before the word means that the expression is being typed; without one it is the
      // property path.
      if (const std::size_t equals = before.find('='); equals != std::string::npos) {
        // Names inside the expression are those of the object that holds the property: the
        // sub-object's own for "set Font.Size = ".
        const std::size_t pathStart = before.find_first_not_of(" \t") + words[0].size();
        const std::string path = Trim(before.substr(pathStart, equals - pathStart));
        for (const std::string& name : FDesigner.ExpressionNames(path)) offer(name);
      } else if (words.size() == 1) {
        for (const TInspectorRow& row : FDesigner.Rows()) {
          // Element rows of a set are left out, as in the table that Props prints.
          if (!row.IsSetElement) offer(row.Path);
        }
      }
    } else if (words.size() == 1 &&
               (command == "align" || command == "size" || command == "space")) {
      for (const std::string& name : ArrangeWords(command)) offer(name);
    } else if (command == "eval") {
      // Without a path, the names are those for eval, which reads the first selected component.
      for (const std::string& name : FDesigner.ExpressionNames()) offer(name);
    }
  } catch (const std::exception&) {
    // Completion is a convenience: a selection whose editors cannot be made offers nothing.
    candidates.clear();
  }
  return candidates;
}

}  // namespace Designer
