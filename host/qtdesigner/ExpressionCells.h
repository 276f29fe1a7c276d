// The numeric cells of Qt Designer's property editor, taught to take expressions. One object per
// form editor core watches the application's events; a cell whose text stays a plain number is
// left entirely to Qt Designer. On the first keystroke or paste that a plain number cannot
// hold, the cell's validator comes off so the text stays as typed, a preview shows what Return
// would do, and Return (or leaving the cell) stores the result through Qt Designer's form window
// cursor as one step of its undo stack. Escape gives the cell back as it was.
#pragma once

#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QValidator>
#include <QWidget>

#include "CellEvaluator.h"
#include "CellLocator.h"
#include "CellPreview.h"

class QDesignerFormEditorInterface;
class QEvent;
class QLineEdit;

namespace QtDesignerHost {

class TExpressionCells : public QObject {
  Q_OBJECT

 public:
  // The object name under the core that marks the one active set of cells.
  static constexpr const char* kObjectName = "kestrumExpressionCells";
  // Starts watching the cells of the core's property editor, unless another copy of the plugin
  // already does; returns the one that does.
  static TExpressionCells* Attach(QDesignerFormEditorInterface* core);

  explicit TExpressionCells(QDesignerFormEditorInterface* core);
  ~TExpressionCells() override;

  // The cell taking an expression now, if any.
  QWidget* ActiveEditor() const { return FEditor; }
  TCellPreview* Preview() const { return FPreview; }
  TCellEvaluator& Evaluator() { return FEvaluator; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool KeyPress(QWidget* widget, QEvent* event);
  // Takes the validator off the cell; false when the cell is not one the package edits.
  bool Enter(QWidget* widget);
  // Puts the validator back; with `restore`, the cell shows its stored value again.
  void Leave(bool restore);
  // What a commit stores: each changed widget's new value of the cell's property.
  struct TStore {
    TCell Cell;
    QString Typed;
    std::vector<std::pair<QPointer<QWidget>, QVariant>> Values;
  };
  // Evaluates the text and stores it, at once or once the current event is over; false when it
  // was refused, with the message shown.
  bool Commit(bool deferStore);
  // One step on the form's undo stack, named after the typed text.
  void Store(const TStore& store);
  // Whether `text` is longer than the cell's editor takes; if so the preview says so, with the
  // text's real length.
  bool RefusesLength(const QString& text);
  void UpdatePreview();
  void RefreshTargets();
  // Whether the cell, as a plain number cell, accepts the text.
  static bool PlainNumber(QWidget* widget, QLineEdit* line, const QString& text);

  QDesignerFormEditorInterface* FCore;
  TCellEvaluator FEvaluator;
  // The cell in expression mode.
  QPointer<QWidget> FEditor;
  QPointer<QLineEdit> FLine;
  QPointer<const QValidator> FValidator;
  QPointer<TCellPreview> FPreview;
  int FMaxLength = 32767;
  QString FOriginalText;
  QString FAcceptedText;  // the last text within the editor's limit
  int FEditLimit = 0;     // in bytes of UTF-8, as the editor receives the text; 0: none
  TLocatedCell FCell;
  QMetaObject::Connection FTextChanged;
  QMetaObject::Connection FDestroyed;
  bool FCommitting = false;
  bool FQuietLine = false;   // a line-edit cell whose signals are held while it has an expression
  bool FWasBlocked = false;  // whether they were held before
};

}  // namespace QtDesignerHost
