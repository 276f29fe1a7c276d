// The designer core: one form with its selection, inspector rows, commits, previews, undo
// history, file and packages. Front ends (the line designer, the studio) only present what it
// gives and pass on what the person does; every decision about the form is made here, once.
//
// Everything that shows or stores a value goes through the editor that the registry picks, so
// the core has no rules of its own about what a property accepts.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "Arrangement.h"
#include "ComponentGeometry.h"
#include "ComponentNames.h"
#include "Dsgnintf.h"
#include "Form.h"
#include "FormFile.h"
#include "PackageEvaluator.h"
#include "PackageLoader.h"
#include "RowFacts.h"
#include "SysUtils.h"
#include "UndoStack.h"

namespace Designer {

// A request the designer cannot carry out (an unknown component, nothing to undo, a form
// without a file); the message is a sentence, and nothing was changed.
class EDesignerError : public SysUtils::Exception {
 public:
  using SysUtils::Exception::Exception;
  ~EDesignerError() override;
  const char* ClassName() const noexcept override;
};

// A save that would write over a file the person may not mean to lose: the form's file has
// changed on disk since the designer opened or last saved it (another program, another
// designer), or the target is read-only. Nothing was written; saving again with `overwrite`
// writes over it.
class ESaveConflict : public EFormFileError {
 public:
  ESaveConflict(std::string fileName, bool changedOnDisk, bool readOnly);
  ~ESaveConflict() override;
  const char* ClassName() const noexcept override;
  const std::string& FileName() const { return FFileName; }
  bool ChangedOnDisk() const { return FChangedOnDisk; }
  bool ReadOnly() const { return FReadOnly; }

 private:
  std::string FFileName;
  bool FChangedOnDisk;
  bool FReadOnly;
};

// One row of the inspector for the selection: a common published property, or a sub-property
// of one ("Font.Size"). A plain record of what the row's editor says, plus the editor itself.
// A single selection's first row is its Name, which the designer edits itself: that row has no
// editor and no editor class, and committing it renames the component.
struct TInspectorRow {
  std::string Path;         // "Left", "Font.Size": what Commit and Preview take
  std::string Name;         // the editor's GetName: "Size"
  int Depth = 0;            // 0 for a property of the components, 1 for its sub-properties, ...
  std::string TypeName;     // the property's type: "Integer", "TFont"
  std::string EditorClass;  // the editor class the registry picks, or the kind's default
  bool AllEqual = false;    // the editor's AllEqual: the selected components agree
  std::string Value;        // the editor's GetValue where AllEqual, else empty
  std::string ValueError;   // the message when AllEqual or GetValue raised; Value is empty then
  Dsgnintf::TPropertyAttributes Attributes = 0;  // GetAttributes: paValueList, paReadOnly, ...
  std::vector<std::string> Values;               // GetValues, where paValueList
  int EditLimit = 0;                             // GetEditLimit
  bool IsNumeric = false;     // an integer or floating-point property, where expressions go
  bool IsSetElement = false;  // a True/False row of one element under a set ("Anchors.akTop")
  // Some selected component holds a value other than its class's default (the studio's bold);
  // for a sub-object, some sub-property does.
  bool DiffersFromDefault = false;
  // The class that declares the property ("TControl" for a shape's Left, "TFont" for Font.Size);
  // empty for the Name row, which is the designer's own.
  std::string DeclaringClass;
  // A number cell shows what its editor would make of the text as it is typed: the integer,
  // 64-bit integer and floating-point kinds, whichever editor the registry picks for them.
  bool PreviewsText = false;
  // The row's editor over the selection (over its sub-objects for a sub-row); nullptr for the
  // Name row. Let go of it before the package that brought it is unloaded.
  std::shared_ptr<Dsgnintf::TPropertyEditor> Editor;

  bool HasAttribute(Dsgnintf::TPropertyAttribute attribute) const {
    return (Attributes & attribute) != 0;
  }
  // Whether the row's cell takes the text: at most EditLimit bytes as the editor would get them
  // (a limit of 0 or less sets none). The evaluator takes any length; the limit is the cell's.
  bool FitsEditLimit(std::string_view text) const {
    return EditLimit <= 0 || text.size() <= static_cast<std::size_t>(EditLimit);
  }
};

enum class TEditStatus {
  Accepted,  // the editor took the text (and Commit stored it)
  Refused,   // the editor raised: Message is its message, exactly; nothing was stored
  // No such row, a read-only row, nothing selected, a text longer than the cell takes (see
  // CommitCell): Message says which, and nothing was given to an editor.
  NotApplicable,
};

// What a commit or a preview came to.
struct TEditOutcome {
  TEditStatus Status = TEditStatus::NotApplicable;
  std::string Path;     // the row concerned, named as the inspector names it
  std::string Value;    // Accepted: the value as the editor shows it, empty where they differ
  std::string Message;  // Refused, NotApplicable
  // Refused: where the package's evaluator stopped in the text, for a numeric row whose text
  // fails there too. A range error has no place in the text and leaves this empty.
  std::optional<TCaretPlace> Caret;
  // CommitEach, when refused or not applicable: the component whose edit it was.
  std::string Component;

  bool Accepted() const { return Status == TEditStatus::Accepted; }
};

// A preview over several components: the outcome, and what each would hold after the commit.
struct TEachPreview {
  TEditOutcome Outcome;
  // Accepted: each selected component's would-be value as its editor shows it, in selection
  // order; one value when they all agree.
  std::vector<std::string> Values;
  std::size_t Count = 0;  // the components the values are for
  // Refused: the first component, in selection order, whose edit refuses.
  std::string Refusing;
};

// A name an expression can read, and what it reads there now.
struct TReadableName {
  std::string Name;
  System::Extended Value = 0;
  std::string Shown;  // the value as the class library writes a number
};

// One property and the text for it, for a commit of several properties at once.
struct TPropertyText {
  std::string Path;
  std::string Text;
};

// One component's property and the text for it, for a gesture that gives each component its
// own value: a drag of several components moves each from its own place.
struct TComponentPropertyText {
  std::string Component;  // the component's name
  std::string Path;
  std::string Text;
};

// A new place and size for one component, as a drag, a handle or a nudge asks for it.
struct TBoundsChange {
  const TFormComponent* Component;  // one of Form().Components
  TBounds Bounds;
};

// What an arrangement of the selection came to.
struct TArrangeOutcome {
  TEditOutcome Edit;     // MoveResize's outcome
  bool Changed = false;  // a step was recorded
  // Refused or not applicable: a sentence naming the component, the property and the editor's
  // message, saying that nothing was changed.
  std::string Message;
};

// A property as its editor shows it over the components a step touched.
struct TShownValue {
  std::string Path;
  bool AllEqual = false;
  std::string Value;  // where AllEqual
};

// What an undo or redo did.
struct TStepReport {
  std::string Description;              // the step's description, "set Height = Height + 1"
  TStepName Name;                       // what the description was made from
  std::vector<std::string> Components;  // the names of the components it touched
  std::vector<TShownValue> Values;      // each property afterwards, over those components
};

// Where a new component goes and how large it is; what is left out takes the default: 16 right
// of and below the last component in the drawing order (8, 8 on an empty form), and the size
// its class gives it.
struct TPlacement {
  std::optional<System::Integer> Left = std::nullopt;
  std::optional<System::Integer> Top = std::nullopt;
  std::optional<System::Integer> Width = std::nullopt;
  std::optional<System::Integer> Height = std::nullopt;
};

// A loaded package as the designer lists it, read from the package's own resources.
struct TPackageSummary {
  std::string FileName;
  std::string Description;
  std::string Version;  // the FileVersion of its version block; empty when it has none
};

// Each change is heard once. A change of the form is also one of the undo history and of the
// modified state, so it is not heard again as FileState.
enum class TChange {
  Form,       // values, components or the whole form changed
  Selection,  // the selection changed
  // Both at once, as one notice: a step that adds, deletes, renames or reorders components, its
  // undo and redo, an open. A front end that rebuilds from both rebuilds once.
  FormAndSelection,
  FileState,  // the file name or the modified state changed, and nothing else (a save)
};
using TChangeListener = std::function<void(TChange change)>;

class TEditTransaction;

class TDesigner {
 public:
  // An empty form named "Form1", no file, no package.
  TDesigner();
  // Unloads the packages still loaded, last first.
  ~TDesigner();
  TDesigner(const TDesigner&) = delete;
  TDesigner& operator=(const TDesigner&) = delete;

  // ---- Packages ----
  // Loads a design-time package module; raises the loader's EPackageError, loading nothing. A
  // name that is not a regular file is refused without being opened, and so is a byte-for-byte
  // copy of a package already loaded under another name, whose editors would replace the
  // first one's.
  void LoadPackage(const std::string& fileName);
  // Unloads the package loaded from that file; raises EDesignerError when none was.
  void UnloadPackage(const std::string& fileName);
  // Unloads every package, last loaded first, and returns the messages of those that failed.
  std::vector<std::string> UnloadAllPackages();
  // The loaded packages, in load order, each read from its file's resources.
  std::vector<TPackageSummary> Packages() const;
  // Whether a loaded package offers the expression evaluator (for Evaluate and the caret).
  bool HasEvaluator() const { return FEvaluator.has_value(); }

  // ---- The form and its file ----
  const TForm& Form() const { return FForm; }
  const std::string& FileName() const { return FFileName; }  // empty for a new form
  bool Modified() const { return FUndo.Modified(); }
  // Replaces the form with an empty one of that name and no file.
  void NewForm(const std::string& name = "Form1");
  // Reads the file first: a refused file raises EFormFileError and leaves everything as it was.
  // Then, when the open form has unsaved changes and `confirmDiscard` is given, asks it; false
  // keeps the open form and returns false. Otherwise the form, file, selection and history are
  // replaced and it returns true.
  bool Open(const std::string& fileName, const std::function<bool()>& confirmDiscard = {});
  // Saves to the form's file (EDesignerError when it has none) or to `fileName`, which then
  // becomes the form's file. A failed save raises EFormFileError and changes nothing. Unless
  // `overwrite` is given, a save raises ESaveConflict instead of writing over a read-only file,
  // or over the form's own file when that has changed on disk since it was opened or saved.
  // A save through a symbolic link writes the file it points to; the link stays.
  void Save(bool overwrite = false);
  void SaveAs(const std::string& fileName, bool overwrite = false);
  // Puts the components of a recovered form (see RecoveryFile.h) in place of the open form's, as
  // one undo step described `description`: the form then has unsaved changes, and undo gives
  // back what its file holds. Nothing is selected afterwards.
  void TakeRecovered(TForm recovered, const std::string& description);

  // ---- Selection ----
  // In order; the first is the component that expressions read from.
  const std::vector<TFormComponent*>& Selection() const { return FSelection; }
  TFormComponent* FirstSelected() const;
  // At once however large the selection.
  bool IsSelected(const TFormComponent& component) const;
  // Selects exactly the named components (without regard to case, each once). An unknown name
  // raises EDesignerError and keeps the selection.
  void Select(const std::vector<std::string>& names);
  void SelectAll();
  void ClearSelection();
  // Adds the component at the end, or removes it (the studio's Ctrl+click); unknown names raise.
  void AddToSelection(const std::string& name);
  void RemoveFromSelection(const std::string& name);
  void ToggleSelected(const std::string& name);
  // The form itself as the selection, on its own: Form().Self is then its only entry, the rows
  // are the form's (Name, Caption, Width, Height) and commits store into it. Select takes the
  // form's name alone for it, where no component carries that name; a component added to the
  // selection takes the form's place. Deleting, copying and reordering refuse the form.
  void SelectForm();
  bool FormSelected() const;

  // ---- Inspector ----
  // For the selection: every published property that all selected components share, in
  // declaration order, each followed by its sub-rows. Empty when nothing is selected.
  // Built once per change of the selection or the form and kept until the next; valid until
  // then.
  const std::vector<TInspectorRow>& Rows() const;
  // The row of that path (without regard to case); nothing when there is none.
  std::optional<TInspectorRow> FindRow(const std::string& path) const;
  // The names an expression over the first selected component can read.
  std::vector<std::string> ExpressionNames() const;
  // The names an expression typed into the row of that path can read: the properties of the
  // object that holds the row's property, the Font for "Font.Size". A path that reaches no such
  // object gives the first selected component's names.
  std::vector<std::string> ExpressionNames(const std::string& path) const;

  // The names of ExpressionNames(path) that an expression reads a number from now, each with
  // that number as the package's evaluator reads it (for a completion list); empty without an
  // evaluator.
  std::vector<TReadableName> ReadableNames(const std::string& path) const;

  // Gives the text to the row's editor (SetValue), which stores it into every selected
  // component or into none, and records one undo step with `description` ("set PATH = TEXT"
  // when empty). On failure nothing is stored and the outcome carries the message.
  TEditOutcome Commit(const std::string& path, const std::string& text,
                      const std::string& description = {});
  // As Commit, for a text typed into the row's cell: a text longer than the cell takes (see
  // TInspectorRow::FitsEditLimit) is not applicable and reaches no editor, with the limit and
  // the length in its message. The limit is the cell's: Commit, like the evaluator, takes text of
  // any length.
  TEditOutcome CommitCell(const std::string& path, const std::string& text,
                          const std::string& description = {});
  // Why the cell of that path does not take the text as typed, in the words CommitCell uses;
  // empty when it takes it. A front end that holds its cell to the limit keystroke by keystroke
  // asks this, so the rule and its sentence are the ones a commit gives. A path that names no
  // row, or a row that takes no text, gives empty: the commit itself says why.
  std::string CellTextProblem(const std::string& path, const std::string& text) const;
  // Several properties at once, in order, as ONE undo step (a drag stores Left and Top): all
  // are stored, or, when one editor refuses, none is, and the outcome names the one refused.
  TEditOutcome Commit(const std::vector<TPropertyText>& edits, const std::string& description = {});
  // Each text into its own component's property, through an editor over that component alone,
  // in order, as ONE undo step: all are stored or, when one editor refuses, none is, and the
  // outcome names the component and the property. The selection plays no part.
  TEditOutcome CommitEach(const std::vector<TComponentPropertyText>& edits,
                          const std::string& description);
  // What Commit would give for the text, leaving the form as it was: the commit's own
  // transaction over the row's own editor, rolled back before it returns, and no notice.
  TEditOutcome Preview(const std::string& path, const std::string& text) const;
  // What a row's tooltip tells of its property (see RowFacts.h); nothing for a path that names
  // no row of the selection.
  std::optional<TRowFacts> RowFacts(const std::string& path) const;
  // Whether ResetToDefault would store anything: the row takes values and some selected
  // component holds there (or, for a sub-object, under it) other than its class starts with.
  bool CanResetToDefault(const std::string& path) const;
  // Gives each selected component its class's default for the row's property (for a sub-object,
  // for each of its sub-properties) through the registered editors, as ONE undo step "reset
  // PATH" over the components that held another value. Not applicable, recording nothing, where
  // every component holds its default already or the row takes no value.
  TEditOutcome ResetToDefault(const std::string& path);
  // Preview, and what each selected component would hold, read before the roll-back; at most
  // `shown` differing values are formatted, however many components there are.
  TEachPreview PreviewEach(const std::string& path, const std::string& text,
                           std::size_t shown = 3) const;
  // Evaluates the text with the package's evaluator over the first selected component and
  // stores nothing. Raises EDesignerError when nothing is selected or no package evaluates.
  TEvaluation Evaluate(const std::string& text) const;

  // ---- Live edits: a value tried out as the person drags, kept on letting go ----
  // Stores the text through the row's editor into every selected component at once, heard as a
  // change of the form but not yet an undo step; each try takes the place of the one before. A
  // refused try leaves the last accepted one stored and returns the editor's message. The front
  // end ends a live edit before it asks for any other change.
  TEditOutcome TryLive(const std::string& path, const std::string& text);
  // Makes what the live edit stored ONE undo step with that description, heard once; records
  // nothing when the values are back where they began. Returns whether it recorded a step.
  bool FinishLive(const std::string& description);
  bool FinishLive(TStepName name);
  // Puts back every value the live edit stored; no step.
  void CancelLive();
  bool IsLive() const { return FLive != nullptr; }

  // ---- Geometry ----
  // Where the component is and how big, as stored; nothing for one that is not placed (or, by
  // name, for a name the form does not hold).
  std::optional<TBounds> Bounds(const TFormComponent& component) const;
  std::optional<TBounds> Bounds(std::string_view name) const;
  // What the canvas draws of the component besides its box.
  TComponentLook Look(const TFormComponent& component) const;
  // The form's own client area, at 0, 0 and as wide and high as its Width and Height, and its
  // caption: what the canvas draws of the form itself.
  TBounds FormClientArea() const;
  const std::string& FormCaption() const;
  // Gives each component its new bounds through the registered editors, as CommitEach does,
  // storing only the values that change: ONE undo step ("move Shape1", "resize 3 components"),
  // or, when one editor refuses, nothing stored and the outcome names the component and the
  // property. Changes that change nothing are accepted and record no step. The components are
  // the form's own, as Form() and Selection() give them, so a drag of thousands looks up none.
  TEditOutcome MoveResize(const std::vector<TBoundsChange>& changes,
                          const std::string& description = {});
  // The same, as a step of that name.
  TEditOutcome MoveResize(const std::vector<TBoundsChange>& changes, TStepName name);

  // ---- Composing the form ----
  // Each change below is one undo step, and its undo gives back the names, values, order and
  // selection exactly. A request that cannot be carried out raises EDesignerError (or, for text
  // that is not a form file's, EFormFileError) with a sentence saying why, and changes nothing.
  // They move components in the form's list: pointers into Form().Components and Selection()
  // taken before one of them are not valid after it.

  // The component classes a form can hold, in the component library's order.
  static std::vector<std::string> ComponentClassNames();
  // Why `name` cannot name a component of the form, as a sentence; empty when it can. Names are
  // identifiers, unique without regard to case; `renamed` is the component that would carry
  // it, which may take its own name in another case.
  std::string NameProblem(const std::string& name, const std::string& renamed = {}) const;

  // Adds a component of the class (named without regard to case) on top of the others, named
  // `name`, or, when that is empty, after its class without the T and one more than the highest
  // number in use after that stem (Shape3 when Shape2 is the highest). A class with a Caption
  // (or else a Text) gets the name as its caption, in the same step. It becomes the selection;
  // returns its name.
  std::string AddComponent(const std::string& className, const TPlacement& placement = {},
                           const std::string& name = {});
  // Deletes the selected components; returns their names, in drawing order.
  std::vector<std::string> DeleteSelection();
  // Renames the component, or the form itself when `name` is the form's and no component's.
  // Returns false, recording no step, when it already has exactly that name.
  bool Rename(const std::string& name, const std::string& newName);

  // The clipboard: form-file text, kept for the session across forms. The front end may move it
  // to and from the system's clipboard.
  const std::string& ClipboardText() const { return FClipboard; }
  void SetClipboardText(std::string text) { FClipboard = std::move(text); }
  // Puts the selected components, in drawing order, on the clipboard; returns the text.
  const std::string& Copy();
  // Copies the selection and deletes it, as one step; returns the names.
  std::vector<std::string> Cut();
  // Adds the components of the clipboard's text, or of `text`, on top of the others. Each keeps
  // its name where the form has none like it, else takes its class's next default name. They
  // keep their places unless some component of the form stands at the first one's top-left
  // corner; then all move by 16 right and down until it stands free. They become the selection;
  // returns their names.
  std::vector<std::string> Paste();
  std::vector<std::string> Paste(const std::string& text);
  // Copies and pastes the selection at once, leaving the clipboard as it was.
  std::vector<std::string> Duplicate();
  // Moves the selection to the end of the drawing order (on top), or to its start, keeping the
  // order among the moved. Returns false, recording no step, when they are there already.
  bool BringToFront();
  bool SendToBack();
  // Moves each selected component one place nearer the top (or the bottom) of the drawing order,
  // past the next component that is not selected; those already at the top (bottom) stay. Returns
  // false, recording no step, when none can move.
  bool BringForward();
  bool SendBackward();

  // ---- Arranging a multi-selection (DesignerArrange.cpp) ----
  // Whether enough components are selected for it: two, or three to space evenly.
  bool CanArrange(TArrangement arrangement) const;
  // Lines up, sizes or spaces the selection through MoveResize: ONE undo step named after the
  // arrangement ("align lefts"), or nothing stored when an editor refuses, or no step when every
  // component is where it would go. Raises EDesignerError when too few are selected.
  TArrangeOutcome Arrange(TArrangement arrangement);

  // ---- Undo ----
  bool CanUndo() const { return FUndo.CanUndo(); }
  bool CanRedo() const { return FUndo.CanRedo(); }
  // The description of the step Undo or Redo would take; empty when there is none.
  std::string UndoDescription() const;
  std::string RedoDescription() const;
  // What those steps did, for a front end to describe in its own words; only when CanUndo, or
  // CanRedo.
  const TStepName& UndoName() const { return FUndo.NextUndo().Name; }
  const TStepName& RedoName() const { return FUndo.NextRedo().Name; }
  // Takes back, or does again, the last step, whatever is selected now. Raise EDesignerError
  // when there is nothing to undo or redo.
  TStepReport Undo();
  TStepReport Redo();

  // ---- Change notification ----
  // Calls the listener after each change, until unsubscribed with the number returned.
  int Subscribe(TChangeListener listener);
  void Unsubscribe(int subscription);

  // "set PATH = TEXT", the description a commit gets when it is given none.
  static std::string SetDescription(const std::string& path, const std::string& text);

 private:
  // The inspector's rows for the selection, and each row's place by its upper-case path.
  struct TRowCache {
    std::vector<TInspectorRow> Rows;
    std::unordered_map<std::string, std::size_t> ByPath;
  };
  const TRowCache& RowCache() const;
  const TInspectorRow* RowAt(const std::string& path) const;
  // Brings the rows of the properties a step of values stored up to date in place; false when
  // the rows must be made anew instead.
  bool RefreshStoredRows(const TEditStep& step) const;
  // The same for the rows of the given property paths, whose values alone changed.
  bool RefreshRowsOf(const std::vector<std::string>& paths) const;
  // Runs the transaction; an accepted run is recorded as one step and heard as one notice.
  TEditOutcome Store(TEditTransaction& transaction, TStepName name,
                     std::vector<std::string> componentNames);
  void Record(TEditStep step, TChange change);
  // One component's own edit, its component found already.
  struct TOwnEdit {
    Classes::TPersistent* Object;
    std::string Component;  // as the form spells it
    std::string Path;
    std::string Text;
  };
  // A step without a name is named after what it sets.
  TEditOutcome StoreEach(const std::vector<TOwnEdit>& edits, std::optional<TStepName> name);
  TEditOutcome MoveResizeAs(const std::vector<TBoundsChange>& changes,
                            std::optional<TStepName> name);
  TEditOutcome CommitName(const std::string& text, const std::string& description);
  bool ShowsNameRow() const;
  std::string FormNameProblem(const std::string& name) const;
  void RefuseForForm(const char* verb) const;
  void RenameAs(TFormComponent& component, const std::string& newName, std::string description);
  // Carries out the change as one undo step and takes its selection.
  void Apply(std::unique_ptr<TFormChange> change, TStepName name, std::vector<std::string> names);
  std::vector<std::string> PasteAs(const std::string& text, TStepKind kind);
  bool Reorder(bool toFront);
  bool Step(bool forward);
  std::vector<std::size_t> SelectionPositions() const;
  void SelectPositions(const std::vector<std::size_t>& positions);
  TStepReport Report(const TEditStep& step) const;
  // `rowsKept`: the rows were brought up to date for the change, not to be made anew.
  void Notify(TChange change, bool rowsKept = false) const;
  void FindEvaluator();

  TForm FForm;
  TComponentNames FNames;  // the names of FForm's components, kept with every change
  std::string FClipboard;
  std::string FFileName;
  TFileStamp FFileStamp;  // of FFileName's text as last read or written
  std::vector<TFormComponent*> FSelection;
  // The rows of the selection, made when first asked for after a change and dropped at the next
  // notice of one (and before a package that brought their editors goes).
  mutable std::optional<TRowCache> FRows;
  // The selection as a set, for IsSelected over a large one; made when asked, dropped with FRows.
  mutable std::optional<std::unordered_set<const TFormComponent*>> FSelectedSet;
  TUndoStack FUndo;
  std::vector<PackageLoader::TLoadedPackage*> FPackages;
  std::map<const PackageLoader::TLoadedPackage*, TFileStamp> FPackageStamps;
  std::optional<TPackageEvaluator> FEvaluator;
  struct TLiveEdit;
  std::shared_ptr<TLiveEdit> FLive;  // the edit being dragged, while it lasts
  std::vector<std::pair<int, TChangeListener>> FListeners;
  int FNextSubscription = 1;
};

}  // namespace Designer
