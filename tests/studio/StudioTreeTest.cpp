// The object tree and the form's own properties, driven as a person does: the tree's rows and
// its filter box, the selection in step between the tree and the canvas, the form selected by a
// click on empty canvas or on the tree's root, and its size, caption and name edited in the grid
// as one undo step each.
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QSettings>
#include <QSplitter>
#include <QStandardPaths>
#include <QStatusBar>
#include <QtTest>

#include "ComponentList.h"
#include "FormCanvas.h"
#include "InspectorGrid.h"
#include "StudioFixture.h"

using namespace StudioTest;

namespace {

QLineEdit* FilterBox(TStudio& studio) {
  return studio.Window->findChild<QLineEdit*>("objectFilter");
}

void TypeFilter(TStudio& studio, const QString& text) {
  QLineEdit* box = FilterBox(studio);
  box->setFocus();
  box->selectAll();
  if (text.isEmpty()) {
    QTest::keyClick(box, Qt::Key_Delete);
  } else {
    QTest::keyClicks(box, text);
  }
}

const Components::TDesignedForm& OwnValues(TStudio& studio) {
  return dynamic_cast<const Components::TDesignedForm&>(*studio.Document.Form().Self.Object);
}

}  // namespace

class StudioTreeTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
  void cleanup() { QSettings().remove("paneSizes"); }

  void theFormIsTheRootAndItsComponentsStandUnderIt() {
    TStudio studio;
    Studio::ComponentList& tree = *studio.Window->List();
    QCOMPARE(tree.FormRowText(), QString("TestForm  (TDesignedForm)"));
    QCOMPARE(ListedNames(tree), QStringList({"Shape1", "Shape2", "OkButton"}));
    QVERIFY(tree.FormRowRect().bottom() < tree.RowRect(0).top());
    // Indented under the form.
    QVERIFY(tree.RowRect(0).left() > tree.FormRowRect().left());
    QVERIFY(FilterBox(studio) != nullptr);
    QVERIFY(FilterBox(studio)->mapTo(studio.Window.get(), QPoint(0, 0)).y() <
            tree.mapTo(studio.Window.get(), QPoint(0, 0)).y());
  }

  // The pane widens for a long form name, as far as leaves the canvas its room; the sizes a
  // person drags the panes to come back in the next window, and a long name then changes nothing.
  void thePanesFitTheFormsRowAndKeepTheSizesGiven() {
    int dragged = 0;
    {
      TStudio studio(QByteArray(kFixtureForm).replace("TestForm", "CustomerOrderForm"));
      Studio::ComponentList& tree = *studio.Window->List();
      auto* panes = studio.Window->findChild<QSplitter*>("panes");
      // Measured bold, as the row is drawn while the form is selected.
      QFont bold = tree.font();
      bold.setBold(true);
      const int needed =
          QFontMetrics(bold).horizontalAdvance(tree.FormRowText()) + tree.FormRowRect().left();
      QVERIFY2(tree.viewport()->width() >= needed,
               qPrintable(QString("%1 < %2").arg(tree.viewport()->width()).arg(needed)));
      QVERIFY(panes->sizes()[1] > panes->sizes()[0]);

      QSplitterHandle* handle = panes->handle(1);
      const QPoint middle = handle->rect().center();
      QTest::mousePress(handle, Qt::LeftButton, {}, middle);
      QTest::mouseMove(handle, middle + QPoint(30, 0));
      QTest::mouseMove(handle, middle + QPoint(60, 0));
      QTest::mouseRelease(handle, Qt::LeftButton, {}, middle + QPoint(60, 0));
      dragged = panes->sizes()[0];
      QVERIFY(dragged > needed);
    }
    TStudio again(QByteArray(kFixtureForm).replace("TestForm", "AVeryMuchLongerCustomerOrderForm"));
    QCOMPARE(again.Window->findChild<QSplitter*>("panes")->sizes()[0], dragged);
  }

  void theFilterMatchesNamesAndClassesWithoutCase_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("shown");
    QTest::newRow("part of names") << "SHAPE" << QStringList{"Shape1", "Shape2"};
    QTest::newRow("a class name") << "tbutton" << QStringList{"OkButton"};
    QTest::newRow("the end of a name") << "e2" << QStringList{"Shape2"};
    QTest::newRow("spaces around it") << "  okb " << QStringList{"OkButton"};
    QTest::newRow("nothing matches") << "zzz" << QStringList{};
    QTest::newRow("empty shows all") << "" << QStringList{"Shape1", "Shape2", "OkButton"};
  }
  void theFilterMatchesNamesAndClassesWithoutCase() {
    QFETCH(QString, text);
    QFETCH(QStringList, shown);
    TStudio studio;
    TypeFilter(studio, "x");
    TypeFilter(studio, text);
    Studio::ComponentList& tree = *studio.Window->List();
    QCOMPARE(ListedNames(tree), shown);
    // Down goes from the filter box on to the tree, and on through what it shows.
    QTest::keyClick(FilterBox(studio), Qt::Key_Down);
    QVERIFY(tree.hasFocus());
    // The form stays at the root whatever the filter lets through.
    QCOMPARE(tree.FormRowText(), QString("TestForm  (TDesignedForm)"));
    // Filtering is a view: the form and its selection are as they were.
    QCOMPARE(studio.Document.Form().Components.size(), std::size_t{3});
    QVERIFY(!studio.Document.Modified());
  }

  void theSelectionIsInStepBothWaysThroughTheFilter() {
    TStudio studio;
    Studio::ComponentList& tree = *studio.Window->List();
    TypeFilter(studio, "shape");
    studio.ClickInList(tree.RowRect(1));
    QCOMPARE(Names(studio.Document.Selection()), QStringList({"Shape2"}));
    studio.ClickInList(tree.RowRect(0), Qt::ControlModifier);
    QCOMPARE(Names(studio.Document.Selection()), QStringList({"Shape2", "Shape1"}));
    // A component the filter hides is selected on the canvas and shown once the filter lets it.
    studio.Click("OkButton");
    QCOMPARE(Names(studio.Document.Selection()), QStringList({"OkButton"}));
    QVERIFY(ListSelection(tree).isEmpty());
    QVERIFY(!tree.IsFormRowSelected());
    TypeFilter(studio, "");
    QCOMPARE(ListSelection(tree), QStringList({"OkButton"}));
  }

  void anEmptyCanvasClickOrTheRootSelectsTheFormAndTheGridShowsItsRows() {
    TStudio studio;
    Studio::ComponentList& tree = *studio.Window->List();
    studio.Click("Shape1");
    // Inside the form's client area, where no component stands.
    QTest::mouseClick(studio.Window->Canvas(), Qt::LeftButton, {}, QPoint(20, 250));
    QVERIFY(studio.Document.Core().FormSelected());
    QVERIFY(tree.IsFormRowSelected());
    QVERIFY(ListSelection(tree).isEmpty());
    QCOMPARE(studio.CellText("Name"), QString("TestForm"));
    QCOMPARE(studio.CellText("Width"), QString("400"));
    QCOMPARE(studio.CellText("Height"), QString("300"));
    QVERIFY(!studio.Window->Inspector()->ValueIndex("Left").isValid());
    QCOMPARE(studio.Window->findChild<QLabel*>("selectionLabel")->text(), QString("TestForm"));

    // A component chosen in the tree with Ctrl takes the form's place; the root selects it again.
    studio.ClickInList(tree.RowRect(2), Qt::ControlModifier);
    QCOMPARE(Names(studio.Document.Selection()), QStringList({"OkButton"}));
    QVERIFY(!tree.IsFormRowSelected());
    studio.ClickInList(tree.FormRowRect());
    QVERIFY(studio.Document.Core().FormSelected());
    QVERIFY(ListSelection(tree).isEmpty());
    // The title strip above the canvas stands for the form as well.
    studio.Click("Shape2");
    QTest::mouseClick(studio.Window->findChild<QLabel*>("formTitle"), Qt::LeftButton, {},
                      QPoint(10, 5));
    QVERIFY(studio.Document.Core().FormSelected());
    // A band drawn over no component leaves the form selected.
    QWidget* canvas = studio.Window->Canvas();
    QTest::mousePress(canvas, Qt::LeftButton, {}, QPoint(300, 240));
    QTest::mouseMove(canvas, QPoint(330, 270));
    QTest::mouseRelease(canvas, Qt::LeftButton, {}, QPoint(330, 270));
    QVERIFY(studio.Document.Core().FormSelected());
  }

  void theFormsSizeTakesAnExpressionAsOneUndoStep() {
    TStudio studio;
    QTest::mouseClick(studio.Window->Canvas(), Qt::LeftButton, {}, QPoint(20, 250));
    studio.ChooseCell("Width");
    studio.Type("Height * 2 + $10");
    QCOMPARE(studio.OpenCell()->Preview()->text(), QString("= 616"));
    QCOMPARE(OwnValues(studio).FWidth, 400);
    studio.Press(Qt::Key_Return);
    QCOMPARE(OwnValues(studio).FWidth, 616);
    QCOMPARE(studio.CellText("Width"), QString("616"));
    QVERIFY(studio.Document.Modified());
    QCOMPARE(studio.Action("undoAction")->text(), QString("&Undo set Width = Height * 2 + $10"));
    // The canvas grows to hold the form, and the title strip says its size.
    QVERIFY(studio.Window->Canvas()->minimumWidth() >= 616);
    QVERIFY(studio.Window->findChild<QLabel*>("formTitle")->text().contains("616 × 300"));

    studio.Action("undoAction")->trigger();
    QCOMPARE(OwnValues(studio).FWidth, 400);
    QCOMPARE(studio.CellText("Width"), QString("400"));
    QVERIFY(!studio.Action("undoAction")->isEnabled());
    QVERIFY(!studio.Document.Modified());
  }

  void aRangeRefusalStoresNothing() {
    TStudio studio;
    QTest::mouseClick(studio.Window->Canvas(), Qt::LeftButton, {}, QPoint(20, 250));
    studio.ChooseCell("Height");
    studio.Type("2147483647 + 1");
    studio.Press(Qt::Key_Return);
    QCOMPARE(OwnValues(studio).FHeight, 300);
    QVERIFY(!studio.Action("undoAction")->isEnabled());
    QVERIFY(studio.OpenCell() != nullptr);
    QVERIFY(!studio.OpenCell()->Preview()->text().isEmpty());
  }

  void theCaptionAndTheNameAreEditedInTheGrid() {
    TStudio studio;
    Studio::ComponentList& tree = *studio.Window->List();
    studio.ClickInList(tree.FormRowRect());
    studio.ChooseCell("Caption");
    studio.Type("Settings");
    studio.Press(Qt::Key_Return);
    QCOMPARE(OwnValues(studio).FCaption, std::string("Settings"));
    QVERIFY(studio.Window->findChild<QLabel*>("formTitle")->text().startsWith("Settings"));

    studio.ChooseCell("Name");
    studio.Type("MainForm");
    studio.Press(Qt::Key_Return);
    QCOMPARE(studio.Document.Form().Name, std::string("MainForm"));
    QCOMPARE(tree.FormRowText(), QString("MainForm  (TDesignedForm)"));
    QVERIFY(studio.Document.Core().FormSelected());
    QCOMPARE(studio.CellText("Name"), QString("MainForm"));
    studio.Action("undoAction")->trigger();
    QCOMPARE(tree.FormRowText(), QString("TestForm  (TDesignedForm)"));
    QCOMPARE(OwnValues(studio).FCaption, std::string("Settings"));
  }

  void deleteSelectAllAndTheMenuKeepWorkingInTheTree() {
    TStudio studio;
    Studio::ComponentList& tree = *studio.Window->List();
    studio.ClickInList(tree.FormRowRect());
    QTest::keyClick(tree.viewport(), Qt::Key_Delete);
    QCOMPARE(studio.Document.Form().Components.size(), std::size_t{3});
    QCOMPARE(studio.Window->statusBar()->currentMessage(),
             QString("The form itself is selected, so nothing was deleted; select components to "
                     "do that."));

    studio.ClickInList(tree.RowRect(1));
    QTest::keyClick(tree.viewport(), Qt::Key_Delete);
    QCOMPARE(ListedNames(tree), QStringList({"Shape1", "OkButton"}));
    QCOMPARE(studio.Action("undoAction")->text(), QString("&Undo delete Shape2"));

    QTest::keyClick(tree.viewport(), Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(Names(studio.Document.Selection()), QStringList({"Shape1", "OkButton"}));
    QCOMPARE(ListSelection(tree), QStringList({"Shape1", "OkButton"}));
    QVERIFY(!tree.IsFormRowSelected());
    QVERIFY(tree.actions().contains(studio.Action("deleteAction")));
  }

  void theFormsFileKeepsItsOwnValues() {
    TStudio studio;
    studio.ClickInList(studio.Window->List()->FormRowRect());
    studio.ChooseCell("Height");
    studio.Type("Height + 20");
    studio.Press(Qt::Key_Return);
    studio.Action("saveAction")->trigger();
    QFile file(studio.FormFile);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    QVERIFY2(text.contains("\"properties\": {\n    \"Caption\": \"\",\n    \"Width\": 400,\n"
                           "    \"Height\": 320\n  },"),
             text.constData());
  }
};

QTEST_MAIN(StudioTreeTest)
#include "StudioTreeTest.moc"
