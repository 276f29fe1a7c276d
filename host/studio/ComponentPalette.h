// The component palette: a tool bar with the pointer and one tool per component class the
// library knows, each with a picture of the class. Choosing a class makes the canvas's next click
// or drag place one; afterwards the pointer is chosen again.
#pragma once

#include <QToolBar>

class QAction;
class QActionGroup;

namespace Studio {

class FormCanvas;
class StudioDocument;

class ComponentPalette : public QToolBar {
  Q_OBJECT

 public:
  ComponentPalette(StudioDocument& document, FormCanvas& canvas, QWidget* parent = nullptr);
  ~ComponentPalette() override;

  QAction* SelectTool() const { return FSelectTool; }

 private:
  QActionGroup* FTools;
  QAction* FSelectTool;
};

}  // namespace Studio
