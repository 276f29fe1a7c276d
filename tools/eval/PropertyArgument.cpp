// Reads one property declaration of the command line and checks its value against its type, so
// that a value the property could not hold is refused before anything is evaluated.
#include "PropertyArgument.h"

#include <array>
#include <cmath>
#include <limits>
#include <optional>

#include "SysUtils.h"
#include "UsageError.h"

namespace KestrumEval {

using System::Extended;
using System::Int64;

namespace {

enum class TValueForm { kWhole, kChar, kWideChar, kBoolean, kFloat, kString };

struct TTypeEntry {
  const char* Name;
  const TypInfo::TTypeInfo* Type;
  TValueForm Form;
  Int64 Min = 0;  // for whole numbers
  Int64 Max = 0;
};

constexpr Int64 kInt64Min = std::numeric_limits<Int64>::min();
constexpr Int64 kInt64Max = std::numeric_limits<Int64>::max();

const std::array<TTypeEntry, 14>& TypeTable() {
  namespace P = TypInfo::Predefined;
  static const std::array<TTypeEntry, 14> table{{
      {"Integer", &P::Integer, TValueForm::kWhole, -2147483648LL, 2147483647LL},
      {"Byte", &P::Byte, TValueForm::kWhole, 0, 255},
      {"Word", &P::Word, TValueForm::kWhole, 0, 65535},
      {"Cardinal", &P::Cardinal, TValueForm::kWhole, 0, 4294967295LL},
      {"Smallint", &P::Smallint, TValueForm::kWhole, -32768, 32767},
      {"Shortint", &P::Shortint, TValueForm::kWhole, -128, 127},
      {"Int64", &P::Int64, TValueForm::kWhole, kInt64Min, kInt64Max},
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

const TTypeEntry* FindType(std::string_view name) {
  for (const TTypeEntry& entry : TypeTable()) {
    if (SysUtils::SameText(entry.Name, name)) return &entry;
  }
  return nullptr;
}

constexpr bool IsIdentStart(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}
constexpr bool IsIdentChar(char c) { return IsIdentStart(c) || (c >= '0' && c <= '9'); }

// The expression language reads a name only if it is an identifier and no operator word.
void CheckName(std::string_view name, std::string_view text) {
  if (name.empty()) {
    throw EUsageError("The property '" + std::string(text) + "' has no name before the ':'.");
  }
  bool identifier = IsIdentStart(name[0]);
  for (char c : name) identifier = identifier && IsIdentChar(c);
  if (!identifier) {
    throw EUsageError("The property name '" + std::string(name) +
                      "' is not an identifier: it must begin with a letter or '_' and go on with "
                      "letters, digits or '_'.");
  }
  static constexpr std::array<std::string_view, 8> kOperatorWords{"div", "mod", "and", "or",
                                                                  "xor", "not", "shr", "shl"};
  for (std::string_view word : kOperatorWords) {
    if (SysUtils::SameText(word, name)) {
      throw EUsageError("The property name '" + std::string(name) +
                        "' is an operator of the expressions, so no expression could read it.");
    }
  }
}

// The one character of a UTF-8 text, if the text holds exactly one up to U+FFFF, which is what a
// wide character holds.
std::optional<Int64> SingleWideChar(std::string_view text) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const auto continuation = [&](std::size_t i) { return (byte(i) & 0xC0) == 0x80; };
  if (text.size() == 1 && byte(0) < 0x80) return byte(0);
  if (text.size() == 2 && (byte(0) & 0xE0) == 0xC0 && continuation(1)) {
    const Int64 code = ((byte(0) & 0x1F) << 6) | (byte(1) & 0x3F);
    if (code >= 0x80) return code;
  }
  if (text.size() == 3 && (byte(0) & 0xF0) == 0xE0 && continuation(1) && continuation(2)) {
    const Int64 code = ((byte(0) & 0x0F) << 12) | ((byte(1) & 0x3F) << 6) | (byte(2) & 0x3F);
    // Surrogate codes are halves of characters beyond U+FFFF, not characters.
    if (code >= 0x800 && (code < 0xD800 || code > 0xDFFF)) return code;
  }
  return std::nullopt;
}

// Whether a float type can hold the value without overflowing to an infinity.
bool FitsFloatType(Extended value, const TypInfo::TTypeInfo& type) {
  switch (TypInfo::GetTypeData(&type)->FloatType) {
    case TypInfo::ftSingle:
      return std::fabs(value) <= std::numeric_limits<float>::max();
    case TypInfo::ftDouble:
      return std::fabs(value) <= std::numeric_limits<double>::max();
    default:
      return true;
  }
}

std::string Refusal(std::string_view value, const TTypeEntry& type, std::string_view name,
                    const std::string& reason) {
  return "The value '" + std::string(value) + "' of the " + type.Name + " property '" +
         std::string(name) + "' " + reason + ".";
}

}  // namespace

const char* PropertyTypeNames() {
  return "Integer, Byte, Word, Cardinal, Smallint, Shortint, Int64, Char, WideChar, Boolean, "
         "Single, Double, Extended or String";
}

TPropertyArgument ParsePropertyArgument(std::string_view text) {
  const std::size_t colon = text.find(':');
  const std::size_t equals = colon == std::string_view::npos ? colon : text.find('=', colon + 1);
  if (equals == std::string_view::npos) {
    throw EUsageError("The property '" + std::string(text) +
                      "' must be written NAME:TYPE=VALUE, for instance Left:Integer=75.");
  }
  const std::string_view name = text.substr(0, colon);
  const std::string_view typeName = text.substr(colon + 1, equals - colon - 1);
  const std::string_view value = text.substr(equals + 1);
  CheckName(name, text);
  const TTypeEntry* type = FindType(typeName);
  if (type == nullptr) {
    throw EUsageError("The property '" + std::string(name) + "' has the unknown type '" +
                      std::string(typeName) + "'; the type must be " + PropertyTypeNames() + ".");
  }

  TPropertyArgument result;
  result.Name = std::string(name);
  result.Type = type->Type;
  switch (type->Form) {
    case TValueForm::kWhole: {
      Int64 number = 0;
      if (!SysUtils::TryStrToInt64(value, number) || number < type->Min || number > type->Max) {
        throw EUsageError(Refusal(value, *type, name,
                                  "is not a whole number from " + SysUtils::IntToStr(type->Min) +
                                      " to " + SysUtils::IntToStr(type->Max)));
      }
      result.Value = number;
      break;
    }
    case TValueForm::kChar:
      if (value.size() != 1) {
        throw EUsageError(Refusal(value, *type, name, "is not a single character"));
      }
      result.Value = Int64{static_cast<unsigned char>(value[0])};
      break;
    case TValueForm::kWideChar: {
      const std::optional<Int64> code = SingleWideChar(value);
      if (!code) {
        throw EUsageError(
            Refusal(value, *type, name, "is not a single character from U+0000 to U+FFFF"));
      }
      result.Value = *code;
      break;
    }
    case TValueForm::kBoolean:
      if (SysUtils::SameText(value, "True")) {
        result.Value = Int64{1};
      } else if (SysUtils::SameText(value, "False")) {
        result.Value = Int64{0};
      } else {
        throw EUsageError(Refusal(value, *type, name, "is neither True nor False"));
      }
      break;
    case TValueForm::kFloat: {
      // The command line's numbers are written with "." whatever the settings, as expressions are.
      Extended number = 0;
      if (!SysUtils::TryStrToFloat(value, number, SysUtils::TFormatSettings{}) ||
          !FitsFloatType(number, *type->Type)) {
        throw EUsageError(
            Refusal(value, *type, name,
                    std::string("is not a decimal number within the range of ") + type->Name));
      }
      result.Value = number;
      break;
    }
    case TValueForm::kString:
      result.Value = std::string(value);
      break;
  }
  return result;
}

}  // namespace KestrumEval
