// The plugin in a real Qt Designer, driven as a person drives it: keys into the property
// editor's cells, then what Qt Designer stored, saved and put on its undo stack.
#include <QApplication>
#include <QClipboard>
#include <QColor>
#include <QDesignerDynamicPropertySheetExtension>
#include <QDesignerFormEditorInterface>
#include <QDesignerFormWindowInterface>
#include <QDesignerPropertySheetExtension>
#include <QDoubleSpinBox>
#include <QExtensionManager>
#include <QFont>
#include <QLineEdit>
#include <QMenu>
#include <QMetaProperty>
#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QSize>
#include <QSizeF>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <QUndoStack>
#include <QWheelEvent>
#include <stdexcept>

#include "CellEvaluator.h"
#include "DesignerFixture.h"
#include "ExpressionCells.h"

using QtDesignerTests::TDesignerFixture;

namespace {

// A widget whose getter fails, as a custom widget's might.
class TFailingWidget : public QWidget {
  Q_OBJECT
  Q_PROPERTY(int broken READ Broken)
  Q_PROPERTY(int fine READ Fine)

 public:
  // The exception leaves through QMetaProperty::read and TPlainSheet::property, neither of which
  // catches it, so it reaches the evaluator that asked for the value.
  int Broken() const { throw std::runtime_error("the sensor is unplugged"); }
  // A known value for the passing half of the same test: 7 * 6 gives 42.
  int Fine() const { return 7; }
};

// A widget with a property of every type the proxies map, and a double to store results in.
class TTypedWidget : public QWidget {
  Q_OBJECT
  Q_PROPERTY(double result MEMBER FResult)
  Q_PROPERTY(short small MEMBER FSmall)
  Q_PROPERTY(ushort word MEMBER FWord)
  Q_PROPERTY(signed char tiny MEMBER FTiny)
  Q_PROPERTY(uchar byte MEMBER FByte)
  Q_PROPERTY(uint cardinal MEMBER FCardinal)
  Q_PROPERTY(float single MEMBER FSingle)
  Q_PROPERTY(qlonglong wide MEMBER FWide)
  Q_PROPERTY(qulonglong wideUnsigned MEMBER FWideUnsigned)
  Q_PROPERTY(bool switched MEMBER FSwitched)
  Q_PROPERTY(QString label MEMBER FLabel)
  Q_PROPERTY(QColor shade MEMBER FShade)
  Q_PROPERTY(QSizeF extent MEMBER FExtent)
  Q_PROPERTY(QPointF spot MEMBER FSpot)
  Q_PROPERTY(QRectF area MEMBER FArea)
  Q_PROPERTY(QPoint corner MEMBER FCorner)

 public:
  // The property the evaluated cell stands for. Being a double, it takes fractions and large
  // numbers such as 4294967295 without rounding. Nothing is written here, because TPlainSheet
  // drops writes; the tests look at the outcome instead.
  double FResult = 0;
  short FSmall = -5;
  // Above the signed 16-bit maximum of 32767: read as a signed short it would come out as -5536,
  // so the row that expects 60000 tells the two types apart.
  ushort FWord = 60000;
  signed char FTiny = -7;
  // Above 127 for the same reason: as a signed char these bits would read -56.
  uchar FByte = 200;
  // The largest 32-bit unsigned value, which a signed 32-bit reading would turn into -1.
  uint FCardinal = 4294967295u;
  float FSingle = 1.5f;
  // Small enough for any numeric type, so the refusal the test expects comes from the 64-bit type
  // and not from the size of the value.
  qlonglong FWide = 5;
  qulonglong FWideUnsigned = 6;
  bool FSwitched = true;
  // A string whose text is a number: "label * 2" gives 25, while a button's text "OK" is refused.
  QString FLabel = "12.5";
  QColor FShade = Qt::red;
  QSizeF FExtent{2.5, 3.5};
  // Quarters are exact in binary, so spot_y - spot_x is exactly 0.5.
  QPointF FSpot{0.25, 0.75};
  QRectF FArea{1, 2, 3.5, 4.5};
  QPoint FCorner{-3, 9};
};

// The smallest property sheet: the object's own properties, read through its meta-object.
class TPlainSheet : public QDesignerPropertySheetExtension {
 public:
  // The sheet keeps a bare pointer and does not own the object. The object must outlive it, which
  // is why the tests declare the widget before the sheet.
  explicit TPlainSheet(QObject* object) : FObject(object) {}
  // propertyCount includes inherited properties, so indexes run from 0 over QObject's and
  // QWidget's properties first. That is how "geometry" is found on the test widgets.
  int count() const override { return FObject->metaObject()->propertyCount(); }
  int indexOf(const QString& name) const override {
    // The match is exact in case and gives -1 for an unknown name. The Latin-1 temporary lives
    // until the end of the full expression, long enough for the lookup.
    return FObject->metaObject()->indexOfProperty(name.toLatin1().constData());
  }
  QString propertyName(int index) const override {
    return QString::fromLatin1(FObject->metaObject()->property(index).name());
  }
  QString propertyGroup(int) const override { return {}; }
  void setPropertyGroup(int, const QString&) override {}
  bool hasReset(int) const override { return false; }
  bool reset(int) override { return false; }
  bool isVisible(int) const override { return true; }
  void setVisible(int, bool) override {}
  bool isAttribute(int) const override { return false; }
  void setAttribute(int, bool) override {}
  QVariant property(int index) const override {
    // Runs the property's getter on every call with nothing cached, so a getter that throws does
    // so only when its own property is asked for.
    return FObject->metaObject()->property(index).read(FObject);
  }
  // Writes are dropped: the evaluator hands back what would be stored in its outcome, and the
  // widget stays as it was between two evaluations.
  void setProperty(int, const QVariant&) override {}
  bool isChanged(int) const override { return false; }
  void setChanged(int, bool) override {}
  bool isEnabled(int) const override { return true; }

 private:
  QObject* FObject;
};

}  // namespace

// Qt Test runs each private slot that takes no arguments and returns void; a slot ending in _data
// supplies the rows for the slot of the same name, which then runs once per row. Each test builds
// its own TDesignerFixture, so selection, undo stack and form start afresh. The usual order is
// Select, OpenCell, Type, Return, then processEvents before the stored value is read.
class QtDesignerCellsTest : public QObject {
  Q_OBJECT

 private:
  // Types the text into the cell key by key over what it shows, as a person does.
  static void Type(QWidget* cell, const QString& text) {
    // Selecting everything first makes the first typed key replace the shown value; otherwise the
    // new text would be added to the old number.
    QTest::keyClick(cell, Qt::Key_A, Qt::ControlModifier);
    // The keys go to the cell widget and not straight to its line edit, so they pass through
    // whatever filters and spin box handling a real key press meets.
    QTest::keyClicks(cell, text);
  }

 private slots:
  void expressionTypedKeyByKeyIsStoredAsOneUndoStep() {
    TDesignerFixture designer;
    designer.Select({"okButton"});
    QWidget* cell = designer.OpenCell("minimumSize", "Width");
    QVERIFY(cell != nullptr);
    // Counted after the cell is open, so the later comparison measures only what the typing and
    // Return add.
    const int steps = designer.History()->count();
    Type(cell, "width div 2 + 10");
    // The validator is off: the text stays as typed, and the preview says what Return does.
    QCOMPARE(designer.LineOf(cell)->text(), QString("width div 2 + 10"));
    QVERIFY(designer.PreviewShown());
    // okButton is 100 wide, so 100 div 2 + 10 is 60.
    QCOMPARE(designer.PreviewText(), QString("= 60"));
    QTest::keyClick(cell, Qt::Key_Return);
    QApplication::processEvents();
    // Only the Width part changes; the height of the size keeps its 0.
    QCOMPARE(designer.Value("okButton", "minimumSize").toSize(), QSize(60, 0));
    QCOMPARE(designer.History()->count(), steps + 1);
    // The newest command sits at count - 1. Its text carries the expression as typed, not the
    // result.
    QCOMPARE(designer.History()->text(designer.History()->count() - 1),
             QString("set minimumSize Width = width div 2 + 10"));
    QVERIFY(designer.Form()->isDirty());
    QVERIFY(designer.Saved().contains("<width>60</width>"));
    // One undo has to take back the whole edit, both in the property sheet and in the text that
    // would be saved.
    designer.History()->undo();
    QCOMPARE(designer.Value("okButton", "minimumSize").toSize(), QSize(0, 0));
    QVERIFY(!designer.Saved().contains("<width>60</width>"));
  }

  // One cell, one text: what Return stores, or the message it shows and nothing stored.
  void returnStoresOrRefuses_data() {
    QTest::addColumn<QString>("property");
    QTest::addColumn<QString>("row");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QVariant>("stored");  // the property's value after Return
    QTest::addColumn<QString>("message");  // empty when accepted
    const QVariant unchangedSize = QSize(0, 0);
    // okButton's geometry in the sample form. Accepted rows change just the field of their cell
    // and repeat the other three numbers; refused rows expect the rectangle unchanged.
    const QRect geometry(10, 20, 100, 30);
    // With the spin box's validator in place the plus sign would be dropped and 1205 would remain,
    // as missingPackageLeavesTheCellsAlone shows.
    QTest::newRow("sum the validator would have cut") << "minimumSize"
                                                      << "Width"
                                                      << "120+5" << QVariant(QSize(125, 0)) << "";
    QTest::newRow("no such property") << "minimumSize"
                                      << "Width"
                                      << "Nope + 1" << unchangedSize << "No property named 'Nope'";
    // 100 div 4 is 25, and it goes into X. The name is in capitals to show that case does not
    // matter.
    QTest::newRow("fields by name, any case")
        << "geometry"
        << "X"
        << "GEOMETRY_WIDTH div 4" << QVariant(QRect(25, 20, 100, 30)) << "";
    // div binds tighter than the plus: 30 + (100 div 10) is 40. The fields are named here without
    // the "geometry_" prefix.
    QTest::newRow("flat Qt names")
        << "geometry"
        << "Height"
        << "height + Width div 10" << QVariant(QRect(10, 20, 100, 40)) << "";
    // The font's size depends on the platform, so it is multiplied by 0. The name must still
    // resolve, but the result is 77 everywhere.
    QTest::newRow("font point size")
        << "geometry"
        << "Width"
        << "font_pointSize * 0 + 77" << QVariant(QRect(10, 20, 77, 30)) << "";
    QTest::newRow("bool is not numeric")
        << "geometry"
        << "Width"
        << "flat + 1" << QVariant(geometry) << "Property 'flat' is not numeric";
    // A string property is read as a number where its text allows it; "OK" does not, and the
    // message quotes the text.
    QTest::newRow("text that is no number")
        << "geometry"
        << "Width"
        << "text" << QVariant(geometry)
        << "'OK' is not a valid floating point value in property 'text'";
    // The spin box's validator would drop the blank and store 73.
    QTest::newRow("a blank the validator mends") << "minimumSize"
                                                 << "Width"
                                                 << "7 3" << unchangedSize << "Syntax error";
    QTest::newRow("syntax") << "geometry"
                            << "Width"
                            << "width +" << QVariant(geometry) << "Syntax error";
  }
  void returnStoresOrRefuses() {
    QFETCH(QString, property);
    QFETCH(QString, row);
    QFETCH(QString, text);
    QFETCH(QVariant, stored);
    QFETCH(QString, message);
    TDesignerFixture designer;
    designer.Select({"okButton"});
    QWidget* cell = designer.OpenCell(property, row);
    QVERIFY(cell != nullptr);
    const int steps = designer.History()->count();
    Type(cell, text);
    QTest::keyClick(cell, Qt::Key_Return);
    QApplication::processEvents();
    // Serves both kinds of row: a refused one lists the old value as its expected one.
    QCOMPARE(designer.Value("okButton", property), stored);
    if (message.isEmpty()) {
      // An empty message marks an accepted row, which must add exactly one undo step; a refused
      // row must add none.
      QCOMPARE(designer.History()->count(), steps + 1);
    } else {
      QCOMPARE(designer.History()->count(), steps);
      // Refused: the text stays for mending and the message is beside the cell.
      QCOMPARE(designer.LineOf(cell)->text(), text);
      QVERIFY(designer.PreviewShown());
      // Only the beginning is compared, so the preview may go on after the message.
      QVERIFY2(designer.PreviewText().startsWith(message), qPrintable(designer.PreviewText()));
    }
  }

  void fontPointSizeCell() {
    TDesignerFixture designer;
    designer.Select({"okButton"});
    QWidget* cell = designer.OpenCell("font", "Point Size");
    QVERIFY(cell != nullptr);
    // Read before typing because the default font size varies with the platform; the check is then
    // relative to it.
    const int size = designer.Value("okButton", "font").value<QFont>().pointSize();
    Type(cell, "font_pointSize + 2");
    QTest::keyClick(cell, Qt::Key_Return);
    QApplication::processEvents();
    QCOMPARE(designer.Value("okButton", "font").value<QFont>().pointSize(), size + 2);
  }

  // The token where evaluation stopped is underlined in the cell's own text.
  void refusedTokenIsMarked_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("length");
    QTest::newRow("unknown name") << "Nope + 1" << 0 << 4;
    // Positions count from 0: "width" fills 0 to 4, the plus stands at 6, and "Nope" begins at 8.
    QTest::newRow("after a name") << "width + Nope" << 8 << 4;
    // The text is 7 characters long, so the mark begins just past its end, one character wide,
    // where the operand should have been.
    QTest::newRow("missing operand") << "width +" << 7 << 1;
  }
  void refusedTokenIsMarked() {
    QFETCH(QString, text);
    QFETCH(int, start);
    QFETCH(int, length);
    TDesignerFixture designer;
    designer.Select({"okButton"});
    QWidget* cell = designer.OpenCell("geometry", "Width");
    QVERIFY(cell != nullptr);
    Type(cell, text);
    // The mark is found by object name among the line edit's children, and its range is read from
    // the properties "start" and "length".
    QObject* underline = designer.LineOf(cell)->findChild<QObject*>("kestrumUnderline");
    QVERIFY(underline != nullptr);
    QCOMPARE(underline->property("start").toInt(), start);
    QCOMPARE(underline->property("length").toInt(), length);
    // Mended, the mark goes.
    Type(cell, "width + 1");
    // The same object is asked again after the retyping: a mark is removed by setting its length
    // to 0, not by deleting the object.
    QCOMPARE(underline->property("length").toInt(), 0);
  }

  void resultOutsideTheCellsBoundsIsRefusedWithThem() {
    TDesignerFixture designer;
    designer.Select({"okButton"});
    // Cast to a spin box so that the expected message can be built from the cell's own minimum and
    // maximum instead of fixed numbers.
    auto* cell = qobject_cast<QSpinBox*>(designer.OpenCell("minimumSize", "Width"));
    QVERIFY(cell != nullptr);
    // 100 - 101 is -1, below the cell's minimum.
    Type(cell, "width - 101");
    QCOMPARE(designer.PreviewText(), QString("Expression result -1 must be in the range [%1, %2]")
                                         .arg(cell->minimum())
                                         .arg(cell->maximum()));
    QTest::keyClick(cell, Qt::Key_Return);
    QCOMPARE(designer.Value("okButton", "minimumSize").toSize(), QSize(0, 0));
  }

  void plainNumberKeepsQtDesignersOwnBehaviour() {
    TDesignerFixture designer;
    designer.Select({"okButton"});
    QWidget* cell = designer.OpenCell("minimumSize", "Width");
    QVERIFY(cell != nullptr);
    // Kept to compare pointers later: for a plain number the line edit must still have this very
    // validator, not a replacement.
    const QValidator* validator = designer.LineOf(cell)->validator();
    QVERIFY(validator != nullptr);
    const int steps = designer.History()->count();
    Type(cell, "42");
    QVERIFY(!designer.PreviewShown());
    QCOMPARE(designer.LineOf(cell)->validator(), validator);
    QTest::keyClick(cell, Qt::Key_Return);
    QApplication::processEvents();
    QCOMPARE(designer.Value("okButton", "minimumSize").toSize(), QSize(42, 0));
    QCOMPARE(designer.History()->count(), steps + 1);
    // The plugin's own undo steps begin with "set" and the property, as in the first test. A step
    // without that beginning came from Qt Designer's own handling of the cell.
    QVERIFY(
        !designer.History()->text(designer.History()->count() - 1).startsWith("set minimumSize"));
  }

  void escapeGivesTheCellBack() {
    TDesignerFixture designer;
    designer.Select({"okButton"});
    QWidget* cell = designer.OpenCell("geometry", "Width");
    QVERIFY(cell != nullptr);
    const QValidator* validator = designer.LineOf(cell)->validator();
    Type(cell, "width * ");
    // The text is an expression from its first letter on, so the validator is off even though the
    // operand after the asterisk is missing.
    QVERIFY(designer.LineOf(cell)->validator() == nullptr);
    QTest::keyClick(cell, Qt::Key_Escape);
    QApplication::processEvents();
    QCOMPARE(designer.Value("okButton", "geometry").toRect(), QRect(10, 20, 100, 30));
    QVERIFY(!designer.PreviewShown());
    // Return and Escape may leave the cell without a line edit. When there still is one, it must
    // have the same validator as before and show the old value again.
    if (QLineEdit* line = designer.LineOf(cell)) {
      QCOMPARE(line->validator(), validator);
      QCOMPARE(line->text(), QString("100"));
    }
  }

  // The keys, the wheel and the arrows that step a spin box leave an expression alone.
  void steppingLeavesTheExpression() {
    TDesignerFixture designer;
    designer.Select({"okButton"});
    QWidget* cell = designer.OpenCell("geometry", "Width");
    QVERIFY(cell != nullptr);
    Type(cell, "width + 2");
    // On a plain number, Up would step a spin box by 1 and Page Down by 10. Here either would
    // replace the expression with a number.
    QTest::keyClick(cell, Qt::Key_Up);
    QTest::keyClick(cell, Qt::Key_PageDown);
    // An angle delta of 120 is one notch of an ordinary mouse wheel, turned away from the user,
    // which would step the value up.
    QWheelEvent wheel(QPointF(cell->rect().center()),
                      cell->mapToGlobal(QPointF(cell->rect().center())), QPoint(), QPoint(0, 120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(cell, &wheel);
    // Aimed just inside the top right corner, where a spin box usually has its up arrow.
    QTest::mouseClick(cell, Qt::LeftButton, {}, QPoint(cell->width() - 4, 3));
    QCOMPARE(designer.LineOf(cell)->text(), QString("width + 2"));
    QTest::keyClick(cell, Qt::Key_Return);
    QApplication::processEvents();
    // The expression survived all four attempts and is still evaluated as typed: 100 + 2.
    QCOMPARE(designer.Value("okButton", "geometry").toRect().width(), 102);
  }

  void doubleIsStoredAtFullPrecision() {
    TDesignerFixture designer;
    designer.Select({"ratio"});
    // An empty parent means the property is a top-level row, not a part of a compound one such as
    // geometry.
    auto* cell = qobject_cast<QDoubleSpinBox*>(designer.OpenCell("", "maximum"));
    QVERIFY(cell != nullptr);
    Type(cell, "maximum / 3");
    // "maximum" starts at 99.99, a third of which is shown with two decimals. The stored value is
    // compared with the quotient computed in double below.
    QCOMPARE(designer.PreviewText(), QString("= 33.33"));
    QTest::keyClick(cell, Qt::Key_Return);
    QApplication::processEvents();
    QCOMPARE(designer.Value("ratio", "maximum").toDouble(), 99.99 / 3);
  }

  // With several widgets selected each takes its own result, or none takes any.
  void selectionIsAllOrNothing() {
    TDesignerFixture designer;
    designer.Select({"okButton", "cancelButton"});
    QWidget* cell = designer.OpenCell("geometry", "Width");
    QVERIFY(cell != nullptr);
    const int steps = designer.History()->count();
    // For okButton this gives 1000 div (100 - 140) + 100 = 75, a good result; for cancelButton the
    // divisor is 0. One failing widget must keep the other's 75 from being stored too.
    Type(cell, "1000 div (width - 140) + 100");  // cancelButton is 140 wide
    QTest::keyClick(cell, Qt::Key_Return);
    QApplication::processEvents();
    QCOMPARE(designer.History()->count(), steps);
    // With several widgets selected the message begins with the name of the one that failed, not
    // the first one selected.
    QVERIFY2(designer.PreviewText().startsWith("cancelButton: "),
             qPrintable(designer.PreviewText()));
    QCOMPARE(designer.Value("okButton", "geometry").toRect().width(), 100);
    QCOMPARE(designer.Value("cancelButton", "geometry").toRect().width(), 140);

    // The cell is still usable after the refusal, and each widget works from its own width: 100
    // becomes 101 and 140 becomes 141.
    Type(cell, "width + 1");
    QTest::keyClick(cell, Qt::Key_Return);
    QApplication::processEvents();
    QCOMPARE(designer.Value("okButton", "geometry").toRect().width(), 101);
    QCOMPARE(designer.Value("cancelButton", "geometry").toRect().width(), 141);
    // Both changes share one undo step, so the single undo below has to restore both widths.
    QCOMPARE(designer.History()->count(), steps + 1);
    designer.History()->undo();
    QCOMPARE(designer.Value("okButton", "geometry").toRect().width(), 100);
    QCOMPARE(designer.Value("cancelButton", "geometry").toRect().width(), 140);
  }

  void withNothingSelectedTheFormIsEdited() {
    TDesignerFixture designer;
    // "Sample" names the form's own widget, which is edited as an object like any button.
    designer.Form()->clearSelection(true);
    designer.Select({"Sample"});
    QWidget* cell = designer.OpenCell("geometry", "Width");
    QVERIFY(cell != nullptr);
    const int width = designer.Value("Sample", "geometry").toRect().width();
    Type(cell, "width div 2");
    QTest::keyClick(cell, Qt::Key_Return);
    QApplication::processEvents();
    // Integer division on both sides, so an odd width rounds down in the same way.
    QCOMPARE(designer.Value("Sample", "geometry").toRect().width(), width / 2);
  }

  void pastedTextIsKeptAsAnExpression_data() {
    QTest::addColumn<QString>("clip");
    QTest::addColumn<int>("width");      // geometry Width after Return; 100 when nothing was stored
    QTest::addColumn<QString>("shown");  // how the preview begins
    QTest::newRow("expression") << "width * 2" << 200 << "= 200";
    // Line breaks count as blanks, so this reads as width + 5.
    QTest::newRow("newlines") << "width\n+\n5" << 105 << "= 105";
    // The message ends with the length of the refused text: 1 << 20 is 1048576, and 5 + 14 * 4 + 6
    // is 67. Cut at 63, the latter would end in "+ 199" after thirteen " + 1" terms, giving 100 +
    // 13 + 199 = 312, a believable but wrong width.
    const QString longer =
        "The cell of geometry Width takes at most 63 bytes of text; this text has ";
    QTest::newRow("a megabyte") << QString(1 << 20, QChar('9')) << 100 << longer + "1048576.";
    // Its first 63 bytes are an expression of their own: cutting the paste would store 312.
    QTest::newRow("past the limit by a term")
        << QString("width") + QString(" + 1").repeated(14) + "99 + 1" << 100 << longer + "67.";
  }
  void pastedTextIsKeptAsAnExpression() {
    QFETCH(QString, clip);
    QFETCH(int, width);
    TDesignerFixture designer;
    designer.Select({"okButton"});
    QWidget* cell = designer.OpenCell("geometry", "Width");
    QVERIFY(cell != nullptr);
    QGuiApplication::clipboard()->setText(clip);
    // The selection makes the paste replace the shown 100 instead of landing inside it.
    QTest::keyClick(cell, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(cell, Qt::Key_V, Qt::ControlModifier);
    // The cell holds no more than the editor's limit: a longer paste is refused, not cut.
    QVERIFY(designer.LineOf(cell)->text().size() <= 63);
    QFETCH(QString, shown);
    QVERIFY2(designer.PreviewText().startsWith(shown), qPrintable(designer.PreviewText()));
    QTest::keyClick(cell, Qt::Key_Return);
    QApplication::processEvents();
    // For the two texts that are too long this is still 100: Return after a refused paste stores
    // nothing.
    QCOMPARE(designer.Value("okButton", "geometry").toRect().width(), width);
    // Escape after a refused paste gives the cell back.
    QTest::keyClick(cell, Qt::Key_Escape);
    QApplication::processEvents();
  }

  void leavingTheCellCommits() {
    TDesignerFixture designer;
    designer.Select({"okButton"});
    QWidget* cell = designer.OpenCell("geometry", "Width");
    QVERIFY(cell != nullptr);
    Type(cell, "width + 5");
    // Moving the focus to the form stands in for leaving the cell with Tab; no Return is sent, so
    // the commit has to come from the loss of focus.
    designer.Form()->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    QCOMPARE(designer.Value("okButton", "geometry").toRect().width(), 105);
  }

  // Qt Designer's workbench initialises its plugins before it builds the property editor.
  void pluginInitialisedBeforeThePropertyEditor() {
    // The second argument reverses the order the other tests use, so the plugin has to cope with a
    // property editor that does not exist yet when it is initialised.
    TDesignerFixture designer(QtDesignerTests::SampleForm(), true);
    designer.Select({"okButton"});
    QWidget* cell = designer.OpenCell("geometry", "Width");
    QVERIFY(cell != nullptr);
    Type(cell, "120+5");
    QTest::keyClick(cell, Qt::Key_Return);
    QApplication::processEvents();
    QCOMPARE(designer.Value("okButton", "geometry").toRect().width(), 125);
  }

  // This program links a second copy of the plugin's code beside the one Qt Designer loaded: it
  // finds the cells attached and adds no second filter.
  void pluginLoadedTwiceAttachesOnce() {
    TDesignerFixture designer;
    QCOMPARE(designer.Core()->findChildren<QObject*>("kestrumExpressionCells").size(), 1);
    // Attach returns null when cells are already attached to this core, and leaves the existing
    // ones in place.
    QVERIFY(QtDesignerHost::TExpressionCells::Attach(designer.Core()) == nullptr);
    // Initialising the plugins a second time must not add another set either, so the count below
    // stays at 1.
    QtDesignerTests::InitializePlugins(designer.Core());
    QCOMPARE(designer.Core()->findChildren<QObject*>("kestrumExpressionCells").size(), 1);
    designer.Select({"okButton"});
    QWidget* cell = designer.OpenCell("geometry", "Width");
    const int steps = designer.History()->count();
    Type(cell, "width + 1");
    QTest::keyClick(cell, Qt::Key_Return);
    QApplication::processEvents();
    // Two filters could each act on the Return, leaving a second undo step or a width of 102.
    QCOMPARE(designer.History()->count(), steps + 1);
    QCOMPARE(designer.Value("okButton", "geometry").toRect().width(), 101);
  }

  // Texts no cell can hold, given to the cell's evaluation directly.
  void hostileTextsAreRefused() {
    TDesignerFixture designer;
    QtDesignerHost::TCellEvaluator evaluator;
    QtDesignerHost::TCell cell;
    cell.Property = "geometry";
    cell.Part = QtDesignerHost::TPart::Width;
    QWidget* button = designer.Widget("okButton");
    // Each target pairs an object with the property sheet its values are read through; here it is
    // the sheet Qt Designer itself uses for the button.
    const std::vector<QtDesignerHost::TTarget> targets{{button, designer.Sheet(button)}};
    // 20001 characters, far past the cell's 63, with parentheses nested 10000 deep. The text is
    // valid in form, so the nesting itself has to be turned into a refusal with a message rather
    // than exhaust the stack.
    const std::string deep = std::string(10000, '(') + "1" + std::string(10000, ')');
    const QtDesignerHost::TCellOutcome outcome = evaluator.Evaluate(cell, targets, deep);
    QCOMPARE(outcome.Status, QtDesignerHost::TCellStatus::Refused);
    QVERIFY(!outcome.Message.empty());
    // With no targets there is nothing to evaluate for, which is reported as not handled, distinct
    // from a refused text, even though "1" is a fine expression.
    QCOMPARE(evaluator.Evaluate(cell, {}, "1").Status, QtDesignerHost::TCellStatus::NotHandled);
  }

  // A getter that throws is reported as a sentence when an expression names it, and costs
  // nothing when none does.
  void failingGetterIsReported() {
    TDesignerFixture designer;  // the package, loaded by the plugin
    TFailingWidget widget;
    TPlainSheet sheet(&widget);
    QtDesignerHost::TCellEvaluator evaluator;
    QtDesignerHost::TCell cell;
    cell.Property = "geometry";
    cell.Part = QtDesignerHost::TPart::Height;
    // The widget is not on the form, so Qt Designer has no sheet for it and the plain one stands
    // in.
    const std::vector<QtDesignerHost::TTarget> targets{{&widget, &sheet}};
    QtDesignerHost::TCellOutcome outcome = evaluator.Evaluate(cell, targets, "broken + 1");
    QCOMPARE(outcome.Status, QtDesignerHost::TCellStatus::Refused);
    QVERIFY2(QString::fromStdString(outcome.Message).contains("the sensor is unplugged"),
             outcome.Message.c_str());
    // The same widget still has the throwing getter. This is accepted only because "broken" is not
    // named and so is not read.
    outcome = evaluator.Evaluate(cell, targets, "fine * 6");
    QCOMPARE(outcome.Status, QtDesignerHost::TCellStatus::Accepted);
    // Stored holds the whole new rectangle, with 42 put into the height because the cell's part is
    // Height.
    QCOMPARE(outcome.Results.front().Stored.toRect().height(), 42);
  }

  // How each Qt type reads in an expression, the widget's own value shown beside it.
  void typesReadAsTheClassLibrarysTypes_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("message");  // empty when accepted
    QTest::newRow("short") << "small" << -5.0 << "";
    QTest::newRow("ushort") << "word" << 60000.0 << "";
    QTest::newRow("signed char") << "tiny" << -7.0 << "";
    QTest::newRow("uchar") << "byte" << 200.0 << "";
    QTest::newRow("uint") << "cardinal" << 4294967295.0 << "";
    QTest::newRow("float") << "single * 2" << 3.0 << "";
    QTest::newRow("text") << "label * 2" << 25.0 << "";
    // Fields are matched without regard to case: 2.5 + 3.5 is 6.
    QTest::newRow("QSizeF field") << "extent_width + extent_HEIGHT" << 6.0 << "";
    QTest::newRow("QPointF field") << "spot_y - spot_x" << 0.5 << "";
    QTest::newRow("QRectF field") << "area_x + area_y + area_width + area_height" << 11.0 << "";
    QTest::newRow("QPoint field") << "corner_x * corner_y" << -27.0 << "";
    QTest::newRow("qlonglong") << "wide" << 0.0 << "Property 'wide' is not numeric";
    QTest::newRow("qulonglong") << "wideUnsigned" << 0.0
                                << "Property 'wideUnsigned' is not numeric";
    QTest::newRow("bool") << "switched" << 0.0 << "Property 'switched' is not numeric";
    QTest::newRow("colour") << "shade" << 0.0 << "Property 'shade' is not numeric";
    // A compound value has no number of its own; one of its fields must be named.
    QTest::newRow("compound itself") << "extent" << 0.0 << "Property 'extent' is not numeric";
    // An unknown field is reported as an unknown name, quoted in full and not split at the
    // underscore.
    QTest::newRow("no such field") << "extent_depth" << 0.0 << "No property named 'extent_depth'";
  }
  void typesReadAsTheClassLibrarysTypes() {
    QFETCH(QString, text);
    QFETCH(double, value);
    QFETCH(QString, message);
    TDesignerFixture designer;  // the package, loaded by the plugin
    TTypedWidget widget;
    TPlainSheet sheet(&widget);
    QtDesignerHost::TCellEvaluator evaluator;
    QtDesignerHost::TCell cell;
    // Part keeps its default, since "result" is a plain property and not a field of a compound
    // one.
    cell.Property = "result";
    const QtDesignerHost::TCellOutcome outcome =
        evaluator.Evaluate(cell, {{&widget, &sheet}}, text.toStdString());
    if (message.isEmpty()) {
      QCOMPARE(outcome.Status, QtDesignerHost::TCellStatus::Accepted);
      // QCOMPARE needs the same type on both sides, hence the cast. Both the computed number and
      // the value made ready for storing must match.
      QCOMPARE(static_cast<double>(outcome.Results.front().Value), value);
      QCOMPARE(outcome.Results.front().Stored.toDouble(), value);
    } else {
      QCOMPARE(outcome.Status, QtDesignerHost::TCellStatus::Refused);
      QCOMPARE(QString::fromStdString(outcome.Message), message);
    }
  }

  // An unsigned 32-bit dynamic property is a line-edit cell that takes expressions; a 64-bit one
  // keeps Qt Designer's own cell and reads as not numeric.
  void dynamicPropertiesByType() {
    TDesignerFixture designer;
    QWidget* button = designer.Widget("okButton");
    auto* dynamic = qt_extension<QDesignerDynamicPropertySheetExtension*>(
        designer.Core()->extensionManager(), button);
    QVERIFY(dynamic != nullptr);
    // Added before Select, so that the property editor lists the new properties when it shows the
    // button. A negative index would mean the property was not added.
    QVERIFY(dynamic->addDynamicProperty("count", QVariant::fromValue(2000000000u)) >= 0);
    QVERIFY(dynamic->addDynamicProperty("big", QVariant::fromValue(qlonglong(5))) >= 0);
    designer.Select({"okButton"});
    QWidget* cell = designer.OpenCell("", "count");
    QVERIFY(cell != nullptr);
    // The cell is the line edit itself here, not a spin box with a line edit inside.
    QVERIFY(qobject_cast<QLineEdit*>(cell) != nullptr);
    Type(cell, "count + 1");
    QApplication::processEvents();
    // Qt Designer heard nothing of the text while it was typed.
    QCOMPARE(designer.Value("okButton", "count").toUInt(), 2000000000u);
    QCOMPARE(designer.PreviewText(), QString("= 2000000001"));
    QTest::keyClick(cell, Qt::Key_Return);
    QApplication::processEvents();
    QCOMPARE(designer.Value("okButton", "count").toUInt(), 2000000001u);

    cell = designer.OpenCell("", "big");
    QVERIFY(cell != nullptr);
    Type(cell, "1+1");
    // "1+1" is an expression, yet no preview appears: the plugin leaves the 64-bit cell alone.
    QVERIFY(!designer.PreviewShown());

    cell = designer.OpenCell("geometry", "Width");
    QVERIFY(cell != nullptr);
    Type(cell, "big");
    // The value 5 would fit easily; the name is found, and it is the 64-bit type that is refused.
    QCOMPARE(designer.PreviewText(), QString("Property 'big' is not numeric"));
    QTest::keyClick(cell, Qt::Key_Escape);
  }

  // Pastes with the cell's context menu, as a person picks Paste in it.
  static bool PasteWithMenu(QWidget* cell, const QString& clip) {
    // Qt Test does not take this helper for a test, although it stands among the slots, because it
    // has parameters and returns a value.
    QGuiApplication::clipboard()->setText(clip);
    bool pasted = false;
    // Set before the event is sent, because the open menu holds sendEvent until it closes. The
    // timer fires while the menu is up, picks the action and closes it, and only then does this
    // function go on.
    QTimer::singleShot(100, [&pasted] {
      if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
        for (QAction* action : menu->actions()) {
          // Matched by its beginning because the action's text may go on with the shortcut. It
          // relies on the menu being in English.
          if (action->text().startsWith("&Paste")) {
            action->trigger();
            pasted = true;
          }
        }
        // Closed even when no Paste action was found, or the wait in sendEvent would not end.
        menu->close();
      }
    });
    QContextMenuEvent menu(QContextMenuEvent::Mouse, cell->rect().center(),
                           cell->mapToGlobal(cell->rect().center()));
    QApplication::sendEvent(cell, &menu);
    // False when no menu came up or it had no Paste action, so the caller's QVERIFY fails at the
    // cause.
    return pasted;
  }

  // The context menu's Paste inserts through the validator: the plugin takes it off first, and
  // the menu taking the focus for a moment leaves the text as it was.
  void contextMenuPaste() {
    TDesignerFixture designer;
    designer.Select({"okButton"});
    QWidget* cell = designer.OpenCell("geometry", "Width");
    QVERIFY(cell != nullptr);
    designer.LineOf(cell)->selectAll();
    QVERIFY(PasteWithMenu(cell, "width * 3"));
    QCOMPARE(designer.LineOf(cell)->text(), QString("width * 3"));
    QTest::keyClick(cell, Qt::Key_Return);
    QApplication::processEvents();
    QCOMPARE(designer.Value("okButton", "geometry").toRect().width(), 300);

    cell = designer.OpenCell("geometry", "Height");
    QVERIFY(cell != nullptr);
    Type(cell, "height + ");
    // The text is unfinished when the menu opens. Leaving a cell commits it, so the focus going to
    // the menu must not count as leaving, or the "5" would have nothing to complete.
    QVERIFY(PasteWithMenu(cell, "5"));
    QCOMPARE(designer.LineOf(cell)->text(), QString("height + 5"));
    QTest::keyClick(cell, Qt::Key_Return);
    QApplication::processEvents();
    QCOMPARE(designer.Value("okButton", "geometry").toRect().height(), 35);
  }

  // Run with LANG=de_DE.UTF-8: the package's German catalogue gives the messages.
  void germanMessages() {
    if (qEnvironmentVariableIsEmpty("KESTRUM_EXPECT_GERMAN")) QSKIP("run by the German test");
    TDesignerFixture designer;
    designer.Select({"okButton"});
    QWidget* cell = designer.OpenCell("geometry", "Width");
    QVERIFY(cell != nullptr);
    Type(cell, "Nope + 1");
    // The whole sentence is compared, so a message that fell back to English fails.
    QCOMPARE(designer.PreviewText(), QString("Keine Eigenschaft namens 'Nope'"));
  }

  // Run with KESTRUM_MODULE naming no file: one word in the message log, Qt Designer's cells.
  void missingPackageLeavesTheCellsAlone() {
    if (qEnvironmentVariableIsEmpty("KESTRUM_EXPECT_MISSING_PACKAGE")) {
      QSKIP("run by the missing-package test");
    }
    // Static because the handler below must be a lambda without captures to convert to a plain
    // function pointer, and so can reach only variables of static duration.
    static QStringList warnings;
    const QtMessageHandler previous = qInstallMessageHandler(
        [](QtMsgType type, const QMessageLogContext&, const QString& message) {
          // Other messages are dropped while this handler is installed; only the plugin's own
          // warnings are collected.
          if (type == QtWarningMsg && message.startsWith("Kestrum: ")) warnings << message;
        });
    {
      TDesignerFixture designer;
      // A second Qt Designer core in the same process meets the same missing package, and the
      // check below still expects a single warning for both.
      TDesignerFixture second;
      designer.Select({"okButton"});
      QWidget* cell = designer.OpenCell("geometry", "Width");
      QVERIFY(cell != nullptr);
      Type(cell, "120+5");
      // Qt Designer's own validator is at work: it rejects the plus sign and the digits run
      // together.
      QCOMPARE(designer.LineOf(cell)->text(), QString("1205"));
      QVERIFY(!designer.PreviewShown());
    }
    // Restored after the inner block ends, so warnings given while the two fixtures are torn down
    // are counted as well.
    qInstallMessageHandler(previous);
    QCOMPARE(warnings.size(), 1);
    QVERIFY2(warnings.front().contains("Cannot load package"), qPrintable(warnings.front()));
  }
};

// Supplies a main that creates the QApplication before the tests run. The moc output is included
// below because the Q_OBJECT classes are defined in this source file and not in a header.
QTEST_MAIN(QtDesignerCellsTest)
#include "QtDesignerCellsTest.moc"
