// The studio on a real X server: the window is drawn by the platform, grabbed from the screen
// and saved as pictures; each picture is checked for what it should show.
#include <QDir>
#include <QGuiApplication>
#include <QScreen>
#include <QStandardPaths>
#include <QTest>

#include "FormCanvas.h"
#include "StudioFixture.h"

using StudioTest::TStudio;

namespace {

// The window as the X server shows it, saved under the name.
QImage Shoot(QWidget& window, const QString& name) {
  QCoreApplication::processEvents();
  QTest::qWait(100);
  QImage picture = window.screen()->grabWindow(window.winId()).toImage();
  QDir().mkpath(KESTRUM_SCREENS_DIR);
  picture.save(QString(KESTRUM_SCREENS_DIR "/%1.png").arg(name));
  return picture.convertToFormat(QImage::Format_RGB32);
}

}  // namespace

class StudioScreensTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    QStandardPaths::setTestModeEnabled(true);
    StudioTest::LoadPackage();
  }
  void cleanupTestCase() { StudioTest::UnloadPackages(); }

  void sampleFormOpen() {
    TStudio studio;
    studio.Click("Shape1");
    const QImage picture = Shoot(*studio.Window, "sample-form");
    const QPoint origin = studio.Window->Canvas()->mapTo(studio.Window.get(), QPoint(0, 0));
    const int row = origin.y() + studio.CentreOf("Shape1").y() + 10;
    const auto [first, last] = StudioTest::ShapeColumns(picture, row);
    QCOMPARE(first - origin.x(), 75);
    QCOMPARE(last - first + 1, 64);
  }
};

QTEST_MAIN(StudioScreensTest)
#include "StudioScreensTest.moc"
