// The object tree and the form itself on a real X server: the window grabbed from the screen
// and saved as pictures in the build folder, each checked for what it must show: the form's row
// chosen at the root of the tree, the filter's narrowed tree, the form's client area and edge on
// the canvas, and its caption in the title strip.
#include <QLabel>
#include <QLineEdit>
#include <QStandardPaths>
#include <QTest>

#include "ComponentList.h"
#include "FormCanvas.h"
#include "FormEdge.h"
#include "InspectorGrid.h"
#include "PreviewLine.h"
#include "ScreensSupport.h"
#include "StudioFixture.h"

using namespace StudioScreens;
using StudioTest::TStudio;

namespace {

// How far a colour the canvas draws may stray from the one it was painted with.
constexpr int kShade = 7;

// The canvas's pixel at a point of the form, in the window's picture.
QColor FormPixel(const QImage& picture, TStudio& studio, QPoint formPoint) {
  Studio::FormCanvas& canvas = *studio.Window->Canvas();
  return picture.pixelColor(InWindow(canvas, canvas.ToCanvas(formPoint)));
}

// Pixels in the area much lighter than a dark ground: text on the title strip.
int LightPixels(const QImage& picture, const QRect& area) {
  int count = 0;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x)
      if (qGray(picture.pixel(x, y)) > 200) ++count;
  return count;
}

}  // namespace

class StudioScreensTreeTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

  void theFormSelectedAtTheRootOfTheTree() {
    TStudio studio(SampleForm());
    Studio::ComponentList& tree = *studio.Window->List();
    QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, tree.FormRowRect().center());
    QVERIFY(studio.Document.Core().FormSelected());
    const QImage picture = Shoot(*studio.Window, "tree-form-selected");

    // The root row is drawn chosen, across its width, and the component rows are not.
    const QRect root = InWindow(*tree.viewport(), tree.FormRowRect());
    const QColor chosen = picture.pixelColor(root.right() - 4, root.center().y());
    const QRect first = InWindow(*tree.viewport(), tree.RowRect(0));
    const QColor plain = picture.pixelColor(first.right() - 4, first.center().y());
    QVERIFY2(!Near(chosen, plain, kShade), qPrintable(chosen.name() + " " + plain.name()));
    QVERIFY(DarkPixels(picture, InWindow(*tree.viewport(), tree.RowRect(3))) > 20);

    // The form's client area is the dotted ground, framed by its edge; beyond is plainer.
    QVERIFY(Near(FormPixel(picture, studio, QPoint(397, 295)), QColor(236, 236, 236), kShade));
    QVERIFY(Near(FormPixel(picture, studio, QPoint(400, 150)), Studio::FormEdgeColor(), kShade));
    QVERIFY(Near(FormPixel(picture, studio, QPoint(200, 300)), Studio::FormEdgeColor(), kShade));
    QVERIFY(Near(FormPixel(picture, studio, QPoint(420, 150)), Studio::BeyondFormColor(), kShade));
    QVERIFY(Near(FormPixel(picture, studio, QPoint(200, 320)), Studio::BeyondFormColor(), kShade));

    // The grid shows the form's rows.
    QCOMPARE(studio.CellText("Name"), QString("SampleForm"));
    QCOMPARE(studio.CellText("Width"), QString("400"));
  }

  void theFilterNarrowsTheTree() {
    TStudio studio(SampleForm());
    Studio::ComponentList& tree = *studio.Window->List();
    auto* filter = studio.Window->findChild<QLineEdit*>("objectFilter");
    filter->setFocus();
    QTest::keyClicks(filter, "shape");
    QCOMPARE(tree.count(), 2);
    const QImage picture = Shoot(*studio.Window, "tree-filtered");
    QVERIFY(DarkPixels(picture, InWindow(*filter, filter->rect())) > 20);
    QVERIFY(DarkPixels(picture, InWindow(*tree.viewport(), tree.FormRowRect())) > 20);
    QVERIFY(DarkPixels(picture, InWindow(*tree.viewport(), tree.RowRect(1))) > 20);
    // Below the last row that passed, nothing is drawn: the other components are not there.
    const QRect last = InWindow(*tree.viewport(), tree.RowRect(1));
    const QRect below(last.left(), last.bottom() + 2, last.width(), last.height() * 2);
    QCOMPARE(DarkPixels(picture, below), 0);
  }

  void theFormsOwnSizeAndCaptionOnTheCanvas() {
    TStudio studio(SampleForm());
    QTest::mouseClick(studio.Window->Canvas(), Qt::LeftButton, {},
                      studio.Window->Canvas()->ToCanvas(QPoint(380, 280)));
    QVERIFY(studio.Document.Core().FormSelected());
    for (const auto& [path, text] : {std::pair{"Width", "Width - 120"}, std::pair{"Height", "200"},
                                     std::pair{"Caption", "Settings"}}) {
      studio.ChooseCell(path);
      studio.Type(text);
      studio.Press(Qt::Key_Return);
    }
    QCOMPARE(studio.CellText("Width"), QString("280"));
    const QImage picture = Shoot(*studio.Window, "form-resized");
    QVERIFY(Near(FormPixel(picture, studio, QPoint(280, 190)), Studio::FormEdgeColor(), kShade));
    QVERIFY(Near(FormPixel(picture, studio, QPoint(100, 200)), Studio::FormEdgeColor(), kShade));
    QVERIFY(Near(FormPixel(picture, studio, QPoint(290, 250)), Studio::BeyondFormColor(), kShade));
    // The panel reaching past the edge is still drawn there, over the ground beyond the form.
    QVERIFY(!Near(FormPixel(picture, studio, QPoint(300, 60)), Studio::BeyondFormColor(), kShade));
    QVERIFY(!Near(FormPixel(picture, studio, QPoint(300, 60)), Studio::FormEdgeColor(), kShade));
    auto* title = studio.Window->findChild<QLabel*>("formTitle");
    QVERIFY(title->text().startsWith("Settings"));
    QVERIFY(title->mapTo(studio.Window.get(), QPoint(0, 0)).y() <
            studio.Window->Canvas()->mapTo(studio.Window.get(), QPoint(0, 0)).y());
    // The caption is drawn, light on the strip's dark ground.
    QVERIFY(LightPixels(picture, InWindow(*title, title->rect())) > 30);
  }
};

QTEST_MAIN(StudioScreensTreeTest)
#include "StudioScreensTreeTest.moc"
