// The inspector's help beyond the typed text, driven with mouse and keys: did-you-mean under a
// refusal, the outcome of each of several components, the completion list of readable names,
// and the drag on a row's name that changes its value.
#include <QApplication>
#include <QLabel>
#include <QStandardPaths>
#include <QTest>
#include <QTreeWidget>

#include "CappedBox.h"
#include "InspectorGrid.h"
#include "InspectorModel.h"
#include "PreviewLine.h"
#include "RowScrub.h"
#include "StudioFixture.h"
#include "components/Components.h"

using StudioTest::TStudio;

namespace {

using TestSupport::TCappedBox;

// Boxes with these caps in place of the studio's form, all selected.
void UseBoxes(TStudio& studio, const std::vector<int>& caps) {
  studio.Core.TakeRecovered(TestSupport::CappedBoxes(caps), "take the boxes");
  studio.Core.SelectAll();
}

// The completion list when it is shown, or nullptr.
QTreeWidget* OpenList(TStudio& studio) {
  auto* list = studio.Window->findChild<QTreeWidget*>("completionList");
  return list != nullptr && list->isVisible() ? list : nullptr;
}

// Its rows as "name = value".
QStringList Listed(QTreeWidget& list) {
  QStringList rows;
  for (int i = 0; i < list.topLevelItemCount(); ++i)
    rows << list.topLevelItem(i)->text(0) + " = " + list.topLevelItem(i)->text(1);
  return rows;
}

Studio::RowScrub& ScrubOf(TStudio& studio) {
  return *studio.Window->Inspector()->View()->findChild<Studio::RowScrub*>();
}

}  // namespace

class StudioAssistTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

  // ---- Did you mean ----

  void aMistypedNameGetsTheNearestNamesUnderThePackagesMessage_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("note");
    QTest::newRow("letters swapped") << "Width"
                                     << "Lfet + 2"
                                     << "No property named 'Lfet'"
                                     << "Did you mean Left?";
    QTest::newRow("two near names") << "Left"
                                    << "Tap * 2"
                                    << "No property named 'Tap'"
                                    << "Did you mean Top or Tag?";
    QTest::newRow("a sub-row reads its own object") << "Font.Size"
                                                    << "Sise + 1"
                                                    << "No property named 'Sise'"
                                                    << "Did you mean Size?";
    QTest::newRow("nothing near") << "Width"
                                  << "Qwerty"
                                  << "No property named 'Qwerty'"
                                  << "";
    QTest::newRow("a name that is there but not numeric") << "Width"
                                                          << "Enabled"
                                                          << "Property 'Enabled' is not numeric"
                                                          << "";
    QTest::newRow("a syntax error") << "Width"
                                    << "Left +"
                                    << "Syntax error: missing operand in expression"
                                    << "";
  }
  void aMistypedNameGetsTheNearestNamesUnderThePackagesMessage() {
    QFETCH(QString, path);
    QFETCH(QString, text);
    QFETCH(QString, message);
    QFETCH(QString, note);
    TStudio studio;
    studio.Click("Shape1");
    studio.ChooseCell(path.toUtf8().constData());
    studio.Type(text);
    Studio::PreviewLine* cell = studio.OpenCell();
    QVERIFY(cell != nullptr);
    // The package's message is the package's, word for word; the studio's line is its own.
    QCOMPARE(cell->Preview()->text(), message);
    QCOMPARE(cell->Note()->isVisible(), !note.isEmpty());
    if (!note.isEmpty()) QCOMPARE(cell->Note()->text(), note);
    // Enter refuses it the same way, and the note stays with the message.
    studio.Press(Qt::Key_Return);
    QVERIFY(studio.OpenCell() == cell);
    QCOMPARE(cell->Preview()->text(), message);
    QCOMPARE(cell->Note()->isVisible(), !note.isEmpty());
    QVERIFY(!studio.Document.Modified());
    // Mending the text takes the note away.
    studio.Press(Qt::Key_Escape);
    studio.ChooseCell(path.toUtf8().constData());
    studio.Type("7");
    QVERIFY(!studio.OpenCell()->Note()->isVisible());
  }

  void didYouMeanInGerman() {
    if (qEnvironmentVariableIsEmpty("KESTRUM_EXPECT_GERMAN"))
      QSKIP("Runs in its own process with the German locale.");
    // The package speaks German; the unknown name is found from the evaluator's place all the
    // same.
    TStudio studio;
    studio.Click("Shape1");
    studio.ChooseCell("Width");
    studio.Type("Lfet + 2");
    Studio::PreviewLine* cell = studio.OpenCell();
    QVERIFY(!cell->Preview()->text().contains("No property"));
    QVERIFY(cell->Preview()->text().contains("Lfet"));
    QVERIFY(cell->Note()->isVisible());
    QVERIFY(cell->Note()->text().contains("Left"));
  }

  // ---- Each component's outcome ----

  void severalComponentsThatAgreeShowOneValue() {
    TStudio studio;
    studio.Click("Shape1");
    studio.Click("Shape2", Qt::ControlModifier);
    studio.ChooseCell("Height");
    studio.Type("Left div 2 + $10");
    QCOMPARE(studio.OpenCell()->Preview()->text(), QString("= 53"));
    QVERIFY(!studio.OpenCell()->Note()->isVisible());
  }

  void severalComponentsThatDifferShowEachOwnValue_data() {
    QTest::addColumn<std::vector<int>>("caps");
    QTest::addColumn<QString>("shown");
    QTest::newRow("three") << std::vector<int>{53, 61, 70} << "= 53, 61, 70";
    QTest::newRow("a long list is cut short")
        << std::vector<int>{53, 61, 70, 80, 90, 95, 99} << "= 53, 61, 70, … (7 in all)";
  }
  void severalComponentsThatDifferShowEachOwnValue() {
    QFETCH(std::vector<int>, caps);
    QFETCH(QString, shown);
    TStudio studio;
    UseBoxes(studio, caps);
    studio.ChooseCell("Size");
    studio.Type("Cap + 100");
    QCOMPARE(studio.OpenCell()->Preview()->text(), shown);
    // Nothing is stored before Enter, and Enter stores what the strip said.
    auto& first = dynamic_cast<TCappedBox&>(*studio.Core.Form().Components[0].Object);
    QCOMPARE(first.FSize, 10);
    studio.Press(Qt::Key_Return);
    for (std::size_t i = 0; i < caps.size(); ++i) {
      QCOMPARE(dynamic_cast<TCappedBox&>(*studio.Core.Form().Components[i].Object).FSize, caps[i]);
    }
    QCOMPARE(studio.Document.UndoDescription(), std::string("set Size = Cap + 100"));
  }

  void aRefusalOverSeveralNamesTheFirstComponentThatRefuses() {
    TStudio studio;
    studio.Click("Shape2");
    studio.Click("Shape1", Qt::ControlModifier);
    studio.ChooseCell("Opacity");
    studio.Type("Width * 9");
    Studio::PreviewLine* cell = studio.OpenCell();
    // Shape2 is first: its Width (32) is read, and 288 is past a Byte's range.
    QCOMPARE(cell->Preview()->text(),
             QString("Expression result 288 must be in the range [0, 255]"));
    QCOMPARE(cell->Note()->text(),
             QString("Shape2 is the first of the 2 selected components to refuse it."));
  }

  // ---- Completion ----

  void typingANamePrefixListsTheReadableNamesWithTheirValues() {
    TStudio studio;
    studio.Click("Shape1");
    studio.ChooseCell("Width");
    studio.Type("Left + T");
    QTreeWidget* list = OpenList(studio);
    QVERIFY(list != nullptr);
    // The names an expression reads a number from, with the number it reads now; Caption holds
    // no number and Enabled is not numeric, so neither is offered.
    QCOMPARE(Listed(*list), QStringList({"Top = 40", "Tag = 0", "TabOrder = 0"}));
    studio.Type("a");
    QCOMPARE(Listed(*list), QStringList({"Tag = 0", "TabOrder = 0"}));
    QCOMPARE(list->currentItem()->text(0), QString("Tag"));
    // Down chooses the next, Tab takes it: the text and the strip follow, the cell stays open.
    studio.Press(Qt::Key_Down);
    studio.Press(Qt::Key_Tab);
    Studio::PreviewLine* cell = studio.OpenCell();
    QVERIFY(cell != nullptr);
    QCOMPARE(cell->Text(), QString("Left + TabOrder"));
    QVERIFY(OpenList(studio) == nullptr);
    QCOMPARE(cell->Preview()->text(), QString("= 75"));
    // Enter with the list closed commits as it always does.
    studio.Press(Qt::Key_Return);
    QVERIFY(studio.OpenCell() == nullptr);
    QCOMPARE(studio.Object<Components::TShape>("Shape1").FWidth, 75);
    QCOMPARE(studio.Document.UndoDescription(), std::string("set Width = Left + TabOrder"));
  }

  void enterTakesANameInTheMiddleOfTheText() {
    TStudio studio;
    studio.Click("Shape1");
    studio.ChooseCell("Height");
    studio.Type("(Wi) * 2");
    // The caret back inside the parentheses, after "Wi", and one more letter typed.
    for (int i = 0; i < 5; ++i) studio.Press(Qt::Key_Left);
    studio.Type("d");
    QTreeWidget* list = OpenList(studio);
    QVERIFY(list != nullptr);
    QCOMPARE(Listed(*list), QStringList({"Width = 64"}));
    studio.Press(Qt::Key_Return);
    QCOMPARE(studio.OpenCell()->Text(), QString("(Width) * 2"));
    QCOMPARE(studio.OpenCell()->Preview()->text(), QString("= 128"));
    QVERIFY(!studio.Document.Modified());
  }

  void escapeClosesTheListAndKeepsTheCell() {
    TStudio studio;
    studio.Click("Shape1");
    studio.ChooseCell("Width");
    studio.Type("Hei");
    QVERIFY(OpenList(studio) != nullptr);
    studio.Press(Qt::Key_Escape);
    QVERIFY(OpenList(studio) == nullptr);
    QVERIFY(studio.OpenCell() != nullptr);
    QCOMPARE(studio.OpenCell()->Text(), QString("Hei"));
    // The next letter narrows afresh; a second Escape closes the cell and stores nothing.
    studio.Type("g");
    QVERIFY(OpenList(studio) != nullptr);
    studio.Press(Qt::Key_Escape);
    studio.Press(Qt::Key_Escape);
    QVERIFY(studio.OpenCell() == nullptr);
    QVERIFY(!studio.Document.Modified());
  }

  void noListWhereNoNameIsBeingTyped_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("text");
    QTest::newRow("an exponent") << "Width"
                                 << "2e";
    QTest::newRow("hexadecimal digits") << "Width"
                                        << "$Ab";
    QTest::newRow("letters after digits") << "Width"
                                          << "12Le";
    QTest::newRow("a number") << "Width"
                              << "Left + 1";
    QTest::newRow("a name typed out") << "Width"
                                      << "Left";
    QTest::newRow("no name begins so") << "Width"
                                       << "Zq";
    QTest::newRow("a text cell") << "Caption"
                                 << "Le";
  }
  void noListWhereNoNameIsBeingTyped() {
    QFETCH(QString, path);
    QFETCH(QString, text);
    TStudio studio;
    studio.Click("Shape1");
    studio.ChooseCell(path.toUtf8().constData());
    studio.Type(text);
    QVERIFY(studio.OpenCell() != nullptr);
    QVERIFY(OpenList(studio) == nullptr);
  }

  void nearTheWindowsFootTheListOpensAboveTheCell() {
    TStudio studio;
    studio.Window->resize(studio.Window->width(), 420);
    QCoreApplication::processEvents();
    studio.Click("Shape1");
    // The last rows, scrolled into view at the grid's foot.
    studio.ChooseCell("Level");
    studio.Type("T");
    QTreeWidget* list = OpenList(studio);
    QVERIFY(list != nullptr);
    const QRect cell(studio.OpenCell()->mapTo(studio.Window.get(), QPoint(0, 0)),
                     studio.OpenCell()->size());
    QVERIFY2(list->geometry().bottom() <= cell.top(),
             qPrintable(QString("list %1..%2, cell from %3")
                            .arg(list->geometry().top())
                            .arg(list->geometry().bottom())
                            .arg(cell.top())));
    QVERIFY(list->geometry().top() >= 0);
  }

  void aSubRowListsItsOwnObjectsNames() {
    TStudio studio;
    studio.Click("Shape1");
    studio.ChooseCell("Font.Size");
    studio.Type("S");
    QTreeWidget* list = OpenList(studio);
    QVERIFY(list != nullptr);
    QCOMPARE(Listed(*list), QStringList({"Size = 8"}));
  }

  // ---- Drag on a row's name ----

  void draggingANameChangesTheValueLiveAndLettingGoIsOneStep() {
    TStudio studio;
    studio.Click("Shape1");
    // The threshold first: so far, a click.
    const QPoint at = studio.PressAndDragName("Width", {1, 2});
    QCOMPARE(studio.Object<Components::TShape>("Shape1").FWidth, 64);
    QVERIFY(!ScrubOf(studio).IsScrubbing());
    // Then each pixel past the threshold is a step, stored at once and shown in the grid, not
    // yet an undo step.
    const QPoint further = at + QPoint(11, 0);
    studio.MoveHeldOverGrid(further);
    QVERIFY(ScrubOf(studio).IsScrubbing());
    QCOMPARE(studio.Object<Components::TShape>("Shape1").FWidth, 74);
    QCOMPARE(studio.CellText("Width"), QString("74"));
    QVERIFY(!studio.Document.CanUndo());
    studio.ReleaseOverGrid(further);
    QVERIFY(!ScrubOf(studio).IsScrubbing());
    QCOMPARE(studio.Object<Components::TShape>("Shape1").FWidth, 74);
    QCOMPARE(studio.Action("undoAction")->text(), QString("&Undo scrub Width"));
    QVERIFY(studio.Window->isWindowModified());
    studio.Action("undoAction")->trigger();
    QCOMPARE(studio.Object<Components::TShape>("Shape1").FWidth, 64);
    QVERIFY(!studio.Document.CanUndo());
  }

  void theStepFollowsTheKeysHeld_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("pixels");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("shown");
    // Each drag is 4 pixels of threshold and then `pixels` more.
    QTest::newRow("right, a step a pixel") << "Left" << 6 << int(Qt::NoModifier) << "81";
    QTest::newRow("left") << "Left" << -5 << int(Qt::NoModifier) << "70";
    QTest::newRow("Shift: ten a pixel") << "Left" << 3 << int(Qt::ShiftModifier) << "105";
    QTest::newRow("Ctrl on a whole number: one") << "Left" << 3 << int(Qt::ControlModifier) << "78";
    QTest::newRow("Ctrl on a floating-point row: a tenth")
        << "Scale" << 5 << int(Qt::ControlModifier) << "1.5";
    QTest::newRow("a floating-point row without keys")
        << "Ratio" << -3 << int(Qt::NoModifier) << "-2";
  }
  void theStepFollowsTheKeysHeld() {
    QFETCH(QString, path);
    QFETCH(int, pixels);
    QFETCH(int, modifiers);
    QFETCH(QString, shown);
    TStudio studio;
    studio.Click("Shape1");
    const QByteArray name = path.toUtf8();
    const int sign = pixels < 0 ? -1 : 1;
    const QPoint at =
        studio.PressAndDragName(name.constData(), {4 * sign}, Qt::KeyboardModifiers(modifiers));
    QPoint end = at;
    for (int i = 0; i < std::abs(pixels); ++i) {
      end += QPoint(sign, 0);
      studio.MoveHeldOverGrid(end, Qt::KeyboardModifiers(modifiers));
    }
    studio.ReleaseOverGrid(end);
    QCOMPARE(studio.CellText(name.constData()), shown);
    QCOMPARE(studio.Document.UndoDescription(), "scrub " + path.toStdString());
  }

  void escapePutsTheValuesBackAndMakesNoStep() {
    TStudio studio;
    studio.Click("Shape1");
    studio.Click("Shape2", Qt::ControlModifier);
    const QPoint at = studio.PressAndDragName("Height", {4, 6});
    // Both selected take the first one's value moved by six.
    QCOMPARE(studio.Object<Components::TShape>("Shape1").FHeight, 70);
    QCOMPARE(studio.Object<Components::TShape>("Shape2").FHeight, 70);
    studio.Press(Qt::Key_Escape);
    QVERIFY(!ScrubOf(studio).IsScrubbing());
    QCOMPARE(studio.Object<Components::TShape>("Shape1").FHeight, 64);
    QCOMPARE(studio.Object<Components::TShape>("Shape2").FHeight, 32);
    // The rest of the drag is a plain mouse move, and letting go stores nothing.
    studio.MoveHeldOverGrid(at + QPoint(20, 0));
    studio.ReleaseOverGrid(at + QPoint(20, 0));
    QCOMPARE(studio.Object<Components::TShape>("Shape1").FHeight, 64);
    QVERIFY(!studio.Document.CanUndo());
    QVERIFY(!studio.Document.Modified());
  }

  void anotherWindowTakingOverEndsTheDragAsEscapeWould() {
    TStudio studio;
    studio.Click("Shape1");
    const QPoint at = studio.PressAndDragName("Width", {4, 6});
    QCOMPARE(studio.Object<Components::TShape>("Shape1").FWidth, 70);
    QWidget other;
    other.show();
    other.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&other));
    QVERIFY(!ScrubOf(studio).IsScrubbing());
    QCOMPARE(studio.Object<Components::TShape>("Shape1").FWidth, 64);
    QVERIFY(!studio.Document.CanUndo());
    // Back in the window the button is let go, which stores nothing, and the keyboard is the
    // window's again.
    studio.Window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(studio.Window.get()));
    studio.ReleaseOverGrid(at);
    QVERIFY(!studio.Document.CanUndo());
    // The pressed row is the current one: F2 opens its cell.
    studio.Press(Qt::Key_F2);
    studio.Type("80");
    studio.Press(Qt::Key_Return);
    QCOMPARE(studio.Object<Components::TShape>("Shape1").FWidth, 80);
  }

  void severalSelectedAreOneStep() {
    TStudio studio;
    studio.Click("Shape1");
    studio.Click("Shape2", Qt::ControlModifier);
    const QPoint at = studio.PressAndDragName("Height", {4, 3, 3});
    studio.ReleaseOverGrid(at);
    QCOMPARE(studio.Object<Components::TShape>("Shape2").FHeight, 70);
    studio.Action("undoAction")->trigger();
    QCOMPARE(studio.Object<Components::TShape>("Shape1").FHeight, 64);
    QCOMPARE(studio.Object<Components::TShape>("Shape2").FHeight, 32);
    QVERIFY(!studio.Document.CanUndo());
  }

  void theValueStopsAtTheEditorsBoundAndTheStripSaysWhy() {
    TStudio studio;
    studio.Click("Shape1");
    // Opacity holds 255, a Byte's top: three down, then eight up, past it.
    QPoint at = studio.PressAndDragName("Opacity", {-4, -3});
    QCOMPARE(int(studio.Object<Components::TShape>("Shape1").FOpacity), 252);
    QVERIFY(!ScrubOf(studio).Strip()->isVisible());
    at += QPoint(8, 0);
    studio.MoveHeldOverGrid(at);
    QCOMPARE(int(studio.Object<Components::TShape>("Shape1").FOpacity), 255);
    QVERIFY(ScrubOf(studio).Strip()->isVisible());
    QCOMPARE(ScrubOf(studio).Strip()->text(),
             QString("Expression result 260 must be in the range [0, 255]"));
    // Pushing on keeps it there; the first move back turns it at once.
    at += QPoint(30, 0);
    studio.MoveHeldOverGrid(at);
    QCOMPARE(int(studio.Object<Components::TShape>("Shape1").FOpacity), 255);
    at += QPoint(-2, 0);
    studio.MoveHeldOverGrid(at);
    QCOMPARE(int(studio.Object<Components::TShape>("Shape1").FOpacity), 253);
    QVERIFY(!ScrubOf(studio).Strip()->isVisible());
    studio.ReleaseOverGrid(at);
    QCOMPARE(studio.Document.UndoDescription(), std::string("scrub Opacity"));
  }

  void aClickStillChoosesTheRowAndOtherRowsDoNotDrag() {
    TStudio studio;
    studio.Click("Shape1");
    Studio::InspectorView* view = studio.Window->Inspector()->View();
    QWidget* viewport = view->viewport();
    QTest::mouseClick(viewport, Qt::LeftButton, {}, studio.NameOf("Width"));
    QCOMPARE(view->currentIndex().data(Studio::PathRole).toString(), QString("Width"));
    // A move within the threshold is still a click.
    const QPoint width = studio.PressAndDragName("Width", {3});
    studio.ReleaseOverGrid(width);
    QCOMPARE(studio.Object<Components::TShape>("Shape1").FWidth, 64);
    // Rows that take no number do not drag: a text, a check box, the Name.
    for (const char* path : {"Caption", "Enabled", "Name"}) {
      const QPoint at = studio.PressAndDragName(path, {10, 10});
      QVERIFY2(!ScrubOf(studio).IsScrubbing(), path);
      studio.ReleaseOverGrid(at);
    }
    QVERIFY(!studio.Document.CanUndo());
    QCOMPARE(studio.Object<Components::TShape>("Shape1").FCaption, std::string("Dial"));
  }

  void theCursorShowsWhichNamesDrag() {
    TStudio studio;
    studio.Click("Shape1");
    QWidget* viewport = studio.Window->Inspector()->View()->viewport();
    QTest::mouseMove(viewport, studio.NameOf("Width"));
    QCOMPARE(viewport->cursor().shape(), Qt::SizeHorCursor);
    QTest::mouseMove(viewport, studio.NameOf("Caption"));
    QVERIFY(viewport->cursor().shape() != Qt::SizeHorCursor);
    // The value cell is for typing, not dragging.
    const QModelIndex value = studio.Window->Inspector()->ValueIndex("Width");
    QTest::mouseMove(viewport, studio.Window->Inspector()->View()->visualRect(value).center());
    QVERIFY(viewport->cursor().shape() != Qt::SizeHorCursor);
  }
};

QTEST_MAIN(StudioAssistTest)
#include "StudioAssistTest.moc"
