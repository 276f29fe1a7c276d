// The studio on a real X server: the window is drawn by the platform, grabbed from the screen
// and saved as pictures in the build folder; each picture is checked for what it should show.
#include <QGuiApplication>
#include <QLabel>
#include <QStandardPaths>
#include <QTest>
#include <QToolBar>
#include <QtMath>
#include <cmath>

#include "ComponentList.h"
#include "ComponentPainter.h"
#include "FormCanvas.h"
#include "InspectorGrid.h"
#include "PreviewLine.h"
#include "ScreensSupport.h"
#include "StudioFixture.h"
#include "components/Components.h"

using namespace StudioScreens;
using StudioTest::TStudio;

namespace {

// The shape's fill, whatever its opacity lets through of what lies under it.
bool IsShapeBlue(QColor c) { return c.blue() - c.red() > 60 && c.blue() > 150; }

int GreenPixels(const QImage& picture, const QRect& area) {
  int count = 0;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x) {
      const QColor c = picture.pixelColor(x, y);
      if (c.green() > c.red() + 40 && c.green() > c.blue() + 20) ++count;
    }
  return count;
}

bool IsRed(QColor c) { return c.red() > 170 && c.green() < 90 && c.blue() < 90; }

// The columns of the picture's rows that hold a red pixel, within the area.
std::pair<int, int> RedColumns(const QImage& picture, const QRect& area) {
  int first = -1, last = -1;
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) {
      if (!IsRed(picture.pixelColor(x, y))) continue;
      if (first < 0 || x < first) first = x;
      last = std::max(last, x);
    }
  }
  return {first, last};
}

}  // namespace

class StudioScreensTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

  void theSampleFormWithAStoredWidth() {
    TStudio studio(SampleForm());
    studio.Click("Shape1");
    studio.ChooseCell("Width");
    studio.Type("Left div 2 + $10");
    studio.Press(Qt::Key_Return);
    QCOMPARE(studio.CellText("Width"), QString("53"));
    const QImage picture = Shoot(*studio.Window, "sample-form");
    // Shape1 is turned by its Angle: its fill spans the width just stored along its own axis.
    const auto& shape = studio.Object<Components::TShape>("Shape1");
    const QPointF centre =
        QRectF(InWindow(*studio.Window->Canvas(), QPoint(shape.FLeft, shape.FTop)),
               QSizeF(shape.FWidth, shape.FHeight))
            .center();
    const double angle = qDegreesToRadians(static_cast<double>(shape.FAngle));
    // Along the shape's width, a little off its middle, where the caption does not lie.
    const QPointF along(std::cos(angle), -std::sin(angle));
    const QPointF across(std::sin(angle), std::cos(angle));
    double low = 1e9, high = -1e9;
    // Far enough for the shape, not so far as to reach Shape2 beside it.
    for (double t = -40; t <= 40; t += 0.25) {
      const QPoint p = (centre + along * t + across * 14).toPoint();
      if (IsShapeBlue(picture.pixelColor(p))) {
        low = std::min(low, t);
        high = std::max(high, t);
      }
    }
    QVERIFY2(std::abs(high - low - 53) <= 2.5,
             qPrintable(QString("the shape spans %1 pixels").arg(high - low)));
  }

  // The first selected component, the one expressions read from, has solid handles; the others
  // have a dark frame with a grey inside.
  void theHandlesOfAMultiSelection() {
    TStudio studio;
    studio.Click("Shape1");
    studio.Click("Shape2", Qt::ControlModifier);
    const QImage picture = Shoot(*studio.Window, "multi-selection");
    Studio::FormCanvas& canvas = *studio.Window->Canvas();
    const auto at = [&](const char* name, QPoint offset) {
      const QPoint corner =
          Studio::ComponentRect(studio.Core.Bounds(studio.Component(name))).topLeft();
      return picture.pixelColor(InWindow(canvas, canvas.ToCanvas(corner + offset)));
    };
    const QColor dark(20, 20, 20), grey(160, 160, 160);
    QCOMPARE(at("Shape1", {0, 0}), dark);
    QCOMPARE(at("Shape1", {-3, 0}), dark);
    QCOMPARE(at("Shape2", {0, 0}), grey);
    QCOMPARE(at("Shape2", {-3, 0}), dark);
    QCOMPARE(at("Shape2", {3, 3}), dark);
  }

  void aCellInPreview() {
    TStudio studio(SampleForm());
    studio.Click("Shape1");
    studio.ChooseCell("Width");
    studio.Type("Left div 2 + $10");
    Studio::PreviewLine* cell = studio.OpenCell();
    QVERIFY(cell != nullptr);
    const QImage picture = Shoot(*studio.Window, "cell-preview");
    QCOMPARE(cell->Preview()->text(), QString("= 53"));
    const QRect strip(InWindow(*cell->Preview(), QPoint(0, 0)), cell->Preview()->size());
    QVERIFY(GreenPixels(picture, strip) > 20);
    // Nothing stored yet: the shape is still 64 wide on the canvas, and the cell's row says so.
    QCOMPARE(studio.Object<Components::TShape>("Shape1").FWidth, 64);
  }

  void anUnknownNameUnderlined() {
    TStudio studio;
    studio.Click("Shape1");
    studio.ChooseCell("Left");
    studio.Type("Left + Nope");
    Studio::PreviewLine* cell = studio.OpenCell();
    QVERIFY(cell != nullptr);
    const QImage picture = Shoot(*studio.Window, "unknown-name");
    // The red line runs under "Nope" and not under "Left + ".
    Studio::UnderlinedEdit& edit = *cell->Edit();
    const QRect below(InWindow(edit, QPoint(0, edit.height() / 2)),
                      QSize(edit.width(), edit.height() / 2));
    const auto [first, last] = RedColumns(picture, below);
    QVERIFY2(first >= 0, "no underline was drawn");
    const QFontMetrics metrics = edit.fontMetrics();
    const int textStart = first - metrics.horizontalAdvance("Left + ");
    QVERIFY(std::abs(last - first + 1 - metrics.horizontalAdvance("Nope")) <= 2);
    QVERIFY(textStart >= InWindow(edit, QPoint(0, 0)).x());
    QVERIFY(textStart <= InWindow(edit, QPoint(8, 0)).x());
    // The message is shown beside the text, in red on its light strip.
    QLabel& message = *cell->Preview();
    QVERIFY(message.isVisible());
    const QRect strip(InWindow(message, QPoint(0, 0)), message.size());
    QVERIFY(DarkPixels(picture, strip) > 20);
    QVERIFY(RedColumns(picture, strip).first >= 0);
    QVERIFY(qGray(picture.pixel(strip.topLeft() + QPoint(1, 1))) > 200);
  }

  void aRefusedEdit() {
    TStudio studio;
    studio.Click("Shape1");
    studio.ChooseCell("Opacity");
    studio.Type("256");
    studio.Press(Qt::Key_Return);
    Studio::PreviewLine* cell = studio.OpenCell();
    QVERIFY(cell != nullptr);
    const QImage picture = Shoot(*studio.Window, "refused-edit");
    QLabel& message = *cell->Preview();
    // The whole message fits in the strip: nothing of it is cut off at the right.
    QVERIFY(message.fontMetrics()
                .boundingRect(message.rect(), Qt::TextWordWrap, message.text())
                .width() <= message.contentsRect().width());
    const QRect strip(InWindow(message, QPoint(0, 0)), message.size());
    QVERIFY(RedColumns(picture, strip).first >= 0);
    // The shape is still drawn opaque: nothing was stored.
    const QPoint middle = InWindow(*studio.Window->Canvas(), studio.CentreOf("Shape1"));
    QVERIFY(StudioTest::ShapeColumns(picture, middle.y() + 12).first >= 0);
  }

  void aFormComposedFromThePalette() {
    TStudio studio(R"({"form": "Composed", "components": []})");
    auto* palette = studio.Window->findChild<QToolBar*>("palette");
    QWidget* canvas = studio.Window->Canvas();
    const auto place = [&](const char* tool, QPoint from, QPoint to) {
      QTest::mouseClick(palette->widgetForAction(studio.Action(tool)), Qt::LeftButton);
      QTest::mousePress(canvas, Qt::LeftButton, {}, from);
      QTest::mouseMove(canvas, (from + to) / 2);
      QTest::mouseMove(canvas, to);
      QTest::mouseRelease(canvas, Qt::LeftButton, {}, to);
    };
    place("placeTControl", QPoint(24, 24), QPoint(344, 204));
    studio.ChooseCell("Caption");
    studio.Type("Volume");
    studio.Press(Qt::Key_Return);
    place("placeTShape", QPoint(48, 56), QPoint(120, 128));
    studio.ChooseCell("Name");
    studio.Type("Knob");
    studio.Press(Qt::Key_Return);
    studio.Window->Canvas()->setFocus();
    studio.Press(Qt::Key_D, Qt::ControlModifier);
    studio.Drag("Shape1", QPoint(120, 0));
    place("placeTButton", QPoint(264, 164), QPoint(336, 192));
    studio.ChooseCell("Caption");
    studio.Type("Close");
    studio.Press(Qt::Key_Return);
    const QImage picture = Shoot(*studio.Window, "composed-form");
    // Knob and its duplicate, each 72 wide, the duplicate 120 further right.
    const QPoint origin = InWindow(*canvas, QPoint(0, 0));
    const auto [first, last] = StudioTest::ShapeColumns(picture, origin.y() + 100);
    QCOMPARE(first - origin.x(), 48);
    QCOMPARE(last - origin.x(), 64 + 120 + 72 - 1);
    QCOMPARE(studio.Window->List()->count(), 4);
  }

  void componentsLeftOfAndAboveTheFormsCorner() {
    TStudio studio(R"({"form": "Off", "components": [
      {"name": "West", "class": "TShape",
       "properties": {"Left": -90, "Top": 60, "Width": 120, "Height": 60, "Caption": "West"}},
      {"name": "North", "class": "TButton",
       "properties": {"Left": 80, "Top": -30, "Width": 90, "Height": 26, "Caption": "North"}}]})");
    studio.Click("West");
    const QImage picture = Shoot(*studio.Window, "negative-places");
    // The whole of West is drawn, its left edge the canvas's margin in from the canvas's own.
    Studio::FormCanvas& canvas = *studio.Window->Canvas();
    const QPoint middle = InWindow(canvas, studio.CentreOf("West"));
    // Below the middle, where neither the side handles nor the caption lie.
    const auto [first, last] = StudioTest::ShapeColumns(picture, middle.y() + 20);
    QCOMPARE(first, InWindow(canvas, canvas.ToCanvas({-90, 0})).x());
    QCOMPARE(last, InWindow(canvas, canvas.ToCanvas({29, 0})).x());
    QCOMPARE(InWindow(canvas, canvas.ToCanvas({-90, -30})) - InWindow(canvas, {0, 0}),
             QPoint(40, 40));
  }
};

QTEST_MAIN(StudioScreensTest)
#include "StudioScreensTest.moc"
