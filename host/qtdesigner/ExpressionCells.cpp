// Watching the property editor's numeric cells. The filter sits on the application, before the
// cell's own handling, so a key can be looked at before the spin box's validator drops it; it
// costs one switch on the event type for every other event.
#include "ExpressionCells.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QClipboard>
#include <QDesignerFormEditorInterface>
#include <QDesignerFormWindowCursorInterface>
#include <QDesignerFormWindowInterface>
#include <QDesignerPropertyEditorInterface>
#include <QDesignerPropertySheetExtension>
#include <QDoubleSpinBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSpinBox>
#include <QTimer>
#include <QTreeView>
#include <QUndoStack>
#include <limits>

#include "CellPreview.h"

namespace QtDesignerHost {

namespace {

int CharactersIn(const std::string& text, std::size_t bytes) {
  bytes = std::min(bytes, text.size());
  return static_cast<int>(QString::fromUtf8(text.data(), static_cast<qsizetype>(bytes)).size());
}

bool IsCellEditor(QObject* watched) {
  return qobject_cast<QAbstractSpinBox*>(watched) != nullptr ||
         qobject_cast<QLineEdit*>(watched) != nullptr;
}

// The text of `line` as it would be after `inserted` is typed or pasted: the selection replaced,
// or the text put in at the caret.
QString TextAfter(const QLineEdit* line, const QString& inserted) {
  QString after = line->text();
  if (line->hasSelectedText()) {
    after.replace(line->selectionStart(), static_cast<int>(line->selectedText().size()), inserted);
  } else {
    after.insert(line->cursorPosition(), inserted);
  }
  return after;
}

// A key with Control (without the Alt that makes AltGr) or Meta types nothing, as in a line edit.
bool IsShortcut(const QKeyEvent& key) {
  const Qt::KeyboardModifiers modifiers = key.modifiers();
  return (modifiers & Qt::MetaModifier) ||
         ((modifiers & Qt::ControlModifier) && !(modifiers & Qt::AltModifier));
}

}  // namespace

TExpressionCells* TExpressionCells::Attach(QDesignerFormEditorInterface* core) {
  if (core == nullptr) return nullptr;
  if (auto* existing = core->findChild<TExpressionCells*>(kObjectName)) return existing;
  // Another copy of the plugin, loaded from another file, has a class of the same name but
  // another identity: its object is found by name.
  if (auto* other = core->findChild<QObject*>(kObjectName, Qt::FindDirectChildrenOnly)) {
    Q_UNUSED(other);
    return nullptr;
  }
  return new TExpressionCells(core);
}

TExpressionCells::TExpressionCells(QDesignerFormEditorInterface* core)
    : QObject(core), FCore(core) {
  setObjectName(kObjectName);
  qApp->installEventFilter(this);
}

TExpressionCells::~TExpressionCells() {
  if (qApp != nullptr) qApp->removeEventFilter(this);
  Leave(false);
}

bool TExpressionCells::PlainNumber(QWidget* widget, QLineEdit* line, const QString& text) {
  // A validator may also mend the text (a spin box drops blanks): a text it changes is one it
  // would not keep as typed.
  QString candidate = text;
  int position = static_cast<int>(candidate.size());
  if (auto* spin = qobject_cast<QAbstractSpinBox*>(widget)) {
    return spin->validate(candidate, position) != QValidator::Invalid && candidate == text;
  }
  const QValidator* validator = line != nullptr ? line->validator() : nullptr;
  return validator == nullptr ||
         (validator->validate(candidate, position) != QValidator::Invalid && candidate == text);
}

bool TExpressionCells::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::FocusOut:
    case QEvent::ContextMenu:
    case QEvent::Wheel:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
      break;
    default:
      return false;
  }
  if (!IsCellEditor(watched)) return false;
  auto* widget = static_cast<QWidget*>(watched);
  if (event->type() == QEvent::Wheel || event->type() == QEvent::MouseButtonPress ||
      event->type() == QEvent::MouseButtonDblClick) {
    // The wheel and the arrows (a press on the spin box itself, not on its text) step the
    // value, which would throw the expression away.
    return FEditor == widget && FCell.SpinBox != nullptr;
  }
  if (event->type() == QEvent::KeyPress) return KeyPress(widget, event);
  if (event->type() == QEvent::ContextMenu) {
    // The menu's Paste inserts through the validator, which would drop an expression.
    if (FEditor != widget) {
      QLineEdit* line = qobject_cast<QLineEdit*>(widget);
      if (line == nullptr)
        line = widget->findChild<QLineEdit*>(QString(), Qt::FindDirectChildrenOnly);
      const QString clip = QGuiApplication::clipboard()->text();
      if (line != nullptr && !clip.isEmpty() && !PlainNumber(widget, line, clip)) Enter(widget);
    }
    return false;
  }
  // Focus out: the text is committed as Return would. Focus that goes to a menu (the cell's
  // own, with its Paste) or to another window comes back: the text waits for it, since the
  // spin box would otherwise put its old value back.
  if (FEditor != widget || FCommitting) return false;
  const auto reason = static_cast<QFocusEvent*>(event)->reason();
  if (reason == Qt::PopupFocusReason || reason == Qt::ActiveWindowFocusReason) return true;
  if (Commit(true)) return false;
  // Refused: the text and the message stay, and the spin box does not put its old value back.
  return true;
}

bool TExpressionCells::KeyPress(QWidget* widget, QEvent* event) {
  auto* key = static_cast<QKeyEvent*>(event);
  if (FEditor == widget) {
    switch (key->key()) {
      case Qt::Key_Return:
      case Qt::Key_Enter:
        // Accepted: the key goes on, and Qt Designer closes the cell as after any value.
        return !Commit(false);
      case Qt::Key_Escape:
        Leave(true);
        return false;
      case Qt::Key_Up:
      case Qt::Key_Down:
      case Qt::Key_PageUp:
      case Qt::Key_PageDown:
        // Stepping would throw the expression away.
        return true;
      default:
        // A paste past the limit is judged before the line edit lays out its text.
        if (FLine != nullptr && key->matches(QKeySequence::Paste) &&
            RefusesLength(TextAfter(FLine, QGuiApplication::clipboard()->text()))) {
          return true;
        }
        if (FQuietLine) QTimer::singleShot(0, this, [this] { UpdatePreview(); });
        return false;
    }
  }
  QLineEdit* line = qobject_cast<QLineEdit*>(widget);
  if (line == nullptr) line = widget->findChild<QLineEdit*>(QString(), Qt::FindDirectChildrenOnly);
  if (line == nullptr) return false;
  QString inserted;
  if (key->matches(QKeySequence::Paste)) {
    inserted = QGuiApplication::clipboard()->text();
  } else if (!key->text().isEmpty() && key->text().at(0).isPrint() && !IsShortcut(*key)) {
    inserted = key->text();
  } else {
    return false;
  }
  const QString after = TextAfter(line, inserted);
  if (PlainNumber(widget, line, after) || !Enter(widget)) return false;
  return RefusesLength(after);
}

bool TExpressionCells::Enter(QWidget* widget) {
  if (FEditor == widget) return true;
  Leave(false);
  TLocatedCell cell;
  if (!LocateCell(FCore, widget, cell)) return false;
  if (!FEvaluator.Handles(cell.Cell, cell.Targets.front())) return false;
  FCell = cell;
  FEditor = widget;
  FLine = cell.Line;
  FValidator = cell.Line->validator();
  FMaxLength = cell.Line->maxLength();
  FOriginalText = cell.Line->text();
  FAcceptedText = FOriginalText;
  cell.Line->setValidator(nullptr);
  // The cell holds no more than its editor accepts; a longer text is refused with its real
  // length, as the other designers refuse it, rather than cut: a cut expression could still
  // evaluate, to a number nobody typed. The line edit's own cap would cut first.
  FEditLimit = FEvaluator.EditLimit(cell.Cell, cell.Targets.front());
  // Setting the cap sets the text again, which drops the selection the key will replace.
  const int caret = cell.Line->cursorPosition();
  const int start = cell.Line->selectionStart();
  const int length = static_cast<int>(cell.Line->selectedText().size());
  cell.Line->setMaxLength(std::numeric_limits<int>::max());
  if (start >= 0 && length > 0) {
    // The caret stays at the end of the selection it was at.
    if (caret == start) {
      cell.Line->setSelection(start + length, -length);
    } else {
      cell.Line->setSelection(start, length);
    }
  } else {
    cell.Line->setCursorPosition(caret);
  }
  FPreview = new TCellPreview(cell.Tree->viewport(), widget, cell.Line);
  if (cell.SpinBox == nullptr) {
    // Qt Designer reads a line-edit cell's value from every change of its text: while it holds
    // an expression it says nothing, and the keys that change it update the preview.
    FWasBlocked = cell.Line->blockSignals(true);
    FQuietLine = true;
    QTimer::singleShot(0, this, [this] { UpdatePreview(); });
  } else {
    FTextChanged = connect(cell.Line, &QLineEdit::textChanged, this, [this] { UpdatePreview(); });
  }
  FDestroyed = connect(widget, &QObject::destroyed, this, [this] { Leave(false); });
  return true;
}

void TExpressionCells::Leave(bool restore) {
  disconnect(FTextChanged);
  disconnect(FDestroyed);
  delete FPreview.data();
  if (FLine != nullptr) {
    FLine->setValidator(FValidator);
    FLine->setMaxLength(FMaxLength);
    if (FQuietLine) FLine->blockSignals(FWasBlocked);
  }
  FQuietLine = false;
  if (restore) {
    if (auto* ints = qobject_cast<QSpinBox*>(FEditor)) {
      ints->setValue(ints->value());  // shows the value again, emits nothing
    } else if (auto* doubles = qobject_cast<QDoubleSpinBox*>(FEditor)) {
      doubles->setValue(doubles->value());
    } else if (FLine != nullptr) {
      // Quietly: Qt Designer may be closing the cell, and its own reading of a changed text
      // then would reach a property editor half taken down.
      const QSignalBlocker quiet(FLine.data());
      FLine->setText(FOriginalText);
    }
  }
  FEditor = nullptr;
  FLine = nullptr;
  FValidator = nullptr;
  FCell = TLocatedCell();
}

void TExpressionCells::RefreshTargets() {
  // The selection may have changed since the cell was entered; widgets may have gone.
  QDesignerPropertyEditorInterface* editor = FCore->propertyEditor();
  FCell.Targets = editor != nullptr ? TargetsOf(FCore, editor->object()) : std::vector<TTarget>();
}

bool TExpressionCells::RefusesLength(const QString& text) {
  const qsizetype bytes = text.toUtf8().size();
  if (FEditLimit <= 0 || bytes <= FEditLimit || FPreview == nullptr) return false;
  const QString label = FCell.Cell.Label.isEmpty() ? QString() : " " + FCell.Cell.Label;
  FPreview->ShowRefused(QStringLiteral("The cell of %1%2 takes at most %3 bytes of text; this "
                                       "text has %4.")
                            .arg(FCell.Cell.Property, label)
                            .arg(FEditLimit)
                            .arg(bytes),
                        0, 0);
  return true;
}

void TExpressionCells::UpdatePreview() {
  if (FPreview == nullptr || FLine == nullptr) return;
  if (RefusesLength(FLine->text())) {
    // The change that went past the limit (a paste from the menu, a dropped text) is taken back.
    const QSignalBlocker quiet(FLine.data());
    const int caret = std::min(FLine->cursorPosition(), static_cast<int>(FAcceptedText.size()));
    FLine->setText(FAcceptedText);
    FLine->setCursorPosition(caret);
    return;
  }
  FAcceptedText = FLine->text();
  const std::string text = FAcceptedText.toStdString();
  RefreshTargets();
  const TCellOutcome outcome = FEvaluator.Evaluate(FCell.Cell, FCell.Targets, text);
  if (outcome.Accepted()) {
    const bool floating = qobject_cast<QDoubleSpinBox*>(FEditor) != nullptr;
    QString shown =
        QString::fromStdString(TCellEvaluator::Shown(outcome.Results.front().Value, floating));
    FPreview->ShowAccepted(shown);
  } else if (outcome.Status == TCellStatus::Refused) {
    int start = 0;
    int length = 0;
    if (outcome.HasPlace) {
      start = CharactersIn(text, outcome.Place.Offset);
      length = std::max(CharactersIn(text, outcome.Place.Offset + outcome.Place.Length) - start, 1);
    }
    FPreview->ShowRefused(QString::fromStdString(outcome.Message), start, length);
  }
}

bool TExpressionCells::Commit(bool deferStore) {
  if (FLine == nullptr || FCommitting) return false;
  const QString typed = FLine->text();
  RefreshTargets();
  const TCellOutcome outcome = FEvaluator.Evaluate(FCell.Cell, FCell.Targets, typed.toStdString());
  if (outcome.Status == TCellStatus::NotHandled) {
    Leave(true);
    return true;
  }
  if (!outcome.Accepted()) {
    UpdatePreview();
    return false;
  }
  TStore store;
  store.Cell = FCell.Cell;
  store.Typed = typed;
  for (std::size_t i = 0; i < outcome.Results.size(); ++i) {
    const TTarget& target = FCell.Targets[i];
    const int index = target.Sheet->indexOf(store.Cell.Property);
    // Only the widgets whose value changes get a command; none changing leaves no undo step.
    if (index < 0 || target.Sheet->property(index) != outcome.Results[i].Stored) {
      store.Values.emplace_back(qobject_cast<QWidget*>(target.Widget), outcome.Results[i].Stored);
    }
  }
  QWidget* editor = FEditor;
  Leave(false);
  // Shows the result in the cell before Qt Designer hears of it, so the spin box's own reading
  // of its text on Return finds nothing to change.
  const long double first = outcome.Results.front().Value;
  if (auto* ints = qobject_cast<QSpinBox*>(editor)) {
    const QSignalBlocker quiet(ints);
    ints->setValue(static_cast<int>(first));
  } else if (auto* doubles = qobject_cast<QDoubleSpinBox*>(editor)) {
    const QSignalBlocker quiet(doubles);
    doubles->setValue(static_cast<double>(first));
  } else if (auto* line = qobject_cast<QLineEdit*>(editor)) {
    const QSignalBlocker quiet(line);
    line->setText(QString::fromStdString(TCellEvaluator::Shown(first, false)));
  }
  if (deferStore) {
    // Focus leaves a cell while Qt Designer is closing it or rebuilding the property editor;
    // the store waits until that is over.
    QTimer::singleShot(0, this, [this, store] { Store(store); });
  } else {
    Store(store);
  }
  return true;
}

void TExpressionCells::Store(const TStore& store) {
  std::vector<std::pair<QWidget*, QVariant>> values;
  for (const auto& [widget, value] : store.Values) {
    if (widget != nullptr) values.emplace_back(widget.data(), value);
  }
  if (values.empty()) return;
  QDesignerFormWindowInterface* form =
      QDesignerFormWindowInterface::findFormWindow(values.front().first);
  if (form == nullptr) return;
  FCommitting = true;
  QUndoStack* history = form->commandHistory();
  const QString label = store.Cell.Label.isEmpty() ? QString() : " " + store.Cell.Label;
  history->beginMacro(QStringLiteral("set %1%2 = %3").arg(store.Cell.Property, label, store.Typed));
  for (const auto& [widget, value] : values) {
    form->cursor()->setWidgetProperty(widget, store.Cell.Property, value);
  }
  history->endMacro();
  FCommitting = false;
}

}  // namespace QtDesignerHost
