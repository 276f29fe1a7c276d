// The inspector's cell editors, chosen by the row's editor attributes: a text cell with its live
// preview, a drop-down of the editor's values, nothing for read-only rows (set elements are
// check boxes in the cell itself). Enter, Tab and leaving the cell commit through the core; a
// refusal keeps the cell open.
#pragma once

#include <QStyledItemDelegate>

namespace Studio {

class RowReset;
class StudioDocument;

class CellDelegate : public QStyledItemDelegate {
  Q_OBJECT

 public:
  explicit CellDelegate(StudioDocument& document, QObject* parent = nullptr);
  ~CellDelegate() override;

  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                        const QModelIndex& index) const override;
  void setEditorData(QWidget* editor, const QModelIndex& index) const override;
  void setModelData(QWidget* editor, QAbstractItemModel* model,
                    const QModelIndex& index) const override;
  void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                            const QModelIndex& index) const override;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  // Paints the cell, and the reset button over the value where `reset` shows it.
  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override;
  void SetRowReset(const RowReset* reset) { FReset = reset; }

 signals:
  // A drop-down choice that the editor refused.
  void CommitRefused(const QString& message) const;

 protected:
  bool eventFilter(QObject* object, QEvent* event) override;

 private:
  StudioDocument& FDocument;
  const RowReset* FReset = nullptr;
};

}  // namespace Studio
