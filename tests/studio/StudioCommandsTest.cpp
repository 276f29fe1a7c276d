// The commands a person reaches for in the window: the Arrange menu over a multi-selection, the
// shortcuts of the composing commands and where they go, F2 to rename, and the caption a
// component placed from the palette gets.
#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <QToolBar>

#include "FormCanvas.h"
#include "InspectorGrid.h"
#include "PreviewLine.h"
#include "StudioFixture.h"
#include "components/Components.h"

using StudioTest::ListedNames;
using StudioTest::Names;
using StudioTest::TStudio;

namespace {

// Shape1 at 75,40 (64 square), Shape2 at 200,40 (32 square), OkButton at 75,150 (75 by 25).
const QList<int> kShape1{75, 40, 64, 64}, kShape2{200, 40, 32, 32}, kOkButton{75, 150, 75, 25};

// A form whose Far stands so near the Integer's end that anything aligned with its right edge
// falls off it, and whose Near would.
const char* const kFarForm = R"({
  "form": "FarForm",
  "components": [
    {"name": "Wide", "class": "TShape",
     "properties": {"Left": 10, "Top": 10, "Width": 200, "Height": 20}},
    {"name": "Far", "class": "TShape",
     "properties": {"Left": 2147483600, "Top": 40, "Width": 100, "Height": 20}},
    {"name": "Near", "class": "TShape",
     "properties": {"Left": 10, "Top": 80, "Width": 32, "Height": 20}}
  ]
})";

}  // namespace

// Each slot builds its own TStudio, so selection, undo history and focus never carry over from one
// test to the next. The tests drive the window by clicks, keys and menu entries, then read the
// result back from the document, the grid, the list or the status bar. The text and enabled state
// of undoAction serve as the probe for how many steps a command made: disabled means the history
// is empty.
class StudioCommandsTest : public QObject {
  Q_OBJECT

 private slots:
  // Qt Test runs this once before the first test. Test mode sends the standard paths to separate
  // test locations, so a run leaves the user's own settings and files alone.
  void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

  // Qt Test pairs this with the slot of the same name without _data and runs that slot once per
  // row. Shape1 is selected first and is the reference, so the rows hold only the boxes expected
  // of the other two, as left, top, width, height.
  void theArrangeMenuFollowsTheFirstSelectedAsOneStep_data() {
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("description");
    QTest::addColumn<QList<int>>("shape2");
    QTest::addColumn<QList<int>>("okButton");
    QTest::addColumn<QString>("cell");  // a row the grid shows as one value for all three
    QTest::addColumn<QString>("shown");
    // OkButton already has its left at 75, so only Shape2 moves.
    QTest::newRow("lefts") << "alignLeftsAction"
                           << "align lefts" << QList<int>{75, 40, 32, 32} << kOkButton << "Left"
                           << "75";
    // Shape1's right edge is 75 + 64 = 139, so Shape2 goes to 139 - 32 = 107 and OkButton to 139 -
    // 75 = 64. The lefts then differ, hence no shared cell to check.
    QTest::newRow("rights") << "alignRightsAction"
                            << "align rights" << QList<int>{107, 40, 32, 32}
                            << QList<int>{64, 150, 75, 25} << ""
                            << "";
    // Shape2 already has its top at 40; only OkButton moves, from 150.
    QTest::newRow("tops") << "alignTopsAction"
                          << "align tops" << kShape2 << QList<int>{75, 40, 75, 25} << "Top"
                          << "40";
    // Shape1's bottom is 40 + 64 = 104, which gives tops of 104 - 32 = 72 and 104 - 25 = 79.
    QTest::newRow("bottoms") << "alignBottomsAction"
                             << "align bottoms" << QList<int>{200, 72, 32, 32}
                             << QList<int>{75, 79, 75, 25} << ""
                             << "";
    // Shape1's centre is 75 + 32 = 107. Shape2 lands on 107 - 16 = 91; OkButton's odd width would
    // give 69.5, and the expected 69 pins the rounding as downward.
    QTest::newRow("centres") << "alignCentresAction"
                             << "align centres" << QList<int>{91, 40, 32, 32}
                             << QList<int>{69, 150, 75, 25} << ""
                             << "";
    // The same rule vertically: the middle is 40 + 32 = 72, so Shape2's top is 72 - 16 = 56, and
    // OkButton's 59.5 is rounded down to 59.
    QTest::newRow("middles") << "alignMiddlesAction"
                             << "align middles" << QList<int>{200, 56, 32, 32}
                             << QList<int>{75, 59, 75, 25} << ""
                             << "";
    // Only the width changes: Left and Top stay, so each component grows or shrinks at its right
    // edge. OkButton goes from 75 down to 64.
    QTest::newRow("width") << "sameWidthAction"
                           << "make same width" << QList<int>{200, 40, 64, 32}
                           << QList<int>{75, 150, 64, 25} << "Width"
                           << "64";
    QTest::newRow("height") << "sameHeightAction"
                            << "make same height" << QList<int>{200, 40, 32, 64}
                            << QList<int>{75, 150, 75, 64} << "Height"
                            << "64";
    // Shape1 and Shape2 share the top, so they keep the order they were selected in: Shape1 and
    // OkButton are the outermost, and Shape2 goes where both gaps are 7.
    QTest::newRow("down") << "spaceDownAction"
                          << "space evenly down" << QList<int>{200, 111, 32, 32} << kOkButton << ""
                          << "";
    // Shape1 and OkButton share the left, Shape2 is the rightmost: they cannot all fit between
    // the outermost two, so OkButton overlaps each neighbour by the same 7.
    QTest::newRow("across") << "spaceAcrossAction"
                            << "space evenly across" << kShape2 << QList<int>{132, 150, 75, 25}
                            << ""
                            << "";
  }
  // Runs one arrange command over all three components, then undoes it. A single undo must restore
  // both moved components and empty the history, which proves that the command is one step however
  // many components it changes.
  void theArrangeMenuFollowsTheFirstSelectedAsOneStep() {
    QFETCH(QString, action);
    QFETCH(QString, description);
    TStudio studio;
    studio.Click("Shape1");
    studio.Click("Shape2", Qt::ControlModifier);
    studio.Click("OkButton", Qt::ControlModifier);
    // The order matters as much as the names: the first one selected is what the others are
    // aligned to or sized by.
    QCOMPARE(Names(studio.Document.Selection()), QStringList({"Shape1", "Shape2", "OkButton"}));
    QVERIFY(studio.ChooseFromMenuBar("arrangeMenu", action.toLatin1().constData()));

    // The reference stays put in every row, also in the two spacing rows, where it is one of the
    // outermost components.
    QCOMPARE(studio.Box("Shape1"), kShape1);
    QTEST(studio.Box("Shape2"), "shape2");
    QTEST(studio.Box("OkButton"), "okButton");
    QFETCH(QString, cell);
    // Rows with an empty cell leave the three without a common value to show; after align rights,
    // for example, the lefts are 75, 107 and 64.
    if (!cell.isEmpty()) QTEST(studio.CellText(cell.toLatin1().constData()), "shown");
    QCOMPARE(studio.Action("undoAction")->text(), "&Undo " + description);
    // The selection stays, so the next command can follow at once.
    QCOMPARE(Names(studio.Document.Selection()), QStringList({"Shape1", "Shape2", "OkButton"}));

    studio.Action("undoAction")->trigger();
    QCOMPARE(studio.Box("Shape2"), kShape2);
    QCOMPARE(studio.Box("OkButton"), kOkButton);
    QVERIFY(!studio.Action("undoAction")->isEnabled());
  }

  // Steps through none, one, two and three selected: nothing is enabled below two, the alignments
  // and sizes need two, and the spacings need three. An entry that is disabled must neither be
  // choosable nor leave an undo step.
  void theArrangeCommandsNeedEnoughSelected() {
    TStudio studio;
    // Gives the object names in the menu's own order, so the comparisons below also fix the order
    // of the entries. Separators are left out because they are actions too.
    const auto enabled = [&studio] {
      QStringList names;
      for (QAction* entry : studio.Window->findChild<QMenu*>("arrangeMenu")->actions())
        if (!entry->isSeparator() && entry->isEnabled()) names << entry->objectName();
      return names;
    };
    QCOMPARE(enabled(), QStringList());
    studio.Click("Shape1");
    QCOMPARE(enabled(), QStringList());
    QVERIFY(!studio.ChooseFromMenuBar("arrangeMenu", "alignLeftsAction"));
    QVERIFY(!studio.Action("undoAction")->isEnabled());
    studio.Click("Shape2", Qt::ControlModifier);
    QCOMPARE(enabled(), QStringList({"alignLeftsAction", "alignRightsAction", "alignTopsAction",
                                     "alignBottomsAction", "alignCentresAction",
                                     "alignMiddlesAction", "sameWidthAction", "sameHeightAction"}));
    QVERIFY(!studio.ChooseFromMenuBar("arrangeMenu", "spaceAcrossAction"));
    studio.Click("OkButton", Qt::ControlModifier);
    // The eight from before and the two spacings.
    QCOMPARE(enabled().size(), 10);

    // Already in line: no step, and the status bar says why nothing happened.
    QVERIFY(studio.ChooseFromMenuBar("arrangeMenu", "alignTopsAction"));
    // The first call moved OkButton from 150 to 40; this one finds all the tops at 40 already. It
    // must not add a second "align tops" step, so the one undo below has to empty the history.
    QVERIFY(studio.ChooseFromMenuBar("arrangeMenu", "alignTopsAction"));
    QCOMPARE(studio.Window->statusBar()->currentMessage(),
             QString("The selected components are arranged so already; nothing was changed."));
    QCOMPARE(studio.Action("undoAction")->text(), QString("&Undo align tops"));
    studio.Action("undoAction")->trigger();
    QVERIFY(!studio.Action("undoAction")->isEnabled());
    QCOMPARE(studio.Window->statusBar()->currentMessage(), QString("Undone: align tops"));
  }

  // Wide fits against Far's right edge and comes first; Near does not: neither may move.
  void aValueTheEditorRefusesLeavesEveryComponentAsItWas() {
    // Far's right edge is 2147483600 + 100 = 2147483700, itself past the largest 32-bit value,
    // 2147483647. Wide would get 2147483700 - 200 = 2147483500, which fits; Near would get
    // 2147483700 - 32 = 2147483668, which is 21 too many.
    TStudio studio(kFarForm);
    Studio::ComponentList& list = *studio.Window->List();
    // Selected through the list, as Far lies far outside anything the canvas can show. Row 1 comes
    // first to make Far the reference, then Wide before Near, so that a value that fits is met
    // before the one that is refused.
    studio.ClickInList(list.RowRect(1));
    studio.ClickInList(list.RowRect(0), Qt::ControlModifier);
    studio.ClickInList(list.RowRect(2), Qt::ControlModifier);
    QCOMPARE(Names(studio.Document.Selection()), QStringList({"Far", "Wide", "Near"}));
    QVERIFY(studio.ChooseFromMenuBar("arrangeMenu", "alignRightsAction"));
    QCOMPARE(studio.Window->statusBar()->currentMessage(),
             QString("Near.Left cannot take the new value (Range check error); nothing was "
                     "aligned."));
    // Wide's new left was valid, so finding it still at 10 shows that the refusal of Near holds
    // back the whole command and not just the one component.
    QCOMPARE(studio.Box("Wide"), (QList<int>{10, 10, 200, 20}));
    QCOMPARE(studio.Box("Far"), (QList<int>{2147483600, 40, 100, 20}));
    QCOMPARE(studio.Box("Near"), (QList<int>{10, 80, 32, 20}));
    QVERIFY(!studio.Action("undoAction")->isEnabled());
    QVERIFY(!studio.Document.Modified());
  }

  // Choosing from the context menu has to keep the selection with Shape1 first, even though the
  // click is on Shape2: Shape2 then takes Shape1's height of 64.
  void theCanvasMenuOffersTheArrangeMenu() {
    TStudio studio;
    studio.Click("Shape1");
    studio.Click("Shape2", Qt::ControlModifier);
    // Down the canvas menu to its Arrange entry, into the submenu, to Same Height.
    bool chosen = false;
    // The menu holds up sendEvent below until it closes, so the keys must come from a timer that
    // fires inside the menu's own event loop. It repeats because the submenu becomes the active
    // popup only after an earlier tick has opened it.
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] {
      auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
      if (menu == nullptr) return;
      if (menu->objectName() == "canvasMenu") {
        for (QAction* entry : menu->actions())
          if (entry->menu() != nullptr && entry->menu()->objectName() == "arrangeMenu")
            menu->setActiveAction(entry);
        // Right opens the submenu of the active entry; a later tick then finds arrangeMenu as the
        // active popup.
        QTest::keyClick(menu, Qt::Key_Right);
      } else if (menu->objectName() == "arrangeMenu") {
        // Stopped before Return is sent, so that no further tick sends keys to a popup once the
        // choice is made.
        timer.stop();
        for (QAction* entry : menu->actions())
          if (entry->objectName() == "sameHeightAction") menu->setActiveAction(entry);
        QTest::keyClick(menu, Qt::Key_Return);
        chosen = true;
      }
    });
    timer.start(20);
    const QPoint at = studio.CentreOf("Shape2");
    // The event needs the point twice: in canvas coordinates and on the screen.
    QContextMenuEvent request(QContextMenuEvent::Mouse, at,
                              studio.Window->Canvas()->mapToGlobal(at));
    QApplication::sendEvent(studio.Window->Canvas(), &request);
    QVERIFY(chosen);
    QCOMPARE(studio.Box("Shape2"), (QList<int>{200, 40, 32, 64}));
    QCOMPARE(studio.Action("undoAction")->text(), QString("&Undo make same height"));
  }

  // Each key pressed where a person presses it, on the canvas or the list, and the step it makes.
  void theComposingShortcuts_data() {
    // Key and modifiers travel as plain int and are cast back in the test. The expected order is
    // that of the list, where the last name is the frontmost: forward moves Shape1 one place
    // later, to front moves it to the end.
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("onList");
    QTest::addColumn<QStringList>("order");
    QTest::addColumn<QString>("undo");
    const int ctrl = Qt::ControlModifier, ctrlShift = Qt::ControlModifier | Qt::ShiftModifier;
    QTest::newRow("Ctrl+] forward")
        << int(Qt::Key_BracketRight) << ctrl << false << QStringList{"Shape2", "Shape1", "OkButton"}
        << "&Undo bring Shape1 forward";
    QTest::newRow("Ctrl+] from the list")
        << int(Qt::Key_BracketRight) << ctrl << true << QStringList{"Shape2", "Shape1", "OkButton"}
        << "&Undo bring Shape1 forward";
    QTest::newRow("Ctrl+Shift+] to front")
        << int(Qt::Key_BracketRight) << ctrlShift << false
        << QStringList{"Shape2", "OkButton", "Shape1"} << "&Undo bring Shape1 to front";
    QTest::newRow("Ctrl+D duplicate")
        << int(Qt::Key_D) << ctrl << false << QStringList{"Shape1", "Shape2", "OkButton", "Shape3"}
        << "&Undo duplicate Shape3";
    QTest::newRow("Delete from the list")
        << int(Qt::Key_Delete) << 0 << true << QStringList{"Shape2", "OkButton"}
        << "&Undo delete Shape1";
  }
  // Presses one shortcut with Shape1 selected and undoes it. The undo must restore the exact
  // order, so after Delete, Shape1 has to come back in first place and not at the end.
  void theComposingShortcuts() {
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(bool, onList);
    TStudio studio;
    studio.Click("Shape1");
    // Only the focus changes; the selection made by the click on the canvas stays and is what the
    // key acts on.
    if (onList) studio.Window->List()->setFocus();
    studio.Press(Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QTEST(ListedNames(*studio.Window->List()), "order");
    QTEST(studio.Action("undoAction")->text(), "undo");
    studio.Action("undoAction")->trigger();
    QCOMPARE(ListedNames(*studio.Window->List()), QStringList({"Shape1", "Shape2", "OkButton"}));
  }

  // OkButton starts last in the list, which is the front, so it has room for one step backward and
  // then one to the very back.
  void backwardAndBackShortcutsFromTheTop() {
    TStudio studio;
    studio.Click("OkButton");
    studio.Press(Qt::Key_BracketLeft, Qt::ControlModifier);
    QCOMPARE(ListedNames(*studio.Window->List()), QStringList({"Shape1", "OkButton", "Shape2"}));
    QCOMPARE(studio.Action("undoAction")->text(), QString("&Undo send OkButton backward"));
    studio.Press(Qt::Key_BracketLeft, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(ListedNames(*studio.Window->List()), QStringList({"OkButton", "Shape1", "Shape2"}));
    // At the bottom already: no step, and the refusal-free no-op leaves the history as it was.
    studio.Press(Qt::Key_BracketLeft, Qt::ControlModifier);
    QCOMPARE(studio.Action("undoAction")->text(), QString("&Undo send OkButton to back"));
    // Two undos for three key presses: had the last press been recorded, the order here would
    // still be Shape1, OkButton, Shape2.
    studio.Action("undoAction")->trigger();
    studio.Action("undoAction")->trigger();
    QCOMPARE(ListedNames(*studio.Window->List()), QStringList({"Shape1", "Shape2", "OkButton"}));
  }

  void theMenusShowTheShortcuts() {
    TStudio studio;
    const struct {
      const char* Action;
      const char* Keys;
    } shown[] = {{"saveAsAction", "Ctrl+Shift+S"}, {"duplicateAction", "Ctrl+D"},
                 {"deleteAction", "Del"},          {"forwardAction", "Ctrl+]"},
                 {"backwardAction", "Ctrl+["},     {"frontAction", "Ctrl+Shift+]"},
                 {"backAction", "Ctrl+Shift+["},   {"renameAction", "F2"}};
    for (const auto& entry : shown) {
      // PortableText gives the same key names on every platform and in every language, unlike the
      // native form shown in menus.
      QCOMPARE(studio.Action(entry.Action)->shortcut().toString(QKeySequence::PortableText),
               QString(entry.Keys));
    }
  }

  void ctrlShiftSOpensSaveAs() {
    TStudio studio;
    QString title;
    // Set up before the key is pressed, since the dialog has to be answered while it is open.
    // Rejecting it means no file is written, and if no dialog appears the title stays empty and
    // the comparison fails.
    const auto watch = StudioTest::AnswerNextDialog([&title](QWidget* dialog) {
      title = dialog->windowTitle();
      qobject_cast<QDialog*>(dialog)->reject();
    });
    studio.Click("Shape1");
    studio.Press(Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(title, QString("Save form as"));
  }

  // While a cell of the grid is being typed into, Delete and Ctrl+D are the cell's own keys.
  void deleteAndDuplicateLeaveAnOpenCellAlone() {
    TStudio studio;
    studio.Click("Shape1");
    studio.ChooseCell("Caption");
    // F2 in the grid is the grid's own: it opens the chosen cell, not the Name cell.
    studio.Press(Qt::Key_F2);
    Studio::PreviewLine* cell = studio.OpenCell();
    QVERIFY(cell != nullptr);
    // Home puts the cursor at the start and drops any selection, so Delete takes exactly one
    // character and "ial" remains.
    studio.Press(Qt::Key_Home);
    studio.Press(Qt::Key_Delete);
    studio.Press(Qt::Key_D, Qt::ControlModifier);
    QVERIFY(studio.OpenCell() != nullptr);
    QCOMPARE(cell->Edit()->text(), QString("ial"));
    // Had the keys reached the form's commands, Shape1 would be gone or a Shape3 added. The undo
    // action is disabled too, because the typed text has not been committed.
    QCOMPARE(ListedNames(*studio.Window->List()), QStringList({"Shape1", "Shape2", "OkButton"}));
    QVERIFY(!studio.Action("undoAction")->isEnabled());
  }

  // Follows F2 through commit, cancel, a hidden Name row and a double selection. The focus is
  // moved to the canvas or the list before each F2, because inside the grid the key opens the
  // chosen cell instead.
  void f2RenamesInTheGridsNameCell() {
    TStudio studio;
    studio.Click("Shape1");
    studio.Window->Canvas()->setFocus();
    studio.Press(Qt::Key_F2);
    Studio::PreviewLine* cell = studio.OpenCell();
    QVERIFY(cell != nullptr);
    // The whole name is selected on opening, so typing replaces it instead of adding to it.
    QCOMPARE(cell->Edit()->selectedText(), QString("Shape1"));
    studio.Type("Dial");
    studio.Press(Qt::Key_Return);
    QCOMPARE(Names(studio.Document.Selection()), QStringList({"Dial"}));
    QCOMPARE(studio.CellText("Name"), QString("Dial"));
    // The renamed component keeps its place in the list, and the selection above follows it to the
    // new name.
    QCOMPARE(ListedNames(*studio.Window->List()), QStringList({"Dial", "Shape2", "OkButton"}));
    QCOMPARE(studio.Action("undoAction")->text(), QString("&Undo rename Shape1 to Dial"));

    // Escape leaves the name as it was, and no step is made.
    studio.Window->Canvas()->setFocus();
    studio.Press(Qt::Key_F2);
    QVERIFY(studio.OpenCell() != nullptr);
    studio.Type("Gauge");
    studio.Press(Qt::Key_Escape);
    QCOMPARE(Names(studio.Document.Selection()), QStringList({"Dial"}));
    // The text still names the earlier rename, so the cancelled edit has left nothing on top of
    // it.
    QCOMPARE(studio.Action("undoAction")->text(), QString("&Undo rename Shape1 to Dial"));

    // A filter that hides the Name row is cleared, so F2 still renames.
    studio.Window->Inspector()->Filter()->setText("Width");
    studio.Window->List()->setFocus();
    studio.Press(Qt::Key_F2);
    QVERIFY(studio.OpenCell() != nullptr);
    QCOMPARE(studio.Window->Inspector()->Filter()->text(), QString());
    studio.Press(Qt::Key_Escape);

    // Two selected have no one name to edit.
    studio.Click("Shape2", Qt::ControlModifier);
    QVERIFY(!studio.Action("renameAction")->isEnabled());
    studio.Window->Canvas()->setFocus();
    studio.Press(Qt::Key_F2);
    QVERIFY(studio.OpenCell() == nullptr);
  }

  // The first click picks the button on the palette, the second places it on a free part of the
  // canvas. The name is Button1, since OkButton does not take up a number.
  void aPlacedComponentShowsItsNameAsItsCaption() {
    TStudio studio;
    auto* palette = studio.Window->findChild<QToolBar*>("palette");
    QTest::mouseClick(palette->widgetForAction(studio.Action("placeTButton")), Qt::LeftButton);
    QTest::mouseClick(studio.Window->Canvas(), Qt::LeftButton, {}, QPoint(400, 100));
    QCOMPARE(Names(studio.Document.Selection()), QStringList({"Button1"}));
    // Checked in the component itself and then in the grid, so a caption that is only displayed
    // would not pass.
    QCOMPARE(studio.Object<Components::TButton>("Button1").FCaption, std::string("Button1"));
    QCOMPARE(studio.CellText("Caption"), QString("Button1"));
    QCOMPARE(studio.Action("undoAction")->text(), QString("&Undo add Button1"));
    studio.Action("undoAction")->trigger();
    QCOMPARE(ListedNames(*studio.Window->List()), QStringList({"Shape1", "Shape2", "OkButton"}));
    // One undo removes the button and empties the history, so setting the caption is part of the
    // add step and not a step of its own.
    QVERIFY(!studio.Action("undoAction")->isEnabled());
  }
};

// Supplies a main that creates the application object and runs the slots. The .moc has to be
// included after it because the Q_OBJECT class is defined in this .cpp and not in a header.
QTEST_MAIN(StudioCommandsTest)
#include "StudioCommandsTest.moc"
