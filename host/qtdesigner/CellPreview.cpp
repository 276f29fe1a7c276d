// The preview strip beside a cell and the underline in its text.
#include "CellPreview.h"

#include <QEvent>
#include <QLineEdit>
#include <QPainter>

namespace QtDesignerHost {

namespace {
// A note about the text: a pale ground, a thin frame, the outcome in green or in red.
const char* const kAcceptedStyle =
    "color: #1b5e20; background: #f1f8e9; border: 1px solid #aed581; padding: 2px;";
const char* const kRefusedStyle =
    "color: #b71c1c; background: #fff8e1; border: 1px solid #ffca28; padding: 2px;";
}  // namespace

TUnderline::TUnderline(QLineEdit* line) : QWidget(line), FLine(line) {
  setObjectName("kestrumUnderline");
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setAttribute(Qt::WA_NoSystemBackground);
  setGeometry(line->rect());
  line->installEventFilter(this);
  show();
}

void TUnderline::Set(int start, int length) {
  FStart = start;
  FLength = length;
  update();
}

bool TUnderline::eventFilter(QObject* watched, QEvent* event) {
  if (watched == FLine && event->type() == QEvent::Resize) setGeometry(FLine->rect());
  return false;
}

void TUnderline::paintEvent(QPaintEvent*) {
  if (FLength <= 0) return;
  // The text's origin follows from the caret, however far a long text has scrolled.
  const QFontMetrics metrics = FLine->fontMetrics();
  const QString shown = FLine->text();
  const int caret = FLine->cursorPosition();
  const QRect caretRect = FLine->inputMethodQuery(Qt::ImCursorRectangle).toRect();
  const int origin = caretRect.center().x() - metrics.horizontalAdvance(shown.left(caret));
  const int from = origin + metrics.horizontalAdvance(shown.left(FStart));
  const int width = FStart >= shown.size() ? metrics.horizontalAdvance(' ')
                                           : metrics.horizontalAdvance(shown.mid(FStart, FLength));
  const int baseline = (height() + metrics.ascent() - metrics.descent()) / 2;
  QPainter painter(this);
  painter.setPen(QPen(QColor(211, 47, 47), 2));
  painter.drawLine(from, baseline + 2, from + std::max(width, 3), baseline + 2);
}

TCellPreview::TCellPreview(QWidget* area, QWidget* cell, QLineEdit* line)
    : QLabel(area), FCell(cell), FUnderline(new TUnderline(line)) {
  setObjectName("kestrumPreview");
  setTextFormat(Qt::PlainText);
  setWordWrap(true);
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

TCellPreview::~TCellPreview() { delete FUnderline.data(); }

void TCellPreview::ShowAccepted(const QString& shown) {
  // A style sheet is parsed each time it is set: only a change of outcome sets it.
  if (FRefused || styleSheet().isEmpty()) setStyleSheet(kAcceptedStyle);
  FRefused = false;
  setText("= " + shown);
  if (FUnderline) FUnderline->Set(0, 0);
  Place();
}

void TCellPreview::ShowRefused(const QString& message, int start, int length) {
  if (!FRefused || styleSheet().isEmpty()) setStyleSheet(kRefusedStyle);
  FRefused = true;
  setText(message);
  if (FUnderline) FUnderline->Set(start, length);
  Place();
}

void TCellPreview::Place() {
  QWidget* area = parentWidget();
  if (FCell == nullptr || area == nullptr) return;
  const QRect cell(FCell->mapTo(area, QPoint(0, 0)), FCell->size());
  const int width = std::max(area->width() - cell.left(), 120);
  const int height = heightForWidth(width);
  int top = cell.bottom() + 1;
  if (top + height > area->height() && cell.top() - height >= 0) top = cell.top() - height;
  setGeometry(cell.left(), top, width, height);
  show();
  raise();
}

}  // namespace QtDesignerHost
