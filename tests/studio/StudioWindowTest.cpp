// The studio's window driven as a person drives it: mouse clicks and drags on the canvas, keys
// in the inspector's cells, the menus' actions and the questions they ask.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>
#include <QStatusBar>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <csignal>

#include "ComponentList.h"
#include "FormCanvas.h"
#include "FormFile.h"
#include "InspectorGrid.h"
#include "InspectorModel.h"
#include "PreviewLine.h"
#include "QuitSignals.h"
#include "StudioFixture.h"
#include "components/Components.h"

using StudioTest::TStudio;

namespace {

// Keeps the order of the vector it is given, so a comparison against a literal list checks the
// order of the selection as well as its members.
QStringList Names(const std::vector<Designer::TFormComponent*>& components) {
  QStringList names;
  for (const Designer::TFormComponent* component : components)
    names << QString::fromStdString(component->Name);
  return names;
}

// A row's text starts with the component's name, and section(' ', 0, 0) keeps what stands before
// the first space. The rows are read top to bottom, so the result also shows the order in which
// the list holds the components.
QStringList ListedNames(Studio::ComponentList& list) {
  QStringList names;
  for (int row = 0; row < list.count(); ++row) names << list.item(row)->text().section(' ', 0, 0);
  return names;
}

// Walks the rows and asks each whether it is selected, so the names come out in row order,
// whatever order the components were picked in.
QStringList ListSelection(Studio::ComponentList& list) {
  QStringList names;
  for (int row = 0; row < list.count(); ++row)
    if (list.item(row)->isSelected()) names << list.item(row)->text().section(' ', 0, 0);
  return names;
}

}  // namespace

// Qt Test runs the private slots one after another; a slot whose name ends in _data fills the
// table for the slot of the same name, which then runs once per row. Each test builds its own
// TStudio, so selection, undo steps and form file do not carry over. A test acts through the
// fixture's Click, ChooseCell, Type and Press, then compares several views of the result: the
// stored object, the cell's text, the undo action and the canvas image. A failing QCOMPARE or
// QVERIFY returns from the slot at once, so later steps can rely on earlier checks.
class StudioWindowTest : public QObject {
  Q_OBJECT

 private slots:
  // Runs once before the first test, so QStandardPaths already points to its test locations when
  // the first window is made and the user's own folders under it are left alone.
  void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

  // Checks the document's selection and the list's selected rows separately after the clicks,
  // because the click changes the first and the list has to follow it.
  void clicksSelectAndTheListFollows() {
    TStudio studio;
    studio.Click("Shape1");
    QCOMPARE(Names(studio.Document.Selection()), QStringList({"Shape1"}));
    QCOMPARE(ListSelection(*studio.Window->List()), QStringList({"Shape1"}));

    studio.Click("OkButton", Qt::ControlModifier);
    QCOMPARE(Names(studio.Document.Selection()), QStringList({"Shape1", "OkButton"}));
    QCOMPARE(ListSelection(*studio.Window->List()), QStringList({"Shape1", "OkButton"}));

    // Ctrl+click on a selected component takes it out; the first stays the first.
    studio.Click("Shape1", Qt::ControlModifier);
    QCOMPARE(Names(studio.Document.Selection()), QStringList({"OkButton"}));

    // A click on the empty form clears the selection.
    QTest::mouseClick(studio.Window->Canvas(), Qt::LeftButton, {}, QPoint(5, 5));
    QVERIFY(studio.Document.Selection().empty());
    QVERIFY(ListSelection(*studio.Window->List()).isEmpty());
  }

  // The band needs to touch a component, not enclose it. It spans x 60 to 210 and y 20 to 60:
  // Shape1 starts at (75, 40) and is 64 high, so its lower part stays outside, while OkButton at y
  // 150 is out of reach.
  void rubberBandSelectsWhatItTouches() {
    TStudio studio;
    Studio::FormCanvas* canvas = studio.Window->Canvas();
    // From above Shape1's top left to inside Shape2: both shapes, not the button below.
    QTest::mousePress(canvas, Qt::LeftButton, {}, QPoint(60, 20));
    // The moves between press and release make this a drag; a press and release alone would be a
    // click on the empty form, which clears the selection.
    QTest::mouseMove(canvas, QPoint(120, 60));
    QTest::mouseMove(canvas, QPoint(210, 60));
    QTest::mouseRelease(canvas, Qt::LeftButton, {}, QPoint(210, 60));
    QCOMPARE(Names(studio.Document.Selection()), QStringList({"Shape1", "Shape2"}));
  }

  // The opposite direction to clicksSelectAndTheListFollows: here the list is clicked and the
  // document's selection has to follow. Row 2 is the third component, OkButton.
  void theListSelectsOnTheCanvas() {
    TStudio studio;
    Studio::ComponentList& list = *studio.Window->List();
    const QRect row = list.visualItemRect(list.item(2));
    // An item view receives its mouse events on the viewport, and visualItemRect is given in the
    // viewport's coordinates, so the click goes there and not to the list widget itself.
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, row.center());
    QCOMPARE(Names(studio.Document.Selection()), QStringList({"OkButton"}));
  }

  // Follows one expression through its stages: typed text, preview, stored value, closed cell,
  // undo text and drawing. With Left at 75, 75 div 2 is 37 and $10 is hexadecimal for 16, which
  // gives 53.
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
    // The width is still the 64 it had at the start: evaluating for the preview must not touch the
    // component or mark the document as modified.
    QCOMPARE(studio.Object<Components::TShape>("Shape1").FWidth, 64);
    QVERIFY(!studio.Document.Modified());

    studio.Press(Qt::Key_Return);
    QCOMPARE(studio.Object<Components::TShape>("Shape1").FWidth, 53);
    QVERIFY(studio.OpenCell() == nullptr);
    // Once stored, the cell shows the number and no longer the expression. The expression lives on
    // only in the undo step's text.
    QCOMPARE(studio.CellText("Width"), QString("53"));
    QVERIFY(studio.Window->isWindowModified());
    QCOMPARE(studio.Action("undoAction")->text(), QString("&Undo set Width = Left div 2 + $10"));
    // The canvas draws the shape as wide as the value just stored.
    const QImage canvas = StudioTest::CanvasImage(*studio.Window);
    // Row 94 is 54 pixels below the shape's top at 40. It crosses the body beneath the side
    // handles at half the height, y 72, which would otherwise widen the measured span.
    const auto [first, last] = StudioTest::ShapeColumns(canvas, 40 + 54);
    QCOMPARE(first, 75);
    // Both columns belong to the shape, so the width is last - first + 1: columns 75 to 127 are 53
    // pixels.
    QCOMPARE(last - first + 1, 53);
  }

  // The underlined column has three forms: empty for no underline, a single space for a mark just
  // past the end of the text, and otherwise the very piece of the text that must be underlined.
  void aRefusedTextStaysInTheOpenCell_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("underlined");
    QTest::newRow("Byte past its range") << "Opacity"
                                         << "256"
                                         << "Expression result 256 must be in the range [0, 255]"
                                         << "";
    QTest::newRow("unknown name") << "Left"
                                  << "Left + Nope"
                                  << "No property named 'Nope'"
                                  << "Nope";
    QTest::newRow("operand missing at the end") << "Width"
                                                << "Left *"
                                                << "Syntax error: missing term at end of expression"
                                                << " ";
  }
  void aRefusedTextStaysInTheOpenCell() {
    QFETCH(QString, path);
    QFETCH(QString, text);
    QFETCH(QString, message);
    QFETCH(QString, underlined);
    TStudio studio;
    studio.Click("Shape1");
    // Read before the cell is opened, so that the comparison after Escape has the stored value to
    // go by and not the text being typed.
    const QString before = studio.CellText(path.toUtf8());
    studio.ChooseCell(path.toUtf8());
    studio.Type(text);
    Studio::PreviewLine* cell = studio.OpenCell();
    QVERIFY(cell != nullptr);
    QCOMPARE(cell->Preview()->text(), message);

    studio.Press(Qt::Key_Return);
    // No dialog: the same cell is open with the text as typed and the message beside it.
    QVERIFY(QApplication::activeModalWidget() == nullptr);
    // Compares pointers: the editor must be the same widget as before Enter. A cell that closed
    // and opened again with equal text would fail here.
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
      // For "Left + Nope" the underline has to start at 7 and run for 4 characters, so that mid()
      // cuts out "Nope".
      QCOMPARE(text.mid(edit->UnderlineStart(), edit->UnderlineLength()), underlined);
    }
    // A refused Enter leaves no trace in the document: no modified flag and no undo step, not even
    // an empty one.
    QVERIFY(!studio.Document.Modified());
    QVERIFY(!studio.Action("undoAction")->isEnabled());

    // Escape gives the stored value back.
    studio.Press(Qt::Key_Escape);
    QVERIFY(studio.OpenCell() == nullptr);
    QCOMPARE(studio.CellText(path.toUtf8()), before);
  }

  // An expression over several components is evaluated once, with the first selected component's
  // values, and the single result goes to each. Evaluated per component, Shape2 with its height of
  // 32 would end at 33 and not at 65.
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

    // Moves the focus out of the inspector first, so that Ctrl+Z is pressed on the canvas and
    // undoes the document's step.
    studio.Window->Canvas()->setFocus();
    studio.Press(Qt::Key_Z, Qt::ControlModifier);
    // Each component gets its own former height back, 64 and 32, although both had been given the
    // same value. One undo empties the history, which shows that the edit was a single step.
    QCOMPARE(studio.Object<Components::TShape>("Shape1").FHeight, 64);
    QCOMPARE(studio.Object<Components::TShape>("Shape2").FHeight, 32);
    QVERIFY(!studio.Action("undoAction")->isEnabled());
    QCOMPARE(studio.Action("redoAction")->text(), QString("&Redo set Height = Height + 1"));
    // Undoing back to the state that was opened clears the modified mark too; the mark follows the
    // position in the history, not the mere fact that something was edited.
    QVERIFY(!studio.Window->isWindowModified());
  }

  // Each row names a property path, the kind of cell expected for it, the property editor class
  // its tooltip must mention and whether its value is bold. Width and Tag share an editor and
  // differ only in bold, which sets off a value that is not at its default.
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
    // A dotted path such as "Font.Size" or "Anchors.akRight" reaches a child row, and ValueIndex
    // finds it without the parent having been expanded.
    const QModelIndex cell = studio.Window->Inspector()->ValueIndex(path);
    QVERIFY(cell.isValid());
    QCOMPARE(cell.data(Studio::CellKindRole).toInt(), kind);
    QCOMPARE(cell.data(Qt::FontRole).value<QFont>().bold(), bold);
    if (!editorClass.isEmpty())
      QVERIFY(cell.data(Qt::ToolTipRole).toString().contains(editorClass));
    // Only text and list cells open an editor. A check box cell is not editable in this sense,
    // since a click toggles it in place, and a read-only cell such as Font offers its
    // sub-properties instead.
    QCOMPARE((cell.flags() & Qt::ItemIsEditable) != 0,
             kind == int(Studio::TCellKind::Text) || kind == int(Studio::TCellKind::List));
  }

  // These two kinds of cell need no Enter: choosing an entry or clicking the box stores the value
  // right away and adds its own undo step.
  void listsAndCheckBoxesCommitAtOnce() {
    TStudio studio;
    studio.Click("Shape1");
    studio.ChooseCell("Align");
    studio.Press(Qt::Key_F2);
    // The combo box exists only while the cell is open, so it is looked up after F2 by its object
    // name.
    auto* list = studio.Window->Inspector()->View()->findChild<QComboBox*>("cellList");
    QVERIFY(list != nullptr);
    QCOMPARE(list->count(), 6);
    QCOMPARE(list->itemText(5), QString("alClient"));
    list->setCurrentIndex(5);
    // setCurrentIndex does not emit activated, which QComboBox keeps for a choice made by the
    // user. The signal is therefore emitted by hand, and it is what makes the cell commit.
    emit list->activated(5);
    QCOMPARE(studio.Object<Components::TShape>("Shape1").FAlign, Components::TAlign::alClient);
    QCOMPARE(studio.CellText("Align"), QString("alClient"));

    Studio::InspectorView* view = studio.Window->Inspector()->View();
    // A tree view hangs children on column 0, while ValueIndex returns the value column, hence
    // siblingAtColumn(0). Without expanding and scrolling, the akRight row would have no visible
    // rectangle to click.
    view->expand(studio.Window->Inspector()->ValueIndex("Anchors").siblingAtColumn(0));
    const QModelIndex right = studio.Window->Inspector()->ValueIndex("Anchors.akRight");
    view->scrollTo(right);
    // A click on the check box itself, at the left of the value cell.
    QStyleOptionViewItem option;
    // The option has to describe the cell as the view paints it. Without HasCheckIndicator the
    // style would not lay out a check box, and the rectangle asked for below would not be the
    // box's place.
    option.initFrom(view);
    option.rect = view->visualRect(right);
    option.features |= QStyleOptionViewItem::HasCheckIndicator;
    const QRect box =
        view->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, view);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, box.center());
    // The set was empty before, so the click adds akRight as its single element. The parent row
    // shows the whole set, while the undo step names only the element that was toggled.
    QVERIFY(studio.Object<Components::TShape>("Shape1").FAnchors.Contains(
        Components::TAnchorKind::akRight));
    QCOMPARE(studio.CellText("Anchors"), QString("[akRight]"));
    QCOMPARE(studio.Action("undoAction")->text(), QString("&Undo set Anchors.akRight = True"));
  }

  // Sorting and filtering are read through the view's own model, so the test sees the rows in the
  // order and number the user does.
  void theFilterAndTheSortToggle() {
    TStudio studio;
    studio.Click("Shape1");
    Studio::InspectorGrid& grid = *studio.Window->Inspector();
    QAbstractItemModel& shown = *grid.View()->model();
    // The Name row heads a single selection's grid in either order.
    const auto firstRows = [&shown] {
      return QStringList{shown.index(0, 0).data().toString(), shown.index(1, 0).data().toString()};
    };
    QCOMPARE(firstRows(), QStringList({"Name", "Left"}));
    QTest::mouseClick(grid.SortToggle(), Qt::LeftButton);
    // Accel takes the place of Left once the properties are sorted by name; a second click on the
    // toggle brings the first order back.
    QCOMPARE(firstRows(), QStringList({"Name", "Accel"}));
    QTest::mouseClick(grid.SortToggle(), Qt::LeftButton);
    QCOMPARE(firstRows(), QStringList({"Name", "Left"}));

    // The lower case "siz" finds Size, so case does not matter. The filter applies to the Name row
    // as well: it heads the grid in either order, but here Font is the one top-level row left.
    QTest::keyClicks(grid.Filter(), "siz");
    // Font stays in view for its Size.
    QCOMPARE(shown.rowCount(), 1);
    QCOMPARE(shown.index(0, 0).data().toString(), QString("Font"));
    QCOMPARE(shown.index(0, 0, shown.index(0, 0)).data().toString(), QString("Size"));
  }

  // Tab and Shift+Tab store the text and then open the neighbouring cell, while Escape closes the
  // cell without storing. Both directions are followed between Width and Height.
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
    // The typed text replaces the 64 that was in the cell. It must not reach the component, so the
    // height is still 64 after Escape.
    studio.Type("999");
    studio.Press(Qt::Key_Escape);
    QCOMPARE(studio.Object<Components::TShape>("Shape1").FHeight, 64);
    QCOMPARE(studio.CellText("Height"), QString("64"));

    // Shift+Tab stores and goes back up.
    studio.ChooseCell("Height");
    studio.Type("66");
    studio.Press(Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(studio.Object<Components::TShape>("Shape1").FHeight, 66);
    QVERIFY(studio.OpenCell() != nullptr);
    // Width opens with the 70 stored by the first Tab, so what one cell has stored is what the
    // next opening of it shows.
    QCOMPARE(studio.OpenCell()->Text(), QString("70"));
    QCOMPARE(studio.Window->Inspector()->View()->currentIndex().data(Studio::PathRole).toString(),
             QString("Width"));
  }

  // Losing the focus counts as Enter. The order matters: the text must be stored while Shape1 is
  // still selected, since after the click on the empty form there is no component left to store it
  // into. Width goes from 64 to 64 + 6 = 70.
  void leavingACellStoresIt() {
    TStudio studio;
    studio.Click("Shape1");
    studio.ChooseCell("Width");
    studio.Type("Width + 6");
    // A click on the empty form takes the focus from the cell before it changes the selection.
    QTest::mouseClick(studio.Window->Canvas(), Qt::LeftButton, {}, QPoint(380, 280));
    QCOMPARE(studio.Object<Components::TShape>("Shape1").FWidth, 70);
    QCOMPARE(studio.Action("undoAction")->text(), QString("&Undo set Width = Width + 6"));
  }

  // The limit is 63 bytes of UTF-8 and not 63 characters. Input beyond it is dropped while typing,
  // and the preview line then gives the reason in place of a result.
  void theCellHoldsNoMoreThanItsEditLimit_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("kept");
    QTest::addColumn<QString>("message");
    // One digit, thirty times "+0" and a closing "+" make 1 + 60 + 1 = 62 bytes. One more digit
    // fills the limit exactly and completes the expression.
    const QString sixtyTwo = "1" + QString("+0").repeated(30) + "+";
    QTest::newRow("integer, to 63 bytes") << "Left" << sixtyTwo + "1" << sixtyTwo + "1"
                                          << "";
    QTest::newRow("integer, a 64th byte")
        << "Left" << sixtyTwo + "12" << sixtyTwo + "1"
        << "The cell of Left takes at most 63 bytes of text; this text has 64.";
    // One character, two bytes: the limit counts what the editor receives.
    QTest::newRow("integer, a two-byte character at byte 63")
        << "Left" << sixtyTwo + QString::fromUtf8("\xc3\xbc") << sixtyTwo
        << "The cell of Left takes at most 63 bytes of text; this text has 64.";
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
    if (message.isEmpty()) {
      // At the limit itself the text is still an ordinary expression with a previewed result; only
      // going past it brings the message.
      QVERIFY(cell->Preview()->text().startsWith("= "));
    } else {
      QCOMPARE(cell->Preview()->text(), message);
    }
  }

  // The expected positions follow from Shape1's start at 75, 40, 64, 64. The drag adds (30, 20) to
  // Left and Top, the handle adds (20, 10) to Width and Height, Ctrl+Right adds a grid step of 8
  // to Left, and Shift+Down adds a single pixel to Height.
  void gesturesAreOneStepEach_data() {
    QTest::addColumn<int>("gesture");       // 0 drag, 1 handle, 2 nudge, 3 resize by keys
    QTest::addColumn<QList<int>>("after");  // Left, Top, Width, Height of Shape1
    QTest::addColumn<QString>("step");
    QTest::newRow("drag") << 0 << QList<int>{105, 60, 64, 64} << "move Shape1";
    QTest::newRow("bottom right handle") << 1 << QList<int>{75, 40, 84, 74} << "resize Shape1";
    QTest::newRow("nudge by the grid") << 2 << QList<int>{83, 40, 64, 64} << "move Shape1";
    QTest::newRow("Shift+arrow") << 3 << QList<int>{75, 40, 64, 65} << "resize Shape1";
  }
  void gesturesAreOneStepEach() {
    QFETCH(int, gesture);
    QFETCH(QList<int>, after);
    QFETCH(QString, step);
    TStudio studio;
    studio.Click("Shape1");
    QWidget* canvas = studio.Window->Canvas();
    switch (gesture) {
      case 0:
        studio.Drag("Shape1", QPoint(30, 20));
        break;
      case 1: {
        // The handle is gripped at the shape's last pixel: a width and height of 64 starting at 75
        // and 40 end at 138 and 103, hence 63.
        const QPoint corner(75 + 63, 40 + 63);
        QTest::mousePress(canvas, Qt::LeftButton, {}, corner);
        QTest::mouseMove(canvas, corner + QPoint(10, 5));
        // The second move goes on from the same press. The whole gesture must still end as one
        // undo step, not one for each mouse move.
        QTest::mouseMove(canvas, corner + QPoint(20, 10));
        QTest::mouseRelease(canvas, Qt::LeftButton, {}, corner + QPoint(20, 10));
        break;
      }
      case 2:
        QTest::keyClick(canvas, Qt::Key_Right, Qt::ControlModifier);
        break;
      case 3:
        QTest::keyClick(canvas, Qt::Key_Down, Qt::ShiftModifier);
        break;
    }
    // A reference to the component's object, not a copy, so the comparison after the undo reads
    // the restored fields through it.
    const auto& shape = studio.Object<Components::TShape>("Shape1");
    QCOMPARE((QList<int>{shape.FLeft, shape.FTop, shape.FWidth, shape.FHeight}), after);
    QCOMPARE(studio.Action("undoAction")->text(), "&Undo " + step);
    // The grid follows the stored values at once.
    QCOMPARE(studio.CellText("Left"), QString::number(after[0]));

    studio.Action("undoAction")->trigger();
    QCOMPARE((QList<int>{shape.FLeft, shape.FTop, shape.FWidth, shape.FHeight}),
             (QList<int>{75, 40, 64, 64}));
    // Nothing is left to undo after one step, which shows that the gesture did not record its
    // intermediate positions.
    QVERIFY(!studio.Action("undoAction")->isEnabled());
  }

  // A drag on one selected component moves the others by the same distance, each from its own
  // start. Adding (16, 8) takes both Lefts from 75 to 91 and OkButton's Top from 150 to 158. One
  // undo brings both back.
  void aMultiSelectionDragMovesEachFromItsPlace() {
    TStudio studio;
    studio.Click("Shape1");
    studio.Click("OkButton", Qt::ControlModifier);
    studio.Drag("Shape1", QPoint(16, 8));
    QCOMPARE(studio.Object<Components::TShape>("Shape1").FLeft, 91);
    QCOMPARE(studio.Object<Components::TButton>("OkButton").FLeft, 91);
    QCOMPARE(studio.Object<Components::TButton>("OkButton").FTop, 158);
    studio.Action("undoAction")->trigger();
    QCOMPARE(studio.Object<Components::TShape>("Shape1").FTop, 40);
    QCOMPARE(studio.Object<Components::TButton>("OkButton").FTop, 150);
  }

  // A move of several components is all or nothing. Shape1 could go to 195, but Far would need
  // 2147483547 + 120 = 2147483667, which is 20 past the largest Integer, so neither moves and no
  // undo step is made.
  void aDragPastATypesBoundIsRefused() {
    // Far lies beyond the canvas, 100 pixels short of the largest Integer.
    TStudio studio(R"({"form": "Bounds", "components": [
      {"name": "Shape1", "class": "TShape", "properties": {"Left": 75, "Top": 40}},
      {"name": "Far", "class": "TShape", "properties": {"Left": 2147483547, "Top": 40}}]})");
    studio.Click("Shape1");
    Studio::ComponentList& list = *studio.Window->List();
    // Far cannot be clicked on the canvas, so it joins the selection by Ctrl+click on its row in
    // the list.
    QTest::mouseClick(list.viewport(), Qt::LeftButton, Qt::ControlModifier,
                      list.visualItemRect(list.item(1)).center());
    QCOMPARE(Names(studio.Document.Selection()), QStringList({"Shape1", "Far"}));
    studio.Drag("Shape1", QPoint(120, 0));
    // Nothing moved, not even the component that would have fitted.
    QCOMPARE(studio.Object<Components::TShape>("Shape1").FLeft, 75);
    QCOMPARE(studio.Object<Components::TShape>("Far").FLeft, 2147483547);
    QVERIFY(!studio.Action("undoAction")->isEnabled());
    // The refusal is told in the status bar and names the component and property that would not
    // fit, so the drag is not interrupted by a dialog.
    QCOMPARE(studio.Window->statusBar()->currentMessage(),
             QString("Far.Left cannot take the new value (Range check error); nothing was moved."));
  }

  // Saves by the shortcut and opens the same file again. The width on disk is the number 53, the
  // result of the expression. Saving has cleared the modified mark, so opening asks no question
  // here.
  void savedFormsOpenAsTheyWereLeft() {
    TStudio studio;
    studio.Click("Shape1");
    studio.ChooseCell("Width");
    studio.Type("Left div 2 + $10");
    studio.Press(Qt::Key_Return);
    studio.Window->Canvas()->setFocus();
    studio.Press(Qt::Key_S, Qt::ControlModifier);
    QVERIFY(!studio.Window->isWindowModified());

    // Opened again, from the disk: what was stored is what was saved.
    QVERIFY(studio.Window->OpenFile(studio.FormFile));
    QCOMPARE(studio.Object<Components::TShape>("Shape1").FWidth, 53);
    QCOMPARE(studio.Object<Components::TShape>("Shape1").FLeft, 75);
    QCOMPARE(studio.Object<Components::TShape>("Shape2").FWidth, 32);
    QVERIFY(studio.Window->windowTitle().startsWith("TestForm (form.json)"));
    QVERIFY(!studio.Window->isWindowModified());
    // Opening starts a new history: steps recorded before it cannot be undone in the form just
    // read.
    QVERIFY(!studio.Action("undoAction")->isEnabled());
  }

  // The file is sound JSON but names a class that does not exist. OpenFile must return false, show
  // a message with both the file and the class, and leave the open form and its selection as they
  // were.
  void aRefusedFileIsQuotedAndTheFormStays() {
    TStudio studio;
    studio.Click("Shape1");
    const QString broken = studio.Folder.filePath("broken.json");
    QFile file(broken);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(R"({"form": "X", "components": [{"name": "A", "class": "TNope"}]})");
    file.close();
    QString shown;
    // The answer has to be arranged before OpenFile is called, because a modal message box keeps
    // control until it is closed. The text is copied out while the box still exists.
    const auto watch = StudioTest::AnswerNextDialog([&shown](QWidget* dialog) {
      shown = static_cast<QMessageBox*>(dialog)->text();
      static_cast<QMessageBox*>(dialog)->accept();
    });
    QVERIFY(!studio.Window->OpenFile(broken));
    QVERIFY2(shown.contains("broken.json") && shown.contains("TNope"), qPrintable(shown));
    QCOMPARE(studio.Document.Form().Name, std::string("TestForm"));
    QCOMPARE(Names(studio.Document.Selection()), QStringList({"Shape1"}));
  }

  // One row for each button: Save and Discard let the window close, Cancel keeps it open, and only
  // Save changes the file.
  void unsavedChangesAreAskedAbout_data() {
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("closed");
    QTest::addColumn<bool>("savedOnDisk");
    QTest::newRow("save") << int(QMessageBox::Save) << true << true;
    QTest::newRow("discard") << int(QMessageBox::Discard) << true << false;
    QTest::newRow("cancel") << int(QMessageBox::Cancel) << false << false;
  }
  void unsavedChangesAreAskedAbout() {
    QFETCH(int, answer);
    QFETCH(bool, closed);
    QFETCH(bool, savedOnDisk);
    TStudio studio;
    studio.Click("Shape1");
    studio.Window->Canvas()->setFocus();
    // One arrow key moves Shape1 by a pixel, from 75 to 76. That is the smallest change that makes
    // the window ask, and the two numbers later tell a saved file from an untouched one.
    studio.Press(Qt::Key_Right);
    QVERIFY(studio.Window->isWindowModified());
    QString question;
    const auto watch = StudioTest::AnswerNextDialog([&question, answer](QWidget* dialog) {
      auto* box = qobject_cast<QMessageBox*>(dialog);
      question = box->text();
      box->button(static_cast<QMessageBox::StandardButton>(answer))->click();
    });
    studio.Window->close();
    QVERIFY(question.contains("TestForm has changes that are not saved"));
    QCOMPARE(!studio.Window->isVisible(), closed);
    // Read straight from the disk and not through the window, so the check shows what the file
    // holds even when the window still has the unsaved change in memory.
    const Designer::TForm onDisk = Designer::LoadFormFile(studio.FormFile.toStdString());
    QCOMPARE(dynamic_cast<Components::TShape&>(*onDisk.Components[0].Object).FLeft,
             savedOnDisk ? 76 : 75);
  }

  // SIGTERM must end in the same question as closing the window. QuitSignals turns the signal into
  // a Qt signal connected to close(); without it, the default action of SIGTERM would end the test
  // process.
  void aSignalToEndAsksAboutUnsavedChanges() {
    TStudio studio;
    Studio::QuitSignals quitSignals;
    connect(&quitSignals, &Studio::QuitSignals::Received, studio.Window.get(), &QWidget::close);
    studio.Click("Shape1");
    studio.Window->Canvas()->setFocus();
    studio.Press(Qt::Key_Right);
    // Cancel comes first because it leaves the window open with its change in place, so the second
    // signal finds something to ask about again.
    for (const auto& [answer, closed] :
         {std::pair{QMessageBox::Cancel, false}, std::pair{QMessageBox::Discard, true}}) {
      bool asked = false;
      // The init-capture copies the structured binding into the lambda, since capturing a binding
      // directly is not allowed before C++20. A new watch is needed for each round, as one answers
      // only the next dialog.
      const auto watch = StudioTest::AnswerNextDialog([&asked, answer = answer](QWidget* dialog) {
        asked = true;
        qobject_cast<QMessageBox*>(dialog)->button(answer)->click();
      });
      ::raise(SIGTERM);
      // The question does not come up inside raise(); it needs the event loop. QTRY_VERIFY keeps
      // events running until the dialog has been answered or the time is up.
      QTRY_VERIFY(asked);
      QCOMPARE(!studio.Window->isVisible(), closed);
    }
  }

  // A change that was undone is no change: the window closes without asking.
  void noQuestionWithoutChanges() {
    TStudio studio;
    bool asked = false;
    // Should a dialog appear after all, it is rejected, so the test fails on the flag and does not
    // hang in a modal loop.
    const auto watch = StudioTest::AnswerNextDialog([&asked](QWidget* dialog) {
      asked = true;
      static_cast<QDialog*>(dialog)->reject();
    });
    studio.Click("Shape1");
    studio.Window->Canvas()->setFocus();
    studio.Press(Qt::Key_Right);
    studio.Action("undoAction")->trigger();
    studio.Window->close();
    QVERIFY(!asked);
    QVERIFY(!studio.Window->isVisible());
  }

  // The question guards OpenFile as well as close(). On Cancel it returns false and the moved
  // shape stays at 76, even though the file asked for is the one already open.
  void openingAnotherFormAsksToo() {
    TStudio studio;
    studio.Click("Shape1");
    studio.Window->Canvas()->setFocus();
    studio.Press(Qt::Key_Right);
    const auto watch = StudioTest::AnswerNextDialog([](QWidget* dialog) {
      qobject_cast<QMessageBox*>(dialog)->button(QMessageBox::Cancel)->click();
    });
    QVERIFY(!studio.Window->OpenFile(studio.FormFile));
    QCOMPARE(studio.Object<Components::TShape>("Shape1").FLeft, 76);
    QVERIFY(studio.Window->isWindowModified());
  }

  // Covers three actions that work on the whole window: Select All, the table of packages and the
  // menu of recent files.
  void menusListPackagesAndRecentFiles() {
    TStudio studio;
    // Select All on the canvas selects the form's components, in their order.
    studio.Window->Canvas()->setFocus();
    studio.Press(Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(Names(studio.Document.Selection()), QStringList({"Shape1", "Shape2", "OkButton"}));

    QStringList package;
    // Runs while the packages dialog is open: it copies the three columns of the first row, then
    // rejects the dialog so that trigger() can return.
    const auto watch = StudioTest::AnswerNextDialog([&package](QWidget* dialog) {
      auto* table = dialog->findChild<QTreeWidget*>();
      for (int column = 0; column < 3; ++column) package << table->topLevelItem(0)->text(column);
      static_cast<QDialog*>(dialog)->reject();
    });
    studio.Action("packagesAction")->trigger();
    QCOMPARE(package.size(), 3);
    QVERIFY(package[0].endsWith("/Kestrum.so"));
    QCOMPARE(package[1], QString("Expression Property Editors"));
    QVERIFY(!package[2].isEmpty() && package[2] != "(none)");

    const QMenu* recent = studio.Window->findChild<QMenu*>("recentMenu");
    QVERIFY(recent != nullptr && !recent->actions().isEmpty());
    // The file opened last comes first, under its absolute path. The fixture's form is the file
    // this window has opened.
    QCOMPARE(recent->actions().first()->text(), QFileInfo(studio.FormFile).absoluteFilePath());
  }

  // One long session on purpose: place, rename, copy, paste, delete and save, then undo step by
  // step. Each part depends on the names and the history left by the part before it.
  void composingAFormFromThePalette() {
    TStudio studio;
    auto* palette = studio.Window->findChild<QToolBar*>("palette");
    QWidget* shapeTool = palette->widgetForAction(studio.Action("placeTShape"));
    QTest::mouseClick(shapeTool, Qt::LeftButton);
    QVERIFY(studio.Action("placeTShape")->isChecked());
    // A rectangle dragged out on the empty part of the form.
    QWidget* canvas = studio.Window->Canvas();
    QTest::mousePress(canvas, Qt::LeftButton, {}, QPoint(300, 200));
    QTest::mouseMove(canvas, QPoint(330, 220));
    QTest::mouseMove(canvas, QPoint(360, 240));
    QTest::mouseRelease(canvas, Qt::LeftButton, {}, QPoint(360, 240));
    // A tool places one component and then gives way to the select tool, with the new component
    // selected.
    QVERIFY(studio.Action("selectTool")->isChecked());
    QCOMPARE(Names(studio.Document.Selection()), QStringList({"Shape3"}));
    // The rectangle from (300, 200) to (360, 240) gives a size of 60 by 40. The end point itself
    // is not counted, so the drawn columns below run from 300 to 359.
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
    // Differs from the existing Shape1 only in case, and is refused all the same: names are
    // compared without regard to case. The refusal must not add an undo step, or the count at the
    // end would be off.
    studio.Type("shape1");
    studio.Press(Qt::Key_Return);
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
    // The rename to Knob has set the name Shape3 free, so the copy takes it. It lands 16 to the
    // right of the original, at 300 + 16 = 316.
    QCOMPARE(Names(studio.Document.Selection()), QStringList({"Shape3"}));
    QCOMPARE(studio.Object<Components::TShape>("Shape3").FLeft, 316);
    QCOMPARE(ListedNames(*studio.Window->List()),
             QStringList({"Shape1", "Shape2", "OkButton", "Knob", "Shape3"}));
    studio.Press(Qt::Key_Delete);
    QCOMPARE(ListedNames(*studio.Window->List()),
             QStringList({"Shape1", "Shape2", "OkButton", "Knob"}));

    studio.Press(Qt::Key_S, Qt::ControlModifier);
    // Loaded from the disk after the delete, so the pasted Shape3 must be absent and Knob present
    // under its new name.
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
    QVERIFY(!studio.Action("undoAction")->isEnabled());
    // ShapeColumns gives -1 when the row holds no shape, so the placed shape is gone from the
    // drawing and not just from the list.
    QCOMPARE(StudioTest::ShapeColumns(StudioTest::CanvasImage(*studio.Window), 210).first, -1);
  }

  // The list and the form's components are in drawing order: the first is painted first and lies
  // at the back, the last lies in front. Sending OkButton back makes it the first row, and
  // bringing Shape1 forward makes it the last.
  void theCanvasMenuChangesTheDrawingOrder() {
    TStudio studio;
    const auto chooseFromMenu = [&studio](const char* component, const char* action) {
      auto* timer = new QTimer(studio.Window.get());
      // The popup menu runs its own event loop inside sendEvent below, so the choice has to come
      // from a timer. It looks every 20 ms until a popup is open, and stops before pressing Return
      // so that it does not choose twice.
      QObject::connect(timer, &QTimer::timeout, [timer, action] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (menu == nullptr) return;
        timer->stop();
        for (QAction* entry : menu->actions())
          if (entry->objectName() == action) menu->setActiveAction(entry);
        QTest::keyClick(menu, Qt::Key_Return);
      });
      timer->start(20);
      const QPoint at = studio.CentreOf(component);
      QTest::mousePress(studio.Window->Canvas(), Qt::RightButton, {}, at);
      // The request for the menu is sent as an event of its own at the same point as the right
      // button's press, with the global position that the menu opens at.
      QContextMenuEvent request(QContextMenuEvent::Mouse, at,
                                studio.Window->Canvas()->mapToGlobal(at));
      QApplication::sendEvent(studio.Window->Canvas(), &request);
      // By now the menu has closed and the timer has done its work. Deleting it keeps a late tick
      // from reaching the popup of the next call.
      delete timer;
    };
    chooseFromMenu("OkButton", "backAction");
    QCOMPARE(ListedNames(*studio.Window->List()), QStringList({"OkButton", "Shape1", "Shape2"}));
    chooseFromMenu("Shape1", "frontAction");
    QCOMPARE(ListedNames(*studio.Window->List()), QStringList({"OkButton", "Shape2", "Shape1"}));
    QCOMPARE(studio.Document.Form().Components.back().Name, std::string("Shape1"));
    studio.Action("undoAction")->trigger();
    QCOMPARE(ListedNames(*studio.Window->List()), QStringList({"OkButton", "Shape1", "Shape2"}));
  }

  // The clipboard holds valid JSON whose name is a number and not a string. The paste is refused
  // with a message that speaks of the pasted text where a file's name would stand, and neither the
  // form nor the history changes.
  void pastingForeignTextIsRefusedWithTheFormFileMessage() {
    TStudio studio;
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
    QVERIFY(!studio.Action("undoAction")->isEnabled());
  }

  // The sizes push edge arithmetic past 32 bits: Wide's bottom edge would be 10 + 2147483647, ten
  // past the largest Integer. Panel's right edge is -2147483648 + 2147483647 = -1, so it ends just
  // before the canvas begins.
  void componentsOfAnySizeArePainted() {
    // Sizes up to the Integer's bounds, negative ones, a turned shape: the canvas draws what it
    // can see of them.
    TStudio studio(R"({"form": "Huge", "components": [
      {"name": "Wide", "class": "TButton",
       "properties": {"Left": -5, "Top": 10, "Width": 2147483647, "Height": 2147483647}},
      {"name": "Panel", "class": "TControl",
       "properties": {"Left": -2147483648, "Top": -2147483648, "Width": 2147483647,
                      "Height": 2147483647, "Caption": "far"}},
      {"name": "Turned", "class": "TShape",
       "properties": {"Left": 20, "Top": 20, "Width": 2000000000, "Height": -2000000000,
                      "Angle": 45}}]})");
    // Qt reports failed painting as a warning and goes on. From here to the end of this test, a
    // warning that mentions QPainter or QPixmap counts as a failure.
    QTest::failOnWarning(QRegularExpression("QPainter|QPixmap"));
    const QImage canvas = StudioTest::CanvasImage(*studio.Window);
    // The button covers the canvas from near its top left: its face, not the form's grid.
    QVERIFY(canvas.pixelColor(150, 300) != canvas.pixelColor(3, 3));
    studio.Click("Turned");
    QCOMPARE(Names(studio.Document.Selection()), QStringList({"Turned"}));
  }

  // The caption is 2 << 20 = 2097152 characters long. The cell shows only a short beginning of it,
  // but editing must start from the full text, or storing the cell would cut the caption.
  void aCaptionOfMegabytesShowsItsStart() {
    const std::string caption(2 << 20, 'x');
    const QByteArray form =
        "{\"form\": \"Long\", \"components\": [{\"name\": \"Panel1\", "
        "\"class\": \"TControl\", \"properties\": {\"Caption\": \"" +
        QByteArray::fromStdString(caption) + "\"}}]}";
    TStudio studio(form);
    studio.Click("Panel1");
    const QModelIndex cell = studio.Window->Inspector()->ValueIndex("Caption");
    QVERIFY(cell.data(Qt::DisplayRole).toString().size() < 2000);
    QCOMPARE(cell.data(Qt::EditRole).toString().size(), qsizetype(caption.size()));
    QVERIFY(!StudioTest::CanvasImage(*studio.Window).isNull());
  }

  // Checks that the preview's message comes from the translation, with the same value and range as
  // the English row "Byte past its range".
  void germanMessages() {
    // Other tests here expect English texts and this one German, so they cannot pass in the same
    // locale. Without the variable the test is reported as skipped, not as failed.
    if (qEnvironmentVariableIsEmpty("KESTRUM_EXPECT_GERMAN"))
      QSKIP("Runs in its own process with the German locale.");
    TStudio studio;
    studio.Click("Shape1");
    studio.ChooseCell("Opacity");
    studio.Type("256");
    QCOMPARE(studio.OpenCell()->Preview()->text(),
             QString("Ergebnis 256 des Ausdrucks muss im Bereich [0, 255] liegen"));
  }
};

// Supplies main() with a QApplication, which the widgets need. The .moc file is included after it
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(StudioWindowTest)
#include "StudioWindowTest.moc"
