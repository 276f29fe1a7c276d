// The line designer's commands: each line parsed into a call of the designer core and its
// outcome printed. Nothing here decides anything about the form.
#pragma once

#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "Designer.h"

namespace Designer {

class TLineCommands {
 public:
  // `interactive` decides whether quitting with unsaved changes asks first. `notices` gets what
  // a script is told beside its output: that a form it opened has recovery files.
  TLineCommands(TDesigner& designer, bool interactive, std::ostream& out, std::ostream& notices);

  // Runs one command line and says whether it succeeded. Blank lines succeed and do nothing.
  bool Execute(const std::string& line);
  bool QuitRequested() const { return FQuit; }

  // Asks the person a yes/no question; set by the session for interactive use.
  std::function<bool(const std::string& question)> Confirm;
  // Asks whether to save over a file that changed on disk or is read-only; input that ends
  // before an answer must say no. Set by the session for interactive use.
  std::function<bool(const std::string& question)> ConfirmOverwrite;

  // Asks the person a question and gives the line typed in answer; nothing when none was
  // typed (Control-C, Control-D, the session ending). Set by the session for interactive use.
  std::function<std::optional<std::string>(const std::string& question)> Ask;

  // Once a form is open: its file's recovery files (see RecoveryFile.h), each offered in turn on
  // a terminal (taken, refused or kept for later), and named in a notice to a script, which
  // never takes one.
  void OfferRecovery();

  // Completion of the word that ends `line`: the candidates, and where in `line` the word starts.
  std::vector<std::string> Completions(const std::string& line, std::size_t& wordStart);

  static const std::vector<std::string>& CommandNames();
  // The words that follow align, size or space; none for another command.
  static std::vector<std::string> ArrangeWords(const std::string& command);

 private:
  bool Help();
  bool Packages();
  bool ListComponents();
  bool Select(const std::vector<std::string>& names);
  bool Props();
  bool Set(const std::string& arguments, const std::string& line);
  bool Eval(const std::string& text);
  bool Add(const std::string& arguments);
  bool Delete();
  bool Rename(const std::vector<std::string>& words);
  bool Copy();
  bool Cut();
  bool Paste();
  bool Duplicate();
  bool Reorder(bool toFront);
  // align, size and space (ArrangeCommands.cpp): `command` names which, `words` what follows.
  bool Arrange(const std::string& command, const std::vector<std::string>& words);
  bool Step(bool forward);
  bool Undo();
  bool Redo();
  // `overwrite`: save! writes over a changed or read-only file without asking.
  // `argument` is the rest of the line: nothing, or the file name (see ReadFileArgument).
  bool Save(const std::string& argument, bool overwrite);
  bool Open(const std::string& fileName);
  bool Quit();

  void ShowStep(const char* done, const TStepReport& report);
  // The text and a caret line under the place where evaluation stopped.
  void ShowPlace(const std::string& text, const TCaretPlace& place);
  bool Fail(const std::string& message);
  bool ConfirmDiscard(const std::string& question);

  TDesigner& FDesigner;
  bool FInteractive;
  std::ostream& FOut;
  std::ostream& FNotices;
  bool FQuit = false;
};

}  // namespace Designer
