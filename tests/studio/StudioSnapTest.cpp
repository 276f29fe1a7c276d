// Snapping on the canvas, driven with the mouse: drags and resizes land on the grid or line up
// with other components, guides show while they do, Alt moves freely, and the grid's step is a
// setting of its own.
#include <QSettings>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTest>

#include "ComponentPainter.h"
#include "FormCanvas.h"
#include "GridStepSetting.h"
#include "StudioFixture.h"
#include "components/Components.h"

using StudioTest::TStudio;

namespace {

const QColor kGuide(230, 30, 150);
const QColor kDot(180, 180, 180);

// How many pixels of the column (or row) of the picture have the colour.
int PixelsInColumn(const QImage& picture, int x, const QColor& colour) {
  int count = 0;
  for (int y = 0; y < picture.height(); ++y) count += picture.pixelColor(x, y) == colour;
  return count;
}
int PixelsInRow(const QImage& picture, int y, const QColor& colour) {
  int count = 0;
  for (int x = 0; x < picture.width(); ++x) count += picture.pixelColor(x, y) == colour;
  return count;
}

// Presses at `from`, moves in four steps to `to` with the keys held, and leaves the button down.
void DragHeld(TStudio& studio, QPoint from, QPoint to, Qt::KeyboardModifiers modifiers) {
  QTest::mousePress(studio.Window->Canvas(), Qt::LeftButton, {}, from);
  for (int step = 1; step <= 4; ++step) studio.MoveHeld(from + (to - from) * step / 4, modifiers);
}

}  // namespace

class StudioSnapTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
  void cleanup() { QSettings().remove("canvas/gridStep"); }

  // Shape2 (200, 40, 32 by 32) dragged among Shape1 (75, 40, 64 by 64: lines at 75, 107, 139
  // across and 40, 72, 104 down) and OkButton (75, 150, 75 by 25: 75, 112, 150 and 150, 162, 175).
  void dragsLandOnTheGridOrLineUp_data() {
    QTest::addColumn<QPoint>("by");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QList<int>>("after");
    QTest::addColumn<QList<int>>("verticalGuides");
    QTest::addColumn<QList<int>>("horizontalGuides");
    // 253, 77 lies near no other line: the grid's nearest points.
    QTest::newRow("onto the grid")
        << QPoint(53, 37) << 0 << QList<int>{256, 80, 32, 32} << QList<int>{} << QList<int>{};
    // 110, 100: the left edge 2 short of OkButton's centre, the top 4 above Shape1's bottom.
    QTest::newRow("lined up") << QPoint(-90, 60) << 0 << QList<int>{112, 104, 32, 32}
                              << QList<int>{112} << QList<int>{104};
    QTest::newRow("Alt: where the pointer puts it")
        << QPoint(-90, 60) << int(Qt::AltModifier) << QList<int>{110, 100, 32, 32} << QList<int>{}
        << QList<int>{};
    QTest::newRow("Alt off the grid")
        << QPoint(53, 37) << int(Qt::AltModifier) << QList<int>{253, 77, 32, 32} << QList<int>{}
        << QList<int>{};
  }
  void dragsLandOnTheGridOrLineUp() {
    QFETCH(QPoint, by);
    QFETCH(int, modifiers);
    QFETCH(QList<int>, after);
    QFETCH(QList<int>, verticalGuides);
    QFETCH(QList<int>, horizontalGuides);
    TStudio studio;
    Studio::FormCanvas* canvas = studio.Window->Canvas();
    QCOMPARE(canvas->GridStep(), 8);
    const QPoint from = studio.CentreOf("Shape2");
    const auto held = Qt::KeyboardModifiers(modifiers);
    DragHeld(studio, from, from + by, held);
    const auto guides = [](const std::vector<int>& lines) {
      return QList<int>(lines.begin(), lines.end());
    };
    QCOMPARE(guides(canvas->VerticalGuides()), verticalGuides);
    QCOMPARE(guides(canvas->HorizontalGuides()), horizontalGuides);
    // Nothing is stored until the button is let go.
    QCOMPARE(studio.Box("Shape2"), (QList<int>{200, 40, 32, 32}));
    QTest::mouseRelease(canvas, Qt::LeftButton, held, from + by);
    QCOMPARE(studio.Box("Shape2"), after);
    // The grid shows the values stored.
    QCOMPARE(studio.CellText("Left"), QString::number(after[0]));
    QCOMPARE(studio.CellText("Top"), QString::number(after[1]));
    QVERIFY(canvas->VerticalGuides().empty() && canvas->HorizontalGuides().empty());
    QCOMPARE(studio.Action("undoAction")->text(), QString("&Undo move Shape2"));
    studio.Action("undoAction")->trigger();
    QCOMPARE(studio.Box("Shape2"), (QList<int>{200, 40, 32, 32}));
    QVERIFY(!studio.Action("undoAction")->isEnabled());
  }

  void guidesCrossTheCanvasWhileTheDragLasts() {
    TStudio studio;
    Studio::FormCanvas* canvas = studio.Window->Canvas();
    const QPoint from = studio.CentreOf("Shape2");
    DragHeld(studio, from, from + QPoint(-90, 60), {});
    QImage picture = StudioTest::ShownCanvas(*studio.Window);
    // The whole height and width of the view, less where a component's handle or outline lies
    // over it.
    const int x = canvas->ToCanvas({112, 0}).x(), y = canvas->ToCanvas({0, 104}).y();
    QVERIFY(PixelsInColumn(picture, x, kGuide) > picture.height() * 9 / 10);
    QVERIFY(PixelsInRow(picture, y, kGuide) > picture.width() * 9 / 10);
    QCOMPARE(picture, StudioTest::WholeCanvas(*studio.Window));
    // Alt pressed on the way: the guides go, and the outline follows the pointer alone.
    studio.MoveHeld(from + QPoint(-91, 60), Qt::AltModifier);
    picture = StudioTest::ShownCanvas(*studio.Window);
    QCOMPARE(PixelsInColumn(picture, x, kGuide), 0);
    QCOMPARE(PixelsInRow(picture, y, kGuide), 0);
    QCOMPARE(picture, StudioTest::WholeCanvas(*studio.Window));
    // Let go of Alt: they come back; let go of the button: they are gone.
    studio.MoveHeld(from + QPoint(-90, 60), {});
    QVERIFY(PixelsInColumn(StudioTest::ShownCanvas(*studio.Window), x, kGuide) > 0);
    QTest::mouseRelease(canvas, Qt::LeftButton, {}, from + QPoint(-90, 60));
    picture = StudioTest::ShownCanvas(*studio.Window);
    QCOMPARE(PixelsInColumn(picture, x, kGuide), 0);
    QCOMPARE(picture, StudioTest::WholeCanvas(*studio.Window));
    // Escape during a drag takes the guides away with the outline.
    studio.Action("undoAction")->trigger();
    DragHeld(studio, from, from + QPoint(-90, 60), {});
    QVERIFY(!canvas->HorizontalGuides().empty());
    QTest::keyClick(canvas, Qt::Key_Escape);
    QTest::mouseRelease(canvas, Qt::LeftButton, {}, from + QPoint(-90, 60));
    QVERIFY(canvas->HorizontalGuides().empty());
    picture = StudioTest::ShownCanvas(*studio.Window);
    QCOMPARE(PixelsInRow(picture, y, kGuide), 0);
    QCOMPARE(picture, StudioTest::WholeCanvas(*studio.Window));
  }

  void aResizeSnapsTheEdgesItMoves_data() {
    QTest::addColumn<QPoint>("handle");  // of Shape1, on the form
    QTest::addColumn<QPoint>("by");
    QTest::addColumn<QList<int>>("after");
    // The right edge to 159 and the bottom to 114, onto the grid's 160 and 112.
    QTest::newRow("bottom right") << QPoint(138, 103) << QPoint(20, 10)
                                  << QList<int>{75, 40, 85, 72};
    // The left edge from 75 to 61: the grid's 64; the top and the bottom stay.
    QTest::newRow("left") << QPoint(75, 71) << QPoint(-14, 0) << QList<int>{64, 40, 75, 64};
    // The right edge to 198, two short of Shape2's left edge: they meet, neither covers the other.
    QTest::newRow("right, onto Shape2's edge")
        << QPoint(138, 71) << QPoint(59, 0) << QList<int>{75, 40, 125, 64};
  }
  void aResizeSnapsTheEdgesItMoves() {
    QFETCH(QPoint, handle);
    QFETCH(QPoint, by);
    QFETCH(QList<int>, after);
    TStudio studio;
    studio.Click("Shape1");
    Studio::FormCanvas* canvas = studio.Window->Canvas();
    const QPoint from = canvas->ToCanvas(handle);
    DragHeld(studio, from, from + by, {});
    QTest::mouseRelease(canvas, Qt::LeftButton, {}, from + by);
    QCOMPARE(studio.Box("Shape1"), after);
    QCOMPARE(studio.Action("undoAction")->text(), QString("&Undo resize Shape1"));
  }

  // A TShape placed from the palette on the empty part of the form, with the step of 8; a click
  // gives the class's own size, so only its corner is compared then.
  void placingFromThePaletteSnapsAsADragDoes_data() {
    QTest::addColumn<QPoint>("from");
    QTest::addColumn<QPoint>("to");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QList<int>>("placed");
    QTest::newRow("a click, its corner on the grid")
        << QPoint(301, 203) << QPoint(301, 203) << 0 << QList<int>{304, 200};
    QTest::newRow("a rectangle, both corners on the grid")
        << QPoint(301, 203) << QPoint(363, 245) << 0 << QList<int>{304, 200, 56, 48};
    QTest::newRow("drawn up and to the left")
        << QPoint(363, 245) << QPoint(301, 203) << 0 << QList<int>{304, 200, 56, 48};
    QTest::newRow("a side shorter than half a step keeps one step")
        << QPoint(301, 203) << QPoint(303, 225) << 0 << QList<int>{304, 200, 8, 24};
    QTest::newRow("Alt: a click where the pointer is")
        << QPoint(301, 203) << QPoint(301, 203) << int(Qt::AltModifier) << QList<int>{301, 203};
    QTest::newRow("Alt: the rectangle as drawn")
        << QPoint(301, 203) << QPoint(363, 245) << int(Qt::AltModifier)
        << QList<int>{301, 203, 62, 42};
  }
  void placingFromThePaletteSnapsAsADragDoes() {
    QFETCH(QPoint, from);
    QFETCH(QPoint, to);
    QFETCH(int, modifiers);
    QFETCH(QList<int>, placed);
    TStudio studio;
    studio.Action("placeTShape")->trigger();
    Studio::FormCanvas* canvas = studio.Window->Canvas();
    const auto keys = Qt::KeyboardModifiers(modifiers);
    if (from == to) {
      QTest::mouseClick(canvas, Qt::LeftButton, keys, canvas->ToCanvas(from));
    } else {
      QTest::mousePress(canvas, Qt::LeftButton, keys, canvas->ToCanvas(from));
      for (int step = 1; step <= 4; ++step)
        studio.MoveHeld(canvas->ToCanvas(from + (to - from) * step / 4), keys);
      QTest::mouseRelease(canvas, Qt::LeftButton, keys, canvas->ToCanvas(to));
    }
    QCOMPARE(StudioTest::Names(studio.Document.Selection()), QStringList({"Shape3"}));
    QCOMPARE(studio.Box("Shape3").mid(0, placed.size()), placed);
  }

  void theGridStepIsASettingShownAsDots() {
    QSettings().remove("canvas/gridStep");
    TStudio studio(StudioTest::kFixtureForm, 0);
    Studio::FormCanvas* canvas = studio.Window->Canvas();
    QCOMPARE(canvas->GridStep(), 8);
    // The empty form right of the components: a dot at every eighth pixel, none between.
    QImage picture = StudioTest::CanvasImage(*studio.Window);
    const QPoint at = canvas->ToCanvas({320, 240});
    QCOMPARE(picture.pixelColor(at), kDot);
    QCOMPARE(picture.pixelColor(at + QPoint(8, 8)), kDot);
    QVERIFY(picture.pixelColor(at + QPoint(4, 0)) != kDot);

    const auto answer = [](int step, bool accept) {
      return StudioTest::AnswerNextDialog([step, accept](QWidget* dialog) {
        dialog->findChild<QSpinBox*>()->setValue(step);
        QMetaObject::invokeMethod(dialog, accept ? "accept" : "reject", Qt::QueuedConnection);
      });
    };
    {
      const auto watch = answer(16, true);
      studio.Action("gridStepAction")->trigger();
    }
    QCOMPARE(canvas->GridStep(), 16);
    QCOMPARE(Studio::StoredGridStep(), 16);
    picture = StudioTest::CanvasImage(*studio.Window);
    QCOMPARE(picture.pixelColor(at), kDot);
    QVERIFY(picture.pixelColor(at + QPoint(8, 8)) != kDot);
    QCOMPARE(picture.pixelColor(at + QPoint(16, 16)), kDot);
    QCOMPARE(StudioTest::ShownCanvas(*studio.Window), StudioTest::WholeCanvas(*studio.Window));
    // Ctrl with an arrow moves by the step; a drag lands on it: 200 + 13 to 208.
    studio.Click("Shape2");
    QTest::keyClick(canvas, Qt::Key_Right, Qt::ControlModifier);
    QCOMPARE(studio.Box("Shape2")[0], 216);
    studio.Action("undoAction")->trigger();
    studio.Drag("Shape2", QPoint(13, 0));
    QCOMPARE(studio.Box("Shape2")[0], 208);

    // Given up, the dialog changes nothing.
    {
      const auto watch = answer(4, false);
      studio.Action("gridStepAction")->trigger();
    }
    QCOMPARE(canvas->GridStep(), 16);
    // A step of 1: no snapping, no guides, no dots.
    {
      const auto watch = answer(1, true);
      studio.Action("gridStepAction")->trigger();
    }
    QCOMPARE(canvas->GridStep(), 1);
    studio.Drag("Shape2", QPoint(13, 5));
    QCOMPARE(studio.Box("Shape2"), (QList<int>{221, 45, 32, 32}));
    picture = StudioTest::CanvasImage(*studio.Window);
    QCOMPARE(PixelsInRow(picture, at.y(), kDot), 0);
    QCOMPARE(StudioTest::ShownCanvas(*studio.Window), StudioTest::WholeCanvas(*studio.Window));
  }

  // The dots are points of the form, not of the canvas: where the canvas begins left of and
  // above the form's corner, they still stand where a snapped edge lands. (Beyond the form's own
  // area the canvas is drawn without dots, in its own colour.)
  void theDotsStandOnTheFormsGrid() {
    TStudio studio(R"({"form": "Off", "components": [
      {"name": "West", "class": "TShape",
       "properties": {"Left": -301, "Top": -13, "Width": 100, "Height": 50}}]})");
    Studio::FormCanvas& canvas = *studio.Window->Canvas();
    QVERIFY(canvas.ToForm({0, 0}).x() % 8 != 0);
    const QImage picture = StudioTest::CanvasImage(*studio.Window);
    for (const QPoint& dot : {QPoint(0, 0), QPoint(40, 24), QPoint(320, 240)}) {
      QCOMPARE(picture.pixelColor(canvas.ToCanvas(dot)), kDot);
      QVERIFY(picture.pixelColor(canvas.ToCanvas(dot + QPoint(3, 0))) != kDot);
    }
    // A drag lands on them: -301 + 40 to -264.
    studio.Drag("West", QPoint(40, 0));
    QCOMPARE(studio.Box("West")[0], -264);
  }

  void theNextWindowStartsWithTheStepLastSet() {
    Studio::StoreGridStep(24);
    TStudio studio(StudioTest::kFixtureForm, 0);
    QCOMPARE(studio.Window->Canvas()->GridStep(), 24);
  }

  void aStoredStepThatIsNoStepGivesTheDefault_data() {
    QTest::addColumn<QVariant>("stored");
    QTest::newRow("text") << QVariant("eight");
    QTest::newRow("zero") << QVariant(0);
    QTest::newRow("too large") << QVariant(100000);
  }
  void aStoredStepThatIsNoStepGivesTheDefault() {
    QFETCH(QVariant, stored);
    QSettings().setValue("canvas/gridStep", stored);
    QCOMPARE(Studio::StoredGridStep(), 8);
  }
};

QTEST_MAIN(StudioSnapTest)
#include "StudioSnapTest.moc"
