// The canvas and the component list driven with the mouse and the keys: selecting, moving,
// resizing and nudging as one step each, refusals, and forms whose values no window could show.
#include <QDir>
#include <QPainter>
#include <QRegularExpression>
#include <QScreen>
#include <QStandardPaths>
#include <QStatusBar>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>

#include "ComponentList.h"
#include "ComponentPainter.h"
#include "FormCanvas.h"
#include "InspectorGrid.h"
#include "InspectorModel.h"
#include "StudioFixture.h"
#include "components/Components.h"

using StudioTest::TStudio;

using StudioTest::ListSelection;
using StudioTest::Names;

class StudioCanvasTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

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

    // A click on the empty form selects the form itself, and no component.
    QTest::mouseClick(studio.Window->Canvas(), Qt::LeftButton, {}, QPoint(5, 5));
    QVERIFY(studio.Document.Core().FormSelected());
    QVERIFY(ListSelection(*studio.Window->List()).isEmpty());
  }

  // The canvas repaints only what a selection or a drag changes; what the window shows (its
  // backing store, not a fresh picture) must hold no handle or outline that went away.
  void partialRepaintsLeaveNothingBehind() {
    // Without snapping, so that the outline stands where the pointer put it.
    TStudio studio(StudioTest::kFixtureForm, 1);
    Studio::FormCanvas* canvas = studio.Window->Canvas();
    const auto shown = [&] {
      QApplication::processEvents();
      const QImage window = studio.Window->screen()->grabWindow(studio.Window->winId()).toImage();
      return window.copy(QRect(canvas->mapTo(studio.Window.get(), QPoint(0, 0)), canvas->size()))
          .convertToFormat(QImage::Format_RGB32);
    };
    const QColor mark(20, 20, 20);  // handles and outlines
    // Whether any pixel of the mark's colour lies within the rectangle of the canvas.
    const auto marked = [&](const QImage& picture, const QRect& area) {
      for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
          if (picture.rect().contains(x, y) && picture.pixelColor(x, y) == mark) return true;
        }
      }
      return false;
    };
    // The top left handle of a component's box, and a band around the box for outlines.
    const auto corner = [&](const char* name) {
      const QPoint topLeft = canvas->ToCanvas(
          Studio::ComponentRect(studio.Core.Bounds(studio.Component(name))).topLeft());
      return QRect(topLeft - QPoint(3, 3), QSize(7, 7));
    };
    studio.Click("Shape1");
    QVERIFY(marked(shown(), corner("Shape1")));
    studio.Click("Shape2");
    QImage picture = shown();
    QVERIFY(!marked(picture, corner("Shape1")));
    QVERIFY(marked(picture, corner("Shape2")));

    // A drag shows the outline where it goes; Escape takes it away and moves nothing.
    const QPoint from = studio.CentreOf("Shape2");
    const QRect ghost = corner("Shape2").translated(60, 80);
    QTest::mousePress(canvas, Qt::LeftButton, {}, from);
    // Each frame is drawn before the next move, as a person's drag is.
    for (int step = 1; step <= 4; ++step) {
      QTest::mouseMove(canvas, from + QPoint(60, 80) * step / 4);
      shown();
    }
    picture = shown();
    QVERIFY(marked(picture, ghost));
    // Where the outline stood half way, no trace is left.
    QVERIFY(!marked(picture, corner("Shape2").translated(30, 40)));
    QTest::keyClick(canvas, Qt::Key_Escape);
    QTest::mouseRelease(canvas, Qt::LeftButton, {}, from + QPoint(60, 80));
    picture = shown();
    QVERIFY(!marked(picture, ghost));
    QVERIFY(marked(picture, corner("Shape2")));
    QVERIFY(!studio.Document.Modified());
  }

  // After a change of the form the canvas draws its picture of the components again only where
  // components entered, left or look different. What the window then shows must be what a whole
  // repaint of the form gives, pixel for pixel, whatever the change: nothing stale left behind
  // where a component was, and nothing missing where one overlaps the change.
  void partialPicturesEqualAWholeRepaint() {
    TStudio studio(R"({
      "form": "Overlaps",
      "components": [
        {"name": "Back", "class": "TControl",
         "properties": {"Left": 40, "Top": 30, "Width": 220, "Height": 150, "Caption": "Back"}},
        {"name": "Shape1", "class": "TShape",
         "properties": {"Left": 60, "Top": 50, "Width": 80, "Height": 60, "Caption": "One"}},
        {"name": "Turned", "class": "TShape",
         "properties": {"Left": 150, "Top": 60, "Width": 90, "Height": 30, "Angle": 30}},
        {"name": "OkButton", "class": "TButton",
         "properties": {"Left": 100, "Top": 90, "Width": 75, "Height": 25, "Caption": "OK"}},
        {"name": "Far", "class": "TButton",
         "properties": {"Left": 300, "Top": 200, "Width": 75, "Height": 25, "Caption": "&Far"}}
      ]
    })");
    Studio::FormCanvas* canvas = studio.Window->Canvas();
    const auto visible = [&] { return canvas->visibleRegion().boundingRect(); };
    // What the window shows of the canvas: its backing store, not a fresh picture.
    const auto shown = [&] {
      QApplication::processEvents();
      const QImage window = studio.Window->screen()->grabWindow(studio.Window->winId()).toImage();
      return window.copy(visible().translated(canvas->mapTo(studio.Window.get(), QPoint(0, 0))))
          .convertToFormat(QImage::Format_RGB32);
    };
    const auto whole = [&] {
      QImage picture(visible().size(), QImage::Format_RGB32);
      QPainter painter(&picture);
      painter.translate(-visible().topLeft());
      canvas->PaintForm(painter, visible());
      painter.end();
      return picture;
    };
    const auto same = [&](const char* step) {
      const QImage now = shown();
      const QImage expected = whole();
      if (now == expected) return true;
      now.save(QDir::temp().filePath(QString("kestrum-partial-%1.png").arg(step)));
      expected.save(QDir::temp().filePath(QString("kestrum-partial-%1-whole.png").arg(step)));
      return false;
    };
    const auto commit = [&](const char* name, const char* path, const char* text) {
      studio.Core.Select({name});
      return studio.Core.Commit(path, text).Accepted();
    };
    shown();
    QVERIFY(same("opened"));

    studio.Click("Shape1");
    QTest::keyClick(canvas, Qt::Key_Right, Qt::ControlModifier);
    QVERIFY(same("nudged"));
    studio.Drag("OkButton", QPoint(40, 30));
    QVERIFY(same("dragged"));
    QVERIFY(commit("Turned", "Angle", "75"));
    QVERIFY(same("turned"));
    QVERIFY(commit("OkButton", "Caption", "'Cancel'"));
    QVERIFY(same("captioned"));
    QVERIFY(commit("Back", "Enabled", "False"));
    QVERIFY(same("disabled"));
    QVERIFY(commit("Far", "Left", "Left - 220"));
    QVERIFY(same("moved-under"));

    studio.Core.Select({"Shape1"});
    studio.Action("deleteAction")->trigger();
    QVERIFY(same("deleted"));
    studio.Action("undoAction")->trigger();
    QVERIFY(same("undone"));
    studio.Action("redoAction")->trigger();
    QVERIFY(same("redone"));
    studio.Action("undoAction")->trigger();
    studio.Core.Select({"Back"});
    studio.Action("frontAction")->trigger();
    QVERIFY(same("to-front"));
    // The canvas keeps every box from the last change of the form, for the handles too: a step
    // that resizes every selected component, a caption font changed and a file opened in place
    // of the form must not leave handles or captions where they were.
    studio.Core.SelectAll();
    QVERIFY(same("all-selected"));
    QVERIFY(studio.Core.Commit("Width", "Width + 7").Accepted());
    QVERIFY(same("all-widened"));
    QVERIFY(studio.Core.Commit("Top", "Top + 5").Accepted());
    QVERIFY(same("all-lowered"));
    QVERIFY(commit("Shape1", "Font.Size", "14"));
    QVERIFY(same("caption-font"));
    studio.Action("undoAction")->trigger();
    QVERIFY(same("caption-font-undone"));
    for (int step = 0; step < 9; ++step) studio.Action("undoAction")->trigger();
    QVERIFY(same("all-undone"));
  }

  // A push button's label is copied from a picture the style drew once for its caption: the
  // button must look as the style's own drawing of the whole button, in every state.
  void buttonsLookAsTheStyleDrawsThem_data() {
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("isDefault");
    QTest::addColumn<QSize>("size");
    QTest::newRow("enabled") << "OK" << true << false << QSize(75, 25);
    QTest::newRow("disabled") << "Cancel" << false << false << QSize(75, 25);
    QTest::newRow("default") << "Apply" << true << true << QSize(80, 30);
    QTest::newRow("wider than the box")
        << "A caption far too long" << true << false << QSize(40, 20);
    // Cut off at the contents' edges, on both parities, across and down.
    QTest::newRow("narrower than its caption") << "C4804" << true << false << QSize(18, 32);
    QTest::newRow("narrower, odd") << "C4804" << true << false << QSize(17, 32);
    QTest::newRow("lower than its caption") << "Cancel" << true << false << QSize(75, 11);
    QTest::newRow("mnemonic") << "&Save" << true << false << QSize(75, 25);
  }
  void buttonsLookAsTheStyleDrawsThem() {
    QFETCH(QString, caption);
    QFETCH(bool, enabled);
    QFETCH(bool, isDefault);
    QFETCH(QSize, size);
    QWidget widget;  // for the studio's style and font
    const QStyle& style = *widget.style();
    const std::string text = caption.toStdString();
    Designer::TComponentLook look;
    look.Kind = Designer::TLookKind::Button;
    look.Caption = &text;
    look.Enabled = enabled;
    look.Default = isDefault;
    const QRect box(QPoint(6, 5), size);
    const auto picture = [&](const auto& paint) {
      QImage image(box.size() + QSize(12, 10), QImage::Format_ARGB32_Premultiplied);
      image.fill(Qt::white);
      QPainter painter(&image);
      painter.setFont(widget.font());
      paint(painter);
      painter.end();
      return image;
    };
    const QImage drawn =
        picture([&](QPainter& painter) { Studio::PaintComponent(painter, style, look, box, box); });
    const QImage expected = picture([&](QPainter& painter) {
      QStyleOptionButton option;
      option.rect = box;
      option.text = caption;
      option.state = QStyle::State_Raised;
      if (enabled) option.state |= QStyle::State_Enabled;
      if (isDefault) option.features |= QStyleOptionButton::DefaultButton;
      option.palette = QPalette(QColor(235, 235, 235));
      // As a disabled push button of its own draws itself.
      if (!enabled) option.palette.setCurrentColorGroup(QPalette::Disabled);
      option.fontMetrics = painter.fontMetrics();
      style.drawControl(QStyle::CE_PushButton, &option, &painter);
    });
    QCOMPARE(drawn, expected);
  }

  // Captions of panels and shapes are copied from pictures kept per caption, colour and the
  // fraction of a pixel they start at: they must fall on the pixels the glyphs drawn in place
  // cover, within the one level of a colour that a picture's own blending may round away. A
  // painter at a hair under full opacity draws a panel's glyphs in place and everything else as
  // at full opacity; a shape turned a whole turn draws its glyphs in place, upright.
  void captionsLookAsDrawnInPlace_data() {
    QTest::addColumn<int>("kind");  // 0 a panel, 1 a shape
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("colour");
    QTest::newRow("panel") << 0 << "Panel1" << QSize(64, 32) << 0;
    QTest::newRow("panel cut off") << 0 << "C4804" << QSize(17, 32) << 0;
    QTest::newRow("shape") << 1 << "Dial" << QSize(64, 32) << 0;
    QTest::newRow("shape at half a pixel") << 1 << "Dial" << QSize(65, 33) << 0x0000FF;
    QTest::newRow("shape cut off") << 1 << "C4804" << QSize(18, 12) << 0x00FF00;
  }
  void captionsLookAsDrawnInPlace() {
    QFETCH(int, kind);
    QFETCH(QString, caption);
    QFETCH(QSize, size);
    QFETCH(int, colour);
    QWidget widget;
    const std::string text = caption.toStdString();
    const std::string font = "Sans";
    const QRect box(QPoint(5, 3), size);
    const auto picture = [&](bool inPlace, const std::string* shown) {
      Designer::TComponentLook look;
      look.Kind = kind == 0 ? Designer::TLookKind::Panel : Designer::TLookKind::Shape;
      look.Caption = shown;
      look.FontName = &font;
      look.FontColor = colour;
      if (inPlace && kind == 1) look.Angle = 360;
      QImage image(box.size() + QSize(10, 6), QImage::Format_ARGB32_Premultiplied);
      image.fill(Qt::white);
      QPainter painter(&image);
      painter.setFont(widget.font());
      if (inPlace && kind == 0) painter.setOpacity(1 - 1e-9);
      // Twice: the first drawing keeps the picture, the second copies it.
      for (int time = 0; time < 2; ++time)
        Studio::PaintComponent(painter, *widget.style(), look, box, image.rect());
      painter.end();
      return image;
    };
    const QImage inPlace = picture(true, &text);
    const QImage copied = picture(false, &text);
    QVERIFY(inPlace != picture(true, nullptr));  // the caption shows
    int differ = 0, worst = 0;
    for (int y = 0; y < copied.height(); ++y) {
      for (int x = 0; x < copied.width(); ++x) {
        const QRgb a = copied.pixel(x, y), b = inPlace.pixel(x, y);
        if (a == b) continue;
        ++differ;
        worst = std::max({worst, std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                          std::abs(qBlue(a) - qBlue(b))});
      }
    }
    QVERIFY2(worst <= 1,
             qPrintable(QString("%1 pixels differ, by up to %2 levels").arg(differ).arg(worst)));
  }

  // A panel's frame is copied from a picture kept per size: each size must show its own
  // outline, its lit top and left and its light inside, the first time and every time after,
  // also past the sizes that are kept.
  void panelsShowTheirFrameAtEverySize_data() {
    QTest::addColumn<QSize>("size");
    QTest::newRow("usual") << QSize(64, 32);
    QTest::newRow("narrow") << QSize(17, 32);
    QTest::newRow("the same again") << QSize(64, 32);
    QTest::newRow("beyond the kept sizes") << QSize(600, 20);
  }
  void panelsShowTheirFrameAtEverySize() {
    QFETCH(QSize, size);
    QWidget widget;
    Designer::TComponentLook look;
    look.Kind = Designer::TLookKind::Panel;
    const QRect box(QPoint(3, 2), size);
    for (int time = 0; time < 2; ++time) {
      QImage image(box.size() + QSize(6, 4), QImage::Format_ARGB32_Premultiplied);
      image.fill(Qt::black);
      QPainter painter(&image);
      Studio::PaintComponent(painter, *widget.style(), look, box, image.rect());
      painter.end();
      const QRgb outline = qRgb(120, 120, 120), lit = qRgb(255, 255, 255),
                 inside = qRgb(250, 250, 250), around = qRgb(0, 0, 0);
      const int right = box.right(), bottom = box.bottom();
      const struct {
        QPoint At;
        QRgb Colour;
      } pixels[] = {{box.topLeft(), outline},
                    {QPoint(right, bottom), outline},
                    {QPoint(right, box.top() + 5), outline},
                    {box.topLeft() + QPoint(1, 1), lit},
                    {QPoint(right - 2, box.top() + 1), lit},
                    {QPoint(box.left() + 1, bottom - 2), lit},
                    {QPoint(right - 1, bottom - 1), inside},
                    {box.topLeft() + QPoint(2, 2), inside},
                    {box.topLeft() - QPoint(1, 1), around},
                    {QPoint(right + 1, bottom + 1), around}};
      for (const auto& pixel : pixels) {
        QCOMPARE(QColor(image.pixel(pixel.At)), QColor(pixel.Colour));
      }
    }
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
    const QRect row = list.RowRect(2);
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, row.center());
    QCOMPARE(Names(studio.Document.Selection()), QStringList({"OkButton"}));
  }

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
    // Pixels as the pointer moves them; snapping has tests of its own.
    TStudio studio(StudioTest::kFixtureForm, 1);
    studio.Click("Shape1");
    QWidget* canvas = studio.Window->Canvas();
    switch (gesture) {
      case 0:
        studio.Drag("Shape1", QPoint(30, 20));
        break;
      case 1: {
        const QPoint corner(75 + 63, 40 + 63);
        QTest::mousePress(canvas, Qt::LeftButton, {}, corner);
        QTest::mouseMove(canvas, corner + QPoint(10, 5));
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
    const auto& shape = studio.Object<Components::TShape>("Shape1");
    QCOMPARE((QList<int>{shape.FLeft, shape.FTop, shape.FWidth, shape.FHeight}), after);
    QCOMPARE(studio.Action("undoAction")->text(), "&Undo " + step);
    // The grid follows the stored values at once.
    QCOMPARE(studio.CellText("Left"), QString::number(after[0]));

    studio.Action("undoAction")->trigger();
    QCOMPARE((QList<int>{shape.FLeft, shape.FTop, shape.FWidth, shape.FHeight}),
             (QList<int>{75, 40, 64, 64}));
    QVERIFY(!studio.Action("undoAction")->isEnabled());
  }

  void aMultiSelectionDragMovesEachFromItsPlace() {
    TStudio studio(StudioTest::kFixtureForm, 1);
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

  void aDragPastATypesBoundIsRefused() {
    TStudio studio(StudioTest::kBoundsForm);
    studio.Click("Shape1");
    studio.ClickInList(studio.Window->List()->RowRect(1), Qt::ControlModifier);
    QCOMPARE(Names(studio.Document.Selection()), QStringList({"Shape1", "Far"}));
    studio.Drag("Shape1", QPoint(120, 0));
    // Nothing moved, not even the component that would have fitted.
    QCOMPARE(studio.Object<Components::TShape>("Shape1").FLeft, 75);
    QCOMPARE(studio.Object<Components::TShape>("Far").FLeft, 2147483547);
    QVERIFY(!studio.Action("undoAction")->isEnabled());
    QCOMPARE(studio.Window->statusBar()->currentMessage(),
             QString("Far.Left cannot take the new value (Range check error); nothing was moved."));
  }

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
    QTest::failOnWarning(QRegularExpression("QPainter|QPixmap"));
    const QImage canvas = StudioTest::CanvasImage(*studio.Window);
    const Studio::FormCanvas& view = *studio.Window->Canvas();
    // The button covers the form from near its top left: its face, not the form's grid.
    QVERIFY(canvas.pixelColor(view.ToCanvas({150, 300})) !=
            canvas.pixelColor(view.ToCanvas({3, 3})));
    studio.Click("Turned");
    QCOMPARE(Names(studio.Document.Selection()), QStringList({"Turned"}));
  }

  void componentsLeftOfOrAboveTheFormsCornerCanBeReached() {
    // Dragged or typed there, a component may stand partly or wholly at negative places.
    TStudio studio(R"({"form": "Off", "components": [
      {"name": "West", "class": "TShape",
       "properties": {"Left": -300, "Top": 40, "Width": 100, "Height": 50}},
      {"name": "North", "class": "TShape",
       "properties": {"Left": 60, "Top": -120, "Width": 100, "Height": 50}}]})",
                   1);
    Studio::FormCanvas& canvas = *studio.Window->Canvas();
    // The canvas reaches past the leftmost and the topmost with the margin it has elsewhere.
    QCOMPARE(canvas.ToCanvas({-300, -120}), QPoint(40, 40));
    QVERIFY(canvas.minimumWidth() >= 300 + 400);
    QVERIFY(canvas.minimumHeight() >= 120 + 300);
    const QImage image = StudioTest::CanvasImage(*studio.Window);
    for (const char* name : {"West", "North"}) {
      // Drawn where the canvas shows it, and picked there by a click.
      const QPoint middle = studio.CentreOf(name);
      const std::pair<int, int> fill = StudioTest::ShapeColumns(image, middle.y());
      QVERIFY2(fill.first >= 0 && fill.first < middle.x() && middle.x() < fill.second, name);
      studio.Click(name);
      QCOMPARE(Names(studio.Document.Selection()), QStringList({name}));
    }
    // A drag moves by what the pointer moved, whatever the origin: West to -250, 40.
    studio.Drag("West", QPoint(50, 0));
    QCOMPARE(studio.Object<Components::TShape>("West").FLeft, -250);
    QCOMPARE(canvas.ToCanvas({-250, -120}), QPoint(40, 40));
    // Once nothing stands above the form's corner, the canvas begins at its top again.
    studio.Click("North");
    for (int i = 0; i < 20; ++i) studio.Press(Qt::Key_Down, Qt::ControlModifier);
    QCOMPARE(studio.Object<Components::TShape>("North").FTop, 40);
    QCOMPARE(canvas.ToForm({0, 0}), QPoint(-290, 0));
  }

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
};

QTEST_MAIN(StudioCanvasTest)
#include "StudioCanvasTest.moc"
