// The object tree beside the canvas: the form at the root, its components under it in drawing
// order, kept in step with the selection both ways, and narrowed by a filter. Its rows are a
// model over the form's own list, so that a form of ten thousand components is shown again by
// telling the view that the rows changed, not by making an item per component.
#pragma once

#include <QAbstractItemModel>
#include <QTreeView>
#include <string>
#include <vector>

#include "StudioDocument.h"

namespace Studio {

class ComponentList : public QTreeView {
  Q_OBJECT

 public:
  explicit ComponentList(StudioDocument& document, QWidget* parent = nullptr);
  ~ComponentList() override;

  // The component rows the filter lets through, under the form's row.
  int count() const;
  // The component row's text, "Shape1  (TShape)", and its place in the view.
  QString RowText(int row) const;
  QRect RowRect(int row) const;
  bool IsRowSelected(int row) const;
  // The form's own row, the root, which the filter always keeps.
  QString FormRowText() const;
  QRect FormRowRect() const;
  bool IsFormRowSelected() const;
  // How wide the tree must be for the form's row to be read whole, with room for a scroll bar.
  int FormRowWidth() const;

  // Shows only the components whose name or class name holds the text, without regard to case;
  // an empty text shows them all.
  void SetFilter(const QString& text);

 private:
  class TRows;

  void Rebuild();
  void Reshow();
  void ShowSelection();
  void TakeSelection();

  StudioDocument& FDocument;
  TRows* FRows;
  bool FShowing = false;
  // The selection the list shows as the document last gave it, while the rows and the list's
  // own selection are still those it was shown in: a step that changes the components and the
  // selection is heard as both, and would show the same selection twice.
  std::vector<const Designer::TFormComponent*> FShown;
  bool FShownForm = false;  // whether the form itself was selected then
  bool FShownValid = false;
};

}  // namespace Studio
