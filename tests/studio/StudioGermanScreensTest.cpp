// The German studio on a real X server, saved as pictures: German words are longer than the
// English ones the layout was first drawn for, so each picture is checked for texts drawn whole.
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>

#include "PreviewLine.h"
#include "ScreensSupport.h"
#include "StudioFixture.h"
#include "StudioTranslations.h"

using namespace StudioScreens;
using StudioTest::TStudio;

namespace {

QString Plain(QString text) { return text.remove('&'); }

// The last quarter of where a text of this width starts at `left` holds ink: its end is drawn,
// not cut off or elided. `area` is the widget's or item's box in the picture.
bool EndIsDrawn(const QImage& picture, const QRect& area, int textWidth) {
  const int start = area.left() + (area.width() - textWidth) / 2;
  const QRect lastQuarter(start + textWidth * 3 / 4, area.top(), textWidth / 4, area.height());
  return DarkPixels(picture, lastQuarter) > 0;
}

}  // namespace

class StudioGermanScreensTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    QStandardPaths::setTestModeEnabled(true);
    QCOMPARE(Studio::InstallStudioTranslations(*qApp).size(), 2);
  }

  // The menu bar's German titles each get the room they need, and the strip under a refused
  // cell shows the whole German message.
  void theWindowWithARefusedCell() {
    TStudio studio;
    studio.Click("Shape1");
    studio.ChooseCell("Width");
    studio.Type("1/0");
    Studio::PreviewLine* cell = studio.OpenCell();
    QVERIFY(cell != nullptr);
    QCOMPARE(cell->Preview()->text(), QString("Gleitkommadivision durch Null"));
    const QImage picture = Shoot(*studio.Window, "german-window");

    QMenuBar* bar = studio.Window->menuBar();
    for (QAction* title : bar->actions()) {
      const QRect box(bar->mapTo(studio.Window.get(), bar->actionGeometry(title).topLeft()),
                      bar->actionGeometry(title).size());
      const int width = bar->fontMetrics().horizontalAdvance(Plain(title->text()));
      QVERIFY2(box.width() >= width, qPrintable(title->text()));
      QVERIFY2(EndIsDrawn(picture, box, width), qPrintable(title->text()));
    }
    QLabel* strip = cell->Preview();
    const int stripText = strip->fontMetrics().horizontalAdvance(strip->text());
    QVERIFY2(strip->contentsRect().width() >= stripText || strip->wordWrap(),
             "the strip cuts its message off");
    const QRect stripBox(strip->mapTo(studio.Window.get(), QPoint(0, 0)), strip->size());
    QVERIFY(DarkPixels(picture, stripBox) > 50);
  }

  // The Edit menu, whose German entries are the longest, with every entry drawn to its end.
  void theEditMenu() {
    TStudio studio;
    studio.Click("Shape1");
    QMenu* edit = nullptr;
    for (QMenu* menu : studio.Window->menuBar()->findChildren<QMenu*>())
      if (menu->title() == "&Bearbeiten") edit = menu;
    QVERIFY(edit != nullptr);
    edit->popup(studio.Window->mapToGlobal(QPoint(60, 30)));
    QVERIFY(QTest::qWaitForWindowExposed(edit));
    const QImage picture = Shoot(*edit, "german-edit-menu");
    edit->close();
    for (QAction* entry : edit->actions()) {
      if (entry->isSeparator()) continue;
      const QRect box = edit->actionGeometry(entry);
      const QString shown = Plain(entry->text());
      const int width = edit->fontMetrics().horizontalAdvance(shown);
      QVERIFY2(box.width() > width, qPrintable(shown));
      // The text begins at the first ink right of the icon's column; its last quarter is drawn.
      int first = -1;
      for (int x = box.left() + 22; x < box.right() && first < 0; ++x)
        if (DarkPixels(picture, QRect(x, box.top(), 1, box.height()), 200) > 0) first = x;
      QVERIFY2(first >= 0, qPrintable(shown));
      const QRect lastQuarter(first + width * 3 / 4, box.top(), width / 4, box.height());
      QVERIFY2(DarkPixels(picture, lastQuarter, 200) > 0, qPrintable(shown));
    }
  }

  // The question before a change is lost, with Qt's German buttons wide enough for their words.
  void theUnsavedChangesQuestion() {
    TStudio studio;
    studio.Click("Shape1");
    studio.ChooseCell("Left");
    studio.Type("80");
    studio.Press(Qt::Key_Return);
    QImage picture;
    QStringList buttons;
    bool fits = true;
    const auto watch = StudioTest::AnswerNextDialog([&](QWidget* dialog) {
      auto* box = qobject_cast<QMessageBox*>(dialog);
      QVERIFY(QTest::qWaitForWindowExposed(box));
      picture = Shoot(*box, "german-unsaved-changes");
      for (QAbstractButton* button : box->buttons()) {
        buttons << button->text();
        fits = fits &&
               button->width() >= button->fontMetrics().horizontalAdvance(Plain(button->text()));
      }
      box->button(QMessageBox::Cancel)->click();
    });
    studio.Action("newAction")->trigger();
    QVERIFY(!picture.isNull());
    buttons.sort();
    QCOMPARE(buttons, QStringList({"Abbrechen", "Speichern", "Verwerfen"}));
    QVERIFY(fits);
  }
};

QTEST_MAIN(StudioGermanScreensTest)
#include "StudioGermanScreensTest.moc"
