// TParseStream's life cycle, its stream forwarding and the type information of the unit's types.
#include <cstring>
#include <typeinfo>

#include "Quorvel.h"

namespace Quorvel {

// The class is compared exactly: a class derived from the string stream may override what the
// tokenizer calls, so only the string stream itself is read through its functions by name.
TParseStream::TParseStream(Classes::TPersistent* AComponent, Classes::TStream* AStream)
    : FStream(AStream), FComponent(AComponent) {
  // Zero's bits are all zero; writing them as integers spares the floating-point unit's long
  // store of an 80-bit value.
  std::memset(&FValue, 0, sizeof FValue);
  if (AStream != nullptr && typeid(*AStream) == typeid(Classes::TStringStream))
    FStringSource = static_cast<Classes::TStringStream*>(AStream);
  Classes::ReportCreated(*this);
}

TParseStream::~TParseStream() { Classes::ReportDestroyed(*this); }

// Reading, writing and seeking go straight through, so a parse stream serves wherever a stream
// is expected; the tokenizer itself talks to FStream directly.
Longint TParseStream::Read(void* Buffer, Longint Count) { return FStream->Read(Buffer, Count); }
Longint TParseStream::Write(const void* Buffer, Longint Count) {
  return FStream->Write(Buffer, Count);
}
Longint TParseStream::Seek(Longint Offset, Word Origin) { return FStream->Seek(Offset, Origin); }

// The unit's type records live in the module's own storage and go when it is unloaded.
const TypInfo::TTypeInfo* TParseStream::StaticClassInfo() {
  static TypInfo::TTypeInfo record;
  static const TypInfo::PTypeInfo info =
      TypInfo::TClassBuilder<TParseStream>(record, "TParseStream",
                                           Classes::TObject::StaticClassInfo(), "Quorvel")
          .Build();
  return info;
}
const TypInfo::TTypeInfo* TParseStream::ClassInfo() const { return StaticClassInfo(); }

const TypInfo::TTypeInfo* TParseTokenKindTypeInfo() {
  static const TypInfo::TTypeInfo record = [] {
    TypInfo::TTypeInfo info{};
    info.Kind = TypInfo::tkEnumeration;
    info.Name = "TParseTokenKind";
    info.Data.OrdType = TypInfo::otUByte;
    info.Data.EnumNames = {std::begin(TokenKindNames), std::end(TokenKindNames)};
    info.Data.MinValue = 0;
    info.Data.MaxValue = static_cast<Longint>(info.Data.EnumNames.size()) - 1;
    info.Data.UnitName = "Quorvel";
    return info;
  }();
  return &record;
}

const TypInfo::TTypeInfo* TParseTokenTypeInfo() {
  static const TypInfo::TTypeInfo record = [] {
    TypInfo::TTypeInfo info{};
    info.Kind = TypInfo::tkRecord;
    info.Name = "TParseToken";
    info.Data.UnitName = "Quorvel";
    return info;
  }();
  return &record;
}

void Initialization() {}
void Finalization() {}

}  // namespace Quorvel
