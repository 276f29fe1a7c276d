// Property references: an identifier's value is the current value of the component's published
// property of that name, read afresh at each occurrence.
#include <string>

#include "Quorvel.h"
#include "SysUtils.h"
#include "messages/Messages.h"

namespace Quorvel {

namespace {

// A name is quoted whole up to this many bytes. A longer one (an identifier can be as long as
// the text) is quoted by its start, an ellipsis (U+2026 in UTF-8) and its length, so that a message
// stays readable and small whatever was typed; the message's own text is unchanged.
constexpr std::size_t kLongestQuotedName = 256;
constexpr std::size_t kQuotedStart = 64;

std::string QuotedName(const std::string& name) {
  if (name.size() <= kLongestQuotedName) return name;
  return name.substr(0, kQuotedStart) + "\xE2\x80\xA6 (" + std::to_string(name.size()) + " bytes)";
}

}  // namespace

Extended TParseStream::GetProperty(const std::string& Name) {
  const TypInfo::PPropInfo prop = TypInfo::GetPropInfo(TypInfo::ClassInfo(FComponent), Name);
  if (prop == nullptr)
    throw SysUtils::Exception(System::LoadResString(SNoSuchProperty), {QuotedName(Name)});
  switch (prop->PropType->Kind) {
    case TypInfo::tkInteger:
    case TypInfo::tkChar:
    case TypInfo::tkWChar: {
      const Longint value = TypInfo::GetOrdProp(FComponent, prop);
      // An unsigned 32-bit property is read as its true value; every other ordinal fits the
      // signed 32-bit result as it is.
      if (TypInfo::GetTypeData(prop->PropType)->OrdType == TypInfo::otULong)
        return static_cast<Extended>(static_cast<System::Cardinal>(value));
      return static_cast<Extended>(value);
    }
    case TypInfo::tkFloat:
      return TypInfo::GetFloatProp(FComponent, prop);
    case TypInfo::tkString:
    case TypInfo::tkLString:
    case TypInfo::tkWString:
      try {
        return SysUtils::StrToFloat(TypInfo::GetStrProp(FComponent, prop));
      } catch (const SysUtils::EConvertError& error) {
        throw SysUtils::EConvertError(
            error.Message() +
            SysUtils::Format(System::LoadResString(SInProperty), {QuotedName(Name)}));
      }
    default:
      throw SysUtils::Exception(System::LoadResString(SPropertyNotNumeric), {QuotedName(Name)});
  }
}

}  // namespace Quorvel
