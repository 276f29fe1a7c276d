// TParseStream's life cycle, its stream forwarding and the type information of the unit's types.
#include "Quorvel.h"

namespace Quorvel {

TParseStream::TParseStream(Classes::TPersistent* AComponent, Classes::TStream* AStream)
    : FStream(AStream), FComponent(AComponent), FValue(0) {}

TParseStream::~TParseStream() = default;

// Reading, writing and seeking go straight through, so a parse stream serves wherever a stream
// is expected; the tokenizer itself talks to FStream directly.
Longint TParseStream::Read(void* Buffer, Longint Count) { return FStream->Read(Buffer, Count); }
Longint TParseStream::Write(const void* Buffer, Longint Count) {
  return FStream->Write(Buffer, Count);
}
Longint TParseStream::Seek(Longint Offset, Word Origin) { return FStream->Seek(Offset, Origin); }

const TypInfo::TTypeInfo* TParseStream::StaticClassInfo() {
  static const TypInfo::PTypeInfo info =
      TypInfo::TClassBuilder<TParseStream>("TParseStream", Classes::TObject::StaticClassInfo(),
                                           "Quorvel")
          .Build();
  return info;
}
const TypInfo::TTypeInfo* TParseStream::ClassInfo() const { return StaticClassInfo(); }

const TypInfo::TTypeInfo* TParseTokenKindTypeInfo() {
  static const TypInfo::PTypeInfo info = TypInfo::MakeEnumerationType(
      "TParseTokenKind",
      {"ptNone", "ptEOF", "ptAdd", "ptSub", "ptMul", "ptFDiv", "ptDiv", "ptMod", "ptAnd",
       "ptOr", "ptXor", "ptNot", "ptShr", "ptShl", "ptLParen", "ptRParen", "ptNumber",
       "ptIdentifier"});
  return info;
}

const TypInfo::TTypeInfo* TParseTokenTypeInfo() {
  static const TypInfo::PTypeInfo info = [] {
    auto* record = static_cast<TypInfo::TTypeInfo*>(TypInfo::detail::NewTypeRecord());
    record->Kind = TypInfo::tkRecord;
    record->Name = "TParseToken";
    record->Data.UnitName = "Quorvel";
    return record;
  }();
  return info;
}

void Initialization() {}
void Finalization() {}

}  // namespace Quorvel
