// The form drawn as it will look: every component at the place its properties give, the
// selection's handles, and the mouse and keyboard gestures that select, move and resize.
#pragma once

#include <QBrush>
#include <QPixmap>
#include <QPoint>
#include <QRect>
#include <QRegion>
#include <QWidget>
#include <optional>
#include <string>
#include <vector>

#include "AlignmentGuides.h"
#include "DrawnComponents.h"
#include "StudioDocument.h"

class QRubberBand;

namespace Studio {

class FormCanvas : public QWidget {
  Q_OBJECT

 public:
  explicit FormCanvas(StudioDocument& document, QWidget* parent = nullptr);
  ~FormCanvas() override;

  QSize sizeHint() const override;
  // The canvas reaches left of and above the form's origin as far as some component lies there
  // (a negative Left or Top), so that every component can be scrolled into view. These turn a
  // point of the form into one of the canvas and back; they differ only while that is so.
  QPoint ToCanvas(const QPoint& formPoint) const { return formPoint - FOrigin; }
  QPoint ToForm(const QPoint& canvasPoint) const { return canvasPoint + FOrigin; }
  QRect ToCanvasRect(const QRect& formRect) const { return formRect.translated(-FOrigin); }
  // The topmost component under the point of the form, or nullptr.
  const Designer::TFormComponent* ComponentAt(const QPoint& formPoint) const;
  // Paints the whole form into `painter`, as a repaint of the window would; `area` is in the
  // canvas's coordinates.
  void PaintForm(QPainter& painter, const QRect& area) const;

  // The class that the next click or drag on the canvas places; empty for selecting.
  void SetPlacing(const std::string& className);
  const std::string& Placing() const { return FPlacing; }

  // The grid's step in pixels: what a drag or a resize snaps to and where the dots are; 1 snaps
  // nothing and shows no dots.
  void SetGridStep(int step);
  int GridStep() const { return FGridStep; }
  // The guides a drag shows now, on the form: vertical ones at these columns, horizontal ones
  // at these rows.
  const std::vector<int>& VerticalGuides() const { return FGuidesX; }
  const std::vector<int>& HorizontalGuides() const { return FGuidesY; }

 signals:
  // A gesture whose change the core refused; the message says why.
  void ChangeRefused(const QString& message);
  // A component was placed, or the placing was given up: the palette goes back to selecting.
  void PlacingEnded();
  // What a key did that the canvas cannot show by itself, for the status bar.
  void Noted(const QString& message);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Which edges of the box a handle moves: the left, top, right and bottom flags.
  struct THandle {
    bool Left = false, Top = false, Right = false, Bottom = false;
  };
  enum class TGesture { None, Pending, Move, Resize, Band, Place };

  // The component's box on the form, as the core gives its bounds.
  QRect Box(const Designer::TFormComponent& component) const;
  // The same from the boxes read at the last change of the form, for the passes over every
  // component that a repaint makes; the core is asked for one it does not hold.
  QRect KeptBox(const Designer::TFormComponent& component) const;
  // The grid and the components drawn over the area of the form, or only over `part` of it;
  // then the handles and outlines over them. The painter is in the form's coordinates.
  void PaintComponents(QPainter& painter, const QRect& area,
                       const std::vector<TDrawnComponent>& drawn,
                       const QRegion* part = nullptr) const;
  // `keptBoxes` takes the boxes from the last change of the form instead of asking the core.
  void PaintMarks(QPainter& painter, const QRect& area, bool keptBoxes) const;
  // Where the selection's handles and the gesture's outlines are, on the canvas.
  QRegion HandleArea() const;
  QRegion GestureArea() const;
  void UpdateGesture();
  std::vector<QRect> HandleRects(const QRect& box) const;
  std::optional<THandle> HandleAt(const QPoint& point) const;
  // The boxes the selection would get from the gesture so far.
  std::vector<TGeometryChange> GestureChanges(const QPoint& to) const;
  // The rectangle being drawn from the palette, its corners on the grid unless Alt is held.
  QRect PlacedRect() const;
  void Commit(const std::vector<TGeometryChange>& changes);
  void UpdateSize();
  // The lines of the components that stay, found once as a drag or resize begins.
  void BeginSnap();
  // Where the gesture's box snaps to now, to the other components' lines or to the grid; Alt
  // held moves it freely.
  void UpdateSnap(Qt::KeyboardModifiers modifiers);
  // The frame that shows the keyboard focus, along the edges of the part of the canvas in view.
  QRegion FocusFrameArea() const;
  void UpdateFocusFrame();

  StudioDocument& FDocument;
  QPoint
      FOrigin;  // the point of the form at the canvas's top left corner; never right or below 0,0
  TGesture FGesture = TGesture::None;
  // Where the gesture began and where it is now, as points of the form.
  QPoint FPressPoint;
  QPoint FCurrentPoint;
  THandle FHandle;
  bool FBandAdds = false;
  QRubberBand* FBand = nullptr;
  std::string FPlacing;
  // The components as drawn over FLayerArea (canvas coordinates). A change of the form adds
  // where it changed to FLayerDamage (form coordinates), drawn again at the next repaint.
  QPixmap FLayer;
  QRect FLayerArea;
  bool FLayerValid = false;
  QRegion FLayerDamage;
  // What the picture shows: the components over FDrawnArea (form coordinates) as they are now.
  std::vector<TDrawnComponent> FDrawn;
  // Every component's box, in the form's order, as it was at the last change of the form.
  std::vector<QRect> FBoxes;
  QRect FClientArea;  // the form's own client area, as last drawn
  QRect FDrawnArea;
  QRegion FHandled;       // where handles were drawn for the selection
  QRegion FGestureShown;  // where the gesture's outlines were drawn
  int FGridStep = 8;
  bool FPlaceFree = false;  // Alt held while placing: the corners stay where the pointer is
  QBrush FGridBrush;
  // The snapping of the gesture under way: the others' lines, the box that moves as it was at
  // the press (the selection's bounding box for a move), and the shift and guides of now.
  TAxisLines FLinesX, FLinesY;
  QRect FMovingBox;
  QPoint FSnapShift;
  std::vector<int> FGuidesX, FGuidesY;
  QRegion FFocusShown;  // where the focus frame was drawn
};

}  // namespace Studio
