// Property references: an identifier's value is the current value of the component's published
// property of that name, read afresh at each occurrence.
#include <string>

#include "Quorvel.h"
#include "SysUtils.h"
#include "evaluator/IntegerView.h"
#include "messages/Messages.h"

namespace Quorvel {

Extended TParseStream::GetProperty(const std::string& Name) {
  Extended value;
  ReadProperty(Name, value);
  return value;
}

// The grammar takes a property's value into its target: an ordinal value is written there by
// its bits, which spares the floating-point unit's store of the converted value. The target is
// written only once the value has been read. A name in a message is shortened by the class
// library's rule: an identifier can be as long as the text, and the message should stay
// readable whatever was typed.
void TParseStream::ReadProperty(const std::string& Name, Extended& Value) {
  const TypInfo::PPropInfo prop = TypInfo::GetPropInfo(TypInfo::ClassInfo(FComponent), Name);
  if (prop == nullptr)
    throw SysUtils::Exception(System::LoadResString(SNoSuchProperty),
                              {SysUtils::ShortenToken(Name)});
  switch (prop->PropType->Kind) {
    case TypInfo::tkInteger:
    case TypInfo::tkChar:
    case TypInfo::tkWChar: {
      const Longint value = TypInfo::GetOrdProp(FComponent, prop);
      // An unsigned 32-bit property is read as its true value; every other ordinal fits the
      // signed 32-bit result as it is.
      if (TypInfo::GetTypeData(prop->PropType)->OrdType == TypInfo::otULong)
        StoreInt64(Value, static_cast<System::Cardinal>(value));
      else
        StoreInt64(Value, value);
      return;
    }
    case TypInfo::tkFloat:
      Value = TypInfo::GetFloatProp(FComponent, prop);
      return;
    case TypInfo::tkString:
    case TypInfo::tkLString:
    case TypInfo::tkWString:
      try {
        Value = SysUtils::StrToFloat(TypInfo::GetStrProp(FComponent, prop));
        return;
      } catch (const SysUtils::EConvertError& error) {
        throw SysUtils::EConvertError(
            error.Message() +
            SysUtils::Format(System::LoadResString(SInProperty), {SysUtils::ShortenToken(Name)}));
      }
    default:
      throw SysUtils::Exception(System::LoadResString(SPropertyNotNumeric),
                                {SysUtils::ShortenToken(Name)});
  }
}

}  // namespace Quorvel
