// The lookup rows: one property named in an expression, on a class with 10 and one with 1,000
// published properties, the first declared against the last.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

#include "BenchRows.h"
#include "BenchTexts.h"

namespace KestrumBench {

namespace {

// Names of one width, so that the first and the last cost the tokenizer the same.
std::string PropertyName(int index) {
  char name[8];
  std::snprintf(name, sizeof name, "P%04d", index);
  return name;
}

TypInfo::PTypeInfo ClassWith(int count) {
  TypInfo::TRuntimeClassBuilder builder("TLookup" + std::to_string(count),
                                        Classes::TPersistent::StaticClassInfo(), "Bench");
  for (int i = 0; i < count; ++i) builder.Add(PropertyName(i), &TypInfo::Predefined::Integer);
  return builder.Build();
}

void Lookup(benchmark::State& state, int count, int index) {
  static const TypInfo::PTypeInfo classes[2] = {ClassWith(10), ClassWith(1000)};
  const TypInfo::PTypeInfo info = classes[count == 10 ? 0 : 1];
  TypInfo::TRuntimeObject object(info);
  // Each property holds its own index, so a wrong lookup shows in the result.
  for (int i = 0; i < count; ++i)
    TypInfo::SetOrdProp(&object, TypInfo::GetPropInfo(info, PropertyName(i)), i);
  const std::string text = PropertyName(index);
  if (EvaluateOnce(&object, text) != index) {
    state.SkipWithError("the property reference read another property");
    return;
  }
  for (auto _ : state) benchmark::DoNotOptimize(EvaluateOnce(&object, text));
}

}  // namespace

void RegisterLookupRows() {
  for (const int count : {10, 1000}) {
    for (const bool last : {false, true}) {
      const std::string name = "lookup/" + std::to_string(count) + (last ? "-last" : "-first");
      benchmark::RegisterBenchmark(name.c_str(), Lookup, count, last ? count - 1 : 0);
    }
  }
}

}  // namespace KestrumBench
