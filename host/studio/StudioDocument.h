// The open form as the studio's widgets see it: the designer core, with its change
// notifications turned into Qt signals so that the canvas, the list and the grid follow at once.
// It decides nothing; every request goes to the core as it is.
#pragma once

#include <QObject>
#include <string>
#include <vector>

#include "Designer.h"

namespace Studio {

// A new place or size for one component, as a drag, a handle or a nudge asks for it.
struct TGeometryChange {
  const Designer::TFormComponent* Component;
  long long Left, Top, Width, Height;
};

// What the core says about a cell's text, before it is committed or when it is.
struct TCellOutcome {
  bool Accepted = false;
  std::string Shown;    // the value as the editor would show it, when accepted
  std::string Message;  // the reason, when not
  // Where evaluation stopped, in bytes of the text: the stretch to underline; length 0 for none.
  std::size_t PlaceStart = 0;
  std::size_t PlaceLength = 0;
  // The property names nearest to a name the evaluator could not read, for "did you mean".
  std::vector<std::string> Suggestions;
  // Accepted over several components whose values would differ: the first few of them, as
  // their editors show them, out of Count.
  std::vector<std::string> Values;
  std::size_t Count = 1;
  // Refused over several components: the first one that refuses.
  std::string Refusing;
};

class StudioDocument : public QObject {
  Q_OBJECT

 public:
  explicit StudioDocument(Designer::TDesigner& core, QObject* parent = nullptr);
  ~StudioDocument() override;

  Designer::TDesigner& Core() const { return FCore; }
  const Designer::TForm& Form() const { return FCore.Form(); }
  // The selection in the order it was made; the first is the one expressions read from.
  const std::vector<Designer::TFormComponent*>& Selection() const { return FCore.Selection(); }
  bool IsSelected(const Designer::TFormComponent* component) const;

  void Select(const std::vector<const Designer::TFormComponent*>& components);
  void ToggleSelected(const Designer::TFormComponent* component);
  void SelectAll();

  // Stores the new geometry as one step; on refusal nothing is stored and `message` says why.
  bool ChangeGeometry(const std::vector<TGeometryChange>& changes, std::string& message);

  // What committing the text into the property at `path` of the selection would do, computed
  // by the core without touching the form.
  TCellOutcome Preview(const std::string& path, const std::string& text) const;
  // Commits the text of the property's cell through its editor as one undo step; a text longer
  // than the cell takes is refused without reaching the editor.
  TCellOutcome Commit(const std::string& path, const std::string& text);
  // Why the property's cell does not take the text; empty when it does.
  std::string CellTextProblem(const std::string& path, const std::string& text) const;

  // Composing the form. Each is one undo step; a request the core refuses changes nothing and
  // returns false with the core's sentence in `message`.
  std::vector<std::string> ComponentClasses() const;
  bool Add(const std::string& className, const Designer::TPlacement& placement,
           std::string& message);
  bool DeleteSelection(std::string& message);
  // Copy and Cut give the clipboard's new text, the components in the form-file format.
  bool Copy(std::string& text, std::string& message);
  bool Cut(std::string& text, std::string& message);
  // Pastes `text` (a form file's components); an empty text pastes the core's own clipboard.
  bool Paste(const std::string& text, std::string& message);
  bool Duplicate(std::string& message);
  bool BringToFront(std::string& message);
  bool SendToBack(std::string& message);
  bool BringForward(std::string& message);
  bool SendBackward(std::string& message);
  // Lines up, sizes or spaces the selection as one step. `changed` says whether anything moved;
  // on refusal nothing did, and `message` is a sentence naming the value refused.
  bool CanArrange(Designer::TArrangement arrangement) const {
    return FCore.CanArrange(arrangement);
  }
  bool Arrange(Designer::TArrangement arrangement, bool& changed, std::string& message);

  const std::string& FileName() const { return FCore.FileName(); }
  bool Modified() const { return FCore.Modified(); }
  void New();
  // Reads the file in place of the open form; on refusal the open form stays and `message`
  // quotes the form file's message.
  bool Open(const std::string& fileName, std::string& message);
  enum class TSaveOutcome {
    Saved,
    // The file has changed on disk since the form was opened or saved, or is read-only: nothing
    // was written, `message` is the core's sentence, and a save with `overwrite` writes over it.
    Conflict,
    Refused,  // nothing was written; `message` says why
  };
  TSaveOutcome Save(const std::string& fileName, std::string& message, bool overwrite = false);

  bool CanUndo() const { return FCore.CanUndo(); }
  bool CanRedo() const { return FCore.CanRedo(); }
  std::string UndoDescription() const { return FCore.UndoDescription(); }
  std::string RedoDescription() const { return FCore.RedoDescription(); }
  // Only when CanUndo, or CanRedo.
  const Designer::TStepName& UndoName() const { return FCore.UndoName(); }
  const Designer::TStepName& RedoName() const { return FCore.RedoName(); }
  void Undo();
  void Redo();

 signals:
  // Values, components or the whole form changed.
  void FormChanged();
  void SelectionChanged();
  // The file name, the unsaved state or the undo history changed.
  void StateChanged();
  // Once for each change of the form or of the selection, or of both at once, after the signals
  // above: for the inspector, whose rows are costly to read and depend on both.
  void RowsChanged();

 private:
  // The names to offer when the outcome refuses a name the evaluator could not read.
  std::vector<std::string> SuggestedNames(const std::string& path, const std::string& text,
                                          const Designer::TEditOutcome& outcome) const;

  Designer::TDesigner& FCore;
  int FSubscription;
};

}  // namespace Studio
