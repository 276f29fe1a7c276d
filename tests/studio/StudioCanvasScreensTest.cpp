// The canvas rendered under a virtual X server to pictures: the guides of a drag under way,
// greyed and outlined components, and the focus frame. Each picture is checked for what it must
// show before it is kept.
#include <QApplication>
#include <QStandardPaths>
#include <QTest>

#include "ComponentPainter.h"
#include "FormCanvas.h"
#include "ScreensSupport.h"
#include "StudioFixture.h"

using namespace StudioScreens;
using StudioTest::TStudio;

namespace {

const QColor kGuide(230, 30, 150);

}  // namespace

class StudioCanvasScreensTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

  void guidesDuringADrag() {
    TStudio studio;
    Studio::FormCanvas& canvas = *studio.Window->Canvas();
    // Shape2 dragged to beside OkButton's centre and under Shape1's bottom edge, still held.
    const QPoint from = studio.CentreOf("Shape2");
    QTest::mousePress(&canvas, Qt::LeftButton, {}, from);
    for (int step = 1; step <= 4; ++step) studio.MoveHeld(from + QPoint(-90, 60) * step / 4, {});
    const QImage picture = Shoot(*studio.Window, "canvas-guides");
    // A vertical guide at 112 from the top of the view to its bottom, a horizontal one at 104.
    const QRect view = canvas.visibleRegion().boundingRect();
    const int x = canvas.ToCanvas({112, 0}).x(), y = canvas.ToCanvas({0, 104}).y();
    const QPoint top = InWindow(canvas, QPoint(x, view.top() + 3));
    const QPoint bottom = InWindow(canvas, QPoint(x, view.bottom() - 3));
    const QPoint left = InWindow(canvas, QPoint(view.left() + 3, y));
    const QPoint right = InWindow(canvas, QPoint(view.right() - 3, y));
    for (const QPoint& at : {top, bottom, left, right})
      QVERIFY2(picture.pixelColor(at) == kGuide,
               qPrintable(QString("%1, %2").arg(at.x()).arg(at.y())));
    // Beside the guides, the form's face.
    QVERIFY(picture.pixelColor(top + QPoint(2, 0)) != kGuide);
    QVERIFY(picture.pixelColor(left + QPoint(0, 2)) != kGuide);
    QTest::mouseRelease(&canvas, Qt::LeftButton, {}, from + QPoint(-90, 60));
    const QImage after = Shoot(*studio.Window, "canvas-guides-released");
    QVERIFY(after.pixelColor(bottom) != kGuide);
    QVERIFY(after.pixelColor(right) != kGuide);
  }

  void greyedAndOutlinedComponentsWithTheFocus() {
    TStudio studio(R"({"form": "Looks", "components": [
      {"name": "Under", "class": "TShape",
       "properties": {"Left": 40, "Top": 40, "Width": 120, "Height": 90}},
      {"name": "Over", "class": "TShape",
       "properties": {"Left": 100, "Top": 70, "Width": 120, "Height": 90}},
      {"name": "Enabled", "class": "TButton",
       "properties": {"Left": 40, "Top": 200, "Width": 90, "Height": 28, "Caption": "Apply"}},
      {"name": "Disabled", "class": "TButton",
       "properties": {"Left": 150, "Top": 200, "Width": 90, "Height": 28, "Caption": "Apply",
                      "Enabled": false}}]})");
    Studio::FormCanvas& canvas = *studio.Window->Canvas();
    canvas.setFocus(Qt::TabFocusReason);
    const QImage picture = Shoot(*studio.Window, "canvas-looks");
    const auto at = [&](int x, int y) {
      return picture.pixelColor(InWindow(canvas, canvas.ToCanvas({x, y})));
    };
    // Over's edge across Under's fill.
    QCOMPARE(at(100, 100), Studio::ShapeEdgeColor);
    QCOMPARE(at(99, 100), Studio::ShapeFillColor);
    QCOMPARE(at(101, 100), Studio::ShapeFillColor);
    // The enabled caption near black, the disabled one grey.
    int enabled = 255, disabled = 255;
    for (int y = 207; y < 222; ++y) {
      for (int x = 55; x < 115; ++x) {
        enabled = std::min(enabled, StudioTest::Brightness(at(x, y)));
        disabled = std::min(disabled, StudioTest::Brightness(at(x + 110, y)));
      }
    }
    QVERIFY2(enabled < 60, qPrintable(QString::number(enabled)));
    QVERIFY2(disabled > 90 && disabled < 200, qPrintable(QString::number(disabled)));
    // The focus frame along the view's edges.
    const QColor highlight = canvas.palette().color(QPalette::Highlight);
    const QRect view = canvas.visibleRegion().boundingRect();
    QCOMPARE(picture.pixelColor(InWindow(canvas, QPoint(view.center().x(), view.top()))),
             highlight);
    QCOMPARE(picture.pixelColor(InWindow(canvas, QPoint(view.left() + 1, view.center().y()))),
             highlight);
    QVERIFY(picture.pixelColor(InWindow(canvas, QPoint(view.left() + 2, view.center().y()))) !=
            highlight);
  }
};

QTEST_MAIN(StudioCanvasScreensTest)
#include "StudioCanvasScreensTest.moc"
