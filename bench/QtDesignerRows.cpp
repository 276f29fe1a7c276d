// The Qt Designer plugin's rows, in Qt Designer's own components on Qt's offscreen platform
// with a form of 1,000 push buttons: a keystroke's preview in a cell, and Return to the value
// stored through Qt Designer's form window cursor.
#include <benchmark/benchmark.h>

#include <QAbstractSpinBox>
#include <QApplication>
#include <QDesignerComponents>
#include <QDesignerFormEditorInterface>
#include <QDesignerFormWindowCursorInterface>
#include <QDesignerFormWindowInterface>
#include <QDesignerFormWindowManagerInterface>
#include <QDesignerIntegration>
#include <QDesignerPropertyEditorInterface>
#include <QDesignerPropertySheetExtension>
#include <QExtensionManager>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSpinBox>
#include <QTreeView>
#include <QUndoStack>
#include <filesystem>
#include <memory>

#include "BenchRows.h"
#include "ExpressionCells.h"

namespace KestrumBench {

namespace {

// Two benchmark rows send key events to a live Qt Designer property editor. Each row builds its
// own TDesignerBench, which loads the form, selects the button b0 and opens a cell; the row then
// types into that cell and reads the preview or the property sheet to prove that the timed work
// took place. The rows share one QApplication, so FinishQtDesignerRows may run only after the last
// of them has ended.
std::unique_ptr<QApplication> gOwnApplication;

// QApplication keeps references to argc and argv, hence the statics. An application that already
// exists is reused and gOwnApplication stays empty. The platform variable has to be set before
// construction, which is when Qt reads it.
void EnsureApplication() {
  static int argc = 1;
  static char name[] = "kestrum-bench";
  static char* argv[] = {name, nullptr};
  if (QCoreApplication::instance() != nullptr) return;
  qputenv("QT_QPA_PLATFORM", "offscreen");
  gOwnApplication = std::make_unique<QApplication>(argc, argv);
}

QString FormOf(int count) {
  QString ui = R"(<?xml version="1.0" encoding="UTF-8"?><ui version="4.0"><class>Bench</class>
<widget class="QWidget" name="Bench"><property name="geometry"><rect><x>0</x><y>0</y>
<width>2000</width><height>1200</height></rect></property>)";
  for (int i = 0; i < count; ++i) {
    // Buttons lie 30 to a row, 66 by 26 pixels apart, so that the 64 by 24 buttons never overlap:
    // b31 sits at x 66, y 26. Each arg call fills the lowest marker left, so the order of the
    // calls matters.
    ui += QString(R"(<widget class="QPushButton" name="b%1"><property name="geometry"><rect>)"
                  R"(<x>%2</x><y>%3</y><width>64</width><height>24</height></rect></property>)"
                  R"(</widget>)")
              .arg(i)
              .arg(i % 30 * 66)
              .arg(i / 30 * 26);
  }
  return ui + "</widget><resources/><connections/></ui>";
}

// Qt Designer's core, property editor and integration over a form of `count` buttons, with the
// first button's minimumSize Width cell open.
class TDesignerBench {
 public:
  explicit TDesignerBench(int count) {
    EnsureApplication();
    // The package module sits beside this program.
    qputenv("KESTRUM_MODULE",
            (std::filesystem::canonical("/proc/self/exe").parent_path() / "Kestrum.so")
                .string()
                .c_str());
    FCore = QDesignerComponents::createFormEditor(nullptr);
    FWindow = std::make_unique<QWidget>();
    FWindow->resize(1200, 800);
    FCore->setPropertyEditor(QDesignerComponents::createPropertyEditor(FCore, FWindow.get()));
    new QDesignerIntegration(FCore, FCore);
    Cells = QtDesignerHost::TExpressionCells::Attach(FCore);
    Form = FCore->formWindowManager()->createFormWindow(FWindow.get());
    FCore->formWindowManager()->addFormWindow(Form);
    Form->setContents(FormOf(count));
    FCore->formWindowManager()->setActiveFormWindow(Form);
    Form->resize(600, 800);
    FCore->propertyEditor()->setGeometry(600, 0, 600, 800);
    FWindow->show();
    QWidget* button = Form->mainContainer()->findChild<QWidget*>("b0");
    Form->clearSelection(false);
    Form->selectWidget(button, true);
    FCore->propertyEditor()->setObject(button);
    // Lets the events posted by showing and selecting run first, because OpenCell looks only at
    // visible tree views.
    QApplication::processEvents();
    Sheet = qt_extension<QDesignerPropertySheetExtension*>(FCore->extensionManager(), button);
    OpenCell();
  }
  // The form window leaves the manager before it is deleted, and is deleted before its parent
  // FWindow. The core goes last, since the others were created on it.
  ~TDesignerBench() {
    FCore->formWindowManager()->removeFormWindow(Form);
    delete Form;
    FWindow.reset();
    delete FCore;
  }

  // Opens the minimumSize Width cell as a person's click does.
  void OpenCell() {
    QTreeView* tree = nullptr;
    for (QTreeView* t : FCore->propertyEditor()->findChildren<QTreeView*>()) {
      if (t->isVisible()) tree = t;
    }
    if (tree == nullptr) return;
    QAbstractItemModel* model = tree->model();
    QModelIndex width;
    for (int g = 0; g < model->rowCount() && !width.isValid(); ++g) {
      const QModelIndex group = model->index(g, 0);
      for (int r = 0; r < model->rowCount(group); ++r) {
        const QModelIndex row = model->index(r, 0, group);
        if (row.data().toString() == "minimumSize") {
          tree->expand(row);
          width = model->index(0, 1, row);
          break;
        }
      }
    }
    if (!width.isValid()) return;
    tree->scrollTo(width);
    tree->setCurrentIndex(width);
    tree->edit(width);
    QApplication::processEvents();
    Cell = nullptr;
    // The view creates its editor as a child of the viewport; the visibility test passes over one
    // that is hidden.
    for (QSpinBox* spin : tree->viewport()->findChildren<QSpinBox*>()) {
      if (spin->isVisible()) Cell = spin;
    }
    if (Cell != nullptr) {
      Cell->setFocus();
      Line = Cell->findChild<QLineEdit*>();
    }
  }

  // sendEvent delivers synchronously, so the work done in the cell's key handlers falls inside the
  // caller's timing. Work that is merely posted waits for processEvents.
  void Key(int key, const QString& text) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(Cell, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(Cell, &release);
  }
  void Type(const QString& text) {
    // The key code is only a rough class, Key_W from 'a' upwards and Key_1 for everything else,
    // spaces and operators included. The character itself travels in the event's text.
    for (const QChar c : text) Key(c.unicode() >= 'a' ? Qt::Key_W : Qt::Key_1, QString(c));
  }
  int Width() const { return Sheet->property(Sheet->indexOf("geometry")).toRect().width(); }
  int MinimumWidth() const {
    return Sheet->property(Sheet->indexOf("minimumSize")).toSize().width();
  }

  QtDesignerHost::TExpressionCells* Cells = nullptr;
  QDesignerFormWindowInterface* Form = nullptr;
  QDesignerPropertySheetExtension* Sheet = nullptr;
  // Cell and Line belong to the view's open editor, so OpenCell looks them up afresh each time.
  QSpinBox* Cell = nullptr;
  QLineEdit* Line = nullptr;

 private:
  QDesignerFormEditorInterface* FCore = nullptr;
  std::unique_ptr<QWidget> FWindow;
};

void PreviewKeystroke(benchmark::State& state, int count) {
  TDesignerBench bench(count);
  if (bench.Cell == nullptr || bench.Cells == nullptr) {
    state.SkipWithError("the cell did not open");
    return;
  }
  // With everything selected, the first typed character replaces the old value.
  bench.Line->selectAll();
  bench.Type("width div 2 + 1");
  bool add = true;
  // The text alternates between "+ 11" and "+ 1" at its end, so its length stays bounded however
  // many iterations run, and both forms are complete expressions.
  for (auto _ : state) {
    // Every other keystroke adds a digit to the last number, the next takes it away.
    bench.Key(add ? Qt::Key_1 : Qt::Key_Backspace, add ? QString("1") : QString());
    add = !add;
  }
  if (bench.Cells->Preview() == nullptr || !bench.Cells->Preview()->text().startsWith("= ")) {
    state.SkipWithError("the preview did not evaluate");
  }
  state.counters["widgets"] = count;
}

void ReturnToStored(benchmark::State& state, int count) {
  TDesignerBench bench(count);
  if (bench.Cell == nullptr || bench.Cells == nullptr) {
    state.SkipWithError("the cell did not open");
    return;
  }
  int expected = 0;
  int step = 0;
  for (auto _ : state) {
    state.PauseTiming();
    // A fresh expression in an open cell, whose result differs from the stored value.
    step = (step + 1) % 50;
    bench.OpenCell();
    bench.Line->selectAll();
    bench.Type("width div 2 + " + QString::number(step));
    // Read from the sheet before each Return, so a width changed by an earlier store is taken into
    // account. With width 64 and step 1, 64 / 2 + 1 gives 33.
    expected = bench.Width() / 2 + step;
    state.ResumeTiming();
    bench.Key(Qt::Key_Return, "\r");
    // Only the Return itself is timed; the check, the event processing, reopening the cell and
    // typing are not.
    state.PauseTiming();
    if (bench.MinimumWidth() != expected) {
      state.SkipWithError("Return did not store the result");
      break;
    }
    // Qt Designer closes the cell after Return.
    QApplication::processEvents();
    state.ResumeTiming();
  }
  state.counters["widgets"] = count;
}

}  // namespace

// Does nothing when EnsureApplication found an existing application.
void FinishQtDesignerRows() { gOwnApplication.reset(); }

void RegisterQtDesignerRows() {
  // PrintRatios looks these rows up by exact name, so a renamed row would be reported there as
  // missing.
  benchmark::RegisterBenchmark("qtdesigner/preview-keystroke-1000", PreviewKeystroke, 1000)
      ->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark("qtdesigner/return-stored-1000", ReturnToStored, 1000)
      ->Unit(benchmark::kMicrosecond);
}

}  // namespace KestrumBench
