// The inspector's help drawn on a real X server: the drag on a row's name with the shape
// following it and the strip at a bound, the completion list under a cell, and did-you-mean
// under the package's message. Each picture is saved and checked for what it must show.
#include <QLabel>
#include <QStandardPaths>
#include <QTest>
#include <QTreeWidget>

#include "FormCanvas.h"
#include "InspectorGrid.h"
#include "PreviewLine.h"
#include "RowScrub.h"
#include "ScreensSupport.h"
#include "StudioFixture.h"
#include "components/Components.h"

using namespace StudioScreens;
using StudioTest::TStudio;

namespace {

bool IsRed(QColor c) { return c.red() > 150 && c.green() < 90 && c.blue() < 90; }
// The pale ground of the strips.
bool IsStripGround(QColor c) {
  return std::abs(c.red() - 0xff) < 6 && std::abs(c.green() - 0xf8) < 6 &&
         std::abs(c.blue() - 0xe1) < 6;
}

}  // namespace

class StudioAssistScreensTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

  void theShapeFollowsADragOnTheWidthName() {
    TStudio studio;
    studio.Click("Shape1");
    // Four pixels of threshold, then 36 steps: 64 becomes 100 while the button is held.
    const QPoint at = studio.PressAndDragName("Width", {4, 18, 18});
    QCOMPARE(studio.Object<Components::TShape>("Shape1").FWidth, 100);
    const QImage picture = Shoot(*studio.Window, "scrub-width");
    Studio::FormCanvas& canvas = *studio.Window->Canvas();
    const QImage drawn = picture.copy(InWindow(canvas));
    const int row = studio.CentreOf("Shape1").y() + 12;
    const auto [first, last] = StudioTest::ShapeColumns(drawn, row);
    QVERIFY2(first >= 0, "the shape is not drawn");
    QVERIFY2(std::abs(last - first + 1 - 100) <= 1,
             qPrintable(QString("the shape is %1 wide").arg(last - first + 1)));
    // The grid's row says the same number, and nothing is an undo step yet.
    QCOMPARE(studio.CellText("Width"), QString("100"));
    QVERIFY(!studio.Document.CanUndo());
    studio.ReleaseOverGrid(at);
  }

  void aDragStopsAtTheBoundWithTheEditorsMessage() {
    TStudio studio;
    studio.Click("Shape1");
    const QPoint at = studio.PressAndDragName("Opacity", {4, 6});
    auto& scrub = *studio.Window->Inspector()->View()->findChild<Studio::RowScrub*>();
    QVERIFY(scrub.Strip()->isVisible());
    const QImage picture = Shoot(*studio.Window, "scrub-bound");
    const QRect strip = InWindow(*scrub.Strip());
    // Red words on the pale ground, just under the Opacity row.
    QVERIFY(Count(picture, strip, IsRed) > 30);
    QVERIFY(Count(picture, strip, IsStripGround) > strip.width() * strip.height() / 2);
    Studio::InspectorView& view = *studio.Window->Inspector()->View();
    const QRect row = view.visualRect(studio.Window->Inspector()->ValueIndex("Opacity"));
    QCOMPARE(scrub.Strip()->geometry().top(), row.bottom() + 1);
    QCOMPARE(int(studio.Object<Components::TShape>("Shape1").FOpacity), 255);
    studio.ReleaseOverGrid(at);
  }

  void theCompletionListUnderTheCell() {
    TStudio studio;
    studio.Click("Shape1");
    studio.ChooseCell("Width");
    studio.Type("Left + T");
    auto* list = studio.Window->findChild<QTreeWidget*>("completionList");
    QVERIFY(list != nullptr && list->isVisible());
    const QImage picture = Shoot(*studio.Window, "completion-list");
    const QRect cell = InWindow(*studio.OpenCell());
    const QRect shown = InWindow(*list);
    // Under the cell, not over the text being typed, and every row shown whole.
    QVERIFY(shown.top() >= cell.bottom());
    QCOMPARE(list->topLevelItemCount(), 3);
    const QRect first = list->visualItemRect(list->topLevelItem(0))
                            .translated(InWindow(*list->viewport()).topLeft());
    const QRect third = list->visualItemRect(list->topLevelItem(2))
                            .translated(InWindow(*list->viewport()).topLeft());
    QVERIFY(shown.contains(third));
    // The chosen first row is marked in the highlight colour; the others show dark names.
    const QColor highlight = list->palette().color(QPalette::Highlight);
    const auto isHighlight = [&highlight](QColor c) {
      return std::abs(c.red() - highlight.red()) < 16 &&
             std::abs(c.green() - highlight.green()) < 16 &&
             std::abs(c.blue() - highlight.blue()) < 16;
    };
    QVERIFY(Count(picture, first, isHighlight) > first.width() * first.height() / 2);
    QVERIFY(Count(picture, third, isHighlight) == 0);
    QVERIFY(Count(picture, third, IsDark) > 10);
  }

  void didYouMeanUnderThePackagesMessage() {
    TStudio studio;
    studio.Click("Shape1");
    studio.ChooseCell("Width");
    studio.Type("Lfet + 2");
    Studio::PreviewLine* cell = studio.OpenCell();
    QVERIFY(cell->Note()->isVisible());
    const QImage picture = Shoot(*studio.Window, "did-you-mean");
    const QRect message = InWindow(*cell->Preview());
    const QRect note = InWindow(*cell->Note());
    // The note is its own line under the message, in words of a quieter colour than the red.
    QVERIFY(note.top() >= message.bottom());
    QVERIFY(Count(picture, message, IsRed) > 20);
    QVERIFY(Count(picture, note, IsDark) > 20);
    QCOMPARE(Count(picture, note, IsRed), 0);
  }
};

QTEST_MAIN(StudioAssistScreensTest)
#include "StudioAssistScreensTest.moc"
