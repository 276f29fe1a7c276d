// The interactive rows of the studio: the whole main window in process on Qt's offscreen
// platform, driven with the keys and clicks a person uses, each iteration including the events
// the action sets off, so that the list, the grid and the canvas are up to date (painted) when
// it ends. Interactive/Studio<Action>/<Components>.
#include <benchmark/benchmark.h>

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTest>
#include <memory>
#include <optional>
#include <string>

#include "BenchRows.h"
#include "ComponentList.h"
#include "Designer.h"
#include "FormCanvas.h"
#include "InspectorGrid.h"
#include "InteractiveForm.h"
#include "MainWindow.h"
#include "PreviewLine.h"
#include "RowReset.h"
#include "StudioDocument.h"

namespace KestrumBench {

namespace {

// Runs what the action posted: the list's, the grid's and the canvas's updates and repaints.
void Settle() {
  QCoreApplication::sendPostedEvents();
  QCoreApplication::processEvents();
}

// Counts the paint events a widget receives, so a row can tell that its action was drawn.
class TPaintCounter : public QObject {
 public:
  explicit TPaintCounter(QWidget* widget) { widget->installEventFilter(this); }
  int Paints = 0;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++Paints;
    return false;
  }
};

class TStudioWindow {
 public:
  explicit TStudioWindow(int count) {
    EnsureStudioApplication();
    OpenInteractiveForm(Core, count);
    Window = std::make_unique<Studio::MainWindow>(Document);
    Window->show();
    Settle();
  }
  ~TStudioWindow() {
    Window.reset();
    Settle();
  }

  // The middle of the component's box on the canvas.
  QPoint CentreOf(const std::string& name) const {
    const Designer::TBounds box = *Core.Bounds(name);
    return Window->Canvas()->ToCanvas(QPoint(static_cast<int>(box.Left + box.Width / 2),
                                             static_cast<int>(box.Top + box.Height / 2)));
  }
  QAction* Action(const char* name) const { return Window->findChild<QAction*>(name); }
  // Opens the Width cell of the grid and gives back its text cell.
  Studio::PreviewLine* OpenWidthCell() {
    Studio::InspectorView* view = Window->Inspector()->View();
    const QModelIndex cell = Window->Inspector()->ValueIndex("Width");
    view->setCurrentIndex(cell);
    view->edit(cell);
    Settle();
    return qobject_cast<Studio::PreviewLine*>(view->indexWidget(cell));
  }

  Designer::TDesigner Core;
  Studio::StudioDocument Document{Core};
  std::unique_ptr<Studio::MainWindow> Window;
};

void SelectOne(benchmark::State& state, int count) {
  TStudioWindow studio(count);
  const std::string names[] = {"C1", "C" + std::to_string(count / 2 + 50)};
  int turn = 0;
  for (auto _ : state) {
    QTest::mouseClick(studio.Window->Canvas(), Qt::LeftButton, {},
                      studio.CentreOf(names[turn ^= 1]));
    Settle();
  }
  if (studio.Core.Selection().size() != 1) state.SkipWithError("the click did not select one");
}

void SelectAll(benchmark::State& state, int count) {
  TStudioWindow studio(count);
  for (auto _ : state) {
    studio.Action("selectAllAction")->trigger();
    Settle();
    state.PauseTiming();
    studio.Core.Select({"C1"});
    Settle();
    state.ResumeTiming();
  }
}

void Keystroke(benchmark::State& state, int count) {
  TStudioWindow studio(count);
  studio.Core.SelectAll();
  Settle();
  Studio::PreviewLine* cell = studio.OpenWidthCell();
  if (cell == nullptr) return state.SkipWithError("the Width cell did not open");
  cell->Edit()->setText(kWidthText);
  cell->Edit()->end(false);
  bool add = true;
  for (auto _ : state) {
    QTest::keyClick(cell->Edit(), add ? Qt::Key_1 : Qt::Key_Backspace);
    Settle();
    add = !add;
  }
  if (!cell->Preview()->text().startsWith("= "))
    state.SkipWithError("the preview did not evaluate");
}

// A key typed into the object tree's filter box, and the tree narrowed and painted: a letter
// that every component's name holds and a digit that a ninth of them do, in turn.
void FilterKeystroke(benchmark::State& state, int count) {
  TStudioWindow studio(count);
  studio.Core.Select({"C1"});
  auto* filter = studio.Window->findChild<QLineEdit*>("objectFilter");
  if (filter == nullptr) return state.SkipWithError("the window has no filter box");
  filter->setFocus();
  QTest::keyClick(filter, Qt::Key_C);
  Settle();
  bool add = true;
  for (auto _ : state) {
    QTest::keyClick(filter, add ? Qt::Key_1 : Qt::Key_Backspace);
    Settle();
    add = !add;
  }
  if (studio.Window->List()->count() == 0) state.SkipWithError("the filter let nothing through");
}

// A click on the tree's root, the form, while every component is selected: the tree, the
// canvas's handles and the grid all change from the largest selection to the form's own.
void SelectForm(benchmark::State& state, int count) {
  TStudioWindow studio(count);
  Studio::ComponentList& tree = *studio.Window->List();
  for (auto _ : state) {
    state.PauseTiming();
    studio.Core.SelectAll();
    Settle();
    state.ResumeTiming();
    QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, tree.FormRowRect().center());
    Settle();
  }
  if (!studio.Core.FormSelected()) state.SkipWithError("the click did not select the form");
}

void CommitAll(benchmark::State& state, int count) {
  TStudioWindow studio(count);
  studio.Core.SelectAll();
  Settle();
  for (auto _ : state) {
    state.PauseTiming();
    Studio::PreviewLine* cell = studio.OpenWidthCell();
    if (cell == nullptr) return state.SkipWithError("the Width cell did not open");
    QTest::keyClicks(cell->Edit(), QString(kWidthText) + " + 1");
    Settle();
    state.ResumeTiming();
    QTest::keyClick(cell->Edit(), Qt::Key_Return);
    Settle();
    state.PauseTiming();
    if (!studio.Core.CanUndo()) return state.SkipWithError("Enter stored nothing");
    studio.Core.Undo();
    Settle();
    state.ResumeTiming();
  }
}

// One mouse move while dragging one component. With a grid step of 1 it is the plain drag; with
// the grid and the guides on, the lines of every other component are found once at the press,
// and each frame only looks its own few lines up among them.
void DragFrame(benchmark::State& state, int count, int gridStep) {
  TStudioWindow studio(count);
  auto* canvas = studio.Window->Canvas();
  canvas->SetGridStep(gridStep);
  const QPoint from = studio.CentreOf("C1");
  QTest::mouseClick(canvas, Qt::LeftButton, {}, from);
  QTest::mousePress(canvas, Qt::LeftButton, {}, from);
  QTest::mouseMove(canvas, from + QPoint(10, 10));
  Settle();
  TPaintCounter counter(canvas);
  int step = 0, guided = 0;
  for (auto _ : state) {
    ++step;
    QTest::mouseMove(canvas, from + QPoint(10 + step % 7, 10 + step % 5));
    Settle();
    guided += !canvas->VerticalGuides().empty() || !canvas->HorizontalGuides().empty();
  }
  // Every frame moves the outline, and every move is drawn.
  if (counter.Paints < step) state.SkipWithError("a drag frame was not drawn");
  // The form's components stand 20 by 12 apart: a drag among them lines up most of the time.
  if (gridStep > 1 && guided == 0) state.SkipWithError("no frame of the drag showed a guide");
  QTest::keyClick(canvas, Qt::Key_Escape);
  QTest::mouseRelease(canvas, Qt::LeftButton, {}, from);
}

// The start of a drag with the grid on, where the lines of every other component are collected
// and sorted: the press, the first move past the drag distance and its frame.
void DragStartSnap(benchmark::State& state, int count) {
  TStudioWindow studio(count);
  auto* canvas = studio.Window->Canvas();
  canvas->SetGridStep(8);
  const QPoint from = studio.CentreOf("C1");
  QTest::mouseClick(canvas, Qt::LeftButton, {}, from);
  Settle();
  int step = 0;
  for (auto _ : state) {
    ++step;
    QTest::mousePress(canvas, Qt::LeftButton, {}, from);
    QTest::mouseMove(canvas, from + QPoint(10 + step % 7, 10 + step % 5));
    Settle();
    state.PauseTiming();
    QTest::keyClick(canvas, Qt::Key_Escape);
    QTest::mouseRelease(canvas, Qt::LeftButton, {}, from);
    Settle();
    state.ResumeTiming();
  }
}

// One frame of a drag on the Width row's name with every component selected: the live value
// stored into all of them, the grid's row and the canvas brought up to date.
void ScrubFrame(benchmark::State& state, int count) {
  TStudioWindow studio(count);
  studio.Core.SelectAll();
  Settle();
  Studio::InspectorView* view = studio.Window->Inspector()->View();
  QWidget* viewport = view->viewport();
  const QPoint from =
      view->visualRect(studio.Window->Inspector()->ValueIndex("Width").siblingAtColumn(0)).center();
  const auto move = [viewport](QPoint to) {
    QMouseEvent event(QEvent::MouseMove, to, viewport->mapToGlobal(to), Qt::NoButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &event);
  };
  const std::optional<Designer::TBounds> before = studio.Core.Bounds("C1");
  QTest::mousePress(viewport, Qt::LeftButton, {}, from);
  move(from + QPoint(8, 0));
  Settle();
  int step = 0;
  for (auto _ : state) {
    ++step;
    move(from + QPoint(8 + step % 2, 0));
    Settle();
  }
  // Past the threshold every frame leaves the first component four or five wider.
  const std::optional<Designer::TBounds> after = studio.Core.Bounds("C1");
  if (!studio.Core.IsLive() || !before || !after || after->Width - before->Width < 4)
    state.SkipWithError("the drag did not change the width");
  QTest::keyClick(viewport, Qt::Key_Escape);
  QTest::mouseRelease(viewport, Qt::LeftButton, {}, from);
  if (studio.Core.CanUndo()) state.SkipWithError("Escape left an undo step");
}

void Delete1000(benchmark::State& state, int count, bool undo) {
  TStudioWindow studio(count);
  const std::vector<std::string> spread = SpreadNames(count, 1000);
  studio.Window->Canvas()->setFocus();
  for (auto _ : state) {
    state.PauseTiming();
    studio.Core.Select(spread);
    Settle();
    if (undo) {
      studio.Action("deleteAction")->trigger();
      Settle();
    }
    state.ResumeTiming();
    studio.Action(undo ? "undoAction" : "deleteAction")->trigger();
    Settle();
    state.PauseTiming();
    if (!undo) {
      studio.Action("undoAction")->trigger();
      Settle();
    }
    state.ResumeTiming();
  }
  if (studio.Core.Form().Components.size() != static_cast<std::size_t>(count))
    state.SkipWithError("the undo did not bring the components back");
}

void Open(benchmark::State& state, int count) {
  TStudioWindow studio(1);
  const std::string& file = InteractiveFormFile(count);
  for (auto _ : state) {
    std::string message;
    if (!studio.Document.Open(file, message)) return state.SkipWithError(message.c_str());
    Settle();
  }
}

// The mouse going from row to row of the grid over the whole form's selection: each step paints
// the two rows whose reset button comes and goes.
void HoverRows(benchmark::State& state, int count) {
  TStudioWindow studio(count);
  studio.Core.SelectAll();
  Settle();
  Studio::InspectorGrid& grid = *studio.Window->Inspector();
  QWidget* area = grid.View()->viewport();
  const QPoint places[] = {grid.View()->visualRect(grid.ValueIndex("Left")).center(),
                           grid.View()->visualRect(grid.ValueIndex("Width")).center()};
  // A move to where the pointer already is sends no event, and the pointer stays where the
  // last row left it: this row's own earlier run at another form size may have left it on the
  // Width row. Set on the Left row first, every move of the loop then goes somewhere new.
  QTest::mouseMove(area, places[0]);
  Settle();
  int turn = 0;
  for (auto _ : state) {
    QTest::mouseMove(area, places[turn ^= 1]);
    Settle();
  }
  if (!grid.Reset()->Shows(grid.ValueIndex(turn == 0 ? "Left" : "Width")))
    state.SkipWithError("the hovered row shows no reset button");
}

// Width put back to its default in every component at once, through the row's reset.
void ResetAll(benchmark::State& state, int count) {
  TStudioWindow studio(count);
  studio.Core.SelectAll();
  Settle();
  Studio::InspectorGrid& grid = *studio.Window->Inspector();
  for (auto _ : state) {
    grid.Reset()->Reset(grid.ValueIndex("Width"));
    Settle();
    state.PauseTiming();
    if (studio.Core.UndoDescription() != "reset Width")
      return state.SkipWithError("the reset stored nothing");
    studio.Core.Undo();
    Settle();
    state.ResumeTiming();
  }
}

}  // namespace

void RegisterInteractiveStudioRows() {
  for (const int count : {1000, 10000}) {
    InteractiveRow("StudioSelectOne", count, SelectOne);
    InteractiveRow("StudioSelectAll", count, SelectAll);
    InteractiveRow("StudioKeystroke", count, Keystroke);
    InteractiveRow("StudioFilterKeystroke", count, FilterKeystroke);
    InteractiveRow("StudioSelectForm", count, SelectForm);
    InteractiveRow("StudioCommitAll", count, CommitAll);
    InteractiveRow("StudioDragFrame", count,
                   [](benchmark::State& s, int n) { DragFrame(s, n, 1); });
    InteractiveRow("StudioDragFrameSnap", count,
                   [](benchmark::State& s, int n) { DragFrame(s, n, 8); });
    InteractiveRow("StudioDragStartSnap", count, DragStartSnap);
    InteractiveRow("StudioScrubFrame", count, ScrubFrame);
    InteractiveRow("StudioDelete1000", count,
                   [](benchmark::State& s, int n) { Delete1000(s, n, false); });
    InteractiveRow("StudioUndoDelete1000", count,
                   [](benchmark::State& s, int n) { Delete1000(s, n, true); });
    InteractiveRow("StudioOpen", count, Open);
    InteractiveRow("StudioHoverRows", count, HoverRows);
    InteractiveRow("StudioResetAll", count, ResetAll);
  }
}

}  // namespace KestrumBench
