// The commands on a real X server: the Edit menu with its shortcuts, the Arrange menu with what
// the selection allows, an alignment as drawn, and a new button showing its name. Each picture is
// saved in the build folder and checked for what it should show.
#include <QMenu>
#include <QMenuBar>
#include <QStandardPaths>
#include <QTest>
#include <QToolBar>

#include "ComponentPainter.h"
#include "FormCanvas.h"
#include "ScreensSupport.h"
#include "StudioFixture.h"

using namespace StudioScreens;
using StudioTest::TStudio;

namespace {

// Pixels that differ from the area's first one: text of any shade on the menu's ground.
int MarkedPixels(const QImage& picture, const QRect& area) {
  const QRgb ground = picture.pixel(area.topLeft());
  int count = 0;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x)
      if (std::abs(qGray(picture.pixel(x, y)) - qGray(ground)) > 40) ++count;
  return count;
}

bool IsFill(QColor c) {
  const QColor fill = Studio::ShapeFillColor;
  return std::abs(c.red() - fill.red()) < 12 && std::abs(c.green() - fill.green()) < 12 &&
         std::abs(c.blue() - fill.blue()) < 12;
}

// The last row of the column, from the top, that holds a shape's fill; -1 for none.
int LastFillRow(const QImage& picture, int x) {
  int last = -1;
  for (int y = 0; y < picture.height(); ++y)
    if (IsFill(picture.pixelColor(x, y))) last = y;
  return last;
}

// Opens the menu bar's menu and waits until it is shown.
QMenu& OpenMenu(TStudio& studio, const char* name) {
  auto* menu = studio.Window->findChild<QMenu*>(name);
  QMenuBar* bar = studio.Window->menuBar();
  QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(menu->menuAction()).center());
  if (!QTest::qWaitForWindowExposed(menu)) throw std::runtime_error("The menu never opened.");
  return *menu;
}

}  // namespace

class StudioCommandsScreensTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

  // Each drawing-order entry and Rename show their keys at the right of their row.
  void theEditMenuShowsTheShortcuts() {
    TStudio studio;
    studio.Click("Shape1");
    QMenu& edit = OpenMenu(studio, "editMenu");
    const QImage picture = Shoot(edit, "edit-menu");
    for (const char* name : {"frontAction", "forwardAction", "backwardAction", "backAction",
                             "renameAction", "duplicateAction"}) {
      const QRect row = edit.actionGeometry(studio.Action(name));
      const QRect keys(row.left() + row.width() * 3 / 5, row.top(), row.width() * 2 / 5 - 4,
                       row.height());
      QVERIFY2(DarkPixels(picture, keys) > 15, name);
    }
    edit.close();
  }

  // With two selected, the alignments are offered and the spacings, which need three, are not.
  void theArrangeMenuWithTwoSelected() {
    TStudio studio;
    studio.Click("Shape1");
    studio.Click("Shape2", Qt::ControlModifier);
    QMenu& arrange = OpenMenu(studio, "arrangeMenu");
    const QImage picture = Shoot(arrange, "arrange-menu");
    const QRect lefts = arrange.actionGeometry(studio.Action("alignLeftsAction"));
    const QRect across = arrange.actionGeometry(studio.Action("spaceAcrossAction"));
    QVERIFY(DarkPixels(picture, lefts) > 30);
    // Greyed: written, but in no dark pixel.
    QVERIFY(MarkedPixels(picture, across) > 30);
    QCOMPARE(DarkPixels(picture, across), 0);
    arrange.close();
  }

  // Three shapes of different heights, bottoms aligned with the first: each fill ends on the
  // same row.
  void bottomsAligned() {
    TStudio studio(R"({"form": "Bottoms", "components": [
      {"name": "Low", "class": "TShape", "properties": {"Left": 40, "Top": 40, "Width": 64,
                                                        "Height": 64}},
      {"name": "Mid", "class": "TShape", "properties": {"Left": 160, "Top": 120, "Width": 32,
                                                        "Height": 48}},
      {"name": "High", "class": "TShape", "properties": {"Left": 260, "Top": 20, "Width": 80,
                                                         "Height": 40}}]})");
    studio.Click("Low");
    studio.Click("Mid", Qt::ControlModifier);
    studio.Click("High", Qt::ControlModifier);
    QVERIFY(studio.ChooseFromMenuBar("arrangeMenu", "alignBottomsAction"));
    studio.Click("Low");
    const QImage picture = Shoot(*studio.Window, "aligned-bottoms");
    Studio::FormCanvas& canvas = *studio.Window->Canvas();
    const auto column = [&](int formX) {
      return canvas.mapTo(studio.Window.get(), canvas.ToCanvas(QPoint(formX, 0))).x();
    };
    // A little in from each left edge, clear of the caption in the middle.
    const int low = LastFillRow(picture, column(44));
    const int mid = LastFillRow(picture, column(164));
    const int high = LastFillRow(picture, column(264));
    const int bottom = canvas.mapTo(studio.Window.get(), canvas.ToCanvas(QPoint(0, 104))).y();
    QVERIFY2(low > bottom - 4 && low < bottom, qPrintable(QString::number(low)));
    QCOMPARE(mid, low);
    QCOMPARE(high, low);
  }

  // A button placed from the palette reads its name; with the caption emptied, it reads nothing.
  void aNewButtonShowsItsName() {
    TStudio studio;
    auto* palette = studio.Window->findChild<QToolBar*>("palette");
    QTest::mouseClick(palette->widgetForAction(studio.Action("placeTButton")), Qt::LeftButton);
    QTest::mouseClick(studio.Window->Canvas(), Qt::LeftButton, {}, QPoint(400, 100));
    studio.Window->Canvas()->setFocus();
    Studio::FormCanvas& canvas = *studio.Window->Canvas();
    const QRect box = Studio::ComponentRect(studio.Core.Bounds("Button1"));
    const QRect inside(
        canvas.mapTo(studio.Window.get(), canvas.ToCanvas(box.topLeft())) + QPoint(6, 6),
        box.size() - QSize(12, 12));
    const int named = DarkPixels(Shoot(*studio.Window, "new-button"), inside);
    studio.ChooseCell("Caption");
    studio.Press(Qt::Key_F2);
    studio.Press(Qt::Key_A, Qt::ControlModifier);
    studio.Press(Qt::Key_Delete);
    studio.Press(Qt::Key_Return);
    QCOMPARE(studio.CellText("Caption"), QString());
    const int blank = DarkPixels(Shoot(*studio.Window, "new-button-without-caption"), inside);
    QVERIFY2(named > 40, qPrintable(QString::number(named)));
    QCOMPARE(blank, 0);
  }
};

QTEST_MAIN(StudioCommandsScreensTest)
#include "StudioCommandsScreensTest.moc"
