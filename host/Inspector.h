// The property inspector: the designer's commands over one form, its selection and its undo
// history. Every property is shown and edited through the editor that the registry picks.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "Dsgnintf.h"
#include "Form.h"
#include "PackageEvaluator.h"
#include "UndoStack.h"

namespace Designer {

// One row of the inspector: a property of the selection, or of a sub-object ("Font.Size").
struct TPropertyRow {
  std::string Path;
  std::string EditorClass;
  std::unique_ptr<Dsgnintf::TPropertyEditor> Editor;
};

class TInspector {
 public:
  // `interactive` decides whether quitting with unsaved changes asks first.
  TInspector(TForm form, std::string fileName, std::optional<TPackageEvaluator> evaluator,
             bool interactive, std::ostream& out);
  ~TInspector();

  // Runs one command line and says whether it succeeded. Blank lines succeed and do nothing.
  bool Execute(const std::string& line);
  bool QuitRequested() const { return FQuit; }
  bool Modified() const { return FUndo.Modified(); }
  const TForm& Form() const { return FForm; }
  const std::string& FileName() const { return FFileName; }

  // Asks the person a yes/no question; set by the session for interactive use.
  std::function<bool(const std::string& question)> Confirm;

  // Completion of the word that ends `line`: the candidates, and where in `line` the word starts.
  std::vector<std::string> Completions(const std::string& line, std::size_t& wordStart);

  static const std::vector<std::string>& CommandNames();

 private:
  bool Help();
  bool Packages();
  bool ListComponents();
  bool Select(const std::vector<std::string>& names);
  bool Props();
  bool Set(const std::string& arguments, const std::string& line);
  bool Eval(const std::string& text);
  bool Undo();
  bool Redo();
  bool Save(const std::string& fileName);
  bool Open(const std::string& fileName);
  bool Quit();

  Dsgnintf::TComponentList Selection() const;
  // The rows the inspector shows for the selection: its common published properties, each with
  // its sub-properties after it.
  std::vector<TPropertyRow> Rows() const;
  // Shows where the package's parse stream stopped on the text, when it fails there too.
  void ShowFailurePlace(Classes::TPersistent* component, const std::string& text);
  // The step's property as its editor shows it now over the step's objects.
  std::string ShownValue(const TEditStep& step) const;
  bool Fail(const std::string& message);
  bool ConfirmDiscard(const std::string& question);

  TForm FForm;
  std::string FFileName;
  std::optional<TPackageEvaluator> FEvaluator;
  bool FInteractive;
  std::ostream& FOut;
  std::vector<TFormComponent*> FSelection;
  TUndoStack FUndo;
  bool FQuit = false;
};

}  // namespace Designer
