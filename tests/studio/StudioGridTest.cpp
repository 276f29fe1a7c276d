// The inspector grid typed into as a person types: the live preview, commits and refusals in
// the open cell, the cells the editors' attributes ask for, order and filter, the edit limit, and
// the package's own messages in German.
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QStandardPaths>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTest>
#include <QToolButton>

#include "FormCanvas.h"
#include "InspectorGrid.h"
#include "InspectorModel.h"
#include "PreviewLine.h"
#include "StudioFixture.h"
#include "components/Components.h"

using StudioTest::TStudio;

// Drives the studio's property grid through real key presses and mouse clicks, then checks the
// result where it lands: the stored component field, the cell's text, the undo action and, in
// places, the drawn pixels. Each test body builds its own TStudio and clicks Shape1 before it
// looks at the grid, so no selection or edit carries over. The usual path is to choose a cell by
// its property path, type, read the preview while the cell is open, then commit or cancel with a
// key. A function ending in _data fills the table whose rows Qt Test feeds one at a time to the
// test of the same name.
class StudioGridTest : public QObject {
  Q_OBJECT

 private slots:
  // Runs once before the first test. Test mode points QStandardPaths at separate locations, so a
  // run neither reads nor overwrites the user's own studio files.
  void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

  // Follows one edit from preview to store. With Left at 75, "Left div 2" is 37 by whole-number
  // division and $10 is hexadecimal 16, which makes 53.
  void anExpressionIsPreviewedThenStored() {
    TStudio studio;
    studio.Click("Shape1");
    studio.ChooseCell("Width");
    studio.Type("Left div 2 + $10");
    Studio::PreviewLine* cell = studio.OpenCell();
    QVERIFY(cell != nullptr);
    QCOMPARE(cell->Text(), QString("Left div 2 + $10"));
    // The preview is what Enter will do, and it has stored nothing yet.
    QCOMPARE(cell->Preview()->text(), QString("= 53"));
    // The old width and an unmodified document together show that the preview only evaluates; the
    // write waits for Return.
    QCOMPARE(studio.Object<Components::TShape>("Shape1").FWidth, 64);
    QVERIFY(!studio.Document.Modified());

    // Return stores the value and closes the cell, which from here on shows the result 53 instead
    // of the expression.
    studio.Press(Qt::Key_Return);
    QCOMPARE(studio.Object<Components::TShape>("Shape1").FWidth, 53);
    QVERIFY(studio.OpenCell() == nullptr);
    QCOMPARE(studio.CellText("Width"), QString("53"));
    QVERIFY(studio.Window->isWindowModified());
    // The undo step is named by the text as typed, not by the value it gave.
    QCOMPARE(studio.Action("undoAction")->text(), QString("&Undo set Width = Left div 2 + $10"));
    // The canvas draws the shape as wide as the value just stored.
    const QImage canvas = StudioTest::CanvasImage(*studio.Window);
    const auto [first, last] = StudioTest::ShapeColumns(canvas, 40 + 54);
    // Both columns are inclusive, hence the + 1 below: a width of 53 starting at column 75 ends at
    // column 127.
    QCOMPARE(first, 75);
    QCOMPARE(last - first + 1, 53);
  }

  void aRefusedTextStaysInTheOpenCell_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    // Three cases share this column: empty means that no part of the text is marked, a single
    // space means a mark just past the end of the text, and anything else is the very piece that
    // must be underlined.
    QTest::addColumn<QString>("underlined");
    // Then the text is mended: so many characters taken back and these typed.
    QTest::addColumn<int>("erased");
    QTest::addColumn<QString>("mended");
    // The expression parses and only its result is out of range, so there is no place in the text
    // to underline. Taking back the 6 and typing 5 gives 255, the highest value allowed.
    QTest::newRow("Byte past its range") << "Opacity"
                                         << "256"
                                         << "Expression result 256 must be in the range [0, 255]"
                                         << "" << 1 << "5";
    // Four characters back removes "Nope", and the mended text reads "Left + Top".
    QTest::newRow("unknown name") << "Left"
                                  << "Left + Nope"
                                  << "No property named 'Nope'"
                                  << "Nope" << 4 << "Top";
    // Nothing is erased here: " 2" is added to the end, giving "Left * 2".
    QTest::newRow("operand missing at the end") << "Width"
                                                << "Left *"
                                                << "Syntax error: missing term at end of expression"
                                                << " " << 0 << " 2";
  }
  void aRefusedTextStaysInTheOpenCell() {
    QFETCH(QString, path);
    QFETCH(QString, text);
    QFETCH(QString, message);
    QFETCH(QString, underlined);
    QFETCH(int, erased);
    QFETCH(QString, mended);
    TStudio studio;
    studio.Click("Shape1");
    // Kept for the last check, where Escape must bring back exactly this text.
    const QString before = studio.CellText(path.toUtf8());
    studio.ChooseCell(path.toUtf8());
    studio.Type(text);
    Studio::PreviewLine* cell = studio.OpenCell();
    QVERIFY(cell != nullptr);
    QCOMPARE(cell->Preview()->text(), message);

    studio.Press(Qt::Key_Return);
    // No dialog: the same cell is open with the text as typed and the message beside it.
    QVERIFY(QApplication::activeModalWidget() == nullptr);
    // The pointers are compared, not just the texts: the cell must stay open as the same widget,
    // not be closed and opened anew.
    QCOMPARE(studio.OpenCell(), cell);
    QCOMPARE(cell->Text(), text);
    QCOMPARE(cell->Preview()->text(), message);
    QVERIFY(cell->Preview()->isVisible());
    const Studio::UnderlinedEdit* edit = cell->Edit();
    if (underlined.isEmpty()) {
      QCOMPARE(edit->UnderlineLength(), 0);
    } else if (underlined == " ") {
      // The text ran out where more was needed: the mark stands just after it.
      QCOMPARE(edit->UnderlineStart(), text.size());
    } else {
      // The text is cut out at the mark's own start and length, so a mark that is shifted or too
      // long fails as well as a missing one.
      QCOMPARE(text.mid(edit->UnderlineStart(), edit->UnderlineLength()), underlined);
    }
    QVERIFY(!studio.Document.Modified());
    QVERIFY(!studio.Action("undoAction")->isEnabled());
    // The red line is in the picture of the text exactly while the text is refused there: as
    // soon as an edit makes it one the preview accepts, the line is gone.
    const auto lineShown = [edit] {
      // grab() is not a const member while edit points to const, hence the cast. Only the edit is
      // grabbed, so the picture is about the text and not the whole window.
      const QImage picture = const_cast<Studio::UnderlinedEdit*>(edit)->grab().toImage();
      for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
          // The match is exact, so one pixel in the line's full colour is enough and blended
          // shades at the edges of glyphs do not count.
          if (picture.pixelColor(x, y) == QColor(211, 47, 47)) return true;
        }
      }
      return false;
    };
    QCOMPARE(lineShown(), !underlined.isEmpty());
    // The refused Return left the caret at the end of the text, so Backspace takes the last
    // characters and the mended part is appended there.
    for (int i = 0; i < erased; ++i) studio.Press(Qt::Key_Backspace);
    studio.Type(mended);
    // An accepted text previews as "= " and its value; if it is still refused, the message itself
    // is printed with the failure.
    QVERIFY2(cell->Preview()->text().startsWith("= "), qPrintable(cell->Preview()->text()));
    QCOMPARE(edit->UnderlineLength(), 0);
    QVERIFY(!lineShown());

    // Escape gives the stored value back.
    studio.Press(Qt::Key_Escape);
    QVERIFY(studio.OpenCell() == nullptr);
    QCOMPARE(studio.CellText(path.toUtf8()), before);
  }

  // Shape1 is 64 high and Shape2 32. The expression is evaluated once, against Shape1, and its
  // result 65 goes into both; evaluating it for each shape would leave 33 in Shape2.
  void aMultiSelectionEditIsOneStep() {
    TStudio studio;
    studio.Click("Shape1");
    studio.Click("Shape2", Qt::ControlModifier);
    // Blank where the selected components differ.
    QCOMPARE(studio.CellText("Height"), QString());
    studio.ChooseCell("Height");
    studio.Type("Height + 1");
    QCOMPARE(studio.OpenCell()->Preview()->text(), QString("= 65"));
    studio.Press(Qt::Key_Return);
    // Read from the first selected, stored into both.
    QCOMPARE(studio.Object<Components::TShape>("Shape1").FHeight, 65);
    QCOMPARE(studio.Object<Components::TShape>("Shape2").FHeight, 65);
    QCOMPARE(studio.CellText("Height"), QString("65"));

    // The canvas gets the focus first so that Ctrl+Z means the studio's undo; a text field with
    // the focus has an undo of its own.
    studio.Window->Canvas()->setFocus();
    studio.Press(Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(studio.Object<Components::TShape>("Shape1").FHeight, 64);
    QCOMPARE(studio.Object<Components::TShape>("Shape2").FHeight, 32);
    // A single undo brought back both heights and left nothing more to undo, which proves that the
    // two stores were one step.
    QVERIFY(!studio.Action("undoAction")->isEnabled());
    QCOMPARE(studio.Action("redoAction")->text(), QString("&Redo set Height = Height + 1"));
    // Undoing the only edit also clears the window's modified mark.
    QVERIFY(!studio.Window->isWindowModified());
  }

  // Each row names a property, the kind of cell it must get, the editor class behind it and
  // whether its value is bold. Bold marks a value that differs from its default: Width is bold,
  // Tag at its default is not. A dot in the path leads into a sub-object or a set.
  void cellsFollowTheEditorsAttributes_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("editorClass");
    QTest::addColumn<bool>("bold");
    QTest::newRow("integer") << "Width" << int(Studio::TCellKind::Text)
                             << "TIntegerExpressionProperty" << true;
    QTest::newRow("integer at its default")
        << "Tag" << int(Studio::TCellKind::Text) << "TIntegerExpressionProperty" << false;
    QTest::newRow("float") << "Angle" << int(Studio::TCellKind::Text) << "TFloatExpressionProperty"
                           << false;
    QTest::newRow("enumeration") << "Align" << int(Studio::TCellKind::List) << "TEnumProperty"
                                 << false;
    QTest::newRow("boolean") << "Enabled" << int(Studio::TCellKind::List) << "TEnumProperty"
                             << false;
    QTest::newRow("sub-object") << "Font" << int(Studio::TCellKind::ReadOnly) << "TClassProperty"
                                << false;
    QTest::newRow("sub-property") << "Font.Size" << int(Studio::TCellKind::Text)
                                  << "TIntegerExpressionProperty" << false;
    QTest::newRow("set element") << "Anchors.akRight" << int(Studio::TCellKind::Check)
                                 << "TSetElementProperty" << false;
  }
  void cellsFollowTheEditorsAttributes() {
    QFETCH(QString, path);
    QFETCH(int, kind);
    QFETCH(QString, editorClass);
    QFETCH(bool, bold);
    TStudio studio;
    studio.Click("Shape1");
    const QModelIndex cell = studio.Window->Inspector()->ValueIndex(path);
    QVERIFY(cell.isValid());
    QCOMPARE(cell.data(Studio::CellKindRole).toInt(), kind);
    QCOMPARE(cell.data(Qt::FontRole).value<QFont>().bold(), bold);
    if (!editorClass.isEmpty())
      QVERIFY(cell.data(Qt::ToolTipRole).toString().contains(editorClass));
    // Only text and list cells open an editor. A check box is toggled in place and a read-only
    // cell takes no input, so neither may carry the editable flag.
    QCOMPARE((cell.flags() & Qt::ItemIsEditable) != 0,
             kind == int(Studio::TCellKind::Text) || kind == int(Studio::TCellKind::List));
  }

  // Neither half of this test presses Return: picking a list entry or clicking a check box must
  // store the value by itself.
  void listsAndCheckBoxesCommitAtOnce() {
    TStudio studio;
    studio.Click("Shape1");
    studio.ChooseCell("Align");
    studio.Press(Qt::Key_F2);
    auto* list = studio.Window->Inspector()->View()->findChild<QComboBox*>("cellList");
    QVERIFY(list != nullptr);
    QCOMPARE(list->count(), 6);
    QCOMPARE(list->itemText(5), QString("alClient"));
    list->setCurrentIndex(5);
    // Qt emits activated only when a user picks an entry, not when setCurrentIndex is called, so
    // the test sends the signal itself.
    emit list->activated(5);
    QCOMPARE(studio.Object<Components::TShape>("Shape1").FAlign, Components::TAlign::alClient);
    QCOMPARE(studio.CellText("Align"), QString("alClient"));

    Studio::InspectorView* view = studio.Window->Inspector()->View();
    // Rows of the tree are expanded through their first column, while ValueIndex gives the value
    // column. With Anchors closed its children have no rectangle on screen, and the click below
    // would have nothing to hit.
    view->expand(studio.Window->Inspector()->ValueIndex("Anchors").siblingAtColumn(0));
    const QModelIndex right = studio.Window->Inspector()->ValueIndex("Anchors.akRight");
    view->scrollTo(right);
    // A click on the check box itself, at the left of the value cell.
    QStyleOptionViewItem option;
    option.initFrom(view);
    option.rect = view->visualRect(right);
    // Without this feature the style reserves no room for a check box and would give no usable
    // rectangle for it.
    option.features |= QStyleOptionViewItem::HasCheckIndicator;
    const QRect box =
        view->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, view);
    // Item views take their mouse events in the viewport, and visualRect is in the viewport's
    // coordinates too.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, box.center());
    QVERIFY(studio.Object<Components::TShape>("Shape1").FAnchors.Contains(
        Components::TAnchorKind::akRight));
    // Only akRight is in the set after the click, so it was empty before; the parent row has to
    // follow a change made in its child row.
    QCOMPARE(studio.CellText("Anchors"), QString("[akRight]"));
    QCOMPARE(studio.Action("undoAction")->text(), QString("&Undo set Anchors.akRight = True"));
  }

  void theFilterAndTheSortToggle() {
    TStudio studio;
    studio.Click("Shape1");
    Studio::InspectorGrid& grid = *studio.Window->Inspector();
    // This is the model the view itself uses, so its rows come in the order and with the filter
    // that the user sees.
    QAbstractItemModel& shown = *grid.View()->model();
    // The Name row heads a single selection's grid in either order.
    const auto firstRows = [&shown] {
      return QStringList{shown.index(0, 0).data().toString(), shown.index(1, 0).data().toString()};
    };
    // The first click on the toggle sorts by name, which brings Accel up below Name; the second
    // restores the first order.
    QCOMPARE(firstRows(), QStringList({"Name", "Left"}));
    QTest::mouseClick(grid.SortToggle(), Qt::LeftButton);
    QCOMPARE(firstRows(), QStringList({"Name", "Accel"}));
    QTest::mouseClick(grid.SortToggle(), Qt::LeftButton);
    QCOMPARE(firstRows(), QStringList({"Name", "Left"}));

    // The filter finds part of a name and ignores case: "siz" matches Size inside Font. The row
    // count below is that of the top level only, so Font is the one row left there.
    QTest::keyClicks(grid.Filter(), "siz");
    // Font stays in view for its Size.
    QCOMPARE(shown.rowCount(), 1);
    QCOMPARE(shown.index(0, 0).data().toString(), QString("Font"));
    QCOMPARE(shown.index(0, 0, shown.index(0, 0)).data().toString(), QString("Size"));
  }

  // Tab stores 70 in Width and opens Height below it. The 999 typed there replaces the 64, and
  // Escape drops it without touching the stored height.
  void tabMovesAndEscapeRestores() {
    TStudio studio;
    studio.Click("Shape1");
    studio.ChooseCell("Width");
    studio.Type("70");
    studio.Press(Qt::Key_Tab);
    QCOMPARE(studio.Object<Components::TShape>("Shape1").FWidth, 70);
    // The next cell is open, with its value ready to be typed over.
    Studio::PreviewLine* next = studio.OpenCell();
    QVERIFY(next != nullptr);
    QCOMPARE(next->Text(), QString("64"));
    QCOMPARE(studio.Window->Inspector()->View()->currentIndex().data(Studio::PathRole).toString(),
             QString("Height"));
    studio.Type("999");
    studio.Press(Qt::Key_Escape);
    QCOMPARE(studio.Object<Components::TShape>("Shape1").FHeight, 64);
    QCOMPARE(studio.CellText("Height"), QString("64"));

    // Shift+Tab stores and goes back up.
    studio.ChooseCell("Height");
    studio.Type("66");
    // Qt reports Shift+Tab as a key of its own, Key_Backtab, with the Shift modifier still set.
    studio.Press(Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(studio.Object<Components::TShape>("Shape1").FHeight, 66);
    QVERIFY(studio.OpenCell() != nullptr);
    QCOMPARE(studio.OpenCell()->Text(), QString("70"));
    QCOMPARE(studio.Window->Inspector()->View()->currentIndex().data(Studio::PathRole).toString(),
             QString("Width"));
  }

  void leavingACellStoresIt() {
    TStudio studio;
    studio.Click("Shape1");
    studio.ChooseCell("Width");
    studio.Type("Width + 6");
    // A click on the empty form takes the focus from the cell before it changes the selection.
    QTest::mouseClick(studio.Window->Canvas(), Qt::LeftButton, {}, QPoint(380, 280));
    // 64 + 6 went to Shape1, the component that was selected when the cell was opened, and as an
    // ordinary undo step.
    QCOMPARE(studio.Object<Components::TShape>("Shape1").FWidth, 70);
    QCOMPARE(studio.Action("undoAction")->text(), QString("&Undo set Width = Width + 6"));
  }

  void theCellHoldsNoMoreThanItsEditLimit_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("kept");
    QTest::addColumn<QString>("message");
    // One digit, thirty times "+0" and a last "+" make 1 + 60 + 1 = 62 bytes, so the rows can
    // place the next character right at the limit of 63.
    const QString sixtyTwo = "1" + QString("+0").repeated(30) + "+";
    QTest::newRow("integer, to 63 bytes") << "Left" << sixtyTwo + "1" << sixtyTwo + "1"
                                          << "";
    // The 1 fills byte 63 and stays; the 2 would be byte 64 and is refused, leaving the text typed
    // so far.
    QTest::newRow("integer, a 64th byte")
        << "Left" << sixtyTwo + "12" << sixtyTwo + "1"
        << "The cell of Left takes at most 63 bytes of text; this text has 64.";
    // One character, two bytes: the limit counts what the editor receives.
    QTest::newRow("integer, a two-byte character at byte 63")
        << "Left" << sixtyTwo + QString::fromUtf8("\xc3\xbc") << sixtyTwo
        << "The cell of Left takes at most 63 bytes of text; this text has 64.";
  }
  // A paste far past the limit and the line edit's own cap of 32767 characters is refused with
  // its real length, as the line designer reports it, from the keys and from the cell's menu.
  void aLongPasteIsRefusedWithItsRealLength_data() {
    QTest::addColumn<QByteArray>("path");
    QTest::addColumn<int>("length");
    QTest::addColumn<bool>("fromTheMenu");
    QTest::addColumn<QString>("message");
    const QString scale =
        "The cell of Scale takes at most 255 bytes of text; this text has 1048576.";
    // 1 << 20 is 1048576, the length the message must name. The pasted text is all digits, one
    // byte each, so characters and bytes agree.
    QTest::newRow("a 255-byte cell, 1 MiB, Control+V")
        << QByteArray("Scale") << (1 << 20) << false << scale;
    QTest::newRow("a 255-byte cell, 1 MiB, the menu's Paste")
        << QByteArray("Scale") << (1 << 20) << true << scale;
    QTest::newRow("a 63-byte cell, 40000 bytes")
        << QByteArray("Left") << 40000 << false
        << "The cell of Left takes at most 63 bytes of text; this text has 40000.";
  }
  void aLongPasteIsRefusedWithItsRealLength() {
    QFETCH(QByteArray, path);
    QFETCH(int, length);
    QFETCH(bool, fromTheMenu);
    QFETCH(QString, message);
    TStudio studio;
    studio.Click("Shape1");
    studio.ChooseCell(path.constData());
    // F2 opens the cell without typing anything, so the text read below is the stored value.
    studio.Press(Qt::Key_F2);
    Studio::PreviewLine* cell = studio.OpenCell();
    QVERIFY(cell != nullptr);
    const QString before = cell->Text();
    QGuiApplication::clipboard()->setText(QString(length, '7'));
    if (fromTheMenu) {
      cell->Edit()->paste();  // what the line edit's context menu runs
    } else {
      studio.Press(Qt::Key_V, Qt::ControlModifier);
    }
    // 1048576 and 40000 both exceed the line edit's cap, so the right number can only come from
    // measuring the clipboard text before it is cut.
    QCOMPARE(cell->Preview()->text(), message);
    // A paste that is too long is refused whole; no part that would have fitted is kept.
    QCOMPARE(cell->Text(), before);
  }

  void theCellHoldsNoMoreThanItsEditLimit() {
    QFETCH(QString, path);
    QFETCH(QString, typed);
    QFETCH(QString, kept);
    QFETCH(QString, message);
    TStudio studio;
    studio.Click("Shape1");
    studio.ChooseCell(path.toUtf8());
    studio.Type(typed);
    Studio::PreviewLine* cell = studio.OpenCell();
    QCOMPARE(cell->Text(), kept);
    // An empty message marks the row that just fits: its 63 bytes are a complete sum, so the
    // preview must show a value.
    if (message.isEmpty()) {
      QVERIFY(cell->Preview()->text().startsWith("= "));
    } else {
      QCOMPARE(cell->Preview()->text(), message);
    }
  }

  void germanMessages() {
    // The test is skipped when the variable is unset or empty; its actual value does not matter.
    if (qEnvironmentVariableIsEmpty("KESTRUM_EXPECT_GERMAN"))
      QSKIP("Runs in its own process with the German locale.");
    TStudio studio;
    studio.Click("Shape1");
    studio.ChooseCell("Opacity");
    // The same refusal as in the English row for Opacity, with the number and the range set into
    // the translated sentence.
    studio.Type("256");
    QCOMPARE(studio.OpenCell()->Preview()->text(),
             QString("Ergebnis 256 des Ausdrucks muss im Bereich [0, 255] liegen"));
  }
};

// The tests need widgets, so this main creates a QApplication before it runs them.
QTEST_MAIN(StudioGridTest)
#include "StudioGridTest.moc"
