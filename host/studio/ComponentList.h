// The list of the form's components beside the canvas, in drawing order, kept in step with the
// selection both ways.
#pragma once

#include <QListWidget>
#include <unordered_map>

#include "StudioDocument.h"

namespace Studio {

class ComponentList : public QListWidget {
  Q_OBJECT

 public:
  explicit ComponentList(StudioDocument& document, QWidget* parent = nullptr);
  ~ComponentList() override;

 private:
  void Rebuild();
  void ShowSelection();
  void TakeSelection();

  StudioDocument& FDocument;
  // Each component's row, so that following a large selection stays linear.
  std::unordered_map<const Designer::TFormComponent*, int> FRows;
  // What the list shows, to tell a new set of components from a stored value: each entry's
  // place in the form, its object and its name.
  struct TShown {
    const Designer::TFormComponent* Entry;
    const Classes::TPersistent* Object;
    std::string Name;
    bool operator==(const TShown&) const = default;
  };
  std::vector<TShown> FShown;
  bool FShowing = false;
  int FBoldRow = -1;  // the row shown in bold, the first selected component's
};

}  // namespace Studio
