// What the studio's tests share: the package loaded as the program loads it, small form files
// written for one test, a fresh window per test, and the gestures a person makes on it.
#pragma once

#include <QColor>
#include <QImage>
#include <QList>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <initializer_list>
#include <memory>

#include "ComponentList.h"
#include "MainWindow.h"
#include "PreviewLine.h"
#include "StudioDocument.h"

namespace StudioTest {

// The form every test starts from: Shape1 (Left 75, Width 64, upright and opaque), Shape2 and a
// button; Shape1 and Shape2 hold different Heights so a multi-selection edit shows whose is whose.
extern const char* const kFixtureForm;
// Shape1 at 75,40 and Far beyond the canvas, 100 pixels short of the largest Integer: a drag of
// both to the right is refused by Far's bound.
extern const char* const kBoundsForm;

// A window over its own designer core with Kestrum.so loaded from the build's folder, as
// kestrum-studio loads it by default, shown, with a form written to a temporary folder and opened.
// The grid's step is stored as a person would have set it before the window opened: the default
// one, or 1 for a test that counts pixels of a drag without snapping; 0 leaves what is stored.
class TStudio {
 public:
  explicit TStudio(const QByteArray& formText = kFixtureForm, int gridStep = 8);
  ~TStudio();

  Designer::TDesigner Core;
  Studio::StudioDocument Document{Core};
  std::unique_ptr<Studio::MainWindow> Window;
  QTemporaryDir Folder;
  QString FormFile;

  const Designer::TFormComponent& Component(const char* name) const;
  // The component's stored object, as its class.
  template <class T>
  T& Object(const char* name) const {
    return dynamic_cast<T&>(*Component(name).Object);
  }
  // The component's Left, Top, Width and Height as stored.
  QList<int> Box(const char* name) const;
  // The middle of the component's box, in the canvas's coordinates.
  QPoint CentreOf(const char* name) const;
  void Click(const char* name, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
  // Clicks the middle of a row of the component list (the object tree), which reaches a
  // component that lies out of the canvas's view as well as the form's own row.
  void ClickInList(const QRect& row, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
  // Presses on the component's middle, moves by `by` in a few steps and lets go.
  void Drag(const char* name, QPoint by);
  // A move of the pointer with the left button held and the keys held, as Alt during a drag.
  void MoveHeld(QPoint to, Qt::KeyboardModifiers modifiers);

  // Chooses the grid's row of the property with a click on its value cell.
  void ChooseCell(const char* path);
  // Types the text key by key into whatever has the focus, as a person types.
  void Type(const QString& text);
  void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
  // The middle of the grid's name cell of the property, in the grid's viewport.
  QPoint NameOf(const char* path);
  // Presses on the property's name in the grid and drags sideways by each of `steps` pixels in
  // turn with these keys down, still holding; gives back where the mouse is.
  QPoint PressAndDragName(const char* path, std::initializer_list<int> steps,
                          Qt::KeyboardModifiers modifiers = Qt::NoModifier);
  // Moves the mouse over the grid with the left button held.
  void MoveHeldOverGrid(QPoint to, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
  void ReleaseOverGrid(QPoint at);
  // The open text cell of the grid, or nullptr.
  Studio::PreviewLine* OpenCell() const;
  // The grid's value cell text of the property.
  QString CellText(const char* path) const;
  QAction* Action(const char* name) const;
  // Opens the menu bar's menu of that object name with a click and chooses the entry with Return,
  // as a person does; false, choosing nothing, when the entry is shown disabled.
  bool ChooseFromMenuBar(const char* menu, const char* action);
};

// The names of the components, in the order given.
QStringList Names(const std::vector<Designer::TFormComponent*>& components);
// The names in the component list, in its order, and of its selected rows.
QStringList ListedNames(Studio::ComponentList& list);
QStringList ListSelection(Studio::ComponentList& list);

// The colour's brightness, with each channel weighed as the eye weighs it.
int Brightness(const QColor& c);

// The canvas as it is drawn now.
QImage CanvasImage(Studio::MainWindow& window);
// The part of the canvas in view as the window shows it (its backing store, what the partial
// repaints left), and as a repaint of the whole form draws the same part now.
QImage ShownCanvas(Studio::MainWindow& window);
QImage WholeCanvas(Studio::MainWindow& window);
// The first and last column on the row that hold a shape's fill or edge, or (-1, -1).
std::pair<int, int> ShapeColumns(const QImage& image, int row);
// Runs `answer` on the next modal dialog that opens, from inside its event loop, for as long as
// the returned watch lives: a dialog that never came leaves nothing behind for the next test.
[[nodiscard]] std::unique_ptr<QObject> AnswerNextDialog(
    std::function<void(QWidget* dialog)> answer);
// The same for the next pop-up, a menu that runs its own loop as a context menu does.
[[nodiscard]] std::unique_ptr<QObject> AnswerNextPopup(std::function<void(QWidget* popup)> answer);

}  // namespace StudioTest
