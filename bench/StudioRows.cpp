// The studio's rows, drawn and typed with the studio's own widgets on Qt's offscreen platform:
// a keystroke's preview in a cell holding a 100-byte expression, rebuilding the inspector grid
// for a selection of 1, 100 and 10,000 components, and a full repaint of the canvas over forms
// of 100, 1,000 and 10,000 components.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "BenchRows.h"
#include "Designer.h"
#include "FormCanvas.h"
#include "InspectorGrid.h"
#include "InspectorModel.h"
#include "PreviewLine.h"
#include "StudioDocument.h"

namespace KestrumBench {

namespace {

// One application for every studio row, made on first use on the offscreen platform. It must go
// before the program's exit handlers take Qt's own state away, so FinishStudioRows ends it.
std::unique_ptr<QApplication> gApplication;

}  // namespace

void EnsureStudioApplication() {
  static int argc = 1;
  static char name[] = "kestrum-bench";
  static char* argv[] = {name, nullptr};
  if (gApplication) return;
  qputenv("QT_QPA_PLATFORM", "offscreen");
  gApplication = std::make_unique<QApplication>(argc, argv);
}

namespace {

std::string ProgramDirectory() {
  return std::filesystem::canonical("/proc/self/exe").parent_path().string();
}

// A designer core with the package loaded and a form of `count` components: shapes, buttons and
// panels in turn, overlapping on one area of the same size for every count, so that only the
// number of components differs between rows of a kind.
class TStudioBench {
 public:
  explicit TStudioBench(int count) {
    EnsureStudioApplication();
    const std::string file = std::filesystem::temp_directory_path() /
                             ("kestrum-bench-" + std::to_string(::getpid()) + ".json");
    {
      std::ofstream out(file);
      out << R"({"form": "BenchForm", "components": [)";
      const char* classes[] = {"TShape", "TButton", "TControl"};
      for (int i = 0; i < count; ++i) {
        out << (i == 0 ? "" : ",") << R"({"name": "C)" << i << R"(", "class": ")" << classes[i % 3]
            << R"(", "properties": {"Left": )" << (i % 100) * 20 << R"(, "Top": )"
            << (i / 100) % 100 * 12 << R"(, "Width": 64, "Height": 32, "Caption": "C)" << i
            << R"("}})";
      }
      out << "]}";
    }
    Core.LoadPackage(ProgramDirectory() + "/Kestrum.so");
    Core.Open(file);
    std::filesystem::remove(file);
  }

  Designer::TDesigner Core;
  Studio::StudioDocument Document{Core};
};

void PreviewKeystroke(benchmark::State& state) {
  TStudioBench bench(1);
  bench.Core.Select({"C0"});
  // A floating-point cell: 100 bytes are within its edit limit of 255, and past an integer
  // cell's 63, where the cell would refuse the keystroke instead of previewing it.
  Studio::PreviewLine cell(
      [&bench](const std::string& text) { return bench.Document.Preview("Scale", text); },
      [&bench](const std::string& text) { return bench.Document.Commit("Scale", text); },
      [&bench](const std::string& text) { return bench.Document.CellTextProblem("Scale", text); });
  // 99 bytes; every other keystroke adds a digit to the last number, the next takes it away.
  std::string text = "Left";
  while (text.size() < 95) text += " + 1";
  text += "+ 12";
  cell.SetText(QString::fromStdString(text));
  cell.Edit()->end(false);
  bool add = true;
  for (auto _ : state) {
    QKeyEvent press(QEvent::KeyPress, add ? Qt::Key_1 : Qt::Key_Backspace, Qt::NoModifier,
                    add ? QString("1") : QString());
    QCoreApplication::sendEvent(cell.Edit(), &press);
    add = !add;
  }
  if (!cell.Preview()->text().startsWith("= ")) state.SkipWithError("the preview did not evaluate");
  state.counters["bytes"] = static_cast<double>(text.size() + 1);
}

void GridRebuild(benchmark::State& state, int count) {
  TStudioBench bench(count);
  Studio::InspectorGrid grid(bench.Document);
  for (auto _ : state) {
    // Selecting is what rebuilds the grid: the core's rows, the model, the proxy and the view.
    bench.Core.SelectAll();
  }
  if (grid.Model()->rowCount() == 0) state.SkipWithError("the grid stayed empty");
  state.counters["components"] = count;
}

void CanvasRepaint(benchmark::State& state, int count) {
  TStudioBench bench(count);
  Studio::FormCanvas canvas(bench.Document);
  const QRect whole(0, 0, 2064, 1232);
  QImage image(whole.size(), QImage::Format_RGB32);
  for (auto _ : state) {
    QPainter painter(&image);
    canvas.PaintForm(painter, whole);
  }
  state.counters["components"] = count;
}

}  // namespace

void FinishStudioRows() { gApplication.reset(); }

void RegisterStudioRows() {
  benchmark::RegisterBenchmark("studio/preview-keystroke-100B", PreviewKeystroke)
      ->Unit(benchmark::kMicrosecond);
  for (const int count : {1, 100, 10000}) {
    benchmark::RegisterBenchmark(("studio/grid-" + std::to_string(count)).c_str(), GridRebuild,
                                 count)
        ->Unit(benchmark::kMicrosecond);
  }
  for (const int count : {100, 1000, 10000}) {
    benchmark::RegisterBenchmark(("studio/canvas-repaint-" + std::to_string(count)).c_str(),
                                 CanvasRepaint, count)
        ->Unit(benchmark::kMicrosecond);
  }
}

}  // namespace KestrumBench
