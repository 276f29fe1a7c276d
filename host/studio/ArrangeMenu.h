// The Arrange menu: lining up, sizing and spacing the selected components, each command enabled
// while enough of them are selected. The menu bar and the canvas's context menu show the same one.
#pragma once

#include <QMenu>

#include "Designer.h"

namespace Studio {

class StudioDocument;

class ArrangeMenu : public QMenu {
  Q_OBJECT

 public:
  explicit ArrangeMenu(StudioDocument& document, QWidget* parent = nullptr);
  ~ArrangeMenu() override;

 signals:
  // What the person should read after a command: a refusal, or that nothing needed to move.
  void Told(const QString& message);

 private:
  void Run(Designer::TArrangement arrangement);
  void UpdateEnabled();

  StudioDocument& FDocument;
  std::vector<std::pair<QAction*, Designer::TArrangement>> FCommands;
};

}  // namespace Studio
