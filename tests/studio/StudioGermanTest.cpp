// The studio in German, as a German user meets it: with LANG=de_DE.UTF-8 no menu, action, tool
// tip, status text, dialog or message in the strip may still be English. English is told by the
// sources themselves, never by a list of words: the texts lupdate found in the sources that are
// not translated as they stand, the English texts of the package's and the class library's
// messages, and every text the program asked a translator for and got no translation of.
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QContextMenuEvent>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QRegularExpression>
#include <QSet>
#include <QStatusBar>
#include <QTest>
#include <QToolBar>
#include <QTranslator>
#include <QXmlStreamReader>
#include <functional>
#include <vector>

#include "FormCanvas.h"
#include "InspectorGrid.h"
#include "RuntimeMessages.h"
#include "StudioFixture.h"
#include "StudioTranslations.h"
#include "messages/MessageTable.h"

using StudioTest::TStudio;

namespace {

// Installed before the real translators, so asked last: it sees exactly the texts that none of
// them translates. Qt's own contexts start with Q; the rest are the studio's.
class TUntranslatedRecorder : public QTranslator {
 public:
  // One entry for each failed lookup, repeats included; cleanup() takes them out after every test.
  QStringList Missed;
  // No catalogue is loaded here, so the base class would report this translator as empty.
  bool isEmpty() const override { return false; }
  // The null string tells Qt that there is no translation, so the source text is shown as usual.
  // Qt declares the method const, hence the cast to record into Missed.
  QString translate(const char* context, const char* source, const char*, int) const override {
    if (context != nullptr && context[0] != 'Q' && source != nullptr && source[0] != '\0')
      const_cast<TUntranslatedRecorder*>(this)->Missed.append(
          QString("%1: %2").arg(QString::fromUtf8(context), QString::fromUtf8(source)));
    return {};
  }
};

struct TSourceText {
  QString Source;
  QString Translation;
  // Stays false for a message without a translation element, which then counts as untranslated.
  bool Finished = false;
};

// Walks the XML once: a message element opens a new record, and the source and translation
// elements inside it fill the last record. Throws if the file can't be opened or parsed.
std::vector<TSourceText> ReadTranslationSource() {
  QFile file(KESTRUM_STUDIO_GERMAN_TS);
  if (!file.open(QIODevice::ReadOnly)) throw std::runtime_error("The German .ts file is missing.");
  std::vector<TSourceText> texts;
  QXmlStreamReader xml(&file);
  while (xml.readNext() != QXmlStreamReader::Invalid && !xml.atEnd()) {
    if (!xml.isStartElement()) continue;
    if (xml.name() == u"message") {
      texts.emplace_back();
    } else if (xml.name() == u"source" && !texts.empty()) {
      // readElementText accepts plain text and raises an error on child elements, so a message
      // with plural forms would end the reading with the exception below.
      texts.back().Source = xml.readElementText();
    } else if (xml.name() == u"translation" && !texts.empty()) {
      // Attributes have to be read first, because readElementText moves the reader on to the end
      // tag. Any type, such as "unfinished" or "vanished", makes the text count as not finished.
      texts.back().Finished = xml.attributes().value("type").isEmpty();
      texts.back().Translation = xml.readElementText();
    }
  }
  // The loop ends in the same way at the end of the file and at an error; this tells them apart,
  // so a cut-off file can't pass as a short one.
  if (xml.hasError())
    throw std::runtime_error("The German .ts file is malformed: " +
                             xml.errorString().toStdString());
  return texts;
}

// Drops an ampersand that no other follows: "&Bearbeiten" becomes "Bearbeiten", and "A && B"
// becomes "A & B", as Qt shows them.
QString WithoutMnemonic(QString text) {
  return text.replace(QRegularExpression("&(?!&)"), QString());
}

// Placeholders as Qt's texts and as the messages' texts write them.
const QRegularExpression kQtPlaceholder("%L?[0-9]+");
// Takes a percent sign, optional digits and signs, and a closing lower-case letter, as in "%d" or
// "%.2f".
const QRegularExpression kMessagePlaceholder("%[-0-9.:*]*[a-z]");

// A text with placeholders as a whole-text expression: each placeholder stands for any text.
QRegularExpression PatternOf(const QString& text, const QRegularExpression& placeholder) {
  // "Open %1 now" becomes the escaped "Open ", then ".*", then the escaped " now". The text needs
  // words of its own: "%1" alone would match everything.
  QString pattern;
  qsizetype done = 0;
  for (auto it = placeholder.globalMatch(text); it.hasNext();) {
    const QRegularExpressionMatch found = it.next();
    // The literal part is escaped, so that brackets and dots in a message stand for themselves.
    pattern += QRegularExpression::escape(text.mid(done, found.capturedStart() - done)) + ".*";
    done = found.capturedEnd();
  }
  pattern += QRegularExpression::escape(text.mid(done));
  // Anchored at both ends, so a German text that merely contains an English one is no match. The
  // dot takes line breaks too, as a filled-in value may hold some.
  return QRegularExpression(QRegularExpression::anchoredPattern(pattern),
                            QRegularExpression::DotMatchesEverythingOption);
}

// Passes the length along, since a string_view need not end in a zero.
QRegularExpression PatternOf(std::string_view text) {
  return PatternOf(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())),
                   kMessagePlaceholder);
}

// Decides whether a text is English in two ways: fixed texts are looked up in a set, and texts
// with filled-in places are matched against patterns. Both are built once in the constructor, from
// the German .ts file and the two message tables.
class TEnglish {
 public:
  TEnglish() {
    for (const TSourceText& text : ReadTranslationSource()) {
      // A text that German writes as English does ("Version") is translated by being kept.
      if (text.Finished && text.Translation == text.Source) continue;
      // Stored with and without the mnemonic, because a menu entry keeps its ampersand while an
      // action's icon text has none.
      FSources.insert(text.Source);
      FSources.insert(WithoutMnemonic(text.Source));
      // A text with a placeholder is met filled in.
      if (text.Source.contains(kQtPlaceholder))
        FPatterns.append(PatternOf(text.Source, kQtPlaceholder));
    }
    // Every message becomes a pattern, even one without placeholders, which then matches just its
    // exact text. Unlike the .ts texts, none is exempted here for being the same in German.
    for (const auto& entry : Quorvel::MessageTable) FPatterns.append(PatternOf(entry.Text));
    for (const auto& entry : System::RuntimeMessageTable) FPatterns.append(PatternOf(entry.Text));
  }
  bool Is(const QString& text) const {
    // Many widgets have no tool tip or title, so blank texts are common and never count as
    // English.
    if (text.trimmed().isEmpty()) return false;
    // The set is asked first, as trying the patterns one after another costs more.
    if (FSources.contains(text) || FSources.contains(WithoutMnemonic(text))) return true;
    for (const QRegularExpression& pattern : FPatterns)
      if (pattern.match(text).hasMatch()) return true;
    return false;
  }

 private:
  QSet<QString> FSources;
  QList<QRegularExpression> FPatterns;
};

// Takes hidden and disabled actions as well. A separator adds empty texts, which TEnglish ignores.
void AddActions(QStringList& texts, const QList<QAction*>& actions) {
  for (const QAction* action : actions)
    texts << action->text() << action->toolTip() << action->statusTip() << action->iconText();
}

// Every text a person can read in the widget and below it: titles, labels, buttons, tool tips,
// place holders, the actions a widget offers and the headers and cells of its views.
QStringList ShownTexts(const QWidget* top) {
  QStringList texts;
  // findChildren leaves out the widget it is called on, so `top` is put in by hand.
  QList<const QWidget*> widgets{top};
  // Hidden children are included, so menus that were never opened are read too.
  for (const QWidget* child : top->findChildren<QWidget*>()) widgets << child;
  for (const QWidget* widget : widgets) {
    texts << widget->windowTitle() << widget->toolTip() << widget->statusTip();
    AddActions(texts, widget->actions());
    if (auto* label = qobject_cast<const QLabel*>(widget)) texts << label->text();
    if (auto* button = qobject_cast<const QAbstractButton*>(widget)) texts << button->text();
    if (auto* edit = qobject_cast<const QLineEdit*>(widget)) texts << edit->placeholderText();
    if (auto* menu = qobject_cast<const QMenu*>(widget)) texts << menu->title();
    if (auto* box = qobject_cast<const QGroupBox*>(widget)) texts << box->title();
    if (auto* box = qobject_cast<const QMessageBox*>(widget))
      texts << box->text() << box->informativeText();
    if (auto* view = qobject_cast<const QAbstractItemView*>(widget);
        view != nullptr && view->model() != nullptr) {
      const QAbstractItemModel& model = *view->model();
      for (int column = 0; column < model.columnCount(); ++column)
        texts << model.headerData(column, Qt::Horizontal).toString();
      // Reads rows at the model's top level and stops after 200, which keeps a long list from
      // slowing the test.
      for (int row = 0; row < std::min(model.rowCount(), 200); ++row)
        for (int column = 0; column < model.columnCount(); ++column)
          for (int role : {int(Qt::DisplayRole), int(Qt::ToolTipRole)})
            texts << model.index(row, column).data(role).toString();
    }
  }
  return texts;
}

}  // namespace

// Qt Test runs initTestCase once, then the tests in order, with cleanup() after each. A test
// therefore checks twice: ExpectGerman looks at the texts on show, and cleanup() at the lookups
// that no translator answered meanwhile.
class StudioGermanTest : public QObject {
  Q_OBJECT

  TUntranslatedRecorder* FRecorder = nullptr;
  // Made in initTestCase and not with the object, so a skipped run never reads the .ts file.
  std::unique_ptr<TEnglish> FEnglish;

  // Fails on every English text among those shown at `where`.
  void ExpectGerman(const QStringList& texts, const char* where) {
    // Gathers every English text once, so that one failure names them together.
    QStringList english;
    for (const QString& text : texts)
      if (FEnglish->Is(text) && !english.contains(text)) english << text;
    // QVERIFY2 returns from this helper alone: the test is marked as failed, but its next lines
    // still run.
    QVERIFY2(english.isEmpty(),
             qPrintable(QString("%1 shows English: \"%2\"").arg(where, english.join("\", \""))));
  }

 private slots:
  void initTestCase() {
    // A skip here skips every test, so none meets the null FRecorder.
    if (qEnvironmentVariableIsEmpty("KESTRUM_EXPECT_GERMAN"))
      QSKIP("Runs in its own process with the German locale.");
    // The application keeps a bare pointer to a translator, so the recorder has to live as long as
    // it is installed. It is never deleted here.
    FRecorder = new TUntranslatedRecorder;
    QCoreApplication::installTranslator(FRecorder);
    const QStringList loaded = Studio::InstallStudioTranslations(*qApp);
    QVERIFY2(loaded.size() == 2, qPrintable("Loaded: " + loaded.join(", ")));
    FEnglish = std::make_unique<TEnglish>();
  }

  // Each test reports the texts it met untranslated, once.
  void cleanup() {
    QStringList missed;
    // Swapping also empties the recorder, so the next test starts with no texts of this one.
    missed.swap(FRecorder->Missed);
    missed.removeDuplicates();
    QVERIFY2(missed.isEmpty(), qPrintable("Untranslated: " + missed.join("; ")));
  }

  void everyTextTheSourcesHoldIsTranslated() {
    for (const TSourceText& text : ReadTranslationSource()) {
      QVERIFY2(text.Finished && !text.Translation.isEmpty(), qPrintable(text.Source));
      // A text that is filled in keeps every place of its source.
      for (int n = 1; n <= 9; ++n) {
        // arg() fills the "%1" inside "%%1" and leaves the first percent sign: n = 3 gives "%3".
        const QString place = QString("%%1").arg(n);
        // Both hold the place or neither does. Its position is free, as German may order the words
        // differently.
        QCOMPARE(text.Translation.contains(place), text.Source.contains(place));
      }
    }
  }

  void theWindowItsMenusAndToolsAreGerman() {
    TStudio studio;
    studio.Click("Shape1");
    // Control adds to the selection; with two components selected the label below shows its plural
    // text.
    studio.Click("Shape2", Qt::ControlModifier);
    QStringList texts = ShownTexts(studio.Window.get());
    for (const QMenu* menu : studio.Window->menuBar()->findChildren<QMenu*>()) {
      texts << menu->title();
      AddActions(texts, menu->actions());
    }
    ExpectGerman(texts, "the window");
    QCOMPARE(studio.Window->findChild<QLabel*>("selectionLabel")->text(),
             QString("2 ausgewählt; Ausdrücke lesen aus Shape1"));
    QCOMPARE(studio.Action("saveAsAction")->text(), QString("Speichern &unter..."));

    QStringList popup;
    // The watch has to run before the event is sent, because a menu with its own loop holds
    // sendEvent until it is closed.
    const auto watch = StudioTest::AnswerNextPopup([&popup](QWidget* menu) {
      popup = ShownTexts(menu);
      menu->close();
    });
    QWidget* canvas = studio.Window->Canvas();
    const QPoint place = studio.CentreOf("Shape1");
    // The canvas gets the context menu request directly, without a right click before it.
    QContextMenuEvent request(QContextMenuEvent::Mouse, place, canvas->mapToGlobal(place));
    QApplication::sendEvent(canvas, &request);
    // Waits for the answer, so the test also holds if the menu opens without a loop of its own.
    QTRY_VERIFY(!popup.isEmpty());
    ExpectGerman(popup, "the canvas's menu");
  }

  void theStatusBarIsGermanAfterCommonActions() {
    TStudio studio;
    QLabel* reading = studio.Window->findChild<QLabel*>("selectionLabel");
    // Read before the first click, while nothing is selected yet.
    QCOMPARE(reading->text(), QString("Nichts ausgewählt"));
    studio.Click("Shape1");
    studio.ChooseCell("Left");
    studio.Type("80");
    studio.Press(Qt::Key_Return);
    ExpectGerman({studio.Action("undoAction")->text(), studio.Window->windowTitle()}, "undo");
    QVERIFY2(studio.Action("undoAction")->text().startsWith("&Rückgängig: "),
             qPrintable(studio.Action("undoAction")->text()));
    // The form came from FormFile, so saving needs no file dialog, and the message names that
    // path.
    studio.Press(Qt::Key_S, Qt::ControlModifier);
    ExpectGerman({studio.Window->statusBar()->currentMessage()}, "the status bar");
    QCOMPARE(studio.Window->statusBar()->currentMessage(),
             QString("%1 gespeichert").arg(studio.FormFile));
  }

  // Each kind of step is named in German wherever the studio shows it: the Edit menu's Undo and
  // Redo entries, their tool tips, and the status bar after undo and redo. The typed text and
  // the names stay as they were typed.
  void everyKindOfStepIsNamedInGerman() {
    // `What` labels a failure, `Do` makes the step on a fresh window, and `Step` is its German
    // name. The step has to be the last undoable thing `Do` does, since the Undo entry names the
    // newest one.
    struct TCase {
      const char* What;
      std::function<void(TStudio&)> Do;
      QString Step;
    };
    const std::vector<TCase> cases = {
        {"commit",
         [](TStudio& studio) {
           studio.Click("Shape1");
           studio.ChooseCell("Width");
           // In Pascal notation this is 75 div 2 + 16 = 53 for Shape1, yet the step has to show
           // the expression as typed and not its result.
           studio.Type("Left div 2 + $10");
           studio.Press(Qt::Key_Return);
         },
         "Width = Left div 2 + $10 setzen"},
        {"nudge",
         [](TStudio& studio) {
           studio.Click("Shape1");
           studio.Press(Qt::Key_Right);
         },
         "Shape1 verschieben"},
        {"drag of two",
         [](TStudio& studio) {
           studio.Click("Shape1");
           studio.Click("Shape2", Qt::ControlModifier);
           // Pressing on one selected component drags the whole selection, so the step gives a
           // count instead of a name.
           studio.Drag("Shape1", QPoint(16, 16));
         },
         "2 Komponenten verschieben"},
        {"add",
         [](TStudio& studio) {
           auto* palette = studio.Window->findChild<QToolBar*>("palette");
           // The click on the palette picks the class, and the click on the canvas then places it.
           // Shape1 and Shape2 are taken, so the new one is Shape3.
           QTest::mouseClick(palette->widgetForAction(studio.Action("placeTShape")),
                             Qt::LeftButton);
           QTest::mouseClick(studio.Window->Canvas(), Qt::LeftButton, {}, QPoint(300, 220));
         },
         "Shape3 hinzufügen"},
        {"delete",
         [](TStudio& studio) {
           studio.Click("Shape1");
           studio.Click("OkButton", Qt::ControlModifier);
           studio.Press(Qt::Key_Delete);
         },
         "2 Komponenten löschen"},
        {"rename",
         [](TStudio& studio) {
           studio.Click("Shape1");
           studio.ChooseCell("Name");
           studio.Type("Dial");
           studio.Press(Qt::Key_Return);
         },
         "Shape1 in Dial umbenennen"},
        {"arrange",
         [](TStudio& studio) {
           studio.Click("Shape2");
           studio.Click("OkButton", Qt::ControlModifier);
           // The left edges differ, 200 and 75, so there is something to align. QVERIFY leaves
           // just this lambda; the loop below goes on with the test marked as failed.
           QVERIFY(studio.ChooseFromMenuBar("arrangeMenu", "alignLeftsAction"));
         },
         "linke Kanten ausrichten"},
        {"reset",
         [](TStudio& studio) {
           studio.Click("Shape1");
           studio.ChooseCell("Height");
           Studio::InspectorView& view = *studio.Window->Inspector()->View();
           // A keyboard request, as from the menu key, sent to the viewport of the grid.
           QContextMenuEvent key(QContextMenuEvent::Keyboard, QPoint(1, 1),
                                 view.viewport()->mapToGlobal(QPoint(1, 1)));
           QApplication::sendEvent(view.viewport(), &key);
           // The menu is still open when sendEvent returns, so it is found here without a watch.
           // Hidden ones of the same name are passed over.
           for (QMenu* menu : view.findChildren<QMenu*>("gridMenu")) {
             if (!menu->isVisible()) continue;
             menu->findChild<QAction*>("resetToDefaultAction")->trigger();
             // Triggering an action from code doesn't close its menu.
             menu->close();
           }
         },
         "Height zurücksetzen"},
    };
    for (const TCase& c : cases) {
      // A new window for each case, so no earlier step is left to undo.
      TStudio studio;
      c.Do(studio);
      QAction* undo = studio.Action("undoAction");
      QAction* redo = studio.Action("redoAction");
      QVERIFY2(undo->isEnabled(), c.What);
      ExpectGerman({undo->text(), undo->toolTip()}, c.What);
      QCOMPARE(undo->text(), QString("&Rückgängig: %1").arg(c.Step));
      // Undo hands the step's name on to the Redo entry and the status bar; the redo further down
      // brings it back to Undo. All four sentences have to hold the same name.
      undo->trigger();
      ExpectGerman({redo->text(), redo->toolTip(), studio.Window->statusBar()->currentMessage()},
                   c.What);
      QCOMPARE(redo->text(), QString("&Wiederholen: %1").arg(c.Step));
      QCOMPARE(studio.Window->statusBar()->currentMessage(),
               QString("Rückgängig gemacht: %1").arg(c.Step));
      redo->trigger();
      ExpectGerman({undo->text(), studio.Window->statusBar()->currentMessage()}, c.What);
      QCOMPARE(undo->text(), QString("&Rückgängig: %1").arg(c.Step));
      QCOMPARE(studio.Window->statusBar()->currentMessage(),
               QString("Wiederhergestellt: %1").arg(c.Step));
    }
  }

  // A drag that a type's bound refuses: the studio's sentence around the class library's message.
  void aRefusedDragSaysWhyInGerman() {
    TStudio studio(StudioTest::kBoundsForm);
    studio.Click("Shape1");
    // Rows count from 0, so row 1 is Far, the form's second component. Far lies outside the canvas
    // and can't be clicked there.
    studio.ClickInList(studio.Window->List()->RowRect(1), Qt::ControlModifier);
    // Far would go to 2147483547 + 120 = 2147483667, which is 20 too many. Shape1 alone could
    // move, but the drag is refused as a whole.
    studio.Drag("Shape1", QPoint(120, 0));
    const QString said = studio.Window->statusBar()->currentMessage();
    ExpectGerman({said}, "the status bar");
    QCOMPARE(said, QString("Far.Left kann den neuen Wert nicht annehmen (Fehler bei "
                           "Bereichsprüfung); es wurde nichts verschoben."));
  }

  // The strip under a refused cell shows the package's and the class library's messages from the
  // package's catalogue.
  void theStripOfARefusedEditIsGerman_data() {
    // Qt Test calls this first and then runs the test of the same name once for each row.
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    // 256 is the smallest whole number above the range.
    QTest::newRow("out of range") << "Opacity"
                                  << "256"
                                  << "Ergebnis 256 des Ausdrucks muss im Bereich [0, 255] liegen";
    QTest::newRow("division by zero") << "Width"
                                      << "1/0"
                                      << "Gleitkommadivision durch Null";
    // "/" divides as floating point and "div" as integers, and each has its own message.
    QTest::newRow("integer division by zero") << "Width"
                                              << "1 div 0"
                                              << "Division durch Null";
    // The German word for Width is no property name: names stay English, and the message quotes
    // what was typed.
    QTest::newRow("unknown name") << "Width"
                                  << "Breite"
                                  << "Keine Eigenschaft namens 'Breite'";
  }
  void theStripOfARefusedEditIsGerman() {
    QFETCH(QString, path);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    TStudio studio;
    studio.Click("Shape1");
    studio.ChooseCell(path.toUtf8());
    studio.Type(typed);
    // Return is not pressed: the strip already answers while the text is being typed.
    const QString strip = studio.OpenCell()->Preview()->text();
    ExpectGerman({strip}, "the strip");
    QCOMPARE(strip, shown);
  }

  void theUnsavedChangesQuestionIsGerman() {
    TStudio studio;
    studio.Click("Shape1");
    studio.ChooseCell("Left");
    studio.Type("80");
    // Committing the value leaves the form changed, which makes the New action below ask.
    studio.Press(Qt::Key_Return);

    QStringList question;
    auto watch = StudioTest::AnswerNextDialog([&question](QWidget* dialog) {
      question = ShownTexts(dialog);
      // Finds the button by its role, whatever its language. Cancel closes the question and lets
      // trigger() return.
      qobject_cast<QMessageBox*>(dialog)->button(QMessageBox::Cancel)->click();
    });
    studio.Action("newAction")->trigger();
    // Stays empty if no dialog came, in which case ExpectGerman would pass without having checked
    // a thing.
    QVERIFY(!question.isEmpty());
    ExpectGerman(question, "the unsaved changes question");
    // Qt's own catalogue supplies these words, and the recorder skips Qt's contexts, so they are
    // checked by name.
    QVERIFY2(question.contains("Abbrechen") && question.contains("Verwerfen"),
             qPrintable(question.join(" | ")));
  }

  void theOpenErrorAndThePackagesDialogAreGerman() {
    TStudio studio;
    const QString broken = studio.Folder.filePath("broken.json");
    QFile file(broken);
    // A lone brace is not complete JSON, so the file has to be refused.
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write("{") == 1);
    file.close();
    QStringList refusal;
    auto watch = StudioTest::AnswerNextDialog([&refusal](QWidget* dialog) {
      refusal = ShownTexts(dialog);
      // Closes the message, as OpenFile waits for it before it returns false.
      static_cast<QDialog*>(dialog)->accept();
    });
    QVERIFY(!studio.Window->OpenFile(broken));
    QVERIFY(refusal.contains("Formular öffnen"));
    ExpectGerman(refusal, "the open error");

    QStringList packages;
    // The assignment deletes the first watch, which stopped when it gave its answer, and starts a
    // new one for the next dialog.
    watch = StudioTest::AnswerNextDialog([&packages](QWidget* dialog) {
      packages = ShownTexts(dialog);
      static_cast<QDialog*>(dialog)->reject();
    });
    studio.Action("packagesAction")->trigger();
    QVERIFY(packages.contains("Geladene Pakete") && packages.contains("Schließen"));
    ExpectGerman(packages, "the packages dialog");
  }
};

QTEST_MAIN(StudioGermanTest)
#include "StudioGermanTest.moc"
