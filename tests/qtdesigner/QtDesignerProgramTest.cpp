// The `designer` program itself with the plugin from the build, on a virtual X server, driven
// by real keys and clicks (xdotool) as a person drives it. The screen is rendered to pictures
// that the checks read, and the form file Qt Designer saves is read back.
//
// The places clicked are those of Qt Designer 6.4's default window on a fresh profile (a
// 1280x900 screen, the DejaVu fonts): a Qt release that lays it out otherwise fails here first.
#include <QClipboard>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QProcess>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Places in Qt Designer's default window.
const QPoint kButtonInInspector(472, 148);     // the okButton row of the object inspector
const QPoint kPropertyFilter(577, 295);        // the property editor's filter
const QPoint kExpandFirst(412, 380);           // the arrow of the first property under its group
const QPoint kFieldValue(650, 398);            // the value cell of that property's first field
const QRect kPreviewStrip(553, 407, 298, 20);  // just below that cell
const QRect kCellText(555, 390, 280, 16);      // the cell's text

const char* const kForm = R"(<?xml version="1.0" encoding="UTF-8"?>
<ui version="4.0">
 <class>Sample</class>
 <widget class="QWidget" name="Sample">
  <property name="geometry"><rect><x>0</x><y>0</y><width>300</width><height>200</height></rect></property>
  <widget class="QPushButton" name="okButton">
   <property name="geometry"><rect><x>20</x><y>20</y><width>100</width><height>30</height></rect></property>
   <property name="text"><string>OK</string></property>
  </widget>
 </widget>
 <resources/>
 <connections/>
</ui>
)";

// How many pixels of the area are within a small distance of the colour.
int PixelsLike(const QImage& image, const QRect& area, QColor colour, int tolerance = 12) {
  int count = 0;
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) {
      const QColor c = image.pixelColor(x, y);
      if (std::abs(c.red() - colour.red()) <= tolerance &&
          std::abs(c.green() - colour.green()) <= tolerance &&
          std::abs(c.blue() - colour.blue()) <= tolerance) {
        ++count;
      }
    }
  }
  return count;
}

// The width of the minimumSize property in a saved form; 0 when the form does not set it.
int MinimumWidth(const QString& saved) {
  const qsizetype at = saved.indexOf("name=\"minimumSize\"");
  if (at < 0) return 0;
  const qsizetype from = saved.indexOf("<width>", at);
  const qsizetype to = saved.indexOf("</width>", from);
  if (from < 0 || to < 0) return -1;
  return saved.mid(from + 7, to - from - 7).toInt();
}

}  // namespace

class QtDesignerProgramTest : public QObject {
  Q_OBJECT

 private:
  QTemporaryDir FFolder;
  QProcess FDesigner;
  QString FFormFile;

  static void Xdo(const QStringList& arguments) {
    QCOMPARE(QProcess::execute("xdotool", arguments), 0);
    QTest::qWait(250);
  }
  static void Click(QPoint at) {
    Xdo({"mousemove", QString::number(at.x()), QString::number(at.y()), "click", "1"});
    QTest::qWait(250);
  }
  static void Keys(const QString& keys) {
    Xdo(QStringList{"key", "--delay", "40"} + keys.split(' '));
  }
  static void Type(const QString& text) { Xdo({"type", "--delay", "40", text}); }
  // The screen now, kept beside the build for a person to look at.
  static QImage Picture(const QString& name) {
    QTest::qWait(300);
    const QImage image = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
    QDir().mkpath(KESTRUM_SCREENS_DIR);
    image.save(QString(KESTRUM_SCREENS_DIR) + "/qtdesigner-" + name + ".png");
    return image;
  }
  // Saves with Ctrl+S and reads the file once Qt Designer has written it.
  QString Saved() {
    const QDateTime before = QFileInfo(FFormFile).lastModified();
    QTest::qWait(20);  // a write in the same instant would not show in the file's time
    Keys("ctrl+s");
    QDeadlineTimer deadline(5000);
    while (QFileInfo(FFormFile).lastModified() == before && !deadline.hasExpired()) {
      QTest::qWait(50);
    }
    QTest::qWait(100);
    QFile file(FFormFile);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(file.readAll());
  }
  // The picture once the area shows enough of the colour, or after five seconds; a machine
  // under load may take its time to draw.
  static QImage PictureShowing(const QString& name, const QRect& area, QColor colour, int least) {
    QImage image = Picture(name);
    QDeadlineTimer deadline(5000);
    while (PixelsLike(image, area, colour) <= least && !deadline.hasExpired()) {
      image = Picture(name);
    }
    return image;
  }
  void OpenWidthCell() {
    Click(kFieldValue);
    Keys("ctrl+a");
  }

 private slots:
  void initTestCase() {
    QVERIFY(FFolder.isValid());
    FFormFile = FFolder.filePath("form.ui");
    QFile form(FFormFile);
    QVERIFY(form.open(QIODevice::WriteOnly));
    form.write(kForm);
    form.close();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // A fresh profile: Qt Designer's default window, no form dialog remembered.
    environment.insert("HOME", FFolder.filePath("home"));
    environment.insert("XDG_CONFIG_HOME", FFolder.filePath("home/.config"));
    environment.insert("QT_PLUGIN_PATH", KESTRUM_PLUGIN_DIR);
    environment.remove("QT_QPA_PLATFORM");
    if (const QString preload = KESTRUM_DESIGNER_PRELOAD; !preload.isEmpty()) {
      // The sanitizer build's plugin needs the sanitizer runtimes, which Qt Designer lacks; its
      // own leaks at exit are not the plugin's.
      environment.insert("LD_PRELOAD", preload);
      environment.insert("ASAN_OPTIONS", "detect_leaks=0:abort_on_error=1");
    }
    FDesigner.setProcessEnvironment(environment);
    FDesigner.setProcessChannelMode(QProcess::ForwardedChannels);
    FDesigner.start(KESTRUM_DESIGNER_PROGRAM, {FFormFile});
    QVERIFY(FDesigner.waitForStarted());
    QTRY_COMPARE_WITH_TIMEOUT(QProcess::execute("xdotool", {"search", "--name", "Qt Designer"}), 0,
                              30000);
    QTest::qWait(1500);
    Click(kButtonInInspector);
    Click(kPropertyFilter);
    Type("minimumSize");
    Click(kExpandFirst);
  }

  void cleanupTestCase() {
    FDesigner.kill();
    FDesigner.waitForFinished();
  }

  void expressionTypedKeyByKeyPreviewsAndStores() {
    OpenWidthCell();
    Type("width div 2 + 10");
    const QImage preview = PictureShowing("preview", kPreviewStrip, QColor(0xf1, 0xf8, 0xe9), 500);
    // The green note below the cell.
    QVERIFY(PixelsLike(preview, kPreviewStrip, QColor(0xf1, 0xf8, 0xe9)) > 500);
    QVERIFY(PixelsLike(preview, kPreviewStrip, QColor(0x1b, 0x5e, 0x20), 60) > 10);
    Keys("Return");
    QCOMPARE(MinimumWidth(Saved()), 60);
    // Edit > Undo gives the old value back.
    Click({56, 8});
    Picture("edit-menu");
    Click({215, 29});
    QCOMPARE(MinimumWidth(Saved()), 0);
    QCOMPARE(FDesigner.state(), QProcess::Running);
  }

  void refusedTextShowsTheMessageAndStoresNothing() {
    OpenWidthCell();
    Type("Nope + 1");
    Keys("Return");
    const QImage refused = PictureShowing("refused", kPreviewStrip, QColor(0xff, 0xf8, 0xe1), 500);
    QVERIFY(PixelsLike(refused, kPreviewStrip, QColor(0xff, 0xf8, 0xe1)) > 500);
    QVERIFY(PixelsLike(refused, kPreviewStrip, QColor(0xb7, 0x1c, 0x1c), 60) > 10);
    // The word that stopped evaluation is underlined in red.
    QVERIFY(PixelsLike(refused, kCellText, QColor(211, 47, 47), 30) > 20);
    Keys("Escape");
    QCOMPARE(MinimumWidth(Saved()), 0);
  }

  // Rows run in order; each says the minimumSize width the saved form holds after it.
  void sumsResultsAndPlainNumbers_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("width");
    QTest::newRow("sum") << "120+5" << 125;
    QTest::newRow("below the cell's bounds") << "0 - 1" << 125;
    QTest::newRow("plain number") << "42" << 42;
  }
  void sumsResultsAndPlainNumbers() {
    QFETCH(QString, text);
    QFETCH(int, width);
    OpenWidthCell();
    Type(text);
    Keys("Return");
    if (QTest::currentDataTag() == QString("below the cell's bounds")) {
      const QImage refused =
          PictureShowing("out-of-range", kPreviewStrip, QColor(0xff, 0xf8, 0xe1), 500);
      QVERIFY(PixelsLike(refused, kPreviewStrip, QColor(0xff, 0xf8, 0xe1)) > 500);
      Keys("Escape");
    }
    QCOMPARE(MinimumWidth(Saved()), width);
  }

  // A refused paste of a megabyte, then Escape: Qt Designer goes on.
  void escapeAfterARefusedPaste() {
    QGuiApplication::clipboard()->setText(QString(1 << 20, QChar('x')));
    OpenWidthCell();
    Keys("ctrl+v");
    Keys("Return");
    const QImage refused =
        PictureShowing("refused-paste", kPreviewStrip, QColor(0xff, 0xf8, 0xe1), 500);
    QVERIFY(PixelsLike(refused, kPreviewStrip, QColor(0xff, 0xf8, 0xe1)) > 500);
    Keys("Escape");
    QTest::qWait(500);
    QCOMPARE(FDesigner.state(), QProcess::Running);
    QCOMPARE(MinimumWidth(Saved()), 42);
  }
};

QTEST_MAIN(QtDesignerProgramTest)
#include "QtDesignerProgramTest.moc"
