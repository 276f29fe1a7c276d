// What the studio's tests share: the package loaded as the program loads it, small form files
// written for one test, a fresh window per test, and the gestures a person makes on it.
#pragma once

#include <QImage>
#include <QPoint>
#include <QString>
#include <QTemporaryDir>
#include <memory>

#include "MainWindow.h"
#include "StudioDocument.h"

namespace StudioTest {

// Loads Kestrum.so from the build's folder, as kestrum-studio does by default.
void LoadPackage();
void UnloadPackages();

// The form every test starts from: Shape1 (Left 75, Width 64, upright and opaque), Shape2 and a
// button; Shape1 and Shape2 hold different Heights so a multi-selection edit shows whose is whose.
extern const char* const kFixtureForm;

// A window over its own document, shown, with a form written to a temporary folder and opened.
class TStudio {
 public:
  explicit TStudio(const char* formText = kFixtureForm);
  ~TStudio();

  Studio::StudioDocument Document;
  std::unique_ptr<Studio::MainWindow> Window;
  QTemporaryDir Folder;
  QString FormFile;

  const Designer::TFormComponent& Component(const char* name) const;
  // The middle of the component's box, in the canvas's coordinates.
  QPoint CentreOf(const char* name) const;
  void Click(const char* name, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
};

// The canvas as it is drawn now.
QImage CanvasImage(Studio::MainWindow& window);
// The first and last column on the row that hold a shape's fill, or (-1, -1).
std::pair<int, int> ShapeColumns(const QImage& image, int row);
// Runs `answer` on the next modal dialog that opens, from inside its event loop.
void AnswerNextDialog(std::function<void(QWidget* dialog)> answer);

}  // namespace StudioTest
