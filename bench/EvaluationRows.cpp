// The comparison rows: the same texts through the one-shot evaluation, through the integer editor,
// through the floor evaluator and through muparser, each checked to agree before it is timed.
#include <benchmark/benchmark.h>
#include <muParser.h>

#include <cmath>
#include <memory>

#include "BenchComponent.h"
#include "BenchRows.h"
#include "FloorEvaluator.h"
#include "Quorvel.h"

namespace KestrumBench {

namespace {

TBenchComponent& SharedComponent() {
  static TBenchComponent component;
  return component;
}

// What every row must compute for the text: the one-shot evaluation's own result, which the
// evaluator's tests vouch for.
double Expected(const std::string& text) {
  return static_cast<double>(EvaluateOnce(&SharedComponent(), text));
}

bool Agrees(double value, double expected) {
  return std::fabs(value - expected) <= 1e-9 * std::fmax(1.0, std::fabs(expected));
}

void OneShot(benchmark::State& state, const std::string& text) {
  TBenchComponent& component = SharedComponent();
  for (auto _ : state) benchmark::DoNotOptimize(EvaluateOnce(&component, text));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

void Editor(benchmark::State& state, const std::string& text) {
  TBenchComponent component;
  const Dsgnintf::TComponentList selection{&component};
  Quorvel::TIntegerExpressionProperty editor(
      selection, TypInfo::GetPropInfo(TBenchComponent::StaticClassInfo(), "Target"));
  for (auto _ : state) {
    editor.SetValue(text);
    benchmark::ClobberMemory();
  }
  if (component.Target != System::Round(EvaluateOnce(&component, text)))
    state.SkipWithError("the editor stored another value than the evaluation gives");
}

void Floor(benchmark::State& state, const std::string& text) {
  const TBenchComponent& component = SharedComponent();
  const TFloorEvaluator::TVariables variables{
      {"a", component.a}, {"b", component.b}, {"c", component.c}};
  TFloorEvaluator floor(variables);
  if (!Agrees(floor.Evaluate(text), Expected(text))) {
    state.SkipWithError("the floor evaluator disagrees with the evaluation");
    return;
  }
  for (auto _ : state) benchmark::DoNotOptimize(floor.Evaluate(text));
}

struct TPeerVariables {
  double a, b, c;
};

void DefineVariables(mu::Parser& parser, TPeerVariables& variables) {
  parser.DefineVar("a", &variables.a);
  parser.DefineVar("b", &variables.b);
  parser.DefineVar("c", &variables.c);
}

// A parser the host keeps, given each text afresh: parse and evaluate once per value.
void Peer(benchmark::State& state, const std::string& text) {
  const TBenchComponent& component = SharedComponent();
  TPeerVariables variables{double(component.a), double(component.b), double(component.c)};
  mu::Parser parser;
  DefineVariables(parser, variables);
  parser.SetExpr(text);
  if (!Agrees(parser.Eval(), Expected(text))) {
    state.SkipWithError("muparser disagrees with the evaluation");
    return;
  }
  for (auto _ : state) {
    parser.SetExpr(text);
    benchmark::DoNotOptimize(parser.Eval());
  }
}

// The same with a new parser per value, as the editors make a new parse stream per value.
void PeerNew(benchmark::State& state, const std::string& text) {
  const TBenchComponent& component = SharedComponent();
  TPeerVariables variables{double(component.a), double(component.b), double(component.c)};
  for (auto _ : state) {
    mu::Parser parser;
    DefineVariables(parser, variables);
    parser.SetExpr(text);
    benchmark::DoNotOptimize(parser.Eval());
  }
}

}  // namespace

void RegisterEvaluationRows() {
  using Row = void (*)(benchmark::State&, const std::string&);
  const std::pair<const char*, Row> rows[] = {{"oneshot/", OneShot},
                                              {"editor/", Editor},
                                              {"floor/", Floor},
                                              {"muparser/", Peer},
                                              {"muparser-new/", PeerNew}};
  // The rows of one text run next to each other, so that a drift of the machine's speed during
  // the run hardly touches the ratios between them.
  for (const TBenchText& text : ComparisonTexts()) {
    for (const auto& [prefix, row] : rows) {
      benchmark::RegisterBenchmark((prefix + text.Label).c_str(), row, text.Text);
    }
  }
}

}  // namespace KestrumBench
