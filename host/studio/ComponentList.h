// The list of the form's components beside the canvas, in drawing order, kept in step with the
// selection both ways. Its rows are a model over the form's own list, so that a form of ten
// thousand components is shown again by telling the view that the rows changed, not by making
// an item per component.
#pragma once

#include <QAbstractListModel>
#include <QListView>
#include <string>
#include <unordered_map>
#include <vector>

#include "StudioDocument.h"

namespace Studio {

class ComponentList : public QListView {
  Q_OBJECT

 public:
  explicit ComponentList(StudioDocument& document, QWidget* parent = nullptr);
  ~ComponentList() override;

  int count() const;
  // The row's text, "Shape1  (TShape)", and its place in the view.
  QString RowText(int row) const;
  QRect RowRect(int row) const;
  bool IsRowSelected(int row) const;

 private:
  class TRows;

  void Rebuild();
  void ShowSelection();
  void TakeSelection();

  StudioDocument& FDocument;
  TRows* FRows;
  bool FShowing = false;
  // The selection the list shows as the document last gave it, while the rows and the list's
  // own selection are still those it was shown in: a step that changes the components and the
  // selection is heard as both, and would show the same selection twice.
  std::vector<const Designer::TFormComponent*> FShown;
  bool FShownValid = false;
};

}  // namespace Studio
