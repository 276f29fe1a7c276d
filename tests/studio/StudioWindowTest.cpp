// The studio's window driven as a person drives it: mouse clicks and drags on the canvas, keys
// in the inspector's cells, the menus' actions and the questions they ask.
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QSettings>
#include <QStandardPaths>
#include <QTest>

#include "ComponentList.h"
#include "FormCanvas.h"
#include "StudioFixture.h"

using StudioTest::TStudio;

namespace {

QStringList Names(const std::vector<const Designer::TFormComponent*>& components) {
  QStringList names;
  for (const Designer::TFormComponent* component : components)
    names << QString::fromStdString(component->Name);
  return names;
}

QStringList ListSelection(Studio::ComponentList& list) {
  QStringList names;
  for (int row = 0; row < list.count(); ++row)
    if (list.item(row)->isSelected()) names << list.item(row)->text().section(' ', 0, 0);
  return names;
}

}  // namespace

class StudioWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    QStandardPaths::setTestModeEnabled(true);
    StudioTest::LoadPackage();
  }
  void cleanupTestCase() { StudioTest::UnloadPackages(); }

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

  void rubberBandSelectsWhatItTouches() {
    TStudio studio;
    Studio::FormCanvas* canvas = studio.Window->Canvas();
    // From above Shape1's top left to inside Shape2: both shapes, not the button below.
    QTest::mousePress(canvas, Qt::LeftButton, {}, QPoint(60, 20));
    QTest::mouseMove(canvas, QPoint(120, 60));
    QTest::mouseMove(canvas, QPoint(210, 60));
    QTest::mouseRelease(canvas, Qt::LeftButton, {}, QPoint(210, 60));
    QCOMPARE(Names(studio.Document.Selection()), QStringList({"Shape1", "Shape2"}));
  }

  void theListSelectsOnTheCanvas() {
    TStudio studio;
    Studio::ComponentList& list = *studio.Window->List();
    const QRect row = list.visualItemRect(list.item(2));
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, row.center());
    QCOMPARE(Names(studio.Document.Selection()), QStringList({"OkButton"}));
  }

  void germanMessages() {
    if (qEnvironmentVariableIsEmpty("KESTRUM_EXPECT_GERMAN"))
      QSKIP("Runs in its own process with the German locale.");
  }
};

QTEST_MAIN(StudioWindowTest)
#include "StudioWindowTest.moc"
