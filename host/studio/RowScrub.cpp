// The drag on a row's name. Each frame is one live try in the core: the selection holds the value
// at once, so the canvas and the grid follow the mouse, and the core's history hears of it only
// when the mouse is let go.
#include "RowScrub.h"

#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <cmath>
#include <utility>

#include "InspectorGrid.h"
#include "InspectorModel.h"
#include "StudioDocument.h"

namespace Studio {

namespace {

// The look of the cell's strip for a refusal, so the two read as the same kind of note.
const char* const kStripStyle =
    "color: #b71c1c; background: #fff8e1; border: 1px solid #ffca28; padding: 2px;";

std::string LastName(const std::string& path) {
  const std::size_t dot = path.rfind('.');
  return dot == std::string::npos ? path : path.substr(dot + 1);
}

}  // namespace

RowScrub::RowScrub(InspectorView* view, StudioDocument& document)
    : QObject(view),
      FView(view),
      FViewport(view->viewport()),
      FDocument(document),
      FStrip(new QLabel(view->viewport())) {
  FStrip->setObjectName("scrubStrip");
  FStrip->setStyleSheet(kStripStyle);
  FStrip->setTextFormat(Qt::PlainText);
  FStrip->setWordWrap(true);
  FStrip->hide();
  view->viewport()->setMouseTracking(true);
  view->viewport()->installEventFilter(this);
}

RowScrub::~RowScrub() {
  // A window closed in the middle of a drag keeps nothing of it.
  if (FScrubbing) FDocument.Core().CancelLive();
  if (FScrubbing) qApp->removeEventFilter(this);
}

QString RowScrub::ScrubbablePathAt(QPoint point) const {
  const QModelIndex index = FView->indexAt(point);
  if (!index.isValid() || index.column() != 0) return {};
  const QModelIndex value = index.siblingAtColumn(1);
  if (!value.data(NumericRole).toBool() || (value.flags() & Qt::ItemIsEditable) == 0) return {};
  return value.data(PathRole).toString();
}

bool RowScrub::eventFilter(QObject* object, QEvent* event) {
  if (object != FViewport) {
    // A window that stops being the active one may never hear the button let go: the drag
    // ends there as Escape would end it, and the keyboard is free again.
    if (FScrubbing && event->type() == QEvent::WindowDeactivate) {
      Cancel();
      return false;
    }
    // While a drag lasts the keyboard belongs to it: Escape takes it back, and no other key
    // starts a change under it.
    if (FScrubbing &&
        (event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride)) {
      if (event->type() == QEvent::KeyPress &&
          static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape)
        Cancel();
      event->accept();
      return true;
    }
    return false;
  }
  switch (event->type()) {
    case QEvent::MouseButtonPress: {
      const auto* mouse = static_cast<QMouseEvent*>(event);
      if (mouse->button() != Qt::LeftButton) return false;
      FPath = ScrubbablePathAt(mouse->position().toPoint());
      FArmed = !FPath.isEmpty();
      FPressed = mouse->position().toPoint();
      // The press still goes to the view: a click chooses the row as it always did.
      return false;
    }
    case QEvent::MouseMove: {
      const auto* mouse = static_cast<QMouseEvent*>(event);
      const QPoint at = mouse->position().toPoint();
      if (FScrubbing) {
        Step(at.x() - FLastX, mouse->modifiers());
        FLastX = at.x();
        return true;
      }
      if ((mouse->buttons() & Qt::LeftButton) == 0) {
        FArmed = false;
        if (ScrubbablePathAt(at).isEmpty()) {
          FViewport->unsetCursor();
        } else {
          FViewport->setCursor(Qt::SizeHorCursor);
        }
        return false;
      }
      if (FArmed && std::abs(at.x() - FPressed.x()) >= kThreshold && Begin()) {
        // The pixels of the threshold are not steps: the value starts where the drag does.
        FLastX = FPressed.x() + (at.x() > FPressed.x() ? kThreshold : -kThreshold);
        Step(at.x() - FLastX, mouse->modifiers());
        FLastX = at.x();
        return true;
      }
      return false;
    }
    case QEvent::MouseButtonRelease:
      FArmed = false;
      if (!FScrubbing) return false;
      Finish();
      return true;
    default:
      return false;
  }
}

bool RowScrub::Begin() {
  FArmed = false;
  Designer::TDesigner& core = FDocument.Core();
  const std::string path = FPath.toStdString();
  const std::optional<Designer::TInspectorRow> row = core.FindRow(path);
  if (!row || row->Editor == nullptr) return false;
  // The drag starts from the number the expression would read for the property itself, the
  // first selected component's.
  const std::string name = LastName(row->Path);
  bool found = false;
  for (const Designer::TReadableName& readable : core.ReadableNames(path)) {
    if (readable.Name != name) continue;
    FValue = static_cast<double>(readable.Value);
    found = true;
    break;
  }
  if (!found) return false;
  FFloat = row->Editor->GetPropType()->Kind == TypInfo::tkFloat;
  FAccepted = FValue;
  FScrubbing = true;
  qApp->installEventFilter(this);
  return true;
}

QString RowScrub::Text(double value) const {
  if (!FFloat) return QString::number(static_cast<qlonglong>(std::llround(value)));
  // Steps of a tenth added up in binary: fifteen digits give back the decimal that was meant.
  return QString::number(value, 'g', 15);
}

void RowScrub::Step(int pixels, Qt::KeyboardModifiers modifiers) {
  if (pixels == 0) return;
  double step = 1;
  if (modifiers & Qt::ShiftModifier) step = 10;
  if (FFloat && (modifiers & Qt::ControlModifier)) step = 0.1;
  FValue += pixels * step;
  TryValue(FValue);
}

void RowScrub::TryValue(double wanted) {
  Designer::TDesigner& core = FDocument.Core();
  const std::string path = FPath.toStdString();
  const Designer::TEditOutcome outcome = core.TryLive(path, Text(wanted).toStdString());
  if (outcome.Accepted()) {
    FAccepted = wanted;
    FStrip->hide();
    return;
  }
  if (!FFloat) {
    // The value stops at the bound: the last whole number between the one taken and the one
    // refused that the editor takes, found in a few tries, not one a pixel.
    long long taken = std::llround(FAccepted);
    long long refused = std::llround(wanted);
    while (std::llabs(refused - taken) > 1) {
      const long long middle = taken + (refused - taken) / 2;
      if (core.TryLive(path, std::to_string(middle)).Accepted()) {
        taken = middle;
      } else {
        refused = middle;
      }
    }
    if (core.TryLive(path, std::to_string(taken)).Accepted())
      FAccepted = static_cast<double>(taken);
  }
  // Pushing on past the bound does not wind the value up: moving back turns it at once.
  FValue = FAccepted;
  ShowStrip(QString::fromStdString(outcome.Message));
}

void RowScrub::ShowStrip(const QString& message) {
  // Under the row being dragged, which the press made the current one.
  const QRect row = FView->visualRect(FView->currentIndex());
  const int top = row.isValid() ? row.bottom() + 1 : 0;
  FStrip->setText(message);
  const int width = FViewport->width();
  FStrip->setGeometry(0, top, width, FStrip->heightForWidth(width));
  FStrip->show();
  FStrip->raise();
}

void RowScrub::Finish() {
  Designer::TStepName scrub;
  scrub.Kind = Designer::TStepKind::Scrub;
  scrub.Args.push_back(FPath.toStdString());
  FDocument.Core().FinishLive(std::move(scrub));
  End();
}

void RowScrub::Cancel() {
  FDocument.Core().CancelLive();
  End();
}

void RowScrub::End() {
  FScrubbing = false;
  FStrip->hide();
  qApp->removeEventFilter(this);
}

}  // namespace Studio
