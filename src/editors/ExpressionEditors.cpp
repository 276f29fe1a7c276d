// The integer and float expression editors: each evaluates the committed text over the first
// selected component and stores the one result through the base editor's setter.
#include "Quorvel.h"
#include "SysUtils.h"
#include "messages/Messages.h"

namespace Quorvel {

namespace {

// Private to the unit: the range message with the result and the bounds that refused it. The
// wide form serves the unsigned 32-bit type, whose bounds do not fit a signed 32-bit integer.
[[noreturn]] void RaiseRangeError(Int64 Value, Int64 MinValue, Int64 MaxValue) {
  throw SysUtils::Exception(System::LoadResString(SResultOutOfRange), {Value, MinValue, MaxValue});
}

[[noreturn]] void RaiseRangeError(Longint Value, Longint MinValue, Longint MaxValue) {
  RaiseRangeError(Int64{Value}, Int64{MinValue}, Int64{MaxValue});
}

// The two objects of one value: a string stream over a copy of the text, and a parse stream over
// it and the component whose properties the expression reads, evaluated at once. They live in
// the caller's frame: as two heap blocks, made and freed, they cost about a quarter of evaluating
// a short text. Members are destroyed in the reverse order of their
// declaration, so the parse stream goes first, whether the caller returns or raises, and also
// when Parse raises inside this constructor.
struct TEvaluation {
  TEvaluation(const std::string& text, const Dsgnintf::TPropertyEditor& editor)
      // The text goes in unchanged: blanks and all are the tokenizer's to judge. Identifiers are
      // read from the first selected component only.
      : Source(text), Parser(editor.GetComponent(0), &Source) {
    // Formatted with no arguments, as every message is, so a catalogue's stray "%s" is refused.
    if (!Parser.Parse()) throw SysUtils::Exception(System::LoadResString(SSyntaxError), {});
  }

  Classes::TStringStream Source;
  TParseStream Parser;
};

}  // namespace

// ---- TIntegerExpressionProperty -----------------------------------------------------------------

TIntegerExpressionProperty::~TIntegerExpressionProperty() = default;

const TypInfo::TTypeInfo* TIntegerExpressionProperty::ClassInfo() const {
  return StaticClassInfo();
}

const TypInfo::TTypeInfo* TIntegerExpressionProperty::StaticClassInfo() {
  // In the module's own storage, so the record goes when the module is unloaded.
  static TypInfo::TTypeInfo record;
  static const TypInfo::PTypeInfo info =
      TypInfo::TClassBuilder<TIntegerExpressionProperty>(
          record, "TIntegerExpressionProperty", Dsgnintf::TIntegerProperty::StaticClassInfo(),
          "Quorvel")
          .Build();
  return info;
}

void TIntegerExpressionProperty::SetValue(const std::string& Value) {
  TEvaluation evaluation(Value, *this);
  const TypInfo::TTypeData* data = TypInfo::GetTypeData(GetPropType());
  if (data->OrdType == TypInfo::otULong) {
    // Read as signed 32-bit, a Cardinal's bounds would refuse every value, so the whole result is
    // compared with the bounds the bit patterns stand for and stored as its 32-bit pattern.
    const Int64 result = evaluation.Parser.Int64Value();
    const TypInfo::TOrdinalBounds bounds = TypInfo::GetOrdinalBounds(GetPropType());
    if (!bounds.Contain(result)) RaiseRangeError(result, bounds.Lower, bounds.Upper);
    SetOrdValue(static_cast<Longint>(static_cast<System::Cardinal>(result)));
    return;
  }
  const Integer result = evaluation.Parser.IntegerValue();
  if (result < data->MinValue || result > data->MaxValue) {
    RaiseRangeError(result, data->MinValue, data->MaxValue);
  }
  SetOrdValue(result);
}

// ---- TFloatExpressionProperty -------------------------------------------------------------------

TFloatExpressionProperty::~TFloatExpressionProperty() = default;

const TypInfo::TTypeInfo* TFloatExpressionProperty::ClassInfo() const { return StaticClassInfo(); }

const TypInfo::TTypeInfo* TFloatExpressionProperty::StaticClassInfo() {
  // In the module's own storage, so the record goes when the module is unloaded.
  static TypInfo::TTypeInfo record;
  static const TypInfo::PTypeInfo info = TypInfo::TClassBuilder<TFloatExpressionProperty>(
                                             record, "TFloatExpressionProperty",
                                             Dsgnintf::TFloatProperty::StaticClassInfo(), "Quorvel")
                                             .Build();
  return info;
}

void TFloatExpressionProperty::SetValue(const std::string& Value) {
  TEvaluation evaluation(Value, *this);
  // The full Extended result, unconverted: narrowing is the setter's business.
  SetFloatValue(evaluation.Parser.FValue);
}

}  // namespace Quorvel
