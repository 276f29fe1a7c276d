// The canvas. A gesture is shown as dashed outlines while it lasts and stored only when it ends,
// as one change through the core, so the editors' checks decide whether it lands.
#include "FormCanvas.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QRubberBand>
#include <algorithm>

#include "ComponentPainter.h"
#include "components/Components.h"

namespace Studio {

namespace {

constexpr int kHandleSize = 7;
constexpr int kGridStep = 8;
constexpr int kMargin = 40;
// The canvas grows with the form but stops where no window could show it whole anyway: at most
// this wide and high, of which at most half left of and above the form's origin.
constexpr int kLargestSide = 8000;
constexpr int kLargestReachBefore = kLargestSide / 2;

QBrush GridBrush() {
  QPixmap tile(kGridStep, kGridStep);
  tile.fill(QColor(236, 236, 236));
  QPainter painter(&tile);
  painter.setPen(QColor(180, 180, 180));
  painter.drawPoint(0, 0);
  return QBrush(tile);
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

// How far a figure may reach outside its box when it is turned.
int TurnReach(const QRect& box) { return std::max(box.width(), box.height()) / 2; }

}  // namespace

FormCanvas::FormCanvas(StudioDocument& document, QWidget* parent)
    : QWidget(parent), FDocument(document) {
  setObjectName("formCanvas");
  setFocusPolicy(Qt::StrongFocus);
  setAttribute(Qt::WA_OpaquePaintEvent);
  setMouseTracking(false);
  connect(&FDocument, &StudioDocument::FormChanged, this, [this] {
    UpdateSize();
    update();
  });
  connect(&FDocument, &StudioDocument::SelectionChanged, this, qOverload<>(&QWidget::update));
  UpdateSize();
}

FormCanvas::~FormCanvas() = default;

QSize FormCanvas::sizeHint() const { return minimumSize(); }

void FormCanvas::UpdateSize() {
  // The bounding box of the components with a margin, always holding the form's own corner and
  // a first page, and no further out on any side than a window could ever scroll through.
  int left = 0, top = 0, right = 400, bottom = 300;
  const auto& components = FDocument.Form().Components;
  for (const Designer::TFormComponent& component : components) {
    const QRect box = ComponentRect(component.Object.get());
    // Only a component that lies there moves the canvas's start off the form's corner.
    if (box.left() < 0) left = std::min(left, std::max(box.left() - kMargin, -kLargestReachBefore));
    if (box.top() < 0) top = std::min(top, std::max(box.top() - kMargin, -kLargestReachBefore));
  }
  for (const Designer::TFormComponent& component : components) {
    const QRect box = ComponentRect(component.Object.get());
    right = std::max(right, std::min(box.right() + kMargin, left + kLargestSide));
    bottom = std::max(bottom, std::min(box.bottom() + kMargin, top + kLargestSide));
  }
  if (FOrigin != QPoint(left, top)) {
    FOrigin = QPoint(left, top);
    // What the canvas shows moves with its origin: a rubber band under way goes with it.
    if (FBand != nullptr && FBand->isVisible())
      FBand->setGeometry(QRect(ToCanvas(FPressPoint), ToCanvas(FCurrentPoint)).normalized());
  }
  setMinimumSize(right - left, bottom - top);
}

const Designer::TFormComponent* FormCanvas::ComponentAt(const QPoint& point) const {
  const auto& components = FDocument.Form().Components;
  for (auto component = components.rbegin(); component != components.rend(); ++component) {
    if (ComponentRect(component->Object.get()).contains(point)) return &*component;
  }
  return nullptr;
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
  if (FDocument.Selection().size() != 1) return std::nullopt;
  const QRect box = ComponentRect(FDocument.Selection().front()->Object.get());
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

void FormCanvas::PaintForm(QPainter& painter, const QRect& canvasArea) const {
  // Drawn in the form's coordinates, so the grid and the components keep their places on it.
  painter.save();
  painter.translate(-FOrigin);
  const QRect area = canvasArea.translated(FOrigin);
  painter.fillRect(area, GridBrush());
  painter.setRenderHint(QPainter::Antialiasing, false);
  for (const Designer::TFormComponent& component : FDocument.Form().Components) {
    const QRect box = ComponentRect(component.Object.get());
    const int reach = TurnReach(box);
    if (!area.intersects(box.adjusted(-reach, -reach, reach, reach))) continue;
    PaintComponent(painter, *style(), component.Object.get(), area);
  }

  // The first selected component has solid handles: it is the one expressions read from.
  bool first = true;
  for (const Designer::TFormComponent* component : FDocument.Selection()) {
    const QRect box = ComponentRect(component->Object.get());
    painter.setPen(QColor(20, 20, 20));
    painter.setBrush(first ? QColor(20, 20, 20) : QColor(160, 160, 160));
    for (const QRect& handle : HandleRects(box)) painter.drawRect(handle.adjusted(0, 0, -1, -1));
    first = false;
  }

  if (FGesture == TGesture::Place) {
    painter.setPen(QPen(QColor(20, 20, 20), 1, Qt::DashLine));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRect(FPressPoint, FCurrentPoint).normalized());
  }
  if (FGesture == TGesture::Move || FGesture == TGesture::Resize) {
    painter.setPen(QPen(QColor(20, 20, 20), 1, Qt::DashLine));
    painter.setBrush(Qt::NoBrush);
    for (const TGeometryChange& change : GestureChanges(FCurrentPoint)) {
      painter.drawRect(GhostRect(change));
    }
  }
  painter.restore();
}

void FormCanvas::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  PaintForm(painter, event->rect());
}

std::vector<TGeometryChange> FormCanvas::GestureChanges(const QPoint& to) const {
  const QPoint delta = to - FPressPoint;
  std::vector<TGeometryChange> changes;
  for (const Designer::TFormComponent* component : FDocument.Selection()) {
    const auto* control = dynamic_cast<const Components::TControl*>(component->Object.get());
    if (control == nullptr) continue;
    // The values are taken as stored, not as drawn, so a move keeps a negative size as it was.
    long long left = control->FLeft, top = control->FTop;
    long long right = left + control->FWidth, bottom = top + control->FHeight;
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

void FormCanvas::Commit(const std::vector<TGeometryChange>& changes) {
  std::vector<TGeometryChange> effective;
  for (const TGeometryChange& change : changes) {
    const auto* control = dynamic_cast<const Components::TControl*>(change.Component->Object.get());
    if (control->FLeft != change.Left || control->FTop != change.Top ||
        control->FWidth != change.Width || control->FHeight != change.Height) {
      effective.push_back(change);
    }
  }
  if (effective.empty()) return;
  std::string message;
  if (!FDocument.ChangeGeometry(effective, message))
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
    return;
  }
  const bool control = (event->modifiers() & Qt::ControlModifier) != 0;
  if (!control) {
    if (std::optional<THandle> handle = HandleAt(FPressPoint)) {
      FHandle = *handle;
      FGesture = TGesture::Resize;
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
    if (!control) FDocument.Select({});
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
        update();
      }
      break;
    case TGesture::Move:
    case TGesture::Resize:
    case TGesture::Place:
      update();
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
      const std::vector<TGeometryChange> changes = GestureChanges(FCurrentPoint);
      FGesture = TGesture::None;
      update();
      Commit(changes);
      break;
    }
    case TGesture::Place: {
      // A click places the class at its default size, a drag gives it the rectangle drawn.
      update();
      // From the point pressed to the point let go, as a drag's move counts: 300 to 360 is 60.
      Designer::TPlacement placement;
      placement.Left = std::min(FPressPoint.x(), FCurrentPoint.x());
      placement.Top = std::min(FPressPoint.y(), FCurrentPoint.y());
      if ((FCurrentPoint - FPressPoint).manhattanLength() >= QApplication::startDragDistance()) {
        placement.Width = std::abs(FCurrentPoint.x() - FPressPoint.x());
        placement.Height = std::abs(FCurrentPoint.y() - FPressPoint.y());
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
      if (FBandAdds) selection.assign(FDocument.Selection().begin(), FDocument.Selection().end());
      for (const Designer::TFormComponent& component : FDocument.Form().Components) {
        if (band.intersects(ComponentRect(component.Object.get())) &&
            std::find(selection.begin(), selection.end(), &component) == selection.end()) {
          selection.push_back(&component);
        }
      }
      FDocument.Select(std::move(selection));
      break;
    }
    case TGesture::None:
      break;
  }
}

void FormCanvas::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape && (FGesture != TGesture::None || !FPlacing.empty())) {
    FGesture = TGesture::None;
    if (FBand != nullptr) FBand->hide();
    if (!FPlacing.empty()) {
      SetPlacing({});
      emit PlacingEnded();
    }
    update();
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
  if (FDocument.Selection().empty() || FGesture != TGesture::None) return;
  // Control steps by the grid; Shift resizes from the bottom right corner instead of moving.
  if ((event->modifiers() & Qt::ControlModifier) != 0) {
    dx *= kGridStep;
    dy *= kGridStep;
  }
  const bool resize = (event->modifiers() & Qt::ShiftModifier) != 0;
  std::vector<TGeometryChange> changes;
  for (const Designer::TFormComponent* component : FDocument.Selection()) {
    const auto* control = dynamic_cast<const Components::TControl*>(component->Object.get());
    if (control == nullptr) continue;
    TGeometryChange change{component, control->FLeft, control->FTop, control->FWidth,
                           control->FHeight};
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

}  // namespace Studio
