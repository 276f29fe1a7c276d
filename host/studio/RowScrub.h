// The drag on a numeric row's name: pressed and moved sideways, it changes the value of the
// selection live, a step a pixel (Shift: ten; Ctrl: a tenth, on floating-point rows), through
// the row's editor, and letting go makes it one undo step. At the editor's bound the value
// stops and a strip under the row gives the editor's message; Escape puts the values back. A
// plain click still chooses the row, and over a numeric name the cursor shows that it drags.
#pragma once

#include <QObject>
#include <QPoint>
#include <QString>

class QLabel;
class QModelIndex;
class QWidget;

namespace Studio {

class InspectorView;
class StudioDocument;

class RowScrub : public QObject {
  Q_OBJECT

 public:
  // How far the mouse goes before a press on a name becomes a drag, so a click stays a click.
  static constexpr int kThreshold = 4;

  // Listens to the view's viewport; owned by the view.
  RowScrub(InspectorView* view, StudioDocument& document);
  ~RowScrub() override;

  bool IsScrubbing() const { return FScrubbing; }
  // The strip with the editor's message while the value stands at a bound; hidden otherwise.
  QLabel* Strip() const { return FStrip; }

 protected:
  bool eventFilter(QObject* object, QEvent* event) override;

 private:
  // The path of the row whose name is at the point, when that row takes a dragged number.
  QString ScrubbablePathAt(QPoint point) const;
  bool Begin();
  // Moves the value by so many pixels, each worth the step the modifiers give.
  void Step(int pixels, Qt::KeyboardModifiers modifiers);
  // Stores the value live; at a refusal, the value stops at the last one the editor takes.
  void TryValue(double wanted);
  void Finish();
  void Cancel();
  void End();
  void ShowStrip(const QString& message);
  QString Text(double value) const;

  InspectorView* FView;
  // Kept apart from the view: its events keep coming while the view is taken down, when the
  // view can no longer be asked for it.
  QWidget* FViewport;
  StudioDocument& FDocument;
  QLabel* FStrip;
  QString FPath;    // the row pressed on
  QPoint FPressed;  // where, in the viewport
  bool FArmed = false;
  bool FScrubbing = false;
  bool FFloat = false;
  int FLastX = 0;
  double FValue = 0;     // where the drag has taken the value, bound or not
  double FAccepted = 0;  // the last value the editor took
};

}  // namespace Studio
