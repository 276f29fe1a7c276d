// The cell editors.
#include "CellDelegate.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>

#include "CellPlacement.h"
#include "CompletionPopup.h"
#include "InspectorModel.h"
#include "PreviewLine.h"
#include "RowReset.h"
#include "StudioDocument.h"

namespace Studio {

namespace {

// The cell editor a text cell's own line edit belongs to.
PreviewLine* CellOf(QObject* object) {
  if (auto* cell = qobject_cast<PreviewLine*>(object)) return cell;
  return qobject_cast<PreviewLine*>(object->parent());
}

}  // namespace

CellDelegate::CellDelegate(StudioDocument& document, QObject* parent)
    : QStyledItemDelegate(parent), FDocument(document) {}

CellDelegate::~CellDelegate() = default;

QWidget* CellDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                    const QModelIndex& index) const {
  const auto kind = static_cast<TCellKind>(index.data(CellKindRole).toInt());
  const std::string path = index.data(PathRole).toString().toStdString();
  if (kind == TCellKind::List) {
    auto* list = new QComboBox(parent);
    list->setObjectName("cellList");
    list->addItems(index.data(ValuesRole).toStringList());
    // A choice is a commit, as a person expects of a drop-down.
    connect(list, &QComboBox::activated, this,
            [this, list] { emit const_cast<CellDelegate*>(this)->commitData(list); });
    return list;
  }
  if (kind != TCellKind::Text) return nullptr;
  PreviewLine::TPreview preview;
  if (index.data(NumericRole).toBool()) {
    preview = [this, path](const std::string& text) { return FDocument.Preview(path, text); };
  }
  auto* cell = new PreviewLine(
      std::move(preview),
      [this, path](const std::string& text) { return FDocument.Commit(path, text); },
      [this, path](const std::string& text) { return FDocument.CellTextProblem(path, text); },
      parent);
  cell->Edit()->installEventFilter(const_cast<CellDelegate*>(this));
  // A cell that grows or shrinks with its strip is placed again over its row.
  cell->installEventFilter(const_cast<CellDelegate*>(this));
  // After the delegate's filter, so the list hears its keys before the cell commits on them.
  if (index.data(NumericRole).toBool())
    new CompletionPopup(cell->Edit(), cell,
                        [this, path] { return FDocument.Core().ReadableNames(path); });
  (void)option;
  return cell;
}

void CellDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
  if (auto* cell = qobject_cast<PreviewLine*>(editor)) {
    // A repaint of the model must not throw away what the person is typing.
    if (!cell->Changed()) cell->SetText(index.data(Qt::EditRole).toString());
  } else if (auto* list = qobject_cast<QComboBox*>(editor)) {
    list->setCurrentIndex(list->findText(index.data(Qt::EditRole).toString()));
  }
}

void CellDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                const QModelIndex& index) const {
  auto* list = qobject_cast<QComboBox*>(editor);
  if (list == nullptr || list->currentIndex() < 0) return;
  if (!model->setData(index, list->currentText(), Qt::EditRole))
    emit CommitRefused(index.data(RefusalRole).toString());
}

void CellDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                        const QModelIndex&) const {
  // The text cell grows over the rows below when it shows a message, or over the rows above
  // where the grid has no room below, so that the message is read whole beside the text it is
  // about.
  QRect place = option.rect;
  if (auto* cell = qobject_cast<PreviewLine*>(editor)) {
    const int areaHeight = editor->parentWidget() ? editor->parentWidget()->height() : 0;
    const TCellPlace placed =
        PlaceCell(option.rect, std::max(option.rect.height(), cell->height()), areaHeight);
    cell->SetStripAbove(placed.StripAbove);
    place = placed.Rect;
  }
  editor->setGeometry(place);
}

QSize CellDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
  QSize size = QStyledItemDelegate::sizeHint(option, index);
  size.setHeight(std::max(size.height(), option.fontMetrics.height() + 8));
  return size;
}

void CellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                         const QModelIndex& index) const {
  QStyledItemDelegate::paint(painter, option, index);
  if (FReset != nullptr && FReset->Shows(index)) FReset->Paint(*painter, option.rect);
}

bool CellDelegate::eventFilter(QObject* object, QEvent* event) {
  PreviewLine* cell = CellOf(object);
  if (cell == nullptr) return QStyledItemDelegate::eventFilter(object, event);
  if (object == cell) {
    // The cell resized itself for its strip: the view places it again, above the row when the
    // strip would run past the grid's bottom.
    if (event->type() == QEvent::Resize && cell->isVisible() && !cell->property("closing").toBool())
      if (QWidget* area = cell->parentWidget(); area && area->parentWidget())
        QMetaObject::invokeMethod(area->parentWidget(), "updateEditorGeometries");
    return false;
  }
  // A cell that is being closed loses the focus on its way out; that is no second commit.
  if (cell->property("closing").toBool()) return false;
  const auto close = [this, cell](EndEditHint hint) {
    cell->setProperty("closing", true);
    // A commit that changed the selection's rows (a rename) has made the view let go of the
    // cell already: it is hidden and on its way out.
    if (cell->isVisible()) emit closeEditor(cell, hint);
  };
  if (event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    switch (key->key()) {
      case Qt::Key_Return:
      case Qt::Key_Enter:
        if (cell->TryCommit()) close(NoHint);
        return true;
      case Qt::Key_Tab:
      case Qt::Key_Backtab:
        if (cell->TryCommit()) close(key->key() == Qt::Key_Tab ? EditNextItem : EditPreviousItem);
        return true;
      case Qt::Key_Escape:
        // The cell shows the stored value again; nothing typed is kept.
        close(RevertModelCache);
        return true;
      default:
        return false;
    }
  }
  if (event->type() == QEvent::FocusOut && object == cell->Edit()) {
    const QWidget* now = QApplication::focusWidget();
    if (now != nullptr && cell->isAncestorOf(now)) return false;
    // Leaving a cell commits it as Enter would; a refused text stays in the open cell.
    if (cell->isVisible() && cell->TryCommit()) close(NoHint);
    return false;
  }
  return false;
}

}  // namespace Studio
