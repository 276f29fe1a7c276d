// The open form as the studio's widgets see it: the designer core's session, with its change
// notifications turned into Qt signals so that the canvas, the list and the grid follow at once.
#pragma once

#include <QObject>
#include <string>
#include <vector>

#include "Form.h"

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
};

class StudioDocument : public QObject {
  Q_OBJECT

 public:
  explicit StudioDocument(QObject* parent = nullptr);
  ~StudioDocument() override;

  const Designer::TForm& Form() const { return FForm; }
  // The selection in the order it was made; the first is the one expressions read from.
  const std::vector<const Designer::TFormComponent*>& Selection() const { return FSelection; }
  bool IsSelected(const Designer::TFormComponent* component) const;

  void Select(std::vector<const Designer::TFormComponent*> components);
  void ToggleSelected(const Designer::TFormComponent* component);
  void SelectAll();

  // Stores the new geometry as one step; on refusal nothing is stored and `message` says why.
  bool ChangeGeometry(const std::vector<TGeometryChange>& changes, std::string& message);

  // What committing the text into the property at `path` of the selection would do, computed
  // without touching the form.
  TCellOutcome Preview(const std::string& path, const std::string& text) const;
  // Commits the text through the property's editor as one undo step.
  TCellOutcome Commit(const std::string& path, const std::string& text);

  const std::string& FileName() const { return FFileName; }
  bool Modified() const { return FModified; }
  // An empty form with no file yet.
  void New();
  // Takes a form made in memory, as if it had been opened from no file.
  void Replace(Designer::TForm form);
  // Reads the file in place of the open form; on refusal the open form stays and `message`
  // quotes the form file's message.
  bool Open(const std::string& fileName, std::string& message);
  bool Save(const std::string& fileName, std::string& message);

  bool CanUndo() const;
  bool CanRedo() const;
  // What Undo and Redo would take back or do again, "set Width = 53"; empty when nothing.
  std::string UndoDescription() const;
  std::string RedoDescription() const;
  void Undo();
  void Redo();

 signals:
  void FormReplaced();
  void ValuesChanged();
  void SelectionChanged();
  // The file name, the unsaved state or the undo history changed.
  void StateChanged();

 private:
  Designer::TForm FForm;
  std::vector<const Designer::TFormComponent*> FSelection;
  std::string FFileName;
  bool FModified = false;
};

}  // namespace Studio
