// Composing a form in the window: placing from the palette, renaming in the grid, the clipboard,
// deleting, the drawing order from the canvas's menu, and undoing each step.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>
#include <QToolBar>

#include "FormCanvas.h"
#include "FormFile.h"
#include "InspectorGrid.h"
#include "InspectorModel.h"
#include "PreviewLine.h"
#include "StudioFixture.h"
#include "components/Components.h"

using StudioTest::TStudio;

using StudioTest::ListedNames;
using StudioTest::Names;

// Drives a form editor's window as a user would, with mouse clicks, drags, keys and menu choices,
// and checks what comes of it in the component list, the document, the property grid and the drawn
// canvas. Each test builds its own TStudio, so no form or undo history passes from one test to the
// next; the clipboard is shared, and a test that pastes fills it first. Within a test the steps
// build on each other: a placing, rename or paste leaves the selection and the names that the next
// step relies on.
class StudioComposeTest : public QObject {
  Q_OBJECT

 private slots:
  // Test mode points Qt's standard locations at separate test folders, so a run doesn't touch the
  // user's own settings and data.
  void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

  void composingAFormFromThePalette() {
    // A step of 20 has the corners drawn below on its grid.
    TStudio studio(StudioTest::kFixtureForm, 20);
    auto* palette = studio.Window->findChild<QToolBar*>("palette");
    QWidget* shapeTool = palette->widgetForAction(studio.Action("placeTShape"));
    QTest::mouseClick(shapeTool, Qt::LeftButton);
    QVERIFY(studio.Action("placeTShape")->isChecked());
    // A rectangle dragged out on the empty part of the form.
    QWidget* canvas = studio.Window->Canvas();
    // The corners (300, 200) and (360, 240) are multiples of 20, so snapping leaves them alone and
    // the shape must come out exactly 60 by 40.
    QTest::mousePress(canvas, Qt::LeftButton, {}, QPoint(300, 200));
    QTest::mouseMove(canvas, QPoint(330, 220));
    QTest::mouseMove(canvas, QPoint(360, 240));
    QTest::mouseRelease(canvas, Qt::LeftButton, {}, QPoint(360, 240));
    // A class stays chosen for one placing only; the selection tool is back as soon as the button
    // is released.
    QVERIFY(studio.Action("selectTool")->isChecked());
    QCOMPARE(Names(studio.Document.Selection()), QStringList({"Shape3"}));
    const auto& placed = studio.Object<Components::TShape>("Shape3");
    QCOMPARE((QList<int>{placed.FLeft, placed.FTop, placed.FWidth, placed.FHeight}),
             (QList<int>{300, 200, 60, 40}));
    QCOMPARE(ListedNames(*studio.Window->List()),
             QStringList({"Shape1", "Shape2", "OkButton", "Shape3"}));
    // Above the side handles, which sit at half the height.
    const auto [first, last] =
        StudioTest::ShapeColumns(StudioTest::CanvasImage(*studio.Window), 210);
    QCOMPARE(first, 300);
    QCOMPARE(last, 359);

    // The Name row comes first for a single selection; a taken name is refused in the cell.
    QCOMPARE(studio.Window->Inspector()->View()->model()->index(0, 0).data().toString(),
             QString("Name"));
    studio.ChooseCell("Name");
    // Differs from the existing Shape1 only in case, so this also checks that names are compared
    // without regard to case.
    studio.Type("shape1");
    studio.Press(Qt::Key_Return);
    // After a refusal the cell stays open with the reason in its preview line, and the component
    // keeps its name. Escape then drops the refused text before the cell is chosen afresh.
    QVERIFY(studio.OpenCell() != nullptr);
    QVERIFY(!studio.OpenCell()->Preview()->text().isEmpty());
    QCOMPARE(studio.Component("Shape3").Name, std::string("Shape3"));
    studio.Press(Qt::Key_Escape);
    studio.ChooseCell("Name");
    studio.Type("Knob");
    studio.Press(Qt::Key_Return);
    QCOMPARE(ListedNames(*studio.Window->List()),
             QStringList({"Shape1", "Shape2", "OkButton", "Knob"}));
    QCOMPARE(studio.CellText("Name"), QString("Knob"));

    // Copy and paste: the copy takes the class's next default name, moved off the original.
    studio.Window->Canvas()->setFocus();
    studio.Press(Qt::Key_C, Qt::ControlModifier);
    QVERIFY(QGuiApplication::clipboard()->text().contains("\"Knob\""));
    studio.Press(Qt::Key_V, Qt::ControlModifier);
    // The rename to Knob freed Shape3, and with Shape1 and Shape2 taken it is the next default
    // name again.
    QCOMPARE(Names(studio.Document.Selection()), QStringList({"Shape3"}));
    // 300 + 16: the paste offset is not rounded to the grid step of 20.
    QCOMPARE(studio.Object<Components::TShape>("Shape3").FLeft, 316);
    QCOMPARE(ListedNames(*studio.Window->List()),
             QStringList({"Shape1", "Shape2", "OkButton", "Knob", "Shape3"}));
    studio.Press(Qt::Key_Delete);
    QCOMPARE(ListedNames(*studio.Window->List()),
             QStringList({"Shape1", "Shape2", "OkButton", "Knob"}));

    // Saving here, between the edits and the undoing, also shows that a save keeps the undo
    // history.
    studio.Press(Qt::Key_S, Qt::ControlModifier);
    const Designer::TForm saved = Designer::LoadFormFile(studio.FormFile.toStdString());
    QStringList savedNames;
    for (const auto& component : saved.Components)
      savedNames << QString::fromStdString(component.Name);
    QCOMPARE(savedNames, QStringList({"Shape1", "Shape2", "OkButton", "Knob"}));

    // Each step undoes on its own, and the list and the canvas follow.
    const QStringList afterUndo[] = {
        {"Shape1", "Shape2", "OkButton", "Knob", "Shape3"},  // the delete
        {"Shape1", "Shape2", "OkButton", "Knob"},            // the paste
        {"Shape1", "Shape2", "OkButton", "Shape3"},          // the rename
        {"Shape1", "Shape2", "OkButton"},                    // the placing
    };
    for (const QStringList& names : afterUndo) {
      studio.Action("undoAction")->trigger();
      QCOMPARE(ListedNames(*studio.Window->List()), names);
    }
    // Four undos use up the history, so the refused rename, the copy and the save added no steps
    // of their own.
    QVERIFY(!studio.Action("undoAction")->isEnabled());
    QCOMPARE(StudioTest::ShapeColumns(StudioTest::CanvasImage(*studio.Window), 210).first, -1);
  }

  void eachComposingStepRebuildsTheGridOnce() {
    TStudio studio;
    studio.Click("Shape1");
    QSignalSpy rebuilt(studio.Window->Inspector()->Model(), &QAbstractItemModel::modelReset);
    studio.Window->Canvas()->setFocus();
    const std::pair<Qt::Key, const char*> steps[] = {
        {Qt::Key_D, "duplicate"}, {Qt::Key_Delete, "delete"}, {Qt::Key_Z, "undo"}};
    for (const auto& [key, step] : steps) {
      // Cleared before each key, so the count belongs to that step alone. Zero resets would mean a
      // grid that was not rebuilt, two a rebuild done twice.
      rebuilt.clear();
      studio.Press(key, key == Qt::Key_Delete ? Qt::NoModifier : Qt::ControlModifier);
      QVERIFY2(rebuilt.count() == 1, step);
    }
  }

  void tabAfterARenameOpensTheNextCell() {
    TStudio studio;
    studio.Click("Shape1");
    studio.ChooseCell("Name");
    studio.Type("Dial");
    // Tab has to store the new name and still move on: the cell that opens is Left, the row after
    // Name, holding Shape1's 75.
    studio.Press(Qt::Key_Tab);
    QCOMPARE(studio.Component("Dial").Name, std::string("Dial"));
    Studio::PreviewLine* next = studio.OpenCell();
    QVERIFY(next != nullptr);
    QCOMPARE(studio.Window->Inspector()->View()->currentIndex().data(Studio::PathRole).toString(),
             QString("Left"));
    QCOMPARE(next->Text(), QString("75"));
  }

  void thePaletteOffersTheLibrarysClassesAndAClickPlacesAtTheClassSize() {
    TStudio studio(StudioTest::kFixtureForm, 20);
    auto* palette = studio.Window->findChild<QToolBar*>("palette");
    QStringList tools;
    for (QAction* tool : palette->actions())
      if (tool->objectName().startsWith("place")) tools << tool->text();
    QStringList classes;
    for (const std::string& name : Designer::TDesigner::ComponentClassNames())
      classes << QString::fromStdString(name);
    // Compares the order as well as the names, so the palette must follow the library's own
    // sequence.
    QCOMPARE(tools, classes);
    for (QAction* tool : palette->actions()) QVERIFY(!tool->icon().isNull());

    QTest::mouseClick(palette->widgetForAction(studio.Action("placeTButton")), Qt::LeftButton);
    // A press and release without a drag sets only the top left corner; the size is that of a
    // freshly constructed TButton.
    QTest::mouseClick(studio.Window->Canvas(), Qt::LeftButton, {}, QPoint(400, 100));
    const Components::TButton fresh;
    const auto& placed = studio.Object<Components::TButton>("Button1");
    QCOMPARE((QList<int>{placed.FLeft, placed.FTop, placed.FWidth, placed.FHeight}),
             (QList<int>{400, 100, fresh.FWidth, fresh.FHeight}));
    QCOMPARE(Names(studio.Document.Selection()), QStringList({"Button1"}));
    QCOMPARE(studio.Action("undoAction")->text(), QString("&Undo add Button1"));

    // Escape gives a chosen class up without placing anything.
    QTest::mouseClick(palette->widgetForAction(studio.Action("placeTShape")), Qt::LeftButton);
    QTest::keyClick(studio.Window->Canvas(), Qt::Key_Escape);
    QVERIFY(studio.Action("selectTool")->isChecked());
    // Were TShape still chosen, this click would place a fifth component; the count stays at the
    // fixture's three plus Button1.
    QTest::mouseClick(studio.Window->Canvas(), Qt::LeftButton, {}, QPoint(500, 300));
    QCOMPARE(studio.Window->List()->count(), 4);
  }

  void theCanvasMenuChangesTheDrawingOrder() {
    TStudio studio;
    const auto chooseFromMenu = [&studio](const char* component, const char* action) {
      // Set up before the event is sent, because the menu has to be answered while it is open.
      const auto watch = StudioTest::AnswerNextPopup([action](QWidget* popup) {
        auto* menu = qobject_cast<QMenu*>(popup);
        if (menu == nullptr) return;
        for (QAction* entry : menu->actions())
          if (entry->objectName() == action) menu->setActiveAction(entry);
        QTest::keyClick(menu, Qt::Key_Return);
      });
      const QPoint at = studio.CentreOf(component);
      // QTest's right press brings no context menu event with it, so the test sends one itself at
      // the same point.
      QTest::mousePress(studio.Window->Canvas(), Qt::RightButton, {}, at);
      QContextMenuEvent request(QContextMenuEvent::Mouse, at,
                                studio.Window->Canvas()->mapToGlobal(at));
      QApplication::sendEvent(studio.Window->Canvas(), &request);
    };
    chooseFromMenu("OkButton", "backAction");
    // The list runs from the back of the drawing order to the front: sent to the back, a component
    // comes first; brought to the front, last.
    QCOMPARE(ListedNames(*studio.Window->List()), QStringList({"OkButton", "Shape1", "Shape2"}));
    chooseFromMenu("Shape1", "frontAction");
    QCOMPARE(ListedNames(*studio.Window->List()), QStringList({"OkButton", "Shape2", "Shape1"}));
    QCOMPARE(studio.Document.Form().Components.back().Name, std::string("Shape1"));
    studio.Action("undoAction")->trigger();
    QCOMPARE(ListedNames(*studio.Window->List()), QStringList({"OkButton", "Shape1", "Shape2"}));
  }

  void pastingForeignTextIsRefusedWithTheFormFileMessage() {
    TStudio studio;
    // Well-formed JSON, but the component's name is a number, so it is refused as a form and not
    // as broken syntax.
    QGuiApplication::clipboard()->setText("{\"form\": \"X\", \"components\": [{\"name\": 1}]}");
    QString shown;
    const auto watch = StudioTest::AnswerNextDialog([&shown](QWidget* dialog) {
      shown = qobject_cast<QMessageBox*>(dialog)->text();
      qobject_cast<QMessageBox*>(dialog)->accept();
    });
    studio.Window->Canvas()->setFocus();
    studio.Press(Qt::Key_V, Qt::ControlModifier);
    QVERIFY2(shown.startsWith("The pasted text"), qPrintable(shown));
    QCOMPARE(ListedNames(*studio.Window->List()), QStringList({"Shape1", "Shape2", "OkButton"}));
    // A refused paste leaves nothing to undo.
    QVERIFY(!studio.Action("undoAction")->isEnabled());
  }

  // A megabyte token in pasted text is quoted by its start and its length: the dialog's text
  // stays a sentence, which it lays out at once (the whole token took it ten seconds).
  void pastingAHugeTokenQuotesItShort() {
    TStudio studio;
    // The string is never closed. Ten characters come before the x's, so the text ends at column
    // 10 + 1048576 = 1048586, the column the message names.
    QGuiApplication::clipboard()->setText("{\"form\": \"" + QString(1 << 20, 'x'));
    QString shown;
    const auto watch = StudioTest::AnswerNextDialog([&shown](QWidget* dialog) {
      shown = qobject_cast<QMessageBox*>(dialog)->text();
      qobject_cast<QMessageBox*>(dialog)->accept();
    });
    studio.Window->Canvas()->setFocus();
    studio.Press(Qt::Key_V, Qt::ControlModifier);
    // The unfinished token is the opening quote and the x's, 1048577 bytes; its first 64, the
    // quote and 63 x's, are shown before the ellipsis.
    QCOMPARE(shown,
             "The pasted text, read as a form file: line 1, column 1048586: the file is not "
             "valid JSON (syntax error while parsing value - invalid string: missing "
             "closing quote; last read: '\"" +
                 QString(63, 'x') + QString::fromUtf8("\xE2\x80\xA6") + " (1048577 bytes)').");
    QCOMPARE(ListedNames(*studio.Window->List()), QStringList({"Shape1", "Shape2", "OkButton"}));
  }
};

QTEST_MAIN(StudioComposeTest)
#include "StudioComposeTest.moc"
