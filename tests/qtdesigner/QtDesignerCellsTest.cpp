// The plugin in a real Qt Designer, driven as a person drives it: keys into the property
// editor's cells, then what Qt Designer stored, saved and put on its undo stack.
#include <QApplication>
#include <QClipboard>
#include <QDesignerFormEditorInterface>
#include <QDesignerFormWindowInterface>
#include <QDesignerPropertySheetExtension>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QRect>
#include <QSize>
#include <QSpinBox>
#include <QTest>
#include <QTreeView>
#include <QUndoStack>

#include "CellEvaluator.h"
#include "DesignerFixture.h"
#include "ExpressionCells.h"

using QtDesignerTests::TDesignerFixture;

class QtDesignerCellsTest : public QObject {
  Q_OBJECT

 private:
  // Types the text into the cell key by key over what it shows, as a person does.
  static void Type(QWidget* cell, const QString& text) {
    QTest::keyClick(cell, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(cell, text);
  }

 private slots:
  void expressionTypedKeyByKeyIsStoredAsOneUndoStep() {
    TDesignerFixture designer;
    designer.Select({"okButton"});
    QWidget* cell = designer.OpenCell("minimumSize", "Width");
    QVERIFY(cell != nullptr);
    QVERIFY(designer.Core()->findChild<QObject*>("kestrumExpressionCells") != nullptr);
    QtDesignerHost::TLocatedCell located;
    QVERIFY(QtDesignerHost::LocateCell(designer.Core(), cell, located));
    const int steps = designer.History()->count();
    Type(cell, "width div 2 + 10");
    // The validator is off: the text stays as typed, and the preview says what Return does.
    QCOMPARE(designer.LineOf(cell)->text(), QString("width div 2 + 10"));
    QVERIFY(designer.PreviewShown());
    QCOMPARE(designer.PreviewText(), QString("= 60"));
    QTest::keyClick(cell, Qt::Key_Return);
    QApplication::processEvents();
    QCOMPARE(designer.Value("okButton", "minimumSize").toSize(), QSize(60, 0));
    QCOMPARE(designer.History()->count(), steps + 1);
    QCOMPARE(designer.History()->text(designer.History()->count() - 1),
             QString("set minimumSize Width = width div 2 + 10"));
    QVERIFY(designer.Form()->isDirty());
    QVERIFY(designer.Saved().contains("<width>60</width>"));
    designer.History()->undo();
    QCOMPARE(designer.Value("okButton", "minimumSize").toSize(), QSize(0, 0));
    QVERIFY(!designer.Saved().contains("<width>60</width>"));
  }
};

QTEST_MAIN(QtDesignerCellsTest)
#include "QtDesignerCellsTest.moc"
