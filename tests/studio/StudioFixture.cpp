// The studio tests' shared fixture.
#include "StudioFixture.h"

#include <QApplication>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <stdexcept>

#include "ComponentPainter.h"
#include "FormCanvas.h"
#include "GridStepSetting.h"
#include "InspectorGrid.h"
#include "components/Components.h"

namespace StudioTest {

// The three boxes lie apart, so a click on one centre meets no other component: Shape1 spans 75 to
// 139 across, Shape2 200 to 232, and OkButton starts at 150 down, below both. Tests rely on these
// numbers, so a change here reaches their expected values.
const char* const kFixtureForm = R"({
  "form": "TestForm",
  "components": [
    {"name": "Shape1", "class": "TShape",
     "properties": {"Left": 75, "Top": 40, "Width": 64, "Height": 64, "Opacity": 255,
                    "Caption": "Dial"}},
    {"name": "Shape2", "class": "TShape",
     "properties": {"Left": 200, "Top": 40, "Width": 32, "Height": 32, "Opacity": 255}},
    {"name": "OkButton", "class": "TButton",
     "properties": {"Left": 75, "Top": 150, "Width": 75, "Height": 25, "Caption": "OK"}}
  ]
})";

// 2147483547 + 100 is 2147483647, the last value a 32-bit signed integer holds.
const char* const kBoundsForm = R"({"form": "Bounds", "components": [
  {"name": "Shape1", "class": "TShape", "properties": {"Left": 75, "Top": 40}},
  {"name": "Far", "class": "TShape", "properties": {"Left": 2147483547, "Top": 40}}]})";

// Throws on failure, since a test can't go on with half a fixture. The form file is complete
// before the window exists, and it is opened after the window is active, so the first gesture
// finds both ready.
TStudio::TStudio(const QByteArray& formText, int gridStep) {
  if (gridStep != 0) Studio::StoreGridStep(gridStep);
  Core.LoadPackage(KESTRUM_BIN_DIR "/Kestrum.so");
  FormFile = Folder.filePath("form.json");
  QFile file(FormFile);
  if (!file.open(QIODevice::WriteOnly) || file.write(formText) < 0)
    throw std::runtime_error("The test could not write its form file.");
  // Flushes the buffered bytes, so that OpenFile below reads the whole text.
  file.close();
  Window = std::make_unique<Studio::MainWindow>(Document);
  Window->show();
  Window->activateWindow();
  // Keys go to the active window; a display without a window manager activates it on request.
  if (!QTest::qWaitForWindowActive(Window.get()))
    throw std::runtime_error("The window was never shown and activated.");
  if (!Window->OpenFile(FormFile)) throw std::runtime_error("The fixture form was refused.");
}

TStudio::~TStudio() {
  // Nothing of a test may be left to ask about unsaved changes when the window goes.
  Window->setAttribute(Qt::WA_DeleteOnClose, false);
  // hide() sends no close event, whereas close() would let the window ask its question.
  Window->hide();
  // Members are destroyed in reverse order, which would take FormFile and Folder before Window.
  // Resetting here lets the window go while its file, Document and Core still exist.
  Window.reset();
}

// Matches the exact name, case included, and throws instead of giving back null. The reference is
// into the form's list, so look it up again after a step that adds or removes components.
const Designer::TFormComponent& TStudio::Component(const char* name) const {
  for (const Designer::TFormComponent& component : Document.Form().Components)
    if (component.Name == name) return component;
  throw std::runtime_error(std::string("The form has no ") + name + ".");
}

// Reads the control's fields directly. The cast inside Object throws std::bad_cast if the
// component is no TControl.
QList<int> TStudio::Box(const char* name) const {
  const auto& control = Object<Components::TControl>(name);
  return {control.FLeft, control.FTop, control.FWidth, control.FHeight};
}

// Worked out afresh at each call from the bounds Core gives, so it follows a component that has
// moved.
QPoint TStudio::CentreOf(const char* name) const {
  return Window->Canvas()->ToCanvas(Studio::ComponentRect(Core.Bounds(Component(name))).center());
}

void TStudio::Click(const char* name, Qt::KeyboardModifiers modifiers) {
  QTest::mouseClick(Window->Canvas(), Qt::LeftButton, modifiers, CentreOf(name));
}

// `row` is in the viewport's coordinates, because an item view takes its mouse events there.
void TStudio::ClickInList(const QRect& row, Qt::KeyboardModifiers modifiers) {
  Studio::ComponentList& list = *Window->List();
  QTest::mouseClick(list.viewport(), Qt::LeftButton, modifiers, row.center());
}

void TStudio::Drag(const char* name, QPoint by) {
  QWidget* canvas = Window->Canvas();
  // Taken once, before the press: CentreOf would follow the component while it is being dragged.
  const QPoint from = CentreOf(name);
  QTest::mousePress(canvas, Qt::LeftButton, {}, from);
  // Multiplies before dividing, because QPoint rounds each quotient. A drag of 10 moves to 3, 5, 8
  // and 10; adding up rounded quarters of 3 would end at 12.
  for (int step = 1; step <= 4; ++step) QTest::mouseMove(canvas, from + by * step / 4);
  QTest::mouseRelease(canvas, Qt::LeftButton, {}, from + by);
}

void TStudio::MoveHeld(QPoint to, Qt::KeyboardModifiers modifiers) {
  QWidget* canvas = Window->Canvas();
  // A move event has no button that caused it, hence NoButton, and lists the held ones separately.
  // The press has to come from the caller beforehand.
  QMouseEvent move(QEvent::MouseMove, to, canvas->mapToGlobal(to), Qt::NoButton, Qt::LeftButton,
                   modifiers);
  QApplication::sendEvent(canvas, &move);
}

// The grid must already show the property, so a component is selected first. Scrolling comes
// before visualRect, whose answer depends on the scroll position.
void TStudio::ChooseCell(const char* path) {
  Studio::InspectorView* view = Window->Inspector()->View();
  const QModelIndex cell = Window->Inspector()->ValueIndex(path);
  if (!cell.isValid()) throw std::runtime_error(std::string("The grid has no row ") + path + ".");
  view->scrollTo(cell);
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(cell).center());
}

void TStudio::Type(const QString& text) {
  for (const QChar c : text) {
    // Asked again for each character, so the rest of the text follows when a key moves the focus,
    // for instance into an editor it opened.
    QWidget* target = QApplication::focusWidget();
    if (target == nullptr) throw std::runtime_error("Nothing has the keyboard focus.");
    if (c.unicode() < 0x80) {
      QTest::keyClicks(target, QString(c));
    } else {
      // A character beyond ASCII comes as the text of a key without a key code of its own, as
      // an input method or a compose key delivers it.
      QTest::sendKeyEvent(QTest::Click, target, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
  }
}

// Falls back to the window when nothing has the focus, where Type throws: shortcuts work without a
// focused widget.
void TStudio::Press(Qt::Key key, Qt::KeyboardModifiers modifiers) {
  QWidget* target = QApplication::focusWidget();
  QTest::keyClick(target != nullptr ? target : Window.get(), key, modifiers);
}

QPoint TStudio::NameOf(const char* path) {
  Studio::InspectorView* view = Window->Inspector()->View();
  // The sibling of an invalid index is invalid too, so the check below also catches an unknown
  // path.
  const QModelIndex name = Window->Inspector()->ValueIndex(path).siblingAtColumn(0);
  if (!name.isValid()) throw std::runtime_error(std::string("The grid has no row ") + path + ".");
  view->scrollTo(name);
  return view->visualRect(name).center();
}

// The steps add up: 5, 5, -3 leave the mouse 7 pixels right of the press. The caller ends the drag
// by passing the returned point to ReleaseOverGrid.
QPoint TStudio::PressAndDragName(const char* path, std::initializer_list<int> steps,
                                 Qt::KeyboardModifiers modifiers) {
  QPoint at = NameOf(path);
  QTest::mousePress(Window->Inspector()->View()->viewport(), Qt::LeftButton, {}, at);
  for (const int step : steps) {
    at += QPoint(step, 0);
    MoveHeldOverGrid(at, modifiers);
  }
  return at;
}

void TStudio::MoveHeldOverGrid(QPoint to, Qt::KeyboardModifiers modifiers) {
  // QTest's own move carries no keys, and a drag's step depends on them.
  QWidget* viewport = Window->Inspector()->View()->viewport();
  QMouseEvent move(QEvent::MouseMove, to, viewport->mapToGlobal(to), Qt::NoButton, Qt::LeftButton,
                   modifiers);
  QApplication::sendEvent(viewport, &move);
  // Lets work queued by this move finish before the next one arrives.
  QCoreApplication::processEvents();
}

void TStudio::ReleaseOverGrid(QPoint at) {
  QTest::mouseRelease(Window->Inspector()->View()->viewport(), Qt::LeftButton, {}, at);
}

// A cell on which "closing" was never set has an invalid QVariant there, which reads as false and
// so counts as open.
Studio::PreviewLine* TStudio::OpenCell() const {
  // A cell that was closed lingers until the event loop deletes it; only a shown one is open.
  for (Studio::PreviewLine* cell :
       Window->Inspector()->View()->findChildren<Studio::PreviewLine*>())
    if (cell->isVisible() && !cell->property("closing").toBool()) return cell;
  return nullptr;
}

// Gives an empty string for an unknown path, where ChooseCell and NameOf throw.
QString TStudio::CellText(const char* path) const {
  return Window->Inspector()->ValueIndex(path).data().toString();
}

// Looks up the object name, not the shown text, so it works in any language.
QAction* TStudio::Action(const char* name) const {
  QAction* action = Window->findChild<QAction*>(name);
  if (action == nullptr) throw std::runtime_error(std::string("The window has no ") + name + ".");
  return action;
}

bool TStudio::ChooseFromMenuBar(const char* menuName, const char* actionName) {
  QMenuBar* bar = Window->menuBar();
  auto* menu = Window->findChild<QMenu*>(menuName);
  if (menu == nullptr) throw std::runtime_error(std::string("The window has no ") + menuName + ".");
  QAction* entry = Action(actionName);
  // Looks at the menu's own entries; one inside a submenu is refused.
  if (!menu->actions().contains(entry))
    throw std::runtime_error(std::string(menuName) + " has no entry " + actionName + ".");
  QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(menu->menuAction()).center());
  if (!QTest::qWaitFor([menu] { return menu->isVisible(); }))
    throw std::runtime_error(std::string("The menu ") + menuName + " did not open.");
  // Read while the menu is open, as a person sees it, and before choosing, since the chosen action
  // may change its own state.
  const bool enabled = entry->isEnabled();
  if (enabled) {
    menu->setActiveAction(entry);
    QTest::keyClick(menu, Qt::Key_Return);
  } else {
    QTest::keyClick(menu, Qt::Key_Escape);
  }
  // An open pop-up would take the mouse and keys of the next gesture.
  if (!QTest::qWaitFor([menu] { return !menu->isVisible(); }))
    throw std::runtime_error(std::string("The menu ") + menuName + " did not close.");
  return enabled;
}

QStringList Names(const std::vector<Designer::TFormComponent*>& components) {
  QStringList names;
  for (const Designer::TFormComponent* component : components)
    names << QString::fromStdString(component->Name);
  return names;
}

QStringList ListedNames(Studio::ComponentList& list) {
  QStringList names;
  // Keeps what stands before the first space; a row text without a space is kept whole.
  for (int row = 0; row < list.count(); ++row) names << list.RowText(row).section(' ', 0, 0);
  return names;
}

QStringList ListSelection(Studio::ComponentList& list) {
  QStringList names;
  for (int row = 0; row < list.count(); ++row)
    if (list.IsRowSelected(row)) names << list.RowText(row).section(' ', 0, 0);
  return names;
}

// grab() paints the canvas anew, including what is scrolled out of view. RGB32 has no alpha, so
// pictures compare by colour alone.
QImage CanvasImage(Studio::MainWindow& window) {
  return window.Canvas()->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

QImage ShownCanvas(Studio::MainWindow& window) {
  QApplication::processEvents();
  const Studio::FormCanvas* canvas = window.Canvas();
  const QRect visible = canvas->visibleRegion().boundingRect();
  const QImage shown = window.screen()->grabWindow(window.winId()).toImage();
  // Turns canvas coordinates into window coordinates. With the canvas scrolled by 100 inside an
  // area starting at 60, it maps to -40 and the visible part starts at 100, so the copy starts at
  // 60.
  return shown.copy(visible.translated(canvas->mapTo(&window, QPoint(0, 0))))
      .convertToFormat(QImage::Format_RGB32);
}

QImage WholeCanvas(Studio::MainWindow& window) {
  // Whichever of the two pictures is asked for first, both are of the window after its events.
  QApplication::processEvents();
  const Studio::FormCanvas* canvas = window.Canvas();
  const QRect visible = canvas->visibleRegion().boundingRect();
  // The pixels start uninitialised, so PaintForm has to cover the whole visible rectangle. The
  // size is that of ShownCanvas, so the two can be compared pixel by pixel.
  QImage picture(visible.size(), QImage::Format_RGB32);
  QPainter painter(&picture);
  // Moves the first visible canvas point to the picture's 0,0.
  painter.translate(-visible.topLeft());
  canvas->PaintForm(painter, visible);
  painter.end();
  return picture;
}

std::pair<int, int> ShapeColumns(const QImage& image, int row) {
  int first = -1, last = -1;
  // A shape's outermost pixels are its darker edge: they are the shape's too.
  const auto near = [](const QColor& pixel, const QColor& colour) {
    // Each channel may differ by up to 11: 200 matches 211 but not 212.
    return std::abs(pixel.red() - colour.red()) < 12 &&
           std::abs(pixel.green() - colour.green()) < 12 &&
           std::abs(pixel.blue() - colour.blue()) < 12;
  };
  for (int x = 0; x < image.width(); ++x) {
    const QColor pixel = image.pixelColor(x, row);
    if (!near(pixel, Studio::ShapeFillColor) && !near(pixel, Studio::ShapeEdgeColor)) continue;
    if (first < 0) first = x;
    // Gaps are not noticed: a row through two shapes gives the first's left edge and the second's
    // right edge.
    last = x;
  }
  return {first, last};
}

// The weights add up to 100, so white stays 255; pure green gives 255 * 59 / 100 = 150.
int Brightness(const QColor& c) { return (c.red() * 30 + c.green() * 59 + c.blue() * 11) / 100; }

namespace {

// Looks every 20 ms, also from inside a nested event loop, for the widget `find` gives, and runs
// `answer` on the first one found.
std::unique_ptr<QObject> AnswerNext(QWidget* (*find)(), std::function<void(QWidget*)> answer) {
  auto timer = std::make_unique<QTimer>();
  timer->setInterval(20);
  QTimer* watch = timer.get();
  // The raw pointer is good because the connection ends with its sender, the timer itself.
  QObject::connect(watch, &QTimer::timeout, [watch, find, answer] {
    QWidget* widget = find();
    if (widget == nullptr) return;
    // Stopped before answering: the answer may run an event loop of its own, in which another tick
    // would answer twice.
    watch->stop();
    answer(widget);
  });
  watch->start();
  return timer;
}

}  // namespace

// Start it before the step that opens the dialog, as that step returns only once the dialog is
// closed. The answer has to close it. A dialog already open at the first tick counts as well.
std::unique_ptr<QObject> AnswerNextDialog(std::function<void(QWidget* dialog)> answer) {
  return AnswerNext(&QApplication::activeModalWidget, std::move(answer));
}

std::unique_ptr<QObject> AnswerNextPopup(std::function<void(QWidget* popup)> answer) {
  return AnswerNext(&QApplication::activePopupWidget, std::move(answer));
}

}  // namespace StudioTest
