// The studio's rows: a full repaint of the canvas over forms of 100 and 10,000 components,
// reported per component. They draw with the studio's own widgets on Qt's offscreen platform.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <memory>

#include "BenchRows.h"
#include "FormCanvas.h"
#include "StudioDocument.h"
#include "components/Components.h"

namespace KestrumBench {

namespace {

// One application for every studio row, made on first use on the offscreen platform.
void EnsureApplication() {
  static int argc = 1;
  static char name[] = "kestrum-bench";
  static char* argv[] = {name, nullptr};
  static std::unique_ptr<QApplication> application;
  if (application) return;
  qputenv("QT_QPA_PLATFORM", "offscreen");
  application = std::make_unique<QApplication>(argc, argv);
}

// Shapes, buttons and panels in turn, overlapping on one area of the same size for every count, so
// that only the number of components differs between the rows.
Designer::TForm GridForm(int count) {
  Designer::TForm form{"BenchForm", {}};
  const int columns = 100;
  for (int i = 0; i < count; ++i) {
    std::unique_ptr<Components::TControl> control;
    switch (i % 3) {
      case 0:
        control = std::make_unique<Components::TShape>();
        break;
      case 1:
        control = std::make_unique<Components::TButton>();
        break;
      default:
        control = std::make_unique<Components::TControl>();
        break;
    }
    control->FLeft = (i % columns) * 20;
    control->FTop = (i / columns) % 100 * 12;
    control->FWidth = 64;
    control->FHeight = 32;
    control->FCaption = "C" + std::to_string(i);
    form.Components.push_back({"C" + std::to_string(i), std::move(control)});
  }
  return form;
}

void CanvasRepaint(benchmark::State& state, int count) {
  EnsureApplication();
  Studio::StudioDocument document;
  document.Replace(GridForm(count));
  Studio::FormCanvas canvas(document);
  const QRect whole(0, 0, 2064, 1232);
  QImage image(whole.size(), QImage::Format_RGB32);
  for (auto _ : state) {
    QPainter painter(&image);
    canvas.PaintForm(painter, whole);
  }
  state.counters["components"] = count;
}

}  // namespace

void RegisterStudioRows() {
  for (const int count : {100, 10000}) {
    benchmark::RegisterBenchmark(("studio/canvas-repaint-" + std::to_string(count)).c_str(),
                                 CanvasRepaint, count)
        ->Unit(benchmark::kMicrosecond);
  }
}

}  // namespace KestrumBench
