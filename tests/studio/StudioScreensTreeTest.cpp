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
    // Chosen, the row is bold and still read whole: the chosen colour fills its last pixels.
    QCOMPARE(LightPixels(picture, QRect(root.right() - 8, root.top(), 8, root.height())), 0);

    // The form's client area is the dotted ground; selected, its edge is a band in the
    // highlight colour, and so is the title strip; beyond is plainer.
    const QColor highlight = studio.Window->palette().color(QPalette::Highlight);
    QVERIFY(Near(FormPixel(picture, studio, QPoint(397, 295)), QColor(236, 236, 236), kShade));
    for (const QPoint edge :
         {QPoint(400, 150), QPoint(401, 150), QPoint(200, 300), QPoint(200, 301)})
      QVERIFY2(Near(FormPixel(picture, studio, edge), highlight, kShade),
               qPrintable(FormPixel(picture, studio, edge).name()));
    QVERIFY(Near(FormPixel(picture, studio, QPoint(420, 150)), Studio::BeyondFormColor(), kShade));
    QVERIFY(Near(FormPixel(picture, studio, QPoint(200, 320)), Studio::BeyondFormColor(), kShade));
    auto* title = studio.Window->findChild<QLabel*>("formTitle");
    const QPoint inTitle = InWindow(*title, QPoint(title->width() - 4, title->height() / 2));
    QVERIFY(Near(picture.pixelColor(inTitle), highlight, kShade));

    // The grid shows the form's rows.
    QCOMPARE(studio.CellText("Name"), QString("SampleForm"));
    QCOMPARE(studio.CellText("Width"), QString("400"));

    // With a component selected instead, the edge and the strip are plain again.
    studio.Click("Panel1");
    const QImage another = Shoot(*studio.Window, "tree-component-selected");
    QVERIFY(Near(FormPixel(another, studio, QPoint(400, 150)), Studio::FormEdgeColor(), kShade));
    QVERIFY(Near(FormPixel(another, studio, QPoint(401, 150)), Studio::BeyondFormColor(), kShade));
    QVERIFY(!Near(another.pixelColor(inTitle), highlight, kShade));
    QVERIFY(LightPixels(another, InWindow(*title, title->rect())) > 30);
  }

  // The pane opens wide enough for the form's row: the row's text ends well before the pane's
  // edge, where a cut one would end in its last pixels.
  void theFormsRowIsReadWhole() {
    TStudio studio(SampleForm());
    studio.Click("Shape1");
    Studio::ComponentList& tree = *studio.Window->List();
    const QImage picture = Shoot(*studio.Window, "tree-pane");
    const QRect root = InWindow(*tree.viewport(), tree.FormRowRect());
    const QRect end(root.right() - 8, root.top(), 8, root.height());
    QVERIFY(DarkPixels(picture, root) > 20);
    QCOMPARE(DarkPixels(picture, end), 0);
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
    // The edge has followed the form's new size; the form is selected, so it is highlighted.
    const QColor highlight = studio.Window->palette().color(QPalette::Highlight);
    QVERIFY(Near(FormPixel(picture, studio, QPoint(280, 190)), highlight, kShade));
    QVERIFY(Near(FormPixel(picture, studio, QPoint(100, 200)), highlight, kShade));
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
