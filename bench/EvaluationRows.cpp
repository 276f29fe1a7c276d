// The comparison rows: each text through the project's per-value evaluation, through the integer
// and the float editor's whole SetValue, through the floor and the design's shape, and through
// muparser. Every row checks its result against the project's own before it is timed.
#include <benchmark/benchmark.h>
#include <muParser.h>

#include <cmath>
#include <memory>

#include "BenchRows.h"
#include "BenchTexts.h"
#include "ByteStream.h"
#include "PlainEvaluator.h"
#include "Quorvel.h"

namespace KestrumBench {

namespace {

TGauge& SharedComponent() {
  static TGauge component;
  return component;
}

// What every row must compute for the text: the per-value evaluation's own result, which the
// evaluator's tests vouch for.
System::Extended Expected(const std::string& text) {
  return EvaluateOnce(&SharedComponent(), text);
}

// The yardsticks and muparser compute in double (or, for the shape, in long double without the
// project's checks), so they agree when they are equal to about double precision.
bool Agrees(long double value, long double expected) {
  return std::fabs(value - expected) <= 1e-9L * std::fmax(1.0L, std::fabs(expected));
}

void OneShot(benchmark::State& state, const std::string& text) {
  TGauge& component = SharedComponent();
  for (auto _ : state) benchmark::DoNotOptimize(EvaluateOnce(&component, text));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

// The integer editor's whole SetValue on one component: the evaluation, the bounds check and
// the store.
void IntegerEditor(benchmark::State& state, const std::string& text) {
  TGauge component;
  const Dsgnintf::TComponentList selection{&component};
  Quorvel::TIntegerExpressionProperty editor(
      selection, TypInfo::GetPropInfo(TGauge::StaticClassInfo(), "Value"));
  for (auto _ : state) {
    editor.SetValue(text);
    benchmark::ClobberMemory();
  }
  if (component.FValue != System::Round(EvaluateOnce(&component, text)))
    state.SkipWithError("the integer editor stored another value than the evaluation gives");
}

// The float editor's whole SetValue on one Extended property.
void FloatEditor(benchmark::State& state, const std::string& text) {
  TGauge component;
  const Dsgnintf::TComponentList selection{&component};
  Quorvel::TFloatExpressionProperty editor(
      selection, TypInfo::GetPropInfo(TGauge::StaticClassInfo(), "Precise"));
  for (auto _ : state) {
    editor.SetValue(text);
    benchmark::ClobberMemory();
  }
  if (component.FPrecise != EvaluateOnce(&component, text))
    state.SkipWithError("the float editor stored another value than the evaluation gives");
}

// The component's a, b and c as the yardsticks' variables.
template <class TEvaluator, class TNumber>
std::array<typename TEvaluator::TVariable, 3> YardstickVariables() {
  const TGauge& component = SharedComponent();
  return {{{"a", static_cast<TNumber>(component.FA)},
           {"b", static_cast<TNumber>(component.FB)},
           {"c", static_cast<TNumber>(component.FC)}}};
}

// The floor: the plain evaluator over the text's bytes in long double, made afresh for every
// value as the editors make their parse stream.
void Floor(benchmark::State& state, const std::string& text) {
  using TFloor = TPlainEvaluator<TPointerSource, long double>;
  const auto variables = YardstickVariables<TFloor, long double>();
  const auto evaluate = [&] {
    TFloor floor(variables.data(), variables.size());
    TPointerSource source{text.data(), text.data() + text.size()};
    return floor.Evaluate(source);
  };
  if (!Agrees(evaluate(), Expected(text))) {
    state.SkipWithError("the floor disagrees with the evaluation");
    return;
  }
  for (auto _ : state) benchmark::DoNotOptimize(evaluate());
}

// The same code in double, the fastest a person would get by giving up the 80 bits; shown for
// comparison only.
void FloorDouble(benchmark::State& state, const std::string& text) {
  using TFloor = TPlainEvaluator<TPointerSource, double>;
  const auto variables = YardstickVariables<TFloor, double>();
  const auto evaluate = [&] {
    TFloor floor(variables.data(), variables.size());
    TPointerSource source{text.data(), text.data() + text.size()};
    return floor.Evaluate(source);
  };
  if (!Agrees(evaluate(), Expected(text))) {
    state.SkipWithError("the double floor disagrees with the evaluation");
    return;
  }
  for (auto _ : state) benchmark::DoNotOptimize(evaluate());
}

void Shape(benchmark::State& state, const std::string& text) {
  using TShape = TPlainEvaluator<TStreamSource, long double>;
  const auto variables = YardstickVariables<TShape, long double>();
  TShape shape(variables.data(), variables.size());
  const std::unique_ptr<TTextByteStream> stream = NewTextByteStream();
  const auto evaluate = [&] {
    stream->Restart(text);
    TStreamSource source(*stream);
    return shape.Evaluate(source);
  };
  if (!Agrees(evaluate(), Expected(text))) {
    state.SkipWithError("the design's shape disagrees with the evaluation");
    return;
  }
  for (auto _ : state) benchmark::DoNotOptimize(evaluate());
}

struct TPeerVariables {
  double a, b, c;
};

void DefineVariables(mu::Parser& parser, TPeerVariables& variables) {
  parser.DefineVar("a", &variables.a);
  parser.DefineVar("b", &variables.b);
  parser.DefineVar("c", &variables.c);
}

TPeerVariables PeerVariables() {
  const TGauge& component = SharedComponent();
  return {double(component.FA), double(component.FB), double(component.FC)};
}

// A parser the host keeps, given each text afresh: parse and evaluate once per value.
void Peer(benchmark::State& state, const std::string& text) {
  TPeerVariables variables = PeerVariables();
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
  TPeerVariables variables = PeerVariables();
  const auto evaluate = [&] {
    mu::Parser parser;
    DefineVariables(parser, variables);
    parser.SetExpr(text);
    return parser.Eval();
  };
  if (!Agrees(evaluate(), Expected(text))) {
    state.SkipWithError("muparser disagrees with the evaluation");
    return;
  }
  for (auto _ : state) benchmark::DoNotOptimize(evaluate());
}

}  // namespace

void RegisterEvaluationRows() {
  using Row = void (*)(benchmark::State&, const std::string&);
  const std::pair<const char*, Row> rows[] = {
      {"oneshot/", OneShot}, {"editor/", IntegerEditor},     {"float-editor/", FloatEditor},
      {"floor/", Floor},     {"floor-double/", FloorDouble}, {"shape/", Shape},
      {"muparser/", Peer},   {"muparser-new/", PeerNew}};
  // The rows of one text run next to each other, so that a drift of the machine's speed during
  // the run hardly touches the ratios between them.
  for (const TBenchText& text : ComparisonTexts()) {
    for (const auto& [prefix, row] : rows) {
      benchmark::RegisterBenchmark((prefix + text.Label).c_str(), row, text.Text);
    }
  }
}

}  // namespace KestrumBench
