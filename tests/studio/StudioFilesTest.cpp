// The window's files and questions: save and open again, refused files quoted in a dialog, the
// question about unsaved changes on closing, opening and signals, and the Help and File menus.
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QStandardPaths>
#include <QTest>
#include <QTreeWidget>
#include <csignal>

#include "FormCanvas.h"
#include "FormFile.h"
#include "QuitSignals.h"
#include "StudioFixture.h"
#include "components/Components.h"

using StudioTest::TStudio;

using StudioTest::Names;

class StudioFilesTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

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
    QVERIFY(!studio.Action("undoAction")->isEnabled());
  }

  // A form file may hold names of any length; the title and the status line show a huge one by
  // its start and its length, as messages do.
  void hugeNamesAreShownByTheirStartInTheTitleAndTheStatusLine() {
    const std::string formName(100000, 'F'), componentName(100000, 'A');
    TStudio studio(QByteArray::fromStdString(
        R"({"form": ")" + formName + R"(", "components": [{"name": ")" + componentName +
        R"(", "class": "TShape", "properties": {"Left": 10, "Top": 10}}]})"));
    const QString ellipsis = QString::fromUtf8("\xE2\x80\xA6");
    QVERIFY2(studio.Window->windowTitle().startsWith(QString(64, 'F') + ellipsis +
                                                     " (100000 bytes) (form.json)"),
             qPrintable(studio.Window->windowTitle().left(200)));
    studio.Click(componentName.c_str());
    QCOMPARE(studio.Window->findChild<QLabel*>("selectionLabel")->text(),
             QString(64, 'A') + ellipsis + " (100000 bytes)");
  }

  void aRefusedFileIsQuotedAndTheFormStays() {
    TStudio studio;
    studio.Click("Shape1");
    const QString broken = studio.Folder.filePath("broken.json");
    QFile file(broken);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(R"({"form": "X", "components": [{"name": "A", "class": "TNope"}]})");
    file.close();
    QString shown;
    const auto watch = StudioTest::AnswerNextDialog([&shown](QWidget* dialog) {
      shown = static_cast<QMessageBox*>(dialog)->text();
      static_cast<QMessageBox*>(dialog)->accept();
    });
    QVERIFY(!studio.Window->OpenFile(broken));
    QVERIFY2(shown.contains("broken.json") && shown.contains("TNope"), qPrintable(shown));
    QCOMPARE(studio.Document.Form().Name, std::string("TestForm"));
    QCOMPARE(Names(studio.Document.Selection()), QStringList({"Shape1"}));
  }

  void aSaveOverAChangedOrReadOnlyFileIsAskedAbout_data() {
    QTest::addColumn<bool>("readOnly");
    QTest::addColumn<bool>("saveOver");
    QTest::addColumn<QString>("reason");
    const QString changed = "the file has changed on disk since the form was opened or last saved";
    QTest::newRow("changed on disk, save over") << false << true << changed;
    QTest::newRow("changed on disk, keep it") << false << false << changed;
    QTest::newRow("read-only, save over") << true << true << "the file is read-only";
    QTest::newRow("read-only, keep it") << true << false << "the file is read-only";
  }
  void aSaveOverAChangedOrReadOnlyFileIsAskedAbout() {
    QFETCH(bool, readOnly);
    QFETCH(bool, saveOver);
    QFETCH(QString, reason);
    TStudio studio;
    QFile file(studio.FormFile);
    if (readOnly) {
      QVERIFY(file.setPermissions(QFileDevice::ReadOwner));
    } else {
      // Another program's change, behind the studio's back; still a form file.
      QVERIFY(file.open(QIODevice::Append));
      file.write("\n");
      file.close();
    }
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    file.close();
    studio.Click("Shape1");
    studio.Window->Canvas()->setFocus();
    studio.Press(Qt::Key_Right);

    QString question;
    auto watch = StudioTest::AnswerNextDialog([&question, saveOver](QWidget* dialog) {
      auto* box = qobject_cast<QMessageBox*>(dialog);
      question = box->text();
      if (QAbstractButton* answer = box->button(saveOver ? QMessageBox::Save : QMessageBox::Cancel))
        answer->click();
      else
        box->reject();
    });
    studio.Press(Qt::Key_S, Qt::ControlModifier);
    watch.reset();
    QCOMPARE(question, "The form was not saved to '" + studio.FormFile + "': " + reason +
                           ". Whatever was there before is unchanged.\n\nSave over it?");
    QCOMPARE(studio.Window->isWindowModified(), !saveOver);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray after = file.readAll();
    file.close();
    if (saveOver) {
      const Designer::TForm onDisk = Designer::LoadFormFile(studio.FormFile.toStdString());
      QCOMPARE(dynamic_cast<Components::TShape&>(*onDisk.Components[0].Object).FLeft, 76);
    } else {
      QCOMPARE(after, before);
    }
    // Saved over, the file is the form's own again: the next save asks only while the file is
    // read-only, which it stays.
    if (saveOver) {
      bool asked = false;
      const auto none = StudioTest::AnswerNextDialog([&asked](QWidget* dialog) {
        asked = true;
        static_cast<QDialog*>(dialog)->reject();
      });
      studio.Action("saveAction")->trigger();
      QCOMPARE(asked, readOnly);
    }
  }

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
    const Designer::TForm onDisk = Designer::LoadFormFile(studio.FormFile.toStdString());
    QCOMPARE(dynamic_cast<Components::TShape&>(*onDisk.Components[0].Object).FLeft,
             savedOnDisk ? 76 : 75);
  }

  void aSignalToEndAsksAboutUnsavedChanges() {
    TStudio studio;
    Studio::QuitSignals quitSignals;
    connect(&quitSignals, &Studio::QuitSignals::Received, studio.Window.get(), &QWidget::close);
    studio.Click("Shape1");
    studio.Window->Canvas()->setFocus();
    studio.Press(Qt::Key_Right);
    for (const auto& [answer, closed] :
         {std::pair{QMessageBox::Cancel, false}, std::pair{QMessageBox::Discard, true}}) {
      bool asked = false;
      const auto watch = StudioTest::AnswerNextDialog([&asked, answer = answer](QWidget* dialog) {
        asked = true;
        qobject_cast<QMessageBox*>(dialog)->button(answer)->click();
      });
      ::raise(SIGTERM);
      QTRY_VERIFY(asked);
      QCOMPARE(!studio.Window->isVisible(), closed);
    }
  }

  void noQuestionWithoutChanges() {
    TStudio studio;
    bool asked = false;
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

  void menusListPackagesAndRecentFiles() {
    TStudio studio;
    // Select All on the canvas selects the form's components, in their order.
    studio.Window->Canvas()->setFocus();
    studio.Press(Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(Names(studio.Document.Selection()), QStringList({"Shape1", "Shape2", "OkButton"}));

    QStringList package;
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
    QCOMPARE(recent->actions().first()->text(), QFileInfo(studio.FormFile).absoluteFilePath());
  }
};

QTEST_MAIN(StudioFilesTest)
#include "StudioFilesTest.moc"
