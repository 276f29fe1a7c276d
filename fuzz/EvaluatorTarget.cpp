// Fuzz target: the evaluator over a component with a property of every kind, the result taken in
// all three forms, and the same text committed through both expression editors. Whatever the
// text, the outcome is a value or one of the class library's errors, a failed commit leaves
// the property as it was, and the floating-point state the caller had (rounding, precision,
// masks and flags) is exactly as before.
#include <fenv.h>
#include <fpu_control.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <memory>
#include <string>

#include "EvaluatorProbe.h"
#include "Quorvel.h"
#include "SysUtils.h"

namespace {

using EvaluatorProbe::TProbe;

void Check(bool holds) {
  if (!holds) std::abort();
}

// The three result forms must agree with each other wherever they all succeed.
void EvaluateDirectly(TProbe& probe, const std::string& text) {
  auto source = std::make_unique<Classes::TStringStream>(text);
  auto parser = std::make_unique<Quorvel::TParseStream>(&probe, source.get());
  bool parsed = false;
  try {
    parsed = parser->Parse();
  } catch (const SysUtils::Exception& error) {
    Check(!error.Message().empty());
    return;
  }
  if (!parsed) return;
  // No expression ever yields an infinity or a NaN.
  Check(std::isfinite(parser->FValue));
  bool wide = false;
  System::Int64 wideValue = 0;
  try {
    wideValue = parser->Int64Value();
    wide = true;
  } catch (const SysUtils::EInvalidOp&) {
  }
  try {
    const System::Integer narrow = parser->IntegerValue();
    Check(wide && narrow == wideValue);
  } catch (const SysUtils::ERangeError&) {
    Check(wide && (wideValue < std::numeric_limits<System::Integer>::min() ||
                   wideValue > std::numeric_limits<System::Integer>::max()));
  } catch (const SysUtils::EInvalidOp&) {
    Check(!wide);
  }
}

// A commit either stores or raises; when it raises, the property keeps its value.
template <class TEditor, class TValue>
void Commit(TProbe& probe, TValue TProbe::*field, const char* name, const std::string& text) {
  const Dsgnintf::TComponentList selection{&probe};
  TEditor editor(selection, TypInfo::GetPropInfo(TProbe::StaticClassInfo(), name));
  const TValue before = probe.*field;
  try {
    editor.SetValue(text);
  } catch (const SysUtils::Exception& error) {
    Check(!error.Message().empty());
    Check(probe.*field == before);
  }
}

struct TFloatState {
  fpu_control_t Control;
  int Flags;
  bool operator==(const TFloatState&) const = default;
};

TFloatState ReadFloatState() {
  fpu_control_t control;
  _FPU_GETCW(control);
  return {control, fetestexcept(FE_ALL_EXCEPT)};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  // A caller that rounds upward and has a flag of its own set: the evaluation must neither see
  // the one nor disturb the other.
  feclearexcept(FE_ALL_EXCEPT);
  feraiseexcept(FE_INEXACT);
  fesetround(FE_UPWARD);
  const TFloatState before = ReadFloatState();
  TProbe probe;
  EvaluateDirectly(probe, text);
  Commit<Quorvel::TIntegerExpressionProperty>(probe, &TProbe::Int, "Int", text);
  Commit<Quorvel::TIntegerExpressionProperty>(probe, &TProbe::Byt, "Byt", text);
  Commit<Quorvel::TIntegerExpressionProperty>(probe, &TProbe::Card, "Card", text);
  // The float editors' stores narrow to Single in the base editor, the host's own arithmetic,
  // which may raise flags of its own; so the state is checked before them.
  Check(ReadFloatState() == before);
  Commit<Quorvel::TFloatExpressionProperty>(probe, &TProbe::Sgl, "Sgl", text);
  Commit<Quorvel::TFloatExpressionProperty>(probe, &TProbe::Ext, "Ext", text);
  fesetround(FE_TONEAREST);
  feclearexcept(FE_ALL_EXCEPT);
  return 0;
}
