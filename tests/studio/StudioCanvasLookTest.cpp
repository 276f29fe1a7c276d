// How the canvas shows what a person must tell apart: a disabled button, shapes of one colour
// over each other, and where the keyboard focus is; and the arrow keys once it is there.
#include <QAbstractScrollArea>
#include <QLabel>
#include <QScrollBar>
#include <QSettings>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTest>

#include "ComponentList.h"
#include "ComponentPainter.h"
#include "FormCanvas.h"
#include "InspectorGrid.h"
#include "StudioFixture.h"
#include "components/Components.h"

using StudioTest::Names;
using StudioTest::TStudio;

namespace {

// The darkest pixel within the area of the picture.
int Darkest(const QImage& picture, const QRect& area) {
  int darkest = 255;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x)
      darkest = std::min(darkest, StudioTest::Brightness(picture.pixelColor(x, y)));
  return darkest;
}

}  // namespace

class StudioCanvasLookTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

  void aDisabledButtonIsGreyed() {
    TStudio studio(R"({"form": "Buttons", "components": [
      {"name": "On", "class": "TButton",
       "properties": {"Left": 40, "Top": 40, "Width": 90, "Height": 28, "Caption": "Apply"}},
      {"name": "Off", "class": "TButton",
       "properties": {"Left": 40, "Top": 100, "Width": 90, "Height": 28, "Caption": "Apply",
                      "Enabled": false}}]})");
    Studio::FormCanvas& canvas = *studio.Window->Canvas();
    const auto caption = [&](const char* name) {
      // The middle of the button, where its caption is, inside its frame.
      const QRect box = Studio::ComponentRect(studio.Core.Bounds(studio.Component(name)));
      return canvas.ToCanvasRect(box.adjusted(12, 7, -12, -7));
    };
    QImage picture = StudioTest::CanvasImage(*studio.Window);
    // The enabled caption is near black; the disabled one grey, though there is one.
    QVERIFY(Darkest(picture, caption("On")) < 60);
    const int off = Darkest(picture, caption("Off"));
    QVERIFY2(off > 90 && off < 200, qPrintable(QString::number(off)));
    // Enabled again through the grid, it looks as the other.
    studio.Click("Off");
    studio.ChooseCell("Enabled");
    studio.Type("True");
    studio.Press(Qt::Key_Return);
    QVERIFY(studio.Object<Components::TButton>("Off").FEnabled);
    picture = StudioTest::CanvasImage(*studio.Window);
    QVERIFY(Darkest(picture, caption("Off")) < 60);
    QCOMPARE(StudioTest::ShownCanvas(*studio.Window), StudioTest::WholeCanvas(*studio.Window));
  }

  // Two shapes of one colour: where one lies over or beside the other, an edge parts them.
  void shapesOfOneColourStayApart() {
    TStudio studio(R"({"form": "Shapes", "components": [
      {"name": "Under", "class": "TShape",
       "properties": {"Left": 40, "Top": 40, "Width": 100, "Height": 80}},
      {"name": "Over", "class": "TShape",
       "properties": {"Left": 90, "Top": 60, "Width": 100, "Height": 80}},
      {"name": "Beside", "class": "TShape",
       "properties": {"Left": 190, "Top": 60, "Width": 60, "Height": 80}}]})");
    const Studio::FormCanvas& canvas = *studio.Window->Canvas();
    const QImage picture = StudioTest::CanvasImage(*studio.Window);
    const auto at = [&](int x, int y) { return picture.pixelColor(canvas.ToCanvas({x, y})); };
    const int row = 100;  // through all three
    // The fill of Under, Over's left edge, Over's fill.
    QCOMPARE(at(80, row), Studio::ShapeFillColor);
    QCOMPARE(at(90, row), Studio::ShapeEdgeColor);
    QCOMPARE(at(91, row), Studio::ShapeFillColor);
    // Over's top edge across Under's fill.
    QCOMPARE(at(110, 60), Studio::ShapeEdgeColor);
    QCOMPARE(at(110, 59), Studio::ShapeFillColor);
    // Where Over ends and Beside begins, each shows its edge.
    QCOMPARE(at(189, row), Studio::ShapeEdgeColor);
    QCOMPARE(at(190, row), Studio::ShapeEdgeColor);
    QCOMPARE(at(188, row), Studio::ShapeFillColor);
    QCOMPARE(at(191, row), Studio::ShapeFillColor);
    // The shapes still cover exactly their boxes.
    QCOMPARE(StudioTest::ShapeColumns(picture, canvas.ToCanvas({0, 130}).y()),
             std::make_pair(canvas.ToCanvas({90, 0}).x(), canvas.ToCanvas({249, 0}).x()));
  }

  void theCanvasShowsTheFocusAndTakesArrowKeys() {
    TStudio studio;
    Studio::FormCanvas* canvas = studio.Window->Canvas();
    studio.Window->List()->setFocus();
    QVERIFY(studio.Document.Selection().empty());
    const QColor highlight = canvas->palette().color(QPalette::Highlight);
    // A point on each side of the frame, along the edges of the view.
    const auto framed = [&] {
      const QImage shown = StudioTest::ShownCanvas(*studio.Window);
      const QPoint sides[] = {{shown.width() / 2, 0},
                              {shown.width() / 2, shown.height() - 1},
                              {0, shown.height() / 2},
                              {shown.width() - 2, shown.height() / 2}};
      int count = 0;
      for (const QPoint& side : sides) count += shown.pixelColor(side) == highlight;
      return count;
    };
    QCOMPARE(framed(), 0);
    // Tab from the list reaches the canvas.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), canvas);
    QCOMPARE(framed(), 4);
    QCOMPARE(StudioTest::ShownCanvas(*studio.Window), StudioTest::WholeCanvas(*studio.Window));

    // With nothing selected, an arrow selects the first component and says so; nothing moves.
    studio.Press(Qt::Key_Right);
    QCOMPARE(Names(studio.Document.Selection()), QStringList({"Shape1"}));
    QVERIFY(studio.Window->statusBar()->currentMessage().startsWith("Shape1 is selected"));
    QVERIFY(!studio.Action("undoAction")->isEnabled());
    // Then each key press is one step, shown at once.
    studio.Press(Qt::Key_Right);
    studio.Press(Qt::Key_Down, Qt::ControlModifier);
    studio.Press(Qt::Key_Left, Qt::ShiftModifier);
    const auto& shape = studio.Object<Components::TShape>("Shape1");
    QCOMPARE((QList<int>{shape.FLeft, shape.FTop, shape.FWidth}), (QList<int>{76, 48, 63}));
    QCOMPARE(StudioTest::ShownCanvas(*studio.Window), StudioTest::WholeCanvas(*studio.Window));
    QCOMPARE(studio.Action("undoAction")->text(), QString("&Undo resize Shape1"));
    studio.Action("undoAction")->trigger();
    studio.Action("undoAction")->trigger();
    QCOMPARE((QList<int>{shape.FLeft, shape.FTop, shape.FWidth}), (QList<int>{76, 40, 64}));

    // Tab goes on to the next part of the window, and the frame goes with the focus.
    studio.Press(Qt::Key_Tab);
    QVERIFY(QApplication::focusWidget() != canvas);
    QCOMPARE(framed(), 0);
    QCOMPARE(StudioTest::ShownCanvas(*studio.Window), StudioTest::WholeCanvas(*studio.Window));
  }

  void anArrowOnAnEmptyFormSaysSo() {
    TStudio studio(R"({"form": "Empty", "components": []})");
    studio.Window->Canvas()->setFocus();
    studio.Press(Qt::Key_Up);
    QCOMPARE(studio.Window->statusBar()->currentMessage(),
             QString("The form has no components to move."));
  }

  // The form itself has no place the arrows could move: selected, as after a click on empty
  // canvas, it takes an arrow as nothing selected does.
  void anArrowWithTheFormSelectedChoosesTheFirstComponent() {
    TStudio studio;
    Studio::FormCanvas* canvas = studio.Window->Canvas();
    QTest::mouseClick(canvas, Qt::LeftButton, {}, canvas->ToCanvas(QPoint(380, 280)));
    QVERIFY(studio.Document.Core().FormSelected());
    studio.Press(Qt::Key_Right);
    QCOMPARE(Names(studio.Document.Selection()), QStringList({"Shape1"}));
    QVERIFY(studio.Window->statusBar()->currentMessage().startsWith("Shape1 is selected"));
    QVERIFY(!studio.Action("undoAction")->isEnabled());
  }

  // Scrolled or resized while it has the focus, the view keeps its frame along its own edges and
  // none where the edges were.
  void theFrameFollowsTheView() {
    TStudio studio(R"({"form": "Tall", "components": [
      {"name": "Low", "class": "TShape",
       "properties": {"Left": 40, "Top": 2000, "Width": 60, "Height": 60}}]})");
    Studio::FormCanvas* canvas = studio.Window->Canvas();
    canvas->setFocus();
    QCOMPARE(StudioTest::ShownCanvas(*studio.Window), StudioTest::WholeCanvas(*studio.Window));
    auto* area = qobject_cast<QAbstractScrollArea*>(canvas->parentWidget()->parentWidget());
    QVERIFY(area != nullptr);
    area->verticalScrollBar()->setValue(300);
    QCOMPARE(StudioTest::ShownCanvas(*studio.Window), StudioTest::WholeCanvas(*studio.Window));
    area->verticalScrollBar()->setValue(290);
    QCOMPARE(StudioTest::ShownCanvas(*studio.Window), StudioTest::WholeCanvas(*studio.Window));
    // Smaller and back, within the screen that the window's picture is taken from.
    studio.Window->resize(studio.Window->size() - QSize(80, 60));
    QCOMPARE(StudioTest::ShownCanvas(*studio.Window), StudioTest::WholeCanvas(*studio.Window));
    studio.Window->resize(studio.Window->size() + QSize(40, 30));
    QCOMPARE(StudioTest::ShownCanvas(*studio.Window), StudioTest::WholeCanvas(*studio.Window));
  }
};

QTEST_MAIN(StudioCanvasLookTest)
#include "StudioCanvasLookTest.moc"
