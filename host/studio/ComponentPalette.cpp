// The palette. The classes come from the component library through the core, never from a list
// of the studio's own.
#include "ComponentPalette.h"

#include <QAction>
#include <QActionGroup>
#include <QPainter>
#include <QPainterPath>

#include "ComponentPainter.h"
#include "CoreText.h"
#include "FormCanvas.h"
#include "StudioDocument.h"

namespace Studio {

namespace {

// The pointer: the arrow that selecting has on every desktop.
QIcon SelectToolIcon() {
  // The size matches the tool bar's icon size and the pictures PaletteIcon draws, so the icons
  // line up.
  QPixmap picture(32, 24);
  // A new pixmap's contents are undefined until filled.
  picture.fill(Qt::transparent);
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);
  QPainterPath arrow;
  arrow.moveTo(11, 2);
  arrow.lineTo(11, 20);
  arrow.lineTo(15, 16);
  arrow.lineTo(18, 22);
  arrow.lineTo(21, 21);
  arrow.lineTo(18, 15);
  arrow.lineTo(23, 15);
  // Closing draws the last edge, from (23, 15) back to the tip at (11, 2).
  arrow.closeSubpath();
  painter.setPen(QPen(QColor(20, 20, 20), 1.2));
  painter.setBrush(Qt::white);
  painter.drawPath(arrow);
  painter.end();
  return QIcon(picture);
}

}  // namespace

// The document is read only during construction, so the set of tools is fixed from then on.
ComponentPalette::ComponentPalette(StudioDocument& document, FormCanvas& canvas, QWidget* parent)
    : QToolBar(tr("Components"), parent), FTools(new QActionGroup(this)) {
  setObjectName("palette");
  setMovable(false);
  setIconSize(QSize(32, 24));
  setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  FTools->setExclusive(true);

  FSelectTool = addAction(SelectToolIcon(), tr("Select"));
  FSelectTool->setObjectName("selectTool");
  FSelectTool->setToolTip(tr("Select, move and resize components"));
  FSelectTool->setCheckable(true);
  FSelectTool->setChecked(true);
  FTools->addAction(FSelectTool);
  connect(FSelectTool, &QAction::triggered, &canvas, [&canvas] { canvas.SetPlacing({}); });

  for (const std::string& className : document.ComponentClasses()) {
    // A class without a picture gets a null icon and shows by its name alone.
    QAction* tool = addAction(PaletteIcon(className, *style()), FromStd(className));
    tool->setObjectName(FromStd("place" + className));
    tool->setToolTip(tr("Place a %1: click on the form for its default size, or drag its rectangle")
                         .arg(FromStd(className)));
    tool->setCheckable(true);
    FTools->addAction(tool);
    // The name is captured by copy because the lambda outlives the loop's reference; with the
    // canvas as context, the connection ends when the canvas is destroyed.
    connect(tool, &QAction::triggered, &canvas, [&canvas, className] {
      canvas.SetPlacing(className);
      canvas.setFocus();
    });
  }
  // The exclusive group unchecks the class's tool. setChecked emits toggled but not triggered, so
  // this does not call SetPlacing again.
  connect(&canvas, &FormCanvas::PlacingEnded, this, [this] { FSelectTool->setChecked(true); });
}

// The actions and their group are children of the tool bar, so Qt deletes them with it.
ComponentPalette::~ComponentPalette() = default;

}  // namespace Studio
