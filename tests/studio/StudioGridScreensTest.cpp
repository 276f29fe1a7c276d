// The inspector grid on a real X server, grabbed from the screen and saved as pictures in the
// build folder: a row's tooltip, the reset button of the current row, the message strip of the
// last row, and the rows grouped by class. Each picture is checked for what it must show.
#include <QApplication>
#include <QCursor>
#include <QHelpEvent>
#include <QLabel>
#include <QPointer>
#include <QStandardPaths>
#include <QTest>
#include <QToolButton>
#include <QToolTip>

#include "InspectorGrid.h"
#include "InspectorModel.h"
#include "PreviewLine.h"
#include "RowReset.h"
#include "ScreensSupport.h"
#include "StudioFixture.h"

using namespace StudioScreens;
using StudioTest::TStudio;

namespace {

bool IsArrowBlue(QColor c) { return c.blue() > 150 && c.blue() - c.red() > 60; }

// Whether the picture shows the reset button in that place: its light face, on a highlighted
// row as on any other, with the blue arrow on it.
bool ButtonShown(const QImage& picture, const QRect& box) {
  const int light = Count(picture, box, [](QColor c) { return qGray(c.rgb()) > 190; });
  const int arrow = Count(picture, box.adjusted(3, 3, -3, -3), IsArrowBlue);
  return light > box.width() * box.height() / 4 && arrow >= 8;
}

// The bands of rows within the area that hold dark pixels: one per line of text.
int TextLines(const QImage& picture, const QRect& area) {
  int lines = 0;
  bool inLine = false;
  for (int y = area.top(); y <= area.bottom(); ++y) {
    const bool dark = Count(picture, QRect(area.left(), y, area.width(), 1), IsDark) > 0;
    if (dark && !inLine) ++lines;
    inLine = dark;
  }
  return lines;
}

QWidget* ShownToolTip() {
  for (QWidget* widget : QApplication::topLevelWidgets())
    if (widget->inherits("QTipLabel") && widget->isVisible()) return widget;
  return nullptr;
}

}  // namespace

class StudioGridScreensTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    QStandardPaths::setTestModeEnabled(true);
    // The tooltip stands whole at once, not fading in while it is grabbed.
    QApplication::setEffectEnabled(Qt::UI_FadeTooltip, false);
    QApplication::setEffectEnabled(Qt::UI_AnimateTooltip, false);
  }

  void aRowsTooltip() {
    TStudio studio;
    studio.Click("Shape1");
    Studio::InspectorView& view = *studio.Window->Inspector()->View();
    const QModelIndex width = studio.Window->Inspector()->ValueIndex("Width");
    const QPoint at = view.visualRect(width).center();
    // The mouse comes to rest on the row, and the tooltip follows as it does for a person.
    QCursor::setPos(view.viewport()->mapToGlobal(at - QPoint(20, 0)));
    QTest::qWait(50);
    QCursor::setPos(view.viewport()->mapToGlobal(at));
    QTRY_VERIFY_WITH_TIMEOUT(ShownToolTip() != nullptr, 5000);
    QPointer<QWidget> tip = ShownToolTip();
    const QImage picture = ShootScreen(*studio.Window->screen(), "grid-tooltip");
    QVERIFY2(tip != nullptr && tip->isVisible(), "the tooltip went before it was grabbed");
    const QRect box(tip->mapToGlobal(QPoint(0, 0)) - studio.Window->screen()->geometry().topLeft(),
                    tip->size());
    // The tooltip's own ground, inside its frame, and five lines of text on it: the type, the
    // range, the default, the editor and the declaring class.
    const QColor ground = tip->palette().color(QPalette::ToolTipBase);
    QVERIFY2(Near(picture.pixelColor(box.left() + 2, box.top() + 2), ground),
             qPrintable(picture.pixelColor(box.left() + 2, box.top() + 2).name()));
    QCOMPARE(TextLines(picture, box.adjusted(2, 2, -2, -2)), 5);
    // It stands beside the row it tells of, not over the window's other side.
    QVERIFY(
        box.intersects(QRect(view.viewport()->mapToGlobal(QPoint(0, 0)), view.viewport()->size())
                           .adjusted(-200, -200, 200, 200)));
    QToolTip::hideText();
  }

  void theResetButtonOfTheCurrentRow() {
    TStudio studio;
    studio.Click("Shape1");
    Studio::InspectorView& view = *studio.Window->Inspector()->View();
    studio.ChooseCell("Width");
    // The mouse away from the grid, so only the current row has its button.
    QCursor::setPos(studio.Window->mapToGlobal(QPoint(5, studio.Window->height() - 5)));
    QTest::mouseMove(studio.Window.get(), QPoint(5, studio.Window->height() - 5));
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(view.viewport(), &leave);
    const QImage picture = Shoot(*studio.Window, "grid-reset-button");
    const auto button = [&](const char* path) {
      return InWindow(*view.viewport(), Studio::RowReset::ButtonRect(view.visualRect(
                                            studio.Window->Inspector()->ValueIndex(path))));
    };
    QVERIFY(ButtonShown(picture, button("Width")));
    // Left differs from its default too, but is neither current nor under the mouse.
    QVERIFY(!ButtonShown(picture, button("Left")));
    QCOMPARE(Count(picture, button("Left"), IsArrowBlue), 0);
    // Tag holds its default: no button when it is current either.
    studio.ChooseCell("Tag");
    const QImage after = Shoot(*studio.Window, "grid-reset-button-at-default");
    QVERIFY(!ButtonShown(after, button("Tag")));
    QVERIFY(!ButtonShown(after, button("Width")));
  }

  void theStripOfTheLastRow() {
    TStudio studio;
    studio.Window->resize(900, 330);
    QApplication::processEvents();
    studio.Click("Shape1");
    QTest::mouseClick(studio.Window->Inspector()->SortToggle(), Qt::LeftButton);
    Studio::InspectorView& view = *studio.Window->Inspector()->View();
    studio.ChooseCell("Width");
    studio.Type("Left *");
    Studio::PreviewLine* cell = studio.OpenCell();
    QVERIFY(cell != nullptr && cell->StripAbove());
    const QImage picture = Shoot(*studio.Window, "grid-strip-last-row");
    const QRect strip = InWindow(*cell->Preview(), cell->Preview()->rect());
    const QRect area = InWindow(*view.viewport(), view.viewport()->rect());
    QVERIFY(area.contains(strip));
    // The refusal's pale ground and its amber frame, whole, and its text on it.
    const QColor ground(0xff, 0xf8, 0xe1), frame(0xff, 0xca, 0x28);
    QVERIFY2(Near(picture.pixelColor(strip.left() + 3, strip.bottom() - 3), ground),
             qPrintable(picture.pixelColor(strip.left() + 3, strip.bottom() - 3).name()));
    QVERIFY(Count(picture, QRect(strip.left(), strip.top(), strip.width(), 1),
                  [&](QColor c) { return Near(c, frame, 24); }) > strip.width() / 2);
    QVERIFY(Count(picture, QRect(strip.left(), strip.bottom(), strip.width(), 1),
                  [&](QColor c) { return Near(c, frame, 24); }) > strip.width() / 2);
    QVERIFY(Count(picture, strip.adjusted(2, 2, -2, -2),
                  [](QColor c) { return c.red() > 150 && c.green() < 80; }) > 20);
    // Under it, the text typed, over its own row.
    const QRect edit = InWindow(*cell->Edit(), cell->Edit()->rect());
    QVERIFY(strip.bottom() < edit.top());
    QVERIFY(
        InWindow(*view.viewport(), view.visualRect(studio.Window->Inspector()->ValueIndex("Width")))
            .intersects(edit));
  }

  void theRowsGroupedByClass() {
    TStudio studio;
    studio.Click("Shape1");
    Studio::InspectorGrid& grid = *studio.Window->Inspector();
    QTest::mouseClick(grid.GroupToggle(), Qt::LeftButton);
    Studio::InspectorView& view = *grid.View();
    const QImage picture = Shoot(*studio.Window, "grid-groups");
    const QModelIndex header = grid.GroupIndex("TControl");
    // The header spans the grid on its own ground, its name at the left.
    const QRect row =
        InWindow(*view.viewport(),
                 view.visualRect(header).united(view.visualRect(header.siblingAtColumn(1))));
    const QColor ground = view.palette().color(QPalette::Midlight);
    QVERIFY2(Near(picture.pixelColor(row.right() - 4, row.center().y()), ground, 6),
             qPrintable(picture.pixelColor(row.right() - 4, row.center().y()).name()));
    QVERIFY(Near(picture.pixelColor(view.viewport()->width() / 2 + row.left(), row.center().y()),
                 ground, 6));
    QVERIFY(Count(picture, row.adjusted(0, 2, -row.width() / 2, -2), IsDark) > 20);
    // The row below is the class's first property, Left, with its value.
    const QRect left = InWindow(*view.viewport(), view.visualRect(grid.ValueIndex("Left")));
    QCOMPARE(left.top(), row.bottom() + 1);
    QVERIFY(Count(picture, left.adjusted(2, 2, -2, -2), IsDark) > 10);
  }
};

QTEST_MAIN(StudioGridScreensTest)
#include "StudioGridScreensTest.moc"
