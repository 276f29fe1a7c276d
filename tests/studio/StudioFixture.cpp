// The studio tests' shared fixture.
#include "StudioFixture.h"

#include <QApplication>
#include <QFile>
#include <QTest>
#include <QTimer>
#include <stdexcept>

#include "ComponentPainter.h"
#include "FormCanvas.h"
#include "PackageLoader.h"

namespace StudioTest {

namespace {
std::vector<SysUtils::TLoadedPackage*> gPackages;
}

const char* const kFixtureForm = R"({
  "form": "TestForm",
  "components": [
    {"name": "Shape1", "class": "TShape",
     "properties": {"Left": 75, "Top": 40, "Width": 64, "Height": 64, "Opacity": 255,
                    "Caption": "Dial"}},
    {"name": "Shape2", "class": "TShape",
     "properties": {"Left": 200, "Top": 40, "Width": 32, "Height": 32, "Opacity": 255}},
    {"name": "OkButton", "class": "TButton",
     "properties": {"Left": 75, "Top": 150, "Width": 75, "Height": 25, "Caption": "OK"}}
  ]
})";

void LoadPackage() { gPackages.push_back(SysUtils::LoadPackage(KESTRUM_BIN_DIR "/Kestrum.so")); }

void UnloadPackages() {
  for (auto package = gPackages.rbegin(); package != gPackages.rend(); ++package)
    SysUtils::UnloadPackage(*package);
  gPackages.clear();
}

TStudio::TStudio(const char* formText) {
  FormFile = Folder.filePath("form.json");
  QFile file(FormFile);
  if (!file.open(QIODevice::WriteOnly) || file.write(formText) < 0)
    throw std::runtime_error("The test could not write its form file.");
  file.close();
  Window = std::make_unique<Studio::MainWindow>(Document);
  Window->show();
  if (!QTest::qWaitForWindowExposed(Window.get()))
    throw std::runtime_error("The window was never shown.");
  if (!Window->OpenFile(FormFile)) throw std::runtime_error("The fixture form was refused.");
}

TStudio::~TStudio() {
  // Nothing of a test may be left to ask about unsaved changes when the window goes.
  Window->setAttribute(Qt::WA_DeleteOnClose, false);
  Window->hide();
  Window.reset();
}

const Designer::TFormComponent& TStudio::Component(const char* name) const {
  for (const Designer::TFormComponent& component : Document.Form().Components)
    if (component.Name == name) return component;
  throw std::runtime_error(std::string("The form has no ") + name + ".");
}

QPoint TStudio::CentreOf(const char* name) const {
  return Studio::ComponentRect(Component(name).Object.get()).center();
}

void TStudio::Click(const char* name, Qt::KeyboardModifiers modifiers) {
  QTest::mouseClick(Window->Canvas(), Qt::LeftButton, modifiers, CentreOf(name));
}

QImage CanvasImage(Studio::MainWindow& window) {
  return window.Canvas()->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

std::pair<int, int> ShapeColumns(const QImage& image, int row) {
  int first = -1, last = -1;
  const QColor fill = Studio::ShapeFillColor;
  for (int x = 0; x < image.width(); ++x) {
    const QColor pixel = image.pixelColor(x, row);
    const bool isFill = std::abs(pixel.red() - fill.red()) < 12 &&
                        std::abs(pixel.green() - fill.green()) < 12 &&
                        std::abs(pixel.blue() - fill.blue()) < 12;
    if (!isFill) continue;
    if (first < 0) first = x;
    last = x;
  }
  return {first, last};
}

void AnswerNextDialog(std::function<void(QWidget* dialog)> answer) {
  auto* timer = new QTimer(qApp);
  timer->setInterval(20);
  QObject::connect(timer, &QTimer::timeout, [timer, answer] {
    QWidget* dialog = QApplication::activeModalWidget();
    if (dialog == nullptr) return;
    timer->stop();
    timer->deleteLater();
    answer(dialog);
  });
  timer->start();
}

}  // namespace StudioTest
