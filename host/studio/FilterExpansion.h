// Keeps what the inspector's filter finds in sight: a sub-row whose name matches ("Size" under
// Font) is shown with its parent rows expanded, however they were left. The rows it opened are
// closed again when the filter no longer needs them, so clearing the filter gives the grid back
// as the person had it.
#pragma once

#include <QObject>
#include <QSet>
#include <QString>

class QTreeView;

namespace Studio {

class FilterExpansion : public QObject {
  Q_OBJECT

 public:
  // The view shows a filtering model whose filter matches column 0.
  explicit FilterExpansion(QTreeView& view, QObject* parent = nullptr);
  ~FilterExpansion() override;

  // Expands the parents of the rows that match the text; after a change of the filter and after
  // the rows were made again.
  void Apply(const QString& filter);

 private:
  QTreeView& FView;
  QSet<QString> FOpened;  // the rows this opened, by their paths (a class's header by its name)
};

}  // namespace Studio
