// The canvas. A gesture is shown as dashed outlines while it lasts and stored only when it ends,
// as one change through the core, so the editors' checks decide whether it lands.
#include "FormCanvas.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QRubberBand>
#include <QVector>
#include <algorithm>
#include <map>
#include <unordered_set>

#include "ComponentPainter.h"
#include "FormEdge.h"
#include "SnapGrid.h"

namespace Studio {

namespace {

constexpr int kHandleSize = 7;
// Ctrl with an arrow key moves by the grid's step, or by this much when there is no grid.
constexpr int kLongStep = 8;
constexpr int kFocusFrameWidth = 2;
constexpr int kMargin = 40;
// The canvas grows with the form but stops where no window could show it whole anyway: at most
// this wide and high, of which at most half left of and above the form's origin.
constexpr int kLargestSide = 8000;
constexpr int kLargestReachBefore = kLargestSide / 2;

const QColor kFormColor(236, 236, 236);
const QColor kGuideColor(230, 30, 150);

// The form's face with a dot at every point of the grid, as one tile the painter repeats: a
// brush costs the same whatever the area, and only the part drawn is filled.
QBrush GridBrush(int step) {
  if (step <= 1) return QBrush(kFormColor);
  QPixmap tile(step, step);
  tile.fill(kFormColor);
  QPainter painter(&tile);
  painter.setPen(QColor(180, 180, 180));
  painter.drawPoint(0, 0);
  painter.end();
  return QBrush(tile);
}

// A handle: a dark square, with a grey inside unless it is solid.
QPixmap HandlePicture(bool solid, qreal ratio) {
  static std::map<std::pair<bool, qreal>, QPixmap> pictures;
  QPixmap& picture = pictures[{solid, ratio}];
  if (picture.isNull()) {
    picture = QPixmap(QSize(kHandleSize, kHandleSize) * ratio);
    picture.setDevicePixelRatio(ratio);
    QPainter painter(&picture);
    const QRect square(0, 0, kHandleSize, kHandleSize);
    painter.fillRect(square, QColor(20, 20, 20));
    if (!solid) painter.fillRect(square.adjusted(1, 1, -1, -1), QColor(160, 160, 160));
  }
  return picture;
}

// Past this share of the picture changed, the picture is drawn again whole: clipping every
// component to a region of many rectangles would cost more than drawing them all.
constexpr double kLargestPartOfPicture = 0.5;

long long AreaOf(const QRegion& region) {
  long long area = 0;
  for (const QRect& rect : region) area += static_cast<long long>(rect.width()) * rect.height();
  return area;
}

// The outline a gesture shows for a change that may lie far outside what a window can draw.
QRect GhostRect(const TGeometryChange& change) {
  const auto clamp = [](long long value) {
    static constexpr long long limit = 1 << 28;
    return static_cast<int>(std::clamp(value, -limit, limit));
  };
  return QRect(clamp(change.Left), clamp(change.Top), clamp(change.Width), clamp(change.Height))
      .normalized()
      .adjusted(0, 0, -1, -1);
}

}  // namespace

FormCanvas::FormCanvas(StudioDocument& document, QWidget* parent)
    : QWidget(parent), FDocument(document) {
  setObjectName("formCanvas");
  setFocusPolicy(Qt::StrongFocus);
  setAttribute(Qt::WA_OpaquePaintEvent);
  setMouseTracking(false);
  SetGridStep(kDefaultGridStep);
  connect(&FDocument, &StudioDocument::FormChanged, this, [this] {
    UpdateSize();
    // The form's own size changes the whole picture's ground, which no component's area covers.
    if (const QRect client = FormClientRect(FDocument.Core().FormClientArea());
        client != FClientArea) {
      FClientArea = client;
      FLayerValid = false;
    }
    if (FLayerValid) {
      // Only where components entered, left or look different is the picture drawn again.
      const QRect area = FLayerArea.translated(FOrigin);
      std::vector<TDrawnComponent> now = DrawnComponents(FDocument.Core(), area, FBoxes);
      const QRegion changed = ChangedArea(FDrawn, now, area);
      FDrawn = std::move(now);
      FDrawnArea = area;
      FLayerDamage += changed;
      update(changed.translated(-FOrigin));
    } else {
      FDrawnArea = QRect();
      update();
    }
    const QRegion handles = HandleArea();
    update(FHandled.united(handles));
    FHandled = handles;
  });
  connect(&FDocument, &StudioDocument::SelectionChanged, this, [this] {
    // Only the handles change: what they covered and what they cover now is repainted, from the
    // picture of the components that the canvas keeps.
    const QRegion now = HandleArea();
    update(FHandled.united(now));
    FHandled = now;
  });
  FClientArea = FormClientRect(FDocument.Core().FormClientArea());
  UpdateSize();
}

FormCanvas::~FormCanvas() = default;

QSize FormCanvas::sizeHint() const { return minimumSize(); }

void FormCanvas::UpdateSize() {
  // The bounding box of the components with a margin, always holding the form's own corner and
  // a first page, and no further out on any side than a window could ever scroll through.
  int left = 0, top = 0, right = 400, bottom = 300;
  const QRect client = FormClientRect(FDocument.Core().FormClientArea());
  right = std::max(right, std::min(client.right() + kMargin, kLargestSide / 2));
  bottom = std::max(bottom, std::min(client.bottom() + kMargin, kLargestSide / 2));
  FBoxes = FormBoxes(FDocument.Core());
  for (const QRect& box : FBoxes) {
    // Only a component that lies there moves the canvas's start off the form's corner.
    if (box.left() < 0) left = std::min(left, std::max(box.left() - kMargin, -kLargestReachBefore));
    if (box.top() < 0) top = std::min(top, std::max(box.top() - kMargin, -kLargestReachBefore));
  }
  for (const QRect& box : FBoxes) {
    right = std::max(right, std::min(box.right() + kMargin, left + kLargestSide));
    bottom = std::max(bottom, std::min(box.bottom() + kMargin, top + kLargestSide));
  }
  if (FOrigin != QPoint(left, top)) {
    FOrigin = QPoint(left, top);
    FLayerValid = false;
    // What the canvas shows moves with its origin: a rubber band under way goes with it.
    if (FBand != nullptr && FBand->isVisible())
      FBand->setGeometry(QRect(ToCanvas(FPressPoint), ToCanvas(FCurrentPoint)).normalized());
  }
  setMinimumSize(right - left, bottom - top);
}

const Designer::TFormComponent* FormCanvas::ComponentAt(const QPoint& point) const {
  const auto& components = FDocument.Form().Components;
  for (auto component = components.rbegin(); component != components.rend(); ++component) {
    if (Box(*component).contains(point)) return &*component;
  }
  return nullptr;
}

void FormCanvas::SetGridStep(int step) {
  step = UsableGridStep(step);
  if (step == FGridStep && FGridBrush.style() != Qt::NoBrush) return;
  FGridStep = step;
  FGridBrush = GridBrush(step);
  // The dots are in the picture of the components, under them: it is drawn again.
  FLayerValid = false;
  update();
}

void FormCanvas::SetPlacing(const std::string& className) {
  FPlacing = className;
  FGesture = TGesture::None;
  setCursor(FPlacing.empty() ? Qt::ArrowCursor : Qt::CrossCursor);
  update();
}

std::vector<QRect> FormCanvas::HandleRects(const QRect& box) const {
  const int half = kHandleSize / 2;
  const int xs[] = {box.left(), box.center().x(), box.right()};
  const int ys[] = {box.top(), box.center().y(), box.bottom()};
  std::vector<QRect> handles;
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < 3; ++column) {
      if (row == 1 && column == 1) continue;
      handles.emplace_back(xs[column] - half, ys[row] - half, kHandleSize, kHandleSize);
    }
  }
  return handles;
}

std::optional<FormCanvas::THandle> FormCanvas::HandleAt(const QPoint& point) const {
  // Handles resize one component at a time, as they do in every form designer.
  if (FDocument.Selection().size() != 1 || FDocument.Core().FormSelected()) return std::nullopt;
  const QRect box = Box(*FDocument.Selection().front());
  const std::vector<QRect> handles = HandleRects(box);
  for (std::size_t i = 0; i < handles.size(); ++i) {
    if (!handles[i].contains(point)) continue;
    const std::size_t cell = i < 4 ? i : i + 1;  // the middle cell has no handle
    THandle handle;
    handle.Left = cell % 3 == 0;
    handle.Right = cell % 3 == 2;
    handle.Top = cell / 3 == 0;
    handle.Bottom = cell / 3 == 2;
    return handle;
  }
  return std::nullopt;
}

QRect FormCanvas::Box(const Designer::TFormComponent& component) const {
  return ComponentRect(FDocument.Core().Bounds(component));
}

QRect FormCanvas::KeptBox(const Designer::TFormComponent& component) const {
  const auto& components = FDocument.Form().Components;
  if (FBoxes.size() == components.size() && !components.empty() &&
      &component >= components.data() && &component < components.data() + components.size())
    return FBoxes[static_cast<std::size_t>(&component - components.data())];
  return Box(component);
}

void FormCanvas::PaintComponents(QPainter& painter, const QRect& area,
                                 const std::vector<TDrawnComponent>& drawn,
                                 const QRegion* part) const {
  painter.setRenderHint(QPainter::Antialiasing, false);
  const QRect bounds = part != nullptr ? part->boundingRect() : area;
  if (part != nullptr) painter.setClipRegion(*part);
  painter.fillRect(bounds, FGridBrush);
  PaintFormEdge(painter, bounds, FClientArea);
  for (const TDrawnComponent& component : drawn) {
    if (!bounds.intersects(component.Reach)) continue;
    if (part != nullptr && !part->intersects(component.Reach)) continue;
    // The box is cut to the whole picture's area, not to the part: a part drawn again must give
    // the pixels a whole drawing gives.
    PaintComponent(painter, *style(), component.Look(), component.Box, area);
  }
  if (part != nullptr) painter.setClipping(false);
}

void FormCanvas::PaintMarks(QPainter& painter, const QRect& area, bool keptBoxes) const {
  // The first selected component has solid handles: it is the one expressions read from; the
  // others have a dark square with a grey inside. Only the handles in the area are drawn, a
  // large selection being mostly out of view, and each as a copy of a picture of the handle: a
  // selection of thousands has tens of thousands of handles, and copying a handle costs a fifth
  // of filling its two squares.
  const qreal ratio = painter.device() != nullptr ? painter.device()->devicePixelRatioF() : 1.0;
  const QPixmap solidHandle = HandlePicture(true, ratio);
  const QPixmap hollowHandle = HandlePicture(false, ratio);
  if (FDocument.Core().FormSelected()) {
    for (const QRect& band : FormSelectionBand(FClientArea) & QRegion(area))
      painter.fillRect(band, palette().color(QPalette::Highlight));
  }
  bool first = true;
  const QRect reach = area.adjusted(-kHandleSize, -kHandleSize, kHandleSize, kHandleSize);
  for (const Designer::TFormComponent* component : FDocument.Selection()) {
    // The form itself, selected, has the band round its edge and no handles.
    if (component == &FDocument.Form().Self) continue;
    const QRect box = keptBoxes ? KeptBox(*component) : Box(*component);
    const bool solid = std::exchange(first, false);
    if (!reach.intersects(box.adjusted(0, 0, 1, 1))) continue;
    for (const QRect& handle : HandleRects(box)) {
      if (handle.intersects(area))
        painter.drawPixmap(handle.topLeft(), solid ? solidHandle : hollowHandle);
    }
  }

  if (FGesture == TGesture::Place) {
    painter.setPen(QPen(QColor(20, 20, 20), 1, Qt::DashLine));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(PlacedRect());
  }
  if (FGesture == TGesture::Move || FGesture == TGesture::Resize) {
    painter.setPen(QPen(QColor(20, 20, 20), 1, Qt::DashLine));
    painter.setBrush(Qt::NoBrush);
    for (const TGeometryChange& change : GestureChanges(FCurrentPoint)) {
      painter.drawRect(GhostRect(change));
    }
    // The guides cross the whole canvas, one pixel wide, over everything else.
    painter.setPen(QPen(kGuideColor, 0));
    for (const int x : FGuidesX) painter.drawLine(x, area.top(), x, area.bottom());
    for (const int y : FGuidesY) painter.drawLine(area.left(), y, area.right(), y);
  }
  if (hasFocus()) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(palette().color(QPalette::Highlight));
    for (const QRect& band : FocusFrameArea()) painter.drawRect(band.translated(FOrigin));
  }
}

QRegion FormCanvas::FocusFrameArea() const {
  if (!hasFocus()) return {};
  const QRect view = visibleRegion().boundingRect() & rect();
  if (view.isEmpty()) return {};
  return QRegion(view).subtracted(QRegion(
      view.adjusted(kFocusFrameWidth, kFocusFrameWidth, -kFocusFrameWidth, -kFocusFrameWidth)));
}

void FormCanvas::UpdateFocusFrame() {
  // What the frame covered and what it covers now, as the view scrolls or changes its size.
  const QRegion now = FocusFrameArea();
  update(FFocusShown.united(now));
  FFocusShown = now;
}

void FormCanvas::PaintForm(QPainter& painter, const QRect& canvasArea) const {
  // Drawn in the form's coordinates, so the grid and the components keep their places on it.
  painter.save();
  painter.translate(-FOrigin);
  const QRect area = canvasArea.translated(FOrigin);
  PaintComponents(painter, area, DrawnComponents(FDocument.Core(), area));
  // Everything from the core as it is now, nothing from what the canvas keeps.
  PaintMarks(painter, area, false);
  painter.restore();
}

QRegion FormCanvas::HandleArea() const {
  const auto& selection = FDocument.Selection();
  // Past a few hundred, the whole canvas: the handles of a large selection are all over it, and
  // the region of each would cost more than the repaint it saves.
  constexpr std::size_t kFewHandles = 256;
  QRegion area;
  if (selection.size() > kFewHandles) return QRegion(rect());
  if (FDocument.Core().FormSelected()) return FormSelectionBand(FClientArea).translated(-FOrigin);
  for (const Designer::TFormComponent* component : selection) {
    const QRect box = KeptBox(*component);
    area += ToCanvasRect(box.adjusted(-kHandleSize, -kHandleSize, kHandleSize, kHandleSize));
  }
  return area;
}

QRegion FormCanvas::GestureArea() const {
  QRegion area;
  if (FGesture == TGesture::Place) {
    area += ToCanvasRect(PlacedRect().adjusted(-1, -1, 2, 2));
  } else if (FGesture == TGesture::Move || FGesture == TGesture::Resize) {
    const std::vector<TGeometryChange> changes = GestureChanges(FCurrentPoint);
    constexpr std::size_t kFewOutlines = 256;
    QRect round;
    for (const TGeometryChange& change : changes) {
      const QRect outline = GhostRect(change).adjusted(-1, -1, 2, 2);
      if (changes.size() > kFewOutlines) {
        round |= outline;
      } else {
        area += ToCanvasRect(outline);
      }
    }
    if (!round.isEmpty()) area += ToCanvasRect(round);
    for (const int x : FGuidesX) area += QRect(ToCanvas(QPoint(x, 0)).x(), 0, 1, height());
    for (const int y : FGuidesY) area += QRect(0, ToCanvas(QPoint(0, y)).y(), width(), 1);
  }
  return area;
}

void FormCanvas::UpdateGesture() {
  // A drag repaints where its outlines were and where they are now, not the whole canvas.
  const QRegion now = GestureArea();
  update(FGestureShown.united(now));
  FGestureShown = now;
}

void FormCanvas::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  const QRect exposed = event->rect();
  // The components are drawn once into a picture of the part of the canvas in view, and the
  // picture is kept until the form changes or another part comes into view: a change of the
  // selection or a drag frame only draws the handles and outlines over it.
  const QRect visible = visibleRegion().boundingRect() & rect();
  if (!visible.contains(exposed)) {
    // A picture of the canvas beyond what is in view (a grab of the whole): drawn directly,
    // since keeping a picture of up to 8000 by 8000 pixels would cost more than it saves.
    PaintForm(painter, exposed);
    return;
  }
  const qreal ratio = devicePixelRatioF();
  if (FLayerValid && FLayerArea.contains(exposed) && !FLayerDamage.isEmpty()) {
    // After a change of the form, only where it changed, unless that is most of the picture.
    const long long whole = static_cast<long long>(FLayerArea.width()) * FLayerArea.height();
    if (AreaOf(FLayerDamage) > kLargestPartOfPicture * static_cast<double>(whole)) {
      FLayerValid = false;
    } else {
      QPainter layer(&FLayer);
      layer.translate(-FLayerArea.topLeft() - FOrigin);
      PaintComponents(layer, FDrawnArea, FDrawn, &FLayerDamage);
    }
    FLayerDamage = QRegion();
  }
  if (!FLayerValid || !FLayerArea.contains(exposed)) {
    FLayerArea = visible;
    // The picture is painted over whole (the grid's ground is opaque), so one of the same size
    // is drawn into again: a new one of a full view's pixels is memory the system must hand over
    // and clear at every change of most of the form.
    if (FLayer.size() != visible.size() * ratio || FLayer.devicePixelRatio() != ratio) {
      FLayer = QPixmap(visible.size() * ratio);
      FLayer.setDevicePixelRatio(ratio);
    }
    QPainter layer(&FLayer);
    layer.translate(-visible.topLeft() - FOrigin);
    const QRect area = visible.translated(FOrigin);
    if (FDrawnArea != area) {
      FDrawn = DrawnComponents(FDocument.Core(), area, FBoxes);
      FDrawnArea = area;
    }
    PaintComponents(layer, area, FDrawn);
    FLayerValid = true;
    FLayerDamage = QRegion();
  }
  painter.drawPixmap(exposed.topLeft(), FLayer,
                     QRectF(QPointF(exposed.topLeft() - FLayerArea.topLeft()) * ratio,
                            QSizeF(exposed.size()) * ratio));
  painter.translate(-FOrigin);
  PaintMarks(painter, exposed.translated(FOrigin), true);
}

void FormCanvas::BeginSnap() {
  FSnapShift = QPoint();
  FGuidesX.clear();
  FGuidesY.clear();
  FMovingBox = QRect();
  for (const Designer::TFormComponent* component : FDocument.Selection())
    FMovingBox |= KeptBox(*component);
  std::vector<int> xs, ys;
  if (FGridStep > 1) {
    const auto& components = FDocument.Form().Components;
    std::unordered_set<const Designer::TFormComponent*> moving(FDocument.Selection().begin(),
                                                               FDocument.Selection().end());
    xs.reserve(components.size() * 3);
    ys.reserve(components.size() * 3);
    for (const Designer::TFormComponent& component : components) {
      if (moving.count(&component) != 0) continue;
      const QRect box = KeptBox(component);
      if (box.isEmpty()) continue;
      xs.insert(xs.end(), {box.x(), box.x() + box.width() / 2, box.x() + box.width()});
      ys.insert(ys.end(), {box.y(), box.y() + box.height() / 2, box.y() + box.height()});
    }
  }
  FLinesX = TAxisLines(std::move(xs));
  FLinesY = TAxisLines(std::move(ys));
}

void FormCanvas::UpdateSnap(Qt::KeyboardModifiers modifiers) {
  FSnapShift = QPoint();
  FGuidesX.clear();
  FGuidesY.clear();
  if ((FGesture != TGesture::Move && FGesture != TGesture::Resize) || FMovingBox.isEmpty()) return;
  if ((modifiers & Qt::AltModifier) != 0) return;
  const QPoint delta = FCurrentPoint - FPressPoint;
  const QRect box = FMovingBox.translated(delta);
  TMovingLines x, y;
  // Edges as the lines between pixels: a right edge is the line past the box's last pixel.
  const int right = box.x() + box.width(), bottom = box.y() + box.height();
  if (FGesture == TGesture::Move) {
    x = {{box.x(), box.x() + box.width() / 2, right}, box.x()};
    y = {{box.y(), box.y() + box.height() / 2, bottom}, box.y()};
  } else {
    // Only the edges the handle moves snap; the others stay where they are.
    if (FHandle.Left) x = {{box.x()}, box.x()};
    if (FHandle.Right) x = {{right}, right};
    if (FHandle.Top) y = {{box.y()}, box.y()};
    if (FHandle.Bottom) y = {{bottom}, bottom};
  }
  if (!x.Lines.empty()) {
    TAxisSnap snap = SnapAxis(x, FLinesX, FGridStep);
    FSnapShift.setX(snap.Shift);
    FGuidesX = std::move(snap.Guides);
  }
  if (!y.Lines.empty()) {
    TAxisSnap snap = SnapAxis(y, FLinesY, FGridStep);
    FSnapShift.setY(snap.Shift);
    FGuidesY = std::move(snap.Guides);
  }
}

std::vector<TGeometryChange> FormCanvas::GestureChanges(const QPoint& to) const {
  const QPoint delta = to - FPressPoint + FSnapShift;
  std::vector<TGeometryChange> changes;
  const Designer::TDesigner& core = FDocument.Core();
  for (const Designer::TFormComponent* component : FDocument.Selection()) {
    const std::optional<Designer::TBounds> bounds = core.Bounds(*component);
    if (!bounds) continue;
    // The values are taken as stored, not as drawn, so a move keeps a negative size as it was.
    long long left = bounds->Left, top = bounds->Top;
    long long right = left + bounds->Width, bottom = top + bounds->Height;
    if (FGesture == TGesture::Move) {
      left += delta.x();
      right += delta.x();
      top += delta.y();
      bottom += delta.y();
    } else {
      if (FHandle.Left) left += delta.x();
      if (FHandle.Right) right += delta.x();
      if (FHandle.Top) top += delta.y();
      if (FHandle.Bottom) bottom += delta.y();
      // An edge dragged across the opposite one turns the box over instead of making it negative.
      if (right < left) std::swap(left, right);
      if (bottom < top) std::swap(top, bottom);
    }
    changes.push_back({component, left, top, right - left, bottom - top});
  }
  return changes;
}

QRect FormCanvas::PlacedRect() const {
  // From the point pressed to the point let go, as a drag's move counts: 300 to 360 is 60.
  const int step = FPlaceFree ? 1 : FGridStep;
  const auto snap = [step](int value) { return static_cast<int>(SnapToGrid(value, step)); };
  const int left = snap(std::min(FPressPoint.x(), FCurrentPoint.x()));
  const int top = snap(std::min(FPressPoint.y(), FCurrentPoint.y()));
  // A side drawn shorter than half a step would snap to nothing: it keeps one step.
  const int right = std::max(snap(std::max(FPressPoint.x(), FCurrentPoint.x())), left + step);
  const int bottom = std::max(snap(std::max(FPressPoint.y(), FCurrentPoint.y())), top + step);
  return QRect(QPoint(left, top), QSize(right - left, bottom - top));
}

void FormCanvas::Commit(const std::vector<TGeometryChange>& changes) {
  // The core stores only what changes, and a change that changes nothing is no step.
  std::string message;
  if (!FDocument.ChangeGeometry(changes, message))
    emit ChangeRefused(QString::fromStdString(message));
}

void FormCanvas::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::RightButton) {
    // The context menu acts on what was clicked: a component outside the selection becomes it.
    const Designer::TFormComponent* hit = ComponentAt(ToForm(event->position().toPoint()));
    if (hit != nullptr && !FDocument.IsSelected(hit)) FDocument.Select({hit});
    return QWidget::mousePressEvent(event);
  }
  if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
  setFocus(Qt::MouseFocusReason);
  FPressPoint = FCurrentPoint = ToForm(event->position().toPoint());
  if (!FPlacing.empty()) {
    FGesture = TGesture::Place;
    FPlaceFree = (event->modifiers() & Qt::AltModifier) != 0;
    return;
  }
  const bool control = (event->modifiers() & Qt::ControlModifier) != 0;
  if (!control) {
    if (std::optional<THandle> handle = HandleAt(FPressPoint)) {
      FHandle = *handle;
      FGesture = TGesture::Resize;
      BeginSnap();
      return;
    }
  }
  const Designer::TFormComponent* hit = ComponentAt(FPressPoint);
  if (hit != nullptr && control) {
    FDocument.ToggleSelected(hit);
    FGesture = TGesture::None;
  } else if (hit != nullptr) {
    if (!FDocument.IsSelected(hit)) FDocument.Select({hit});
    FGesture = TGesture::Pending;
  } else {
    // Empty space is the form's own: a click there selects the form, as its title would.
    if (!control) FDocument.Select({&FDocument.Form().Self});
    FBandAdds = control;
    FGesture = TGesture::Band;
    if (FBand == nullptr) FBand = new QRubberBand(QRubberBand::Rectangle, this);
    FBand->setGeometry(QRect(ToCanvas(FPressPoint), QSize()));
    FBand->show();
  }
}

void FormCanvas::mouseMoveEvent(QMouseEvent* event) {
  FCurrentPoint = ToForm(event->position().toPoint());
  switch (FGesture) {
    case TGesture::Pending:
      if ((FCurrentPoint - FPressPoint).manhattanLength() >= QApplication::startDragDistance()) {
        FGesture = TGesture::Move;
        BeginSnap();
        UpdateSnap(event->modifiers());
        UpdateGesture();
      }
      break;
    case TGesture::Move:
    case TGesture::Resize:
      UpdateSnap(event->modifiers());
      UpdateGesture();
      break;
    case TGesture::Place:
      FPlaceFree = (event->modifiers() & Qt::AltModifier) != 0;
      UpdateGesture();
      break;
    case TGesture::Band:
      FBand->setGeometry(QRect(ToCanvas(FPressPoint), ToCanvas(FCurrentPoint)).normalized());
      break;
    case TGesture::None:
      break;
  }
}

void FormCanvas::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QWidget::mouseReleaseEvent(event);
  FCurrentPoint = ToForm(event->position().toPoint());
  const TGesture gesture = std::exchange(FGesture, TGesture::None);
  switch (gesture) {
    case TGesture::Move:
    case TGesture::Resize: {
      // The gesture's state is read while it is still the current one.
      FGesture = gesture;
      UpdateSnap(event->modifiers());
      const std::vector<TGeometryChange> changes = GestureChanges(FCurrentPoint);
      FGesture = TGesture::None;
      // The guides go with the outlines.
      UpdateGesture();
      FSnapShift = QPoint();
      FGuidesX.clear();
      FGuidesY.clear();
      Commit(changes);
      break;
    }
    case TGesture::Place: {
      // A click places the class at its default size, a drag gives it the rectangle drawn;
      // either snaps to the grid as a drag of a component does.
      UpdateGesture();
      FPlaceFree = (event->modifiers() & Qt::AltModifier) != 0;
      const QRect drawn = PlacedRect();
      Designer::TPlacement placement;
      placement.Left = drawn.x();
      placement.Top = drawn.y();
      if ((FCurrentPoint - FPressPoint).manhattanLength() >= QApplication::startDragDistance()) {
        placement.Width = drawn.width();
        placement.Height = drawn.height();
      }
      const std::string className = std::exchange(FPlacing, std::string());
      setCursor(Qt::ArrowCursor);
      std::string message;
      if (!FDocument.Add(className, placement, message))
        emit ChangeRefused(QString::fromStdString(message));
      emit PlacingEnded();
      break;
    }
    case TGesture::Pending:
      // A click without a drag on one of several selected components selects it alone.
      if (const Designer::TFormComponent* hit = ComponentAt(FPressPoint)) FDocument.Select({hit});
      break;
    case TGesture::Band: {
      const QRect band = QRect(FPressPoint, FCurrentPoint).normalized();
      FBand->hide();
      std::vector<const Designer::TFormComponent*> selection;
      std::unordered_set<const Designer::TFormComponent*> taken;
      if (FBandAdds) {
        selection.assign(FDocument.Selection().begin(), FDocument.Selection().end());
        taken.insert(selection.begin(), selection.end());
      }
      for (const Designer::TFormComponent& component : FDocument.Form().Components) {
        if (band.intersects(Box(component)) && taken.insert(&component).second)
          selection.push_back(&component);
      }
      // A band that caught nothing leaves the form selected, as the click on empty space did.
      if (selection.empty()) selection.push_back(&FDocument.Form().Self);
      FDocument.Select(std::move(selection));
      break;
    }
    case TGesture::None:
      break;
  }
}

void FormCanvas::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape && (FGesture != TGesture::None || !FPlacing.empty())) {
    UpdateGesture();
    FGesture = TGesture::None;
    FSnapShift = QPoint();
    FGuidesX.clear();
    FGuidesY.clear();
    if (FBand != nullptr) FBand->hide();
    if (!FPlacing.empty()) {
      SetPlacing({});
      emit PlacingEnded();
    }
    UpdateGesture();
    return;
  }
  int dx = 0, dy = 0;
  switch (event->key()) {
    case Qt::Key_Left:
      dx = -1;
      break;
    case Qt::Key_Right:
      dx = 1;
      break;
    case Qt::Key_Up:
      dy = -1;
      break;
    case Qt::Key_Down:
      dy = 1;
      break;
    default:
      return QWidget::keyPressEvent(event);
  }
  if (FGesture != TGesture::None) return;
  if (FDocument.Selection().empty() || FDocument.Core().FormSelected()) {
    // Tabbed to with nothing selected, or with the form, which has no place to move, the keys
    // would have nothing to act on: the first component is chosen, and the status bar says so,
    // since it may be out of view.
    const auto& components = FDocument.Form().Components;
    if (components.empty()) {
      emit Noted(tr("The form has no components to move."));
      return;
    }
    FDocument.Select({&components.front()});
    emit Noted(tr("%1 is selected: the arrow keys move it, with Shift they resize it.")
                   .arg(QString::fromStdString(components.front().Name)));
    return;
  }
  // Control steps by the grid; Shift resizes from the bottom right corner instead of moving.
  if ((event->modifiers() & Qt::ControlModifier) != 0) {
    const int step = FGridStep > 1 ? FGridStep : kLongStep;
    dx *= step;
    dy *= step;
  }
  const bool resize = (event->modifiers() & Qt::ShiftModifier) != 0;
  std::vector<TGeometryChange> changes;
  const Designer::TDesigner& core = FDocument.Core();
  for (const Designer::TFormComponent* component : FDocument.Selection()) {
    const std::optional<Designer::TBounds> bounds = core.Bounds(*component);
    if (!bounds) continue;
    TGeometryChange change{component, bounds->Left, bounds->Top, bounds->Width, bounds->Height};
    if (resize) {
      change.Width += dx;
      change.Height += dy;
    } else {
      change.Left += dx;
      change.Top += dy;
    }
    changes.push_back(change);
  }
  Commit(changes);
}

void FormCanvas::focusInEvent(QFocusEvent* event) {
  QWidget::focusInEvent(event);
  UpdateFocusFrame();
}

void FormCanvas::focusOutEvent(QFocusEvent* event) {
  QWidget::focusOutEvent(event);
  UpdateFocusFrame();
}

void FormCanvas::moveEvent(QMoveEvent* event) {
  QWidget::moveEvent(event);
  // A scroll moves the canvas under the view; the frame stays along the view's edges.
  if (hasFocus()) UpdateFocusFrame();
}

bool FormCanvas::event(QEvent* event) {
  // The part in view changes with the view's size too, which the canvas is not told of itself.
  if (event->type() == QEvent::ParentAboutToChange && parentWidget() != nullptr)
    parentWidget()->removeEventFilter(this);
  if (event->type() == QEvent::ParentChange && parentWidget() != nullptr)
    parentWidget()->installEventFilter(this);
  return QWidget::event(event);
}

bool FormCanvas::eventFilter(QObject* watched, QEvent* event) {
  if (watched == parentWidget() && event->type() == QEvent::Resize && hasFocus())
    UpdateFocusFrame();
  return QWidget::eventFilter(watched, event);
}

}  // namespace Studio
