// The completion list. It lies over the window as a child widget, never taking the focus, so
// every key still reaches the cell's line edit first and the list only answers the few keys that
// choose from it.
#include "CompletionPopup.h"

#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTreeWidget>

namespace Studio {

namespace {

bool IsIdentifierStart(QChar c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}
bool IsIdentifierChar(QChar c) { return IsIdentifierStart(c) || (c >= '0' && c <= '9'); }

constexpr int kShownRows = 8;

}  // namespace

CompletionPopup::CompletionPopup(QLineEdit* edit, QWidget* cell, TNameSource names)
    : QObject(edit), FEdit(edit), FCell(cell), FSource(std::move(names)) {
  edit->installEventFilter(this);
  cell->installEventFilter(this);
  connect(edit, &QLineEdit::textEdited, this, &CompletionPopup::Follow);
  connect(edit, &QLineEdit::cursorPositionChanged, this, [this] {
    if (IsOpen()) Follow();
  });
}

CompletionPopup::~CompletionPopup() { delete FList; }

bool CompletionPopup::IsOpen() const { return FList != nullptr && FList->isVisible(); }

void CompletionPopup::Follow() {
  if (FTaking) return;
  const QString text = FEdit->text();
  const int caret = FEdit->cursorPosition();
  int start = caret;
  while (start > 0 && IsIdentifierChar(text[start - 1])) --start;
  int end = caret;
  while (end < text.size() && IsIdentifierChar(text[end])) ++end;
  // A word that begins with a digit is part of a number ("2e", "12ab"), and one after "$" is
  // hexadecimal digits: neither is a name.
  if (start == caret || !IsIdentifierStart(text[start]) || (start > 0 && text[start - 1] == '$'))
    return Close();
  const QString word = text.mid(start, caret - start);
  if (!FNames) FNames = FSource();
  if (FList == nullptr) {
    FList = new QTreeWidget(FCell->window());
    FList->setObjectName("completionList");
    FList->setColumnCount(2);
    FList->setHeaderHidden(true);
    FList->setRootIsDecorated(false);
    FList->setUniformRowHeights(true);
    FList->setFocusPolicy(Qt::NoFocus);
    FList->viewport()->setFocusPolicy(Qt::NoFocus);
    FList->setSelectionMode(QAbstractItemView::SingleSelection);
    FList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    FList->header()->setStretchLastSection(false);
    FList->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    FList->header()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    connect(FList, &QTreeWidget::itemClicked, this, [this] { Take(); });
  }
  FList->clear();
  QList<QTreeWidgetItem*> items;
  for (const Designer::TReadableName& readable : *FNames) {
    const QString name = QString::fromStdString(readable.Name);
    if (!name.startsWith(word, Qt::CaseInsensitive)) continue;
    auto* item = new QTreeWidgetItem({name, QString::fromStdString(readable.Shown)});
    item->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
    item->setForeground(1, FList->palette().color(QPalette::PlaceholderText));
    items << item;
  }
  // Nothing to offer, or only the very name already typed out.
  if (items.isEmpty() ||
      (items.size() == 1 &&
       items[0]->text(0).compare(text.mid(start, end - start), Qt::CaseInsensitive) == 0)) {
    qDeleteAll(items);
    return Close();
  }
  FWordStart = start;
  FWordEnd = end;
  FList->addTopLevelItems(items);
  FList->setCurrentItem(items[0]);
  Place();
  FList->show();
  FList->raise();
}

void CompletionPopup::Place() {
  const int rows = std::min(FList->topLevelItemCount(), kShownRows);
  const int rowHeight = FList->sizeHintForRow(0);
  // As wide as the cell, or as the widest name and value with room between them.
  const QFontMetrics metrics = FList->fontMetrics();
  int widest = 0;
  for (int i = 0; i < FList->topLevelItemCount(); ++i) {
    const QTreeWidgetItem* item = FList->topLevelItem(i);
    widest = std::max(widest, metrics.horizontalAdvance(item->text(0)) +
                                  metrics.horizontalAdvance(item->text(1)));
  }
  const int width = std::max(FCell->width(), widest + 4 * metrics.averageCharWidth() + 16);
  const int height = rows * rowHeight + 2 * FList->frameWidth();
  QPoint place = FCell->mapTo(FCell->window(), QPoint(0, FCell->height()));
  // Near the window's foot the list goes above the cell instead of being cut off.
  if (place.y() + height > FCell->window()->height())
    place.setY(std::max(0, FCell->mapTo(FCell->window(), QPoint(0, 0)).y() - height));
  FList->setGeometry(place.x(), place.y(), width, height);
}

void CompletionPopup::Close() {
  if (FList != nullptr) FList->hide();
}

void CompletionPopup::Take() {
  QTreeWidgetItem* item = FList != nullptr ? FList->currentItem() : nullptr;
  if (item == nullptr) return Close();
  FTaking = true;
  // Typed over as a person would, so the cell hears an edit and previews the new text.
  FEdit->setSelection(FWordStart, FWordEnd - FWordStart);
  FEdit->insert(item->text(0));
  FTaking = false;
  Close();
}

bool CompletionPopup::eventFilter(QObject* object, QEvent* event) {
  if (object == FCell) {
    if (event->type() == QEvent::Hide) Close();
    if (event->type() == QEvent::Resize && IsOpen()) Place();
    return false;
  }
  if (event->type() == QEvent::FocusOut) {
    Close();
    return false;
  }
  if (event->type() != QEvent::KeyPress || !IsOpen()) return false;
  const auto* key = static_cast<QKeyEvent*>(event);
  const int count = FList->topLevelItemCount();
  const int current = FList->indexOfTopLevelItem(FList->currentItem());
  switch (key->key()) {
    case Qt::Key_Down:
    case Qt::Key_Up: {
      const int next = (current + (key->key() == Qt::Key_Down ? 1 : count - 1)) % count;
      FList->setCurrentItem(FList->topLevelItem(next));
      return true;
    }
    case Qt::Key_Tab:
    case Qt::Key_Return:
    case Qt::Key_Enter:
      Take();
      return true;
    case Qt::Key_Escape:
      Close();
      return true;
    default:
      return false;
  }
}

}  // namespace Studio
