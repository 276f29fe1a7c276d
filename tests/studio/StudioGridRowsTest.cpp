// The inspector grid's rows as a person works with them all day: the message strip on the last
// rows, what the filter finds under a closed row, the preview of a 64-bit cell, reset to default
// by the row's button and its menu, the row's tooltip, a click that opens the current cell, and
// the rows grouped by the class that declares them.
#include <QApplication>
#include <QContextMenuEvent>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QStandardPaths>
#include <QTest>
#include <QToolButton>
#include <QToolTip>

#include "InspectorGrid.h"
#include "InspectorModel.h"
#include "PreviewLine.h"
#include "RowReset.h"
#include "StudioFixture.h"
#include "components/Components.h"

using StudioTest::TStudio;

namespace {

Studio::InspectorView& ViewOf(TStudio& studio) { return *studio.Window->Inspector()->View(); }

// The names of the rows under `parent` as the grid shows them.
QStringList RowNames(QAbstractItemModel& model, const QModelIndex& parent = {}) {
  QStringList names;
  for (int r = 0; r < model.rowCount(parent); ++r)
    names << model.index(r, 0, parent).data().toString();
  return names;
}

// The last row the grid shows, open sub-rows included.
QModelIndex LastShownRow(Studio::InspectorView& view) {
  QModelIndex last;
  for (QModelIndex row = view.model()->index(0, 1); row.isValid(); row = view.indexBelow(row))
    last = row.siblingAtColumn(1);
  return last;
}

// The row menu that is open now; one closed before lingers until the event loop deletes it.
QMenu* ShownMenu(Studio::InspectorView& view) {
  for (QMenu* menu : view.findChildren<QMenu*>("gridMenu"))
    if (menu->isVisible()) return menu;
  return nullptr;
}

QMenu* OpenRowMenu(TStudio& studio, const char* path) {
  Studio::InspectorView& view = ViewOf(studio);
  const QModelIndex cell = studio.Window->Inspector()->ValueIndex(path);
  view.scrollTo(cell);
  const QPoint at = view.visualRect(cell).center();
  QContextMenuEvent event(QContextMenuEvent::Mouse, at, view.viewport()->mapToGlobal(at));
  QApplication::sendEvent(view.viewport(), &event);
  return ShownMenu(view);
}

bool Bold(TStudio& studio, const char* path) {
  return studio.Window->Inspector()->ValueIndex(path).data(Qt::FontRole).value<QFont>().bold();
}

}  // namespace

class StudioGridRowsTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

  // The last row of a grid that scrolls: a strip below it would run past the grid's bottom.
  void theStripOfTheLastRowIsWhollyInTheGrid_data() {
    QTest::addColumn<QString>("component");
    QTest::addColumn<bool>("byName");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("commit");
    QTest::newRow("a preview, A-Z") << "Shape1" << true << "Width"
                                    << "Left *" << false;
    QTest::newRow("a refused commit, declared order") << "OkButton" << false << "OnClick"
                                                      << "1 bad" << true;
  }
  void theStripOfTheLastRowIsWhollyInTheGrid() {
    QFETCH(QString, component);
    QFETCH(bool, byName);
    QFETCH(QString, path);
    QFETCH(QString, text);
    QFETCH(bool, commit);
    TStudio studio;
    studio.Window->resize(900, 330);
    QApplication::processEvents();
    studio.Click(component.toUtf8());
    if (byName) QTest::mouseClick(studio.Window->Inspector()->SortToggle(), Qt::LeftButton);
    Studio::InspectorView& view = ViewOf(studio);
    const QModelIndex cell = studio.Window->Inspector()->ValueIndex(path);
    QCOMPARE(LastShownRow(view), cell);
    studio.ChooseCell(path.toUtf8());
    studio.Type(text);
    if (commit) studio.Press(Qt::Key_Return);
    Studio::PreviewLine* open = studio.OpenCell();
    QVERIFY(open != nullptr);
    QVERIFY(open->Preview()->isVisible());
    QVERIFY(!open->Preview()->text().startsWith("= "));
    const QRect row = view.visualRect(cell);
    const QRect area = view.viewport()->rect();
    // Placed below the row, the strip would have been cut off.
    QVERIFY(row.top() + open->height() > area.height());
    const QRect strip(open->Preview()->mapTo(view.viewport(), QPoint(0, 0)),
                      open->Preview()->size());
    QVERIFY2(area.contains(strip), qPrintable(QString("strip %1,%2 %3x%4 in a grid %5 high")
                                                  .arg(strip.x())
                                                  .arg(strip.y())
                                                  .arg(strip.width())
                                                  .arg(strip.height())
                                                  .arg(area.height())));
    // The text stays over its own row, the strip above it.
    const QRect edit(open->Edit()->mapTo(view.viewport(), QPoint(0, 0)), open->Edit()->size());
    QVERIFY2(edit.intersects(row), qPrintable(QString("edit at %1 h %2, row at %3 h %4")
                                                  .arg(edit.y())
                                                  .arg(edit.height())
                                                  .arg(row.y())
                                                  .arg(row.height())));
    QVERIFY(edit.top() >= row.top() - 2);
    QVERIFY(strip.bottom() <= edit.top());
    // Mended, the strip says so in the same place, still in the grid.
    studio.Press(Qt::Key_Escape);
    QVERIFY(studio.OpenCell() == nullptr);
  }

  void aStripWithRoomBelowStaysBelow() {
    TStudio studio;
    studio.Click("Shape1");
    studio.ChooseCell("Width");
    studio.Type("Left *");
    Studio::PreviewLine* open = studio.OpenCell();
    QVERIFY(open != nullptr && open->Preview()->isVisible());
    QVERIFY(!open->StripAbove());
    const QRect row = ViewOf(studio).visualRect(studio.Window->Inspector()->ValueIndex("Width"));
    QCOMPARE(open->Edit()->mapTo(ViewOf(studio).viewport(), QPoint(0, 0)).y(), row.top());
  }

  void theFilterOpensTheRowsAboveWhatItFinds() {
    TStudio studio;
    studio.Click("Shape1");
    Studio::InspectorGrid& grid = *studio.Window->Inspector();
    Studio::InspectorView& view = ViewOf(studio);
    const auto font = [&grid] { return grid.ValueIndex("Font").siblingAtColumn(0); };
    QVERIFY(!view.isExpanded(font()));
    QTest::keyClicks(grid.Filter(), "siz");
    QVERIFY(view.isExpanded(font()));
    // The find is a row the person sees and can click.
    const QModelIndex size = grid.ValueIndex("Font.Size");
    QVERIFY(view.viewport()->rect().intersects(view.visualRect(size)));
    QCOMPARE(view.indexAt(view.visualRect(size).center()), size);
    // The row's own name: Font shows with all it holds.
    grid.Filter()->clear();
    QVERIFY(!view.isExpanded(font()));
    QTest::keyClicks(grid.Filter(), "font");
    QCOMPARE(RowNames(*view.model()), QStringList({"Font"}));
    QCOMPARE(RowNames(*view.model(), view.model()->index(0, 0)),
             QStringList({"Size", "Name", "Color"}));
    // A row the person opened stays open when the filter goes.
    grid.Filter()->clear();
    view.expand(font());
    QTest::keyClicks(grid.Filter(), "siz");
    grid.Filter()->clear();
    QVERIFY(view.isExpanded(font()));
  }

  void aSixtyFourBitCellPreviewsItsEditorsOutcome() {
    TStudio studio;
    studio.Click("Shape1");
    studio.ChooseCell("Serial");
    studio.Type("1234567890123");
    Studio::PreviewLine* cell = studio.OpenCell();
    QVERIFY(cell != nullptr);
    QVERIFY(cell->Preview()->isVisible());
    QCOMPARE(cell->Preview()->text(), QString("= 1234567890123"));
    studio.Type("x");
    // The editor's own refusal, before Enter, and nothing stored.
    QVERIFY(cell->Preview()->isVisible());
    QVERIFY(cell->Preview()->text().contains("1234567890123x"));
    QCOMPARE(studio.Object<Components::TShape>("Shape1").FSerial, 0);
    studio.Press(Qt::Key_Backspace);
    studio.Press(Qt::Key_Return);
    QCOMPARE(studio.Object<Components::TShape>("Shape1").FSerial, 1234567890123LL);
  }

  void theResetButtonPutsTheDefaultBack() {
    TStudio studio;
    studio.Click("Shape1");
    Studio::InspectorGrid& grid = *studio.Window->Inspector();
    Studio::InspectorView& view = ViewOf(studio);
    Studio::RowReset& reset = *grid.Reset();
    // Width and Left differ from the class's; the calm grid shows no button on either.
    QVERIFY(Bold(studio, "Width") && Bold(studio, "Left"));
    QVERIFY(!reset.Shows(grid.ValueIndex("Width")));
    QVERIFY(!reset.Shows(grid.ValueIndex("Left")));
    // The mouse over a row shows its button; the current row keeps its own.
    QTest::mouseMove(view.viewport(), view.visualRect(grid.ValueIndex("Left")).center());
    QVERIFY(reset.Shows(grid.ValueIndex("Left")));
    studio.ChooseCell("Width");
    QVERIFY(studio.OpenCell() == nullptr);
    QVERIFY(reset.Shows(grid.ValueIndex("Width")));
    QVERIFY(!reset.Shows(grid.ValueIndex("Left")));
    // A row at its default has none, current or not.
    studio.ChooseCell("Tag");
    QVERIFY(!reset.Shows(grid.ValueIndex("Tag")));
    studio.ChooseCell("Width");

    const QRect button = Studio::RowReset::ButtonRect(view.visualRect(grid.ValueIndex("Width")));
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, button.center());
    QCOMPARE(studio.Object<Components::TShape>("Shape1").FWidth, 100);
    QCOMPARE(studio.CellText("Width"), QString("100"));
    QVERIFY(!Bold(studio, "Width"));
    QVERIFY(!reset.Shows(grid.ValueIndex("Width")));
    // The button's click opened no cell.
    QVERIFY(studio.OpenCell() == nullptr);
    QCOMPARE(studio.Action("undoAction")->text(), QString("&Undo reset Width"));
    studio.Action("undoAction")->trigger();
    QCOMPARE(studio.Object<Components::TShape>("Shape1").FWidth, 64);
    QVERIFY(Bold(studio, "Width"));
    QVERIFY(!studio.Action("undoAction")->isEnabled());
  }

  void theRowMenuResetsEverySelectedComponent() {
    TStudio studio;
    studio.Click("Shape1");
    studio.Click("Shape2", Qt::ControlModifier);
    QMenu* menu = OpenRowMenu(studio, "Height");
    QVERIFY(menu != nullptr);
    QAction* action = menu->findChild<QAction*>("resetToDefaultAction");
    QVERIFY(action != nullptr);
    QCOMPARE(action->text(), QString("Reset to Default"));
    QVERIFY(action->isEnabled());
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
    QCOMPARE(studio.Object<Components::TShape>("Shape1").FHeight, 50);
    QCOMPARE(studio.Object<Components::TShape>("Shape2").FHeight, 50);
    QCOMPARE(studio.CellText("Height"), QString("50"));
    QVERIFY(!Bold(studio, "Height"));
    // One step for both.
    QCOMPARE(studio.Action("undoAction")->text(), QString("&Undo reset Height"));
    studio.Action("undoAction")->trigger();
    QCOMPARE(studio.Object<Components::TShape>("Shape1").FHeight, 64);
    QCOMPARE(studio.Object<Components::TShape>("Shape2").FHeight, 32);
    QVERIFY(!studio.Action("undoAction")->isEnabled());

    // From the keyboard, the menu is the current row's.
    studio.ChooseCell("Width");
    QContextMenuEvent key(QContextMenuEvent::Keyboard, QPoint(1, 1),
                          ViewOf(studio).viewport()->mapToGlobal(QPoint(1, 1)));
    QApplication::sendEvent(ViewOf(studio).viewport(), &key);
    QMenu* keyMenu = ShownMenu(ViewOf(studio));
    QVERIFY(keyMenu != nullptr);
    keyMenu->findChild<QAction*>("resetToDefaultAction")->trigger();
    QCOMPARE(studio.Object<Components::TShape>("Shape1").FWidth, 100);
    QCOMPARE(studio.Object<Components::TShape>("Shape2").FWidth, 100);
    keyMenu->close();
    QCoreApplication::processEvents();

    // Where every selected component holds the default, the entry is there and disabled.
    menu = OpenRowMenu(studio, "Tag");
    QVERIFY(menu != nullptr);
    menu->close();
    QCoreApplication::processEvents();
    QMenu* tagMenu = OpenRowMenu(studio, "Tag");
    QVERIFY(!tagMenu->findChild<QAction*>("resetToDefaultAction")->isEnabled());
    tagMenu->close();
  }

  void aRowsTooltipTellsTypeRangeDefaultAndEditor_data() {
    QTest::addColumn<QString>("component");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("tip");
    QTest::newRow("Integer") << "Shape1"
                             << "Width"
                             << "Width: Integer\nRange: -2147483648 to 2147483647\nDefault: 100\n"
                                "Editor: TIntegerExpressionProperty\nDeclared by: TControl";
    QTest::newRow("Byte") << "Shape1"
                          << "Opacity"
                          << "Opacity: Byte\nRange: 0 to 255\nDefault: 255\n"
                             "Editor: TIntegerExpressionProperty\nDeclared by: TShape";
    QTest::newRow("Int64") << "Shape1"
                           << "Serial"
                           << "Serial: Int64\nRange: -9223372036854775808 to 9223372036854775807\n"
                              "Default: 0\nEditor: TInt64Property\nDeclared by: TShape";
    QTest::newRow("Double") << "Shape1"
                            << "Ratio"
                            << "Ratio: Double\nDefault: 1\nEditor: TFloatExpressionProperty\n"
                               "Declared by: TShape";
    QTest::newRow("sub-property") << "Shape1"
                                  << "Font.Size"
                                  << "Font.Size: Integer\nRange: -2147483648 to 2147483647\n"
                                     "Default: 8\nEditor: TIntegerExpressionProperty\n"
                                     "Declared by: TFont";
    QTest::newRow("empty default") << "OkButton"
                                   << "Caption"
                                   << "Caption: AnsiString\nDefault: (empty)\n"
                                      "Editor: TStringProperty\nDeclared by: TControl";
    QTest::newRow("the designer's Name") << "Shape1"
                                         << "Name"
                                         << "Name: TComponentName";
  }
  void aRowsTooltipTellsTypeRangeDefaultAndEditor() {
    QFETCH(QString, component);
    QFETCH(QString, path);
    QFETCH(QString, tip);
    TStudio studio;
    studio.Click(component.toUtf8());
    Studio::InspectorGrid& grid = *studio.Window->Inspector();
    const QModelIndex cell = grid.ValueIndex(path);
    QCOMPARE(cell.data(Qt::ToolTipRole).toString(), tip);
    QCOMPARE(cell.siblingAtColumn(0).data(Qt::ToolTipRole).toString(), tip);
    // Resting the mouse on the row shows it.
    Studio::InspectorView& view = ViewOf(studio);
    view.scrollTo(cell);
    const QPoint at = view.visualRect(cell).center();
    QHelpEvent help(QEvent::ToolTip, at, view.viewport()->mapToGlobal(at));
    QApplication::sendEvent(view.viewport(), &help);
    QTRY_VERIFY(QToolTip::isVisible());
    QCOMPARE(QToolTip::text(), tip);
    QToolTip::hideText();
  }

  void aClickOnTheCurrentCellOpensIt() {
    TStudio studio;
    studio.Click("Shape1");
    Studio::InspectorView& view = ViewOf(studio);
    Studio::InspectorGrid& grid = *studio.Window->Inspector();
    const QPoint width = view.visualRect(grid.ValueIndex("Width")).center();
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, width);
    // A click on another row chooses it and no more.
    QVERIFY(studio.OpenCell() == nullptr);
    QCOMPARE(view.currentIndex().siblingAtColumn(1), grid.ValueIndex("Width"));
    // The name of the current row chooses it too, without opening its value.
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {},
                      view.visualRect(grid.ValueIndex("Width").siblingAtColumn(0)).center());
    QVERIFY(studio.OpenCell() == nullptr);
    // Its value cell opens at once, with no wait for a double click.
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, width);
    Studio::PreviewLine* cell = studio.OpenCell();
    QVERIFY(cell != nullptr);
    QCOMPARE(cell->Text(), QString("64"));
    studio.Type("70");
    studio.Press(Qt::Key_Return);
    QCOMPARE(studio.Object<Components::TShape>("Shape1").FWidth, 70);
  }

  void theRowsGroupedByTheirDeclaringClass() {
    TStudio studio;
    studio.Click("Shape1");
    Studio::InspectorGrid& grid = *studio.Window->Inspector();
    Studio::InspectorView& view = ViewOf(studio);
    QAbstractItemModel& shown = *view.model();
    QTest::mouseClick(grid.GroupToggle(), Qt::LeftButton);
    // The Name, which no class declares, then the classes from the base on.
    QCOMPARE(RowNames(shown), QStringList({"Name", "TControl", "TShape"}));
    const QModelIndex control = grid.GroupIndex("TControl");
    QCOMPARE(RowNames(shown, control),
             QStringList({"Left", "Top", "Width", "Height", "Tag", "Caption", "Enabled", "Align"}));
    QCOMPARE(RowNames(shown, grid.GroupIndex("TShape")).first(), QString("Angle"));
    QVERIFY(view.isExpanded(control));
    QVERIFY(view.isFirstColumnSpanned(control.row(), {}));
    QVERIFY(!(control.siblingAtColumn(1).flags() & Qt::ItemIsEditable));
    // A-Z sorts within each class; the classes keep their order.
    QTest::mouseClick(grid.SortToggle(), Qt::LeftButton);
    QCOMPARE(RowNames(shown), QStringList({"Name", "TControl", "TShape"}));
    QCOMPARE(RowNames(shown, grid.GroupIndex("TControl")),
             QStringList({"Align", "Caption", "Enabled", "Height", "Left", "Tag", "Top", "Width"}));

    // A cell in a group edits as any other.
    studio.ChooseCell("Width");
    studio.Type("Left + 1");
    QCOMPARE(studio.OpenCell()->Preview()->text(), QString("= 76"));
    studio.Press(Qt::Key_Return);
    QCOMPARE(studio.Object<Components::TShape>("Shape1").FWidth, 76);
    QCOMPARE(studio.CellText("Width"), QString("76"));

    // The filter finds rows, never a class by its name, and opens what holds them.
    QTest::keyClicks(grid.Filter(), "siz");
    QCOMPARE(RowNames(shown), QStringList({"TShape"}));
    QVERIFY(view.isExpanded(grid.GroupIndex("TShape")));
    QVERIFY(view.isExpanded(grid.ValueIndex("Font").siblingAtColumn(0)));
    grid.Filter()->clear();
    QTest::keyClicks(grid.Filter(), "TControl");
    QCOMPARE(shown.rowCount(), 0);
    grid.Filter()->clear();

    // A class the person closed stays closed for the next selection; a common class is shown
    // for a selection of two classes.
    view.collapse(grid.GroupIndex("TShape"));
    studio.Click("Shape2");
    QVERIFY(!view.isExpanded(grid.GroupIndex("TShape")));
    QVERIFY(view.isExpanded(grid.GroupIndex("TControl")));
    studio.Click("OkButton", Qt::ControlModifier);
    QCOMPARE(RowNames(shown), QStringList({"TControl"}));

    // Back to one list.
    QTest::mouseClick(grid.GroupToggle(), Qt::LeftButton);
    QCOMPARE(RowNames(shown).first(), QString("Align"));
    QVERIFY(!grid.GroupIndex("TControl").isValid());
  }
};

QTEST_MAIN(StudioGridRowsTest)
#include "StudioGridRowsTest.moc"
