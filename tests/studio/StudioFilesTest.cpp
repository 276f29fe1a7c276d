// The window's files and questions: save and open again, refused files quoted in a dialog, the
// question about unsaved changes on closing, opening and signals, and the Help and File menus.
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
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

  // Save and Save As never put a file where a pipe or a device stands, even when another program
  // has put it in place of the form's own file since the form was opened: the studio says so in
  // the refusal dialog, the thing stays as it was, and the form keeps its unsaved changes.
  void saveNeverReplacesAPipeOrADevice_data() {
    QTest::addColumn<QString>("made");  // "pipe", "link to pipe", "link to device"
    QTest::addColumn<bool>("saveAs");   // Save As onto another name, or Save to the form's own
    QTest::addColumn<QString>("reason");
    const QString pipe = "it is a pipe, not a regular file";
    QTest::newRow("own file swapped for a pipe") << "pipe" << false << pipe;
    QTest::newRow("own file swapped for a link to a pipe") << "link to pipe" << false << pipe;
    QTest::newRow("own file swapped for a link to a device")
        << "link to device" << false << "it is a device, not a regular file";
    QTest::newRow("save as onto a pipe") << "pipe" << true << pipe;
  }
  void saveNeverReplacesAPipeOrADevice() {
    QFETCH(QString, made);
    QFETCH(bool, saveAs);
    QFETCH(QString, reason);
    if (made == "link to device" && ::geteuid() != 0) QSKIP("Only root may make a device node.");
    TStudio studio;
    studio.Click("Shape1");
    studio.Window->Canvas()->setFocus();
    studio.Press(Qt::Key_Right);
    const QString target = saveAs ? studio.Folder.filePath("other.json") : studio.FormFile;
    if (!saveAs) QVERIFY(QFile::remove(target));
    // The null device's numbers, made in the test's folder, so a wrong save harms nothing.
    const QByteArray thing = studio.Folder.filePath("thing").toLocal8Bit();
    const bool isPipe = made != "link to device";
    QVERIFY(isPipe ? ::mkfifo(thing.constData(), 0644) == 0
                   : ::mknod(thing.constData(), S_IFCHR | 0666, ::makedev(1, 3)) == 0);
    if (made == "pipe")
      QVERIFY(QFile::rename(QString::fromLocal8Bit(thing), target));
    else
      QVERIFY(QFile::link(QString::fromLocal8Bit(thing), target));

    // The dialogs as they come: the file dialog, where the name is typed and Save pressed; its
    // own question whether to replace what is there, answered yes; then the studio's refusal.
    QString shown;
    std::vector<std::unique_ptr<QObject>> watches;  // none goes while its own answer runs
    std::function<void(QWidget*)> answer = [&](QWidget* dialog) {
      // A dialog this test does not expect is closed, so that the test fails instead of waiting.
      const auto unexpected = [dialog](const char* what) {
        qWarning("%s", what);
        static_cast<QDialog*>(dialog)->reject();
      };
      if (auto* files = qobject_cast<QFileDialog*>(dialog)) {
        // It opens in the form's folder: the name alone, typed over the one it suggests.
        auto* name = files->findChild<QLineEdit*>("fileNameEdit");
        auto* buttons = files->findChild<QDialogButtonBox*>();
        if (name == nullptr || buttons == nullptr || !buttons->button(QDialogButtonBox::Save))
          return unexpected("The file dialog has no name field or no Save button.");
        name->selectAll();
        QTest::keyClicks(name, QFileInfo(target).fileName());
        watches.push_back(StudioTest::AnswerNextDialog(answer));
        buttons->button(QDialogButtonBox::Save)->click();
        return;
      }
      auto* box = qobject_cast<QMessageBox*>(dialog);
      if (box == nullptr) return unexpected("A dialog that is no message box came.");
      if (QAbstractButton* yes = box->button(QMessageBox::Yes)) {
        watches.push_back(StudioTest::AnswerNextDialog(answer));
        yes->click();
        return;
      }
      shown = box->text();
      box->accept();
    };
    watches.push_back(StudioTest::AnswerNextDialog(answer));
    if (saveAs)
      studio.Action("saveAsAction")->trigger();
    else
      studio.Press(Qt::Key_S, Qt::ControlModifier);
    QTRY_VERIFY(!shown.isEmpty());
    QCOMPARE(shown, "The form was not saved to '" + target + "': " + reason +
                        ". Whatever was there before is unchanged.");
    QVERIFY(studio.Window->isWindowModified());
    struct stat status {};
    const QByteArray pipeOrDevice = made == "pipe" ? target.toLocal8Bit() : thing;
    QCOMPARE(::lstat(pipeOrDevice.constData(), &status), 0);
    QVERIFY(isPipe ? S_ISFIFO(status.st_mode) : S_ISCHR(status.st_mode));
    QCOMPARE(QFileInfo(target).isSymLink(), made != "pipe");
    // Nothing else was left in the folder: no temporary file, no new file.
    QStringList expected{saveAs ? "form.json" : QString(), made == "pipe" ? QString() : "thing",
                         QFileInfo(target).fileName()};
    expected.removeAll(QString());
    expected.sort();
    QCOMPARE(QDir(studio.Folder.path())
                 .entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot,
                            QDir::Name),
             expected);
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
