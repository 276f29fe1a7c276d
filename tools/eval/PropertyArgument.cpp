// Reads one property declaration of the command line and checks its value against its type, so
// that a value the property could not hold is refused before anything is evaluated.
#include "PropertyArgument.h"

#include <array>
#include <cmath>
#include <limits>
#include <optional>

#include "CharClass.h"
#include "QuorvelTokens.h"
#include "SysUtils.h"
#include "UsageError.h"

namespace KestrumEval {

using System::Extended;
using System::Int64;

namespace {

// Splits a NAME:TYPE=VALUE text, checks the name, finds the type in a fixed table and converts the
// value as the form of that type demands. The form picks the branch in ParsePropertyArgument,
// while the type record supplies the bounds or the float format to check against. Every refusal is
// an EUsageError, raised in the order name, type, value, so a text with several mistakes reports
// the first of these.
enum class TValueForm { kWhole, kChar, kWideChar, kBoolean, kFloat, kString };

struct TTypeEntry {
  const char* Name;
  const TypInfo::TTypeInfo* Type;
  TValueForm Form;
};

const std::array<TTypeEntry, 14>& TypeTable() {
  namespace P = TypInfo::Predefined;
  // The size must match the number of rows: a larger one would leave entries whose Name is null,
  // and FindType compares every Name. The order is the one PropertyTypeNames lists.
  static const std::array<TTypeEntry, 14> table{{
      {"Integer", &P::Integer, TValueForm::kWhole},
      {"Byte", &P::Byte, TValueForm::kWhole},
      {"Word", &P::Word, TValueForm::kWhole},
      {"Cardinal", &P::Cardinal, TValueForm::kWhole},
      {"Smallint", &P::Smallint, TValueForm::kWhole},
      {"Shortint", &P::Shortint, TValueForm::kWhole},
      {"Int64", &P::Int64, TValueForm::kWhole},
      {"Char", &P::Char, TValueForm::kChar},
      {"WideChar", &P::WideChar, TValueForm::kWideChar},
      {"Boolean", &P::Boolean, TValueForm::kBoolean},
      {"Single", &P::Single, TValueForm::kFloat},
      {"Double", &P::Double, TValueForm::kFloat},
      {"Extended", &P::Extended, TValueForm::kFloat},
      {"String", &P::AnsiString, TValueForm::kString},
  }};
  return table;
}

// Ignores case, so "integer" finds Integer, and messages then use the spelling of the table. The
// pointer stays valid because the table is static; an unknown name gives nullptr.
const TTypeEntry* FindType(std::string_view name) {
  for (const TTypeEntry& entry : TypeTable()) {
    if (SysUtils::SameText(entry.Name, name)) return &entry;
  }
  return nullptr;
}

// The expression language reads a name only if it is an identifier and no operator word.
void CheckName(std::string_view name, std::string_view text) {
  if (name.empty()) {
    throw EUsageError("The property " + SysUtils::QuoteToken(text) +
                      " has no name before the ':'.");
  }
  if (!SysUtils::IsIdentifierText(name)) {
    throw EUsageError("The property name " + SysUtils::QuoteToken(name) +
                      " is not an identifier: it must begin with a letter or '_' and go on with "
                      "letters, digits or '_'.");
  }
  // A word such as "div" passes the identifier check above, so it needs this test of its own.
  if (Quorvel::OperatorWordKind(name) != Quorvel::ptNone) {
    throw EUsageError("The property name " + SysUtils::QuoteToken(name) +
                      " is an operator of the expressions, so no expression could read it.");
  }
}

// The one character of a UTF-8 text, if the text holds exactly one up to U+FFFF, which is what a
// wide character holds.
std::optional<Int64> SingleWideChar(std::string_view text) {
  std::size_t pos = 0;
  char32_t character = 0;
  // Decoding moves pos past one character, so any bytes left over mean that the text holds more
  // than one.
  if (!SysUtils::DecodeUtf8(text, pos, character) || pos != text.size() || character > 0xFFFF)
    return std::nullopt;
  return Int64{character};
}

std::string Refusal(std::string_view value, const TTypeEntry& type, std::string_view name,
                    const std::string& reason) {
  return "The value " + SysUtils::QuoteToken(value) + " of the " + type.Name + " property " +
         SysUtils::QuoteToken(name) + " " + reason + ".";
}

}  // namespace

const char* PropertyTypeNames() {
  return "Integer, Byte, Word, Cardinal, Smallint, Shortint, Int64, Char, WideChar, Boolean, "
         "Single, Double, Extended or String";
}

TPropertyArgument ParsePropertyArgument(std::string_view text) {
  const std::size_t colon = text.find(':');
  // Without a colon, equals takes over npos and the search is skipped, since colon + 1 would wrap
  // round to 0. The "=" is sought only after the colon and only the first one counts, so
  // "S:String=a=b:c" has the value "a=b:c".
  const std::size_t equals = colon == std::string_view::npos ? colon : text.find('=', colon + 1);
  if (equals == std::string_view::npos) {
    throw EUsageError("The property " + SysUtils::QuoteToken(text) +
                      " must be written NAME:TYPE=VALUE, for instance Left:Integer=75.");
  }
  const std::string_view name = text.substr(0, colon);
  // In "P:Integer=75" the colon is at 1 and the "=" at 9, so the type is the 7 characters from 2
  // on.
  const std::string_view typeName = text.substr(colon + 1, equals - colon - 1);
  const std::string_view value = text.substr(equals + 1);
  CheckName(name, text);
  const TTypeEntry* type = FindType(typeName);
  if (type == nullptr) {
    throw EUsageError("The property " + SysUtils::QuoteToken(name) + " has the unknown type " +
                      SysUtils::QuoteToken(typeName) + "; the type must be " + PropertyTypeNames() +
                      ".");
  }

  TPropertyArgument result;
  result.Name = std::string(name);
  result.Type = type->Type;
  switch (type->Form) {
    case TValueForm::kWhole: {
      const TypInfo::TOrdinalBounds bounds = TypInfo::GetOrdinalBounds(type->Type);
      Int64 number = 0;
      // The number is read as 64 bits first, so that 256 for a Byte or 4294967295 for an Integer
      // is seen as out of bounds, not cut down to fit.
      if (!SysUtils::TryStrToInt64(value, number) || !bounds.Contain(number)) {
        throw EUsageError(Refusal(value, *type, name,
                                  "is not a whole number from " + SysUtils::IntToStr(bounds.Lower) +
                                      " to " + SysUtils::IntToStr(bounds.Upper)));
      }
      // A Cardinal above 2147483647 is held as its 32-bit pattern, as every ordinal is.
      if (type->Type->Kind == TypInfo::tkInt64) {
        result.Value = number;
      } else {
        // Going through Cardinal keeps the low 32 bits: 4294967295 becomes -1, while 255 and -5
        // come out unchanged. The bounds check above has to come first, as the pattern no longer
        // shows the original number.
        result.Value = static_cast<System::Longint>(static_cast<System::Cardinal>(number));
      }
      break;
    }
    case TValueForm::kChar:
      // Counts bytes, so a letter that takes two bytes in UTF-8 is refused for Char but can be
      // given as a WideChar. An empty value is refused too.
      if (value.size() != 1) {
        throw EUsageError(Refusal(value, *type, name, "is not a single character"));
      }
      // The unsigned step keeps bytes above 127 positive: where char is signed, the byte $E9 would
      // otherwise be stored as -23, not 233.
      result.Value = System::Longint{static_cast<unsigned char>(value[0])};
      break;
    case TValueForm::kWideChar: {
      const std::optional<Int64> code = SingleWideChar(value);
      if (!code) {
        throw EUsageError(
            Refusal(value, *type, name, "is not a single character from U+0000 to U+FFFF"));
      }
      result.Value = static_cast<System::Longint>(*code);
      break;
    }
    case TValueForm::kBoolean:
      if (SysUtils::SameText(value, "True")) {
        result.Value = System::Longint{1};
      } else if (SysUtils::SameText(value, "False")) {
        result.Value = System::Longint{0};
      } else {
        throw EUsageError(Refusal(value, *type, name, "is neither True nor False"));
      }
      break;
    case TValueForm::kFloat: {
      // The command line's numbers are written with "." whatever the settings, as expressions are.
      Extended number = 0;
      // The range test needs the parsed number, so it comes second. It asks whether the value
      // still fits after rounding: 3.40282356e38 lies just above the largest Single but rounds to
      // it, and is accepted.
      if (!SysUtils::TryStrToFloat(value, number, SysUtils::TFormatSettings{}) ||
          !TypInfo::FloatTypeHolds(TypInfo::GetTypeData(type->Type)->FloatType, number)) {
        throw EUsageError(
            Refusal(value, *type, name,
                    std::string("is not a decimal number within the range of ") + type->Name));
      }
      // Kept as the Extended that was read; it is not narrowed to Single or Double here.
      result.Value = number;
      break;
    }
    case TValueForm::kString:
      // Copied, because value is only a view into the caller's text. Any text is accepted, even an
      // empty one; whether it is a number matters only once an expression reads it.
      result.Value = std::string(value);
      break;
  }
  return result;
}

}  // namespace KestrumEval
