// The text cell. Every keystroke asks the core what Enter would do, so the person sees the
// outcome before committing; the core runs the cell's own editor for it, never a copy of its
// rules.
#include "PreviewLine.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QVBoxLayout>
#include <limits>

#include "OutcomeText.h"

namespace Studio {

namespace {

// The UTF-8 text the editor receives, and back.
std::string Bytes(const QString& text) { return text.toUtf8().toStdString(); }

// The number of characters of `text` that the first `bytes` bytes of its UTF-8 form hold.
int CharactersIn(const std::string& text, std::size_t bytes) {
  bytes = std::min(bytes, text.size());
  return static_cast<int>(QString::fromUtf8(text.data(), static_cast<qsizetype>(bytes)).size());
}

// The strip under the text reads as a note about it: a pale ground, a thin frame, and the
// outcome in green or in red.
const char* const kAcceptedStyle =
    "color: #1b5e20; background: #f1f8e9; border: 1px solid #aed581; padding: 2px;";
const char* const kRefusedStyle =
    "color: #b71c1c; background: #fff8e1; border: 1px solid #ffca28; padding: 2px;";
// The studio's own note under the package's message: the same ground, quieter ink.
const char* const kNoteStyle =
    "color: #5d4037; background: #fff8e1; border: 1px solid #ffca28; border-top: none; "
    "padding: 2px;";

}  // namespace

void UnderlinedEdit::SetUnderline(int start, int length) {
  if (start == FStart && length == FLength) return;
  FStart = start;
  FLength = length;
  update();
}

void UnderlinedEdit::paintEvent(QPaintEvent* event) {
  QLineEdit::paintEvent(event);
  if (FLength <= 0) return;
  // The text's origin follows from the caret: it is where the caret is, less the width of the
  // text before it. That holds however far the edit has scrolled a long text.
  const QFontMetrics metrics = fontMetrics();
  const QString shown = text();
  const int origin =
      cursorRect().center().x() - metrics.horizontalAdvance(shown.left(cursorPosition()));
  const int from = origin + metrics.horizontalAdvance(shown.left(FStart));
  // A place after the text (more was needed there) is marked as wide as one blank.
  const int width = FStart >= shown.size() ? metrics.horizontalAdvance(' ')
                                           : metrics.horizontalAdvance(shown.mid(FStart, FLength));
  const int baseline = (height() + metrics.ascent() - metrics.descent()) / 2;
  QPainter painter(this);
  painter.setPen(QPen(QColor(211, 47, 47), 2));
  painter.drawLine(from, baseline + 2, from + std::max(width, 3), baseline + 2);
}

PreviewLine::PreviewLine(TPreview preview, TCommit commit, TLimit limit, QWidget* parent)
    : QWidget(parent),
      FPreviewText(std::move(preview)),
      FCommitText(std::move(commit)),
      FLimit(std::move(limit)),
      FEdit(new UnderlinedEdit),
      FPreview(new QLabel),
      FNote(new QLabel) {
  setObjectName("cellEditor");
  FEdit->setObjectName("cellText");
  FEdit->setFrame(false);
  // The cell's limit is the editor's, told in the core's words with the text's real length; the
  // line edit's own cap (32767 characters) would cut a long paste short before it is judged.
  FEdit->setMaxLength(std::numeric_limits<int>::max());
  FPreview->setObjectName("cellPreview");
  FPreview->setWordWrap(true);
  FPreview->setTextFormat(Qt::PlainText);
  FPreview->hide();
  FNote->setObjectName("cellNote");
  FNote->setWordWrap(true);
  FNote->setTextFormat(Qt::PlainText);
  FNote->setStyleSheet(kNoteStyle);
  FNote->hide();
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(FEdit);
  layout->addWidget(FPreview);
  layout->addWidget(FNote);
  setFocusProxy(FEdit);
  setAutoFillBackground(true);
  connect(FEdit, &QLineEdit::textEdited, this, &PreviewLine::TextEdited);
  FEdit->installEventFilter(this);
}

bool PreviewLine::eventFilter(QObject* object, QEvent* event) {
  // A paste from the keyboard is judged before the line edit takes it in: laying out a megabyte
  // of text only to take it back would keep the window still for a fifth of a second. Other
  // ways of pasting reach TextEdited, which judges the same text the same way.
  if (object == FEdit && FLimit && event->type() == QEvent::KeyPress &&
      static_cast<QKeyEvent*>(event)->matches(QKeySequence::Paste) && !FEdit->isReadOnly()) {
    QString text = FEdit->text();
    const QString pasted = QGuiApplication::clipboard()->text();
    if (FEdit->hasSelectedText()) {
      text.replace(FEdit->selectionStart(), FEdit->selectionLength(), pasted);
    } else {
      text.insert(FEdit->cursorPosition(), pasted);
    }
    if (const std::string problem = FLimit(Bytes(text)); !problem.empty()) {
      ShowMessage(QString::fromStdString(problem));
      return true;
    }
  }
  return QWidget::eventFilter(object, event);
}

PreviewLine::~PreviewLine() = default;

void PreviewLine::SetText(const QString& text) {
  FEdit->setText(text);
  FEdit->selectAll();
  FAccepted = text;
  FChanged = false;
  FEdit->SetUnderline(0, 0);
  FPreview->hide();
  FNote->hide();
}

QString PreviewLine::Text() const { return FEdit->text(); }

void PreviewLine::SetStripAbove(bool above) {
  if (above == FStripAbove) return;
  FStripAbove = above;
  auto* box = static_cast<QVBoxLayout*>(layout());
  box->removeWidget(FPreview);
  box->insertWidget(above ? 0 : 1, FPreview);
  // Laid out now, not at the next pass of the event loop: the text must not be seen off its row.
  box->activate();
}

void PreviewLine::TextEdited(const QString& text) {
  const std::string bytes = Bytes(text);
  if (const std::string problem = FLimit ? FLimit(bytes) : std::string(); !problem.empty()) {
    // The cell holds what its editor's limit allows and not a byte more; the keystroke or the
    // paste that went past it is taken back, and the person is told why in the core's words.
    const int cursor = std::min(FEdit->cursorPosition(), static_cast<int>(FAccepted.size()));
    FEdit->setText(FAccepted);
    FEdit->setCursorPosition(cursor);
    ShowMessage(QString::fromStdString(problem));
    return;
  }
  FAccepted = text;
  FChanged = true;
  if (FPreviewText) {
    Show(FPreviewText(bytes));
  } else {
    FEdit->SetUnderline(0, 0);
    FPreview->hide();
    FNote->hide();
    resize(width(), FEdit->sizeHint().height());
  }
}

void PreviewLine::Show(const TCellOutcome& outcome) {
  const std::string bytes = Bytes(FEdit->text());
  if (outcome.Accepted) {
    FEdit->SetUnderline(0, 0);
    FPreview->setStyleSheet(kAcceptedStyle);
    FPreview->setText(AcceptedText(outcome));
    FNote->hide();
  } else {
    if (outcome.PlaceLength > 0) {
      const int start = CharactersIn(bytes, outcome.PlaceStart);
      const int end = CharactersIn(bytes, outcome.PlaceStart + outcome.PlaceLength);
      FEdit->SetUnderline(start, std::max(end - start, 1));
    } else {
      FEdit->SetUnderline(0, 0);
    }
    FPreview->setStyleSheet(kRefusedStyle);
    FPreview->setText(QString::fromStdString(outcome.Message));
    const QString note = RefusalNote(outcome);
    FNote->setText(note);
    FNote->setVisible(!note.isEmpty());
  }
  FPreview->show();
  resize(width(), layout()->totalHeightForWidth(width()));
}

void PreviewLine::ShowMessage(const QString& message) {
  FPreview->setStyleSheet(kRefusedStyle);
  FPreview->setText(message);
  FPreview->show();
  FNote->hide();
  resize(width(), layout()->totalHeightForWidth(width()));
}

bool PreviewLine::TryCommit() {
  if (!FChanged) return true;
  const TCellOutcome outcome = FCommitText(Bytes(FEdit->text()));
  if (outcome.Accepted) {
    FChanged = false;
    return true;
  }
  Show(outcome);
  return false;
}

}  // namespace Studio
