// Form files: the JSON layout, the strict reading that refuses a file with its place and loads
// nothing, and the save that replaces the target only once the new text is safely on disk.
#include "FormFile.h"

#include <charconv>
#include <cmath>
#include <iterator>
#include <limits>
#include <nlohmann/json.hpp>
#include <set>
#include <stdexcept>
#include <unordered_set>
#include <vector>

#include "ComponentNames.h"
#include "DefaultInstance.h"
#include "DisplayText.h"
#include "FileAccess.h"
#include "TypInfo.h"
#include "components/Components.h"

namespace Designer {

EFormFileError::~EFormFileError() = default;
const char* EFormFileError::ClassName() const noexcept { return "EFormFileError"; }

namespace {

// Keeps the keys in the order they were written, so a saved file reads like the inspector.
using json = nlohmann::ordered_json;

using System::Int64;
using System::Longint;
using TypInfo::PPropInfo;
using TypInfo::PTypeInfo;

// A form file nests five levels (the file, its components, a component, its properties, a
// sub-object or a set's list); a sub-object of a sub-object would add one. Far deeper text is not a
// form and would only cost stack in everything that walks it.
constexpr std::size_t kMaxFormFileDepth = 100;

// A property value that the file gets wrong; the loader adds the file and the component.
class TValueFault : public std::runtime_error {
 public:
  TValueFault(std::string property, const std::string& message)
      : std::runtime_error(message), Property(std::move(property)) {}
  std::string Property;
};

// A value that a form file cannot carry; the caller says what was therefore not done.
class TWriteFault : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Messages are sentences: exactly one full stop at the end, whether or not a quoted runtime
// message brought its own. A value cut short ends the sentence with its ellipsis.
std::string Sentence(std::string text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
  if (text.size() > 3 && text.compare(text.size() - 3, 3, "...") == 0 &&
      text[text.size() - 4] != '.')
    return text;
  while (!text.empty() && (text.back() == '.' || text.back() == ' ')) text.pop_back();
  return text + ".";
}

// Names and keys from the file, quoted; a huge one by its start and its length.
std::string Quoted(std::string_view text) { return QuoteToken(text); }

constexpr std::size_t kShownLength = 40;

// Appends the value as JSON until the text is longer than a message shows, so a huge list or
// string costs no more than its first few elements or bytes.
void AppendShown(std::string& text, const json& value) {
  if (text.size() > kShownLength) return;
  if (value.is_array() || value.is_object()) {
    text += value.is_array() ? '[' : '{';
    bool first = true;
    for (const auto& [key, element] : value.items()) {
      if (text.size() > kShownLength) return;
      if (!first) text += ", ";
      first = false;
      if (value.is_object())
        text += json(key).dump(-1, ' ', true, json::error_handler_t::replace) + ": ";
      AppendShown(text, element);
    }
    text += value.is_array() ? ']' : '}';
  } else if (value.is_string()) {
    const auto& string = value.get_ref<const std::string&>();
    text += json(string.substr(0, kShownLength + 1))
                .dump(-1, ' ', true, json::error_handler_t::replace);
  } else {
    text += value.dump();
  }
}

// How a JSON value looks in a message: short, and readable whatever bytes it holds.
std::string Shown(const json& value) {
  std::string text;
  AppendShown(text, value);
  if (text.size() > kShownLength) {
    std::size_t keep = kShownLength - 3;
    while (keep > 0 && (static_cast<unsigned char>(text[keep]) & 0xC0) == 0x80) --keep;
    text = text.substr(0, keep) + "...";
  }
  return text;
}

bool IsBoolean(PTypeInfo type) { return type == &TypInfo::Predefined::Boolean; }

std::string EnumNamesOf(PTypeInfo type) {
  std::string names;
  for (const std::string& name : TypInfo::GetTypeData(type)->EnumNames) {
    names += (names.empty() ? "" : ", ") + name;
  }
  return names;
}

// ---- Reading ------------------------------------------------------------------------------------

Int64 WholeNumber(const json& value, PTypeInfo type, const std::string& path) {
  if (value.is_number_unsigned()) {
    const auto number = value.get<std::uint64_t>();
    if (number > static_cast<std::uint64_t>(std::numeric_limits<Int64>::max())) {
      throw TValueFault(path, "the value " + Shown(value) + " does not fit type " + type->Name);
    }
    return static_cast<Int64>(number);
  }
  if (value.is_number_integer()) return value.get<Int64>();
  throw TValueFault(path, "a whole number is needed, not " + Shown(value));
}

void CheckBounds(Int64 number, PTypeInfo type, const std::string& path) {
  const TypInfo::TOrdinalBounds bounds = TypInfo::GetOrdinalBounds(type);
  if (!bounds.Contain(number)) {
    throw TValueFault(path, "the value " + std::to_string(number) + " does not fit type " +
                                type->Name + ", which holds " + std::to_string(bounds.Lower) +
                                " to " + std::to_string(bounds.Upper));
  }
}

void ApplyProperties(Classes::TObject* object, const json& properties, const std::string& prefix);

void ApplyValue(Classes::TObject* object, PPropInfo prop, const json& value,
                const std::string& path) {
  const PTypeInfo type = prop->PropType;
  if (type->Kind == TypInfo::tkClass) {
    if (!value.is_object()) {
      throw TValueFault(path, "the properties of its " + type->Name + " are needed as an object");
    }
    Classes::TObject* child = TypInfo::GetObjectProp(object, prop);
    if (child == nullptr)
      throw TValueFault(path, "it holds no object whose properties could be set");
    ApplyProperties(child, value, path + ".");
    return;
  }
  if (prop->Access == nullptr || !prop->Access->IsWritable()) {
    throw TValueFault(path, "the property is read-only, so a form file cannot set it");
  }
  try {
    switch (type->Kind) {
      case TypInfo::tkInteger: {
        const Int64 number = WholeNumber(value, type, path);
        CheckBounds(number, type, path);
        TypInfo::SetOrdProp(object, prop,
                            static_cast<Longint>(static_cast<System::Cardinal>(number)));
        break;
      }
      case TypInfo::tkChar:
      case TypInfo::tkWChar: {
        Int64 code = 0;
        if (value.is_string()) {
          const auto& text = value.get_ref<const std::string&>();
          if (text.size() != 1) {
            throw TValueFault(
                path,
                "one single-byte character or a character code is needed, not " + Shown(value));
          }
          code = static_cast<unsigned char>(text[0]);
        } else {
          code = WholeNumber(value, type, path);
        }
        CheckBounds(code, type, path);
        TypInfo::SetOrdProp(object, prop, static_cast<Longint>(code));
        break;
      }
      case TypInfo::tkEnumeration: {
        if (IsBoolean(type)) {
          if (!value.is_boolean())
            throw TValueFault(path, "true or false is needed, not " + Shown(value));
          TypInfo::SetOrdProp(object, prop, value.get<bool>() ? 1 : 0);
          break;
        }
        const Longint element =
            value.is_string() ? TypInfo::GetEnumValue(type, value.get_ref<const std::string&>())
                              : -1;
        if (element < 0) {
          throw TValueFault(path, Shown(value) + " is not a value of type " + type->Name +
                                      ", which has " + EnumNamesOf(type));
        }
        TypInfo::SetOrdProp(object, prop, element);
        break;
      }
      case TypInfo::tkFloat: {
        std::string text;
        if (value.is_number()) {
          // The number's own digits, so an Extended property gets the decimal value written
          // rather than the nearest double to it.
          text = value.dump();
        } else if (value.is_string()) {
          text = value.get<std::string>();
        } else {
          throw TValueFault(path, "a number is needed, not " + Shown(value));
        }
        const System::Extended number = SysUtils::StrToFloat(text);
        if (!TypInfo::FloatTypeHolds(TypInfo::GetTypeData(type)->FloatType, number))
          throw TValueFault(path, "the value " + text + " does not fit type " + type->Name);
        TypInfo::SetFloatProp(object, prop, number);
        break;
      }
      case TypInfo::tkString:
      case TypInfo::tkLString:
      case TypInfo::tkWString:
        if (!value.is_string()) throw TValueFault(path, "a string is needed, not " + Shown(value));
        // Said here, as the other types' bounds are: the class library's own refusal names the
        // property again, after the place that has named it already.
        if (const std::size_t length = value.get_ref<const std::string&>().size();
            type->Kind == TypInfo::tkString &&
            length > static_cast<std::size_t>(TypInfo::GetTypeData(type)->MaxLength)) {
          throw TValueFault(path,
                            "a text of " + std::to_string(length) + " bytes does not fit type " +
                                type->Name + ", which holds at most " +
                                std::to_string(TypInfo::GetTypeData(type)->MaxLength) + " bytes");
        }
        TypInfo::SetStrProp(object, prop, value.get<std::string>());
        break;
      case TypInfo::tkSet: {
        const PTypeInfo element = TypInfo::GetTypeData(type)->CompType;
        if (!value.is_array()) {
          throw TValueFault(
              path, "a list of names of " + element->Name + " is needed, not " + Shown(value));
        }
        System::Cardinal bits = 0;
        for (const json& name : value) {
          const Longint e = name.is_string()
                                ? TypInfo::GetEnumValue(element, name.get_ref<const std::string&>())
                                : -1;
          if (e < 0) {
            throw TValueFault(path, Shown(name) + " is not a value of type " + element->Name +
                                        ", which has " + EnumNamesOf(element));
          }
          bits |= System::Cardinal{1} << e;
        }
        TypInfo::SetOrdProp(object, prop, static_cast<Longint>(bits));
        break;
      }
      case TypInfo::tkMethod: {
        TypInfo::TMethod handler;
        if (value.is_string()) {
          handler.Name = value.get<std::string>();
        } else if (!value.is_null()) {
          throw TValueFault(path, "the name of a handler is needed, not " + Shown(value));
        }
        if (!handler.Name.empty() && !IsIdentifier(handler.Name)) {
          throw TValueFault(path, Shown(value) + " is not a handler name");
        }
        TypInfo::SetMethodProp(object, prop, handler);
        break;
      }
      case TypInfo::tkInt64:
        TypInfo::SetInt64Prop(object, prop, WholeNumber(value, type, path));
        break;
      default:
        throw TValueFault(path,
                          "a property of type " + type->Name + " cannot be held in a form file");
    }
  } catch (const SysUtils::Exception& e) {
    throw TValueFault(path, e.Message());
  }
}

void ApplyProperties(Classes::TObject* object, const json& properties, const std::string& prefix) {
  std::set<PPropInfo> seen;
  for (const auto& [key, value] : properties.items()) {
    const std::string path = prefix + key;
    const PPropInfo prop = TypInfo::GetPropInfo(object, key);
    if (prop == nullptr) {
      throw TValueFault(path, "class " + TypInfo::ClassInfo(object)->Name +
                                  " has no published property of that name");
    }
    if (!seen.insert(prop).second) throw TValueFault(path, "the property is given twice");
    ApplyValue(object, prop, value, path);
  }
}

// Why the JSON reader stopped, without its own bracketed label and place (the place is told
// separately, the same way for every kind of error). The reader quotes the token it stopped in
// whole ("last read: '...'", "number overflow parsing '...'"); a huge one is quoted by its start
// and its length, as every message quotes a token.
std::string ParserReason(const std::string& what, const std::string& lastToken = {}) {
  std::string reason = what;
  if (!reason.empty() && reason[0] == '[') {
    const std::size_t close = reason.find("] ");
    if (close != std::string::npos) reason.erase(0, close + 2);
  }
  if (reason.rfind("parse error", 0) == 0) {
    const std::size_t colon = reason.find(": ");
    if (colon != std::string::npos) reason.erase(0, colon + 2);
  }
  if (lastToken.size() > SysUtils::ShortenedTokenLimit) {
    const std::size_t at = reason.find("'" + lastToken + "'");
    if (at != std::string::npos)
      reason.replace(at, lastToken.size() + 2, SysUtils::QuoteToken(lastToken));
  }
  return reason;
}

// What stands in for a zero byte outside a string while the reader reads the text: a control
// byte that it refuses in every place, as it would refuse the zero byte if it did not take that
// for the end of the text.
constexpr char kStandInForZero = '\x01';

// The reader names the byte it stopped at as "<U+0001>"; the person's text holds a zero byte.
void NameTheZeroByte(std::string& reason) {
  const std::size_t at = reason.rfind("<U+0001>");
  if (at != std::string::npos) reason.replace(at, 8, "<U+0000>");
}

// Raised by the builder below with the byte at which the JSON reader gave up.
struct TJsonFault {
  std::size_t Position;
  std::string Reason;
};

// Raised by the builder for JSON that is well formed but that no form file holds; the place is
// found afterwards from the count of the construct in the text (see PlaceOfConstruct).
struct TShapeFault {
  enum TKind { TooDeep, KeyTwice } Kind;
  std::size_t Ordinal;  // TooDeep: the how-manieth opening bracket; KeyTwice: the how-manieth key
  std::string Key;
};

// Builds the document through the reader's public event interface, and turns every error of
// the reader (a syntax error, and also a number too large for a double, which it reports as
// another kind) into one fault that knows its place. It also refuses nesting deeper than any
// form file needs, before the depth can cost stack in the code that walks the document, and a
// key given twice in one object, where a plain build would silently let the second one win.
class TLocatingBuilder final : public json::json_sax_t {
 public:
  explicit TLocatingBuilder(json& result) : FResult(result) {}
  bool null() override { return Add(nullptr); }
  bool boolean(bool value) override { return Add(value); }
  bool number_integer(json::number_integer_t value) override { return Add(value); }
  bool number_unsigned(json::number_unsigned_t value) override { return Add(value); }
  bool number_float(json::number_float_t value, const json::string_t&) override {
    return Add(value);
  }
  bool string(json::string_t& value) override { return Add(std::move(value)); }
  bool binary(json::binary_t& value) override { return Add(json::binary(std::move(value))); }
  bool start_object(std::size_t) override {
    Open(true);
    return true;
  }
  bool key(json::string_t& value) override {
    ++FKeys;
    if (!FOpenKeys.back().insert(value).second) {
      throw TShapeFault{TShapeFault::KeyTwice, FKeys, value};
    }
    // The slot of the value that comes next; a node of the object's map, so it stays put.
    FSlot = &(*FOpen.back())[value];
    return true;
  }
  bool end_object() override {
    Close();
    return true;
  }
  bool start_array(std::size_t) override {
    Open(false);
    return true;
  }
  bool end_array() override {
    Close();
    return true;
  }
  bool parse_error(std::size_t position, const std::string& lastToken,
                   const json::exception& error) override {
    throw TJsonFault{position, ParserReason(error.what(), lastToken)};
  }

 private:
  // Puts the value where the document stands: the whole document, the next element of the open
  // list, or the slot of the open object's last key. Returns where it went.
  json* Place(json value) {
    if (FOpen.empty()) {
      FResult = std::move(value);
      return &FResult;
    }
    json& open = *FOpen.back();
    if (open.is_array()) {
      // Earlier elements may move as the list grows; only the last one can be open.
      open.push_back(std::move(value));
      return &open.back();
    }
    *FSlot = std::move(value);
    return FSlot;
  }
  bool Add(json value) {
    Place(std::move(value));
    return true;
  }
  void Open(bool isObject) {
    ++FBrackets;
    if (FOpen.size() >= kMaxFormFileDepth) {
      throw TShapeFault{TShapeFault::TooDeep, FBrackets, {}};
    }
    FOpen.push_back(Place(isObject ? json::object() : json::array()));
    if (isObject) FOpenKeys.emplace_back();
  }
  void Close() {
    if (FOpen.back()->is_object()) FOpenKeys.pop_back();
    FOpen.pop_back();
  }

  json& FResult;
  std::vector<json*> FOpen;  // the open lists and objects, innermost last
  json* FSlot = nullptr;     // where the open object's next value goes
  std::vector<std::unordered_set<std::string>> FOpenKeys;  // the keys of each open object
  std::size_t FBrackets = 0;
  std::size_t FKeys = 0;
};

// The byte at which the construct a TShapeFault counted starts: the opening bracket or the
// key's opening quote. The reader has accepted the text up to there, so a plain walk over
// strings and brackets finds it.
std::size_t PlaceOfConstruct(const std::string& text, const TShapeFault& fault) {
  std::size_t brackets = 0;
  std::size_t keys = 0;
  // Whether a string that starts here is a key: right after "{" or after a "," in an object.
  std::vector<bool> openIsObject;
  bool expectKey = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '"') {
      if (expectKey && fault.Kind == TShapeFault::KeyTwice && ++keys == fault.Ordinal) return i;
      expectKey = false;
      for (++i; i < text.size() && text[i] != '"'; ++i) {
        if (text[i] == '\\') ++i;
      }
    } else if (c == '{' || c == '[') {
      if (fault.Kind == TShapeFault::TooDeep && ++brackets == fault.Ordinal) return i;
      openIsObject.push_back(c == '{');
      expectKey = c == '{';
    } else if (c == '}' || c == ']') {
      if (!openIsObject.empty()) openIsObject.pop_back();
      expectKey = false;
    } else if (c == ',') {
      expectKey = !openIsObject.empty() && openIsObject.back();
    }
  }
  return text.size();
}

// The line and column of a byte, counted as the reader counts them: the column is the number
// of characters read on that line.
std::string PlaceOf(const std::string& text, std::size_t position) {
  const std::size_t end = std::min(position, text.size());
  std::size_t line = 1;
  std::size_t lineStart = 0;
  for (std::size_t i = 0; i < end; ++i) {
    if (text[i] == '\n' && i + 1 < end) ++line, lineStart = i + 1;
  }
  const std::size_t column = std::max<std::size_t>(end - lineStart, 1);
  return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

// The first zero byte that stands outside a string, or npos. The JSON reader takes a zero byte
// there for the end of the text (as it would in a C string), so a complete form followed by a
// zero byte and anything at all would load as the form alone. Inside a string it already
// refuses one as a control character. Only the text before the reader's first error counts,
// and that text is valid JSON, so a walk over strings and their escapes is enough.
std::size_t ZeroByteOutsideString(const std::string& text) {
  std::size_t zero = text.find('\0');
  if (zero == std::string::npos) return zero;
  bool inString = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      if (c == '\\') {
        ++i;
      } else if (c == '"') {
        inString = false;
      }
    } else if (c == '"') {
      inString = true;
    } else if (c == '\0') {
      return i;
    }
  }
  return std::string::npos;
}

// `source` says what was read: "Form file 'a.json'", or the pasted text.
[[noreturn]] void Refuse(const std::string& source, const std::string& message) {
  throw EFormFileError(Sentence(source + ": " + message));
}

TFormComponent ReadComponent(const std::string& source, const json& entry, std::size_t number,
                             const TComponentNames& names) {
  const std::string numbered = "component number " + std::to_string(number);
  if (!entry.is_object())
    Refuse(source, numbered + " must be an object with \"name\" and \"class\"");
  for (const auto& [key, value] : entry.items()) {
    if (key != "name" && key != "class" && key != "properties") {
      Refuse(source, numbered + " has the unknown key " + Quoted(key) +
                         "; a component holds \"name\", \"class\" and \"properties\"");
    }
  }
  const auto name = entry.find("name");
  if (name == entry.end() || !name->is_string() ||
      !IsIdentifier(name->get_ref<const std::string&>())) {
    Refuse(source, numbered + " needs a \"name\" that is an identifier");
  }
  TFormComponent component;
  component.Name = name->get<std::string>();
  const std::string place = "component " + Quoted(component.Name);
  if (names.Find(component.Name) != nullptr) Refuse(source, place + " is named twice");
  const auto className = entry.find("class");
  if (className == entry.end() || !className->is_string()) {
    Refuse(source, place + " needs a \"class\" naming its component class");
  }
  const TypInfo::TClass classInfo =
      Components::FindComponentClass(className->get_ref<const std::string&>());
  if (classInfo == nullptr) {
    std::string known;
    for (TypInfo::TClass c : Components::ComponentClasses())
      known += (known.empty() ? "" : ", ") + c->Name;
    Refuse(source, place + " is of class " + Quoted(className->get_ref<const std::string&>()) +
                       ", which is not a component class (they are " + known + ")");
  }
  std::unique_ptr<Classes::TObject> object(classInfo->Data.Create());
  component.Object.reset(dynamic_cast<Classes::TPersistent*>(object.get()));
  if (component.Object == nullptr) Refuse(source, place + " is of a class that cannot be edited");
  object.release();
  const auto properties = entry.find("properties");
  if (properties != entry.end()) {
    if (!properties->is_object()) {
      Refuse(source, place + " must hold its \"properties\" as an object");
    }
    try {
      ApplyProperties(component.Object.get(), *properties, "");
    } catch (const TValueFault& fault) {
      Refuse(source, place + ", property " + Quoted(fault.Property) + ": " + fault.what());
    }
  }
  return component;
}

// ---- Writing ------------------------------------------------------------------------------------

// A JSON number where the number reads back as the same value, else the exact decimal text as a
// string: a JSON number passes through a double, which cannot hold every Extended.
json FloatToJson(System::Extended value, TypInfo::TFloatType type) {
  const std::string text = SysUtils::FloatToStr(value, TypInfo::SignificandBitsOf(type));
  const double asDouble = static_cast<double>(SysUtils::StrToFloat(text));
  // Beyond the double range the JSON number would be written as null, which reads back as
  // nothing at all.
  if (!std::isfinite(asDouble)) return text;
  const json number = asDouble;
  if (TypInfo::NarrowToFloatType(type, SysUtils::StrToFloat(number.dump())) ==
      TypInfo::NarrowToFloatType(type, value))
    return number;
  return text;
}

json ObjectToJson(const Classes::TObject* object, const std::string& place,
                  const std::string& prefix);

json ValueToJson(const Classes::TObject* object, PPropInfo prop, const std::string& place,
                 const std::string& path) {
  const PTypeInfo type = prop->PropType;
  switch (type->Kind) {
    case TypInfo::tkInteger: {
      const Longint value = TypInfo::GetOrdProp(object, prop);
      if (TypInfo::GetTypeData(type)->OrdType == TypInfo::otULong) {
        return static_cast<System::Cardinal>(value);
      }
      return value;
    }
    case TypInfo::tkChar:
    case TypInfo::tkWChar: {
      const Longint code = TypInfo::GetOrdProp(object, prop);
      // Printable ASCII reads best as itself; any other code stays a number, which every JSON
      // reader carries unchanged.
      if (code >= 32 && code < 127) return std::string(1, static_cast<char>(code));
      return code;
    }
    case TypInfo::tkEnumeration: {
      const Longint value = TypInfo::GetOrdProp(object, prop);
      if (IsBoolean(type)) return value != 0;
      return TypInfo::GetEnumName(type, value);
    }
    case TypInfo::tkFloat:
      return FloatToJson(TypInfo::GetFloatProp(object, prop),
                         TypInfo::GetTypeData(type)->FloatType);
    case TypInfo::tkString:
    case TypInfo::tkLString:
    case TypInfo::tkWString: {
      std::string text = TypInfo::GetStrProp(object, prop);
      if (!SysUtils::IsValidUtf8(text)) {
        throw TWriteFault(place + ", property " + Quoted(path) +
                          " holds text that is not UTF-8, which a form file cannot carry");
      }
      return text;
    }
    case TypInfo::tkSet: {
      const PTypeInfo element = TypInfo::GetTypeData(type)->CompType;
      const auto bits = static_cast<System::Cardinal>(TypInfo::GetOrdProp(object, prop));
      json names = json::array();
      const TypInfo::TTypeData* data = TypInfo::GetTypeData(element);
      for (Longint e = data->MinValue; e <= data->MaxValue; ++e) {
        if ((bits >> e) & 1u) names.push_back(TypInfo::GetEnumName(element, e));
      }
      return names;
    }
    case TypInfo::tkMethod:
      return TypInfo::GetMethodProp(object, prop).Name;
    case TypInfo::tkInt64:
      return TypInfo::GetInt64Prop(object, prop);
    case TypInfo::tkClass: {
      const Classes::TObject* child = TypInfo::GetObjectProp(object, prop);
      return child != nullptr ? ObjectToJson(child, place, path + ".") : json();
    }
    default:
      return json();
  }
}

json ObjectToJson(const Classes::TObject* object, const std::string& place,
                  const std::string& prefix) {
  json properties = json::object();
  for (PPropInfo prop : TypInfo::GetPropList(TypInfo::ClassInfo(object))) {
    const bool writable = prop->Access != nullptr && prop->Access->IsWritable();
    // Sub-objects are written through their own properties; other read-only values cannot be
    // read back in, so they are not written out.
    if (!writable && prop->PropType->Kind != TypInfo::tkClass) continue;
    json value = ValueToJson(object, prop, place, prefix + prop->Name);
    if (!value.is_null()) properties[prop->Name] = std::move(value);
  }
  return properties;
}

// ---- The saved text's length --------------------------------------------------------------------
// What the text of a form file would take, counted the way the writer lays it out (two spaces a
// level, "key": value, one member a line) without building the document, so that opening a form
// can afford to ask whether it could be saved again.

// A string as the writer quotes it: the quotes, two bytes for the escapes with a short form, six
// for the other control characters, every other byte as it is.
std::uint64_t QuotedSize(std::string_view text) {
  std::uint64_t size = 2 + text.size();
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte == '"' || byte == '\\' || byte == '\b' || byte == '\f' || byte == '\n' ||
        byte == '\r' || byte == '\t')
      size += 1;
    else if (byte < 0x20)
      size += 5;
  }
  return size;
}

std::uint64_t DigitsOf(std::uint64_t number) {
  std::uint64_t digits = 1;
  while (number >= 10) {
    number /= 10;
    ++digits;
  }
  return digits;
}

std::uint64_t LaidOutSize(const json& value, std::uint64_t indent);

// "{", then each member on its own line one level in, then "}" on a line of its own; "{}" when
// there are none. `members` holds the laid-out size of each member's "key": value.
std::uint64_t ContainerSize(const std::vector<std::uint64_t>& members, std::uint64_t indent) {
  if (members.empty()) return 2;
  // The brackets, the line end after "{", and the closing bracket's own line.
  std::uint64_t size = 2 + 1 + indent + 1;
  for (const std::uint64_t member : members) size += indent + 2 + member;
  return size + 2 * (members.size() - 1);  // ",\n" between members
}

std::uint64_t LaidOutSize(const json& value, std::uint64_t indent) {
  switch (value.type()) {
    case json::value_t::object: {
      std::vector<std::uint64_t> members;
      members.reserve(value.size());
      for (const auto& [key, element] : value.items())
        members.push_back(QuotedSize(key) + 2 + LaidOutSize(element, indent + 2));
      return ContainerSize(members, indent);
    }
    case json::value_t::array: {
      std::vector<std::uint64_t> members;
      members.reserve(value.size());
      for (const json& element : value) members.push_back(LaidOutSize(element, indent + 2));
      return ContainerSize(members, indent);
    }
    case json::value_t::string:
      return QuotedSize(value.get_ref<const std::string&>());
    case json::value_t::boolean:
      return value.get<bool>() ? 4 : 5;
    case json::value_t::number_unsigned:
      return DigitsOf(value.get<std::uint64_t>());
    case json::value_t::number_integer: {
      const auto number = value.get<std::int64_t>();
      // The magnitude as unsigned, so that the most negative number has one.
      const std::uint64_t magnitude =
          number < 0 ? 0 - static_cast<std::uint64_t>(number) : static_cast<std::uint64_t>(number);
      return DigitsOf(magnitude) + (number < 0 ? 1 : 0);
    }
    case json::value_t::number_float:
      // The shortest text that reads back as the double: only the writer's own code knows it.
      return value.dump().size();
    default:
      return 4;  // null
  }
}

// A component's "properties" object, one level below a component in the list.
std::uint64_t PropertiesSize(const Classes::TObject* object, const std::string& place,
                             std::uint64_t indent) {
  std::vector<std::uint64_t> members;
  for (PPropInfo prop : TypInfo::GetPropList(TypInfo::ClassInfo(object))) {
    const bool writable = prop->Access != nullptr && prop->Access->IsWritable();
    if (!writable && prop->PropType->Kind != TypInfo::tkClass) continue;
    const json value = ValueToJson(object, prop, place, prop->Name);
    if (!value.is_null())
      members.push_back(QuotedSize(prop->Name) + 2 + LaidOutSize(value, indent + 2));
  }
  return ContainerSize(members, indent);
}

[[noreturn]] void SaveFailed(const std::string& fileName, const std::string& reason) {
  throw EFormFileError("The form was not saved to '" + fileName + "': " + reason +
                       ". Whatever was there before is unchanged.");
}

// ---- The text ----------------------------------------------------------------------------------
// The writer lays the text out as it goes, two spaces a level, "key": value, one member a line,
// as the JSON library's own indented output does, instead of building the document first: a
// form of a hundred thousand components would otherwise be built as millions of values only to
// be turned into text and thrown away.

void AppendQuoted(std::string& text, std::string_view value) {
  static constexpr char kHex[] = "0123456789abcdef";
  text += '"';
  std::size_t plain = 0;  // the start of the bytes not yet copied
  for (std::size_t i = 0; i < value.size(); ++i) {
    const auto byte = static_cast<unsigned char>(value[i]);
    if (byte >= 0x20 && byte != '"' && byte != '\\') continue;
    text.append(value, plain, i - plain);
    plain = i + 1;
    switch (byte) {
      case '"':
        text += "\\\"";
        break;
      case '\\':
        text += "\\\\";
        break;
      case '\b':
        text += "\\b";
        break;
      case '\f':
        text += "\\f";
        break;
      case '\n':
        text += "\\n";
        break;
      case '\r':
        text += "\\r";
        break;
      case '\t':
        text += "\\t";
        break;
      default:
        text += "\\u00";
        text += kHex[byte >> 4];
        text += kHex[byte & 0xF];
    }
  }
  text.append(value, plain, value.size() - plain);
  text += '"';
}

// One level of an object or a list being written: "{" or "[", then each member on its own line
// one level in, then the closing bracket on a line of its own; "{}" or "[]" when it has none.
class TLevel {
 public:
  TLevel(std::string& text, std::size_t indent, char open, char close)
      : FText(text), FIndent(indent), FClose(close) {
    FText += open;
  }
  TLevel(const TLevel&) = delete;
  TLevel& operator=(const TLevel&) = delete;
  ~TLevel() {
    if (!FEmpty) {
      FText += '\n';
      FText.append(FIndent, ' ');
    }
    FText += FClose;
  }
  std::size_t Inner() const { return FIndent + 2; }
  void Member() {
    FText += FEmpty ? "\n" : ",\n";
    FEmpty = false;
    FText.append(Inner(), ' ');
  }
  void Member(std::string_view key) {
    Member();
    AppendQuoted(FText, key);
    FText += ": ";
  }

 private:
  std::string& FText;
  std::size_t FIndent;
  char FClose;
  bool FEmpty = true;
};

template <class T>
void AppendNumber(std::string& text, T number) {
  char digits[24];
  const auto end = std::to_chars(std::begin(digits), std::end(digits), number).ptr;
  text.append(digits, end);
}

void AppendValue(std::string& text, const json& value, std::size_t indent) {
  switch (value.type()) {
    case json::value_t::object: {
      TLevel level(text, indent, '{', '}');
      for (const auto& [key, element] : value.items()) {
        level.Member(key);
        AppendValue(text, element, level.Inner());
      }
      return;
    }
    case json::value_t::array: {
      TLevel level(text, indent, '[', ']');
      for (const json& element : value) {
        level.Member();
        AppendValue(text, element, level.Inner());
      }
      return;
    }
    case json::value_t::string:
      return AppendQuoted(text, value.get_ref<const std::string&>());
    case json::value_t::boolean:
      text += value.get<bool>() ? "true" : "false";
      return;
    case json::value_t::number_integer:
      return AppendNumber(text, value.get<std::int64_t>());
    case json::value_t::number_unsigned:
      return AppendNumber(text, value.get<std::uint64_t>());
    default:
      // A double in the shortest text that reads back as it, which only the library writes.
      text += value.dump();
  }
}

// An object's properties as the "properties" object: its sub-objects through their own.
void AppendProperties(std::string& text, const Classes::TObject* object, const std::string& place,
                      const std::string& prefix, std::size_t indent) {
  TLevel level(text, indent, '{', '}');
  for (PPropInfo prop : TypInfo::GetPropList(TypInfo::ClassInfo(object))) {
    const bool writable = prop->Access != nullptr && prop->Access->IsWritable();
    if (!writable && prop->PropType->Kind != TypInfo::tkClass) continue;
    if (prop->PropType->Kind == TypInfo::tkClass) {
      const Classes::TObject* child = TypInfo::GetObjectProp(object, prop);
      if (child == nullptr) continue;
      level.Member(prop->Name);
      AppendProperties(text, child, place, prefix + prop->Name + ".", level.Inner());
      continue;
    }
    const json value = ValueToJson(object, prop, place, prefix + prop->Name);
    if (value.is_null()) continue;
    level.Member(prop->Name);
    AppendValue(text, value, level.Inner());
  }
}

// Whether the form's own values are other than a new form's: only then does its file hold
// them, so that the file of a form that never had them set reads as it always has.
bool HasOwnValues(const Classes::TPersistent* formObject) {
  if (formObject == nullptr) return false;
  const std::unique_ptr<Classes::TPersistent> pristine = DefaultInstanceOf(*formObject);
  return pristine == nullptr ||
         ObjectToJson(formObject, "The form", "") != ObjectToJson(pristine.get(), "The form", "");
}

// The form file's text: the form's name, its own values where it has them, and the components,
// in the order given.
std::string DocumentOf(const std::string& formName,
                       const std::vector<const TFormComponent*>& components,
                       const Classes::TPersistent* formObject = nullptr) {
  std::string text;
  {
    TLevel document(text, 0, '{', '}');
    document.Member("form");
    AppendQuoted(text, formName);
    if (HasOwnValues(formObject)) {
      document.Member("properties");
      AppendProperties(text, formObject, "The form", "", document.Inner());
    }
    document.Member("components");
    TLevel list(text, document.Inner(), '[', ']');
    for (const TFormComponent* component : components) {
      list.Member();
      TLevel entry(text, list.Inner(), '{', '}');
      entry.Member("name");
      AppendQuoted(text, component->Name);
      entry.Member("class");
      AppendQuoted(text, component->Object->ClassName());
      entry.Member("properties");
      AppendProperties(text, component->Object.get(), "Component " + Quoted(component->Name), "",
                       entry.Inner());
    }
  }
  text += '\n';
  return text;
}

}  // namespace

TForm ReadFormText(const std::string& text, const std::string& source) {
  json document;
  // A zero byte outside a string is read as the control character it is, the one byte that JSON
  // does not allow there: the reader is given a byte it refuses in its place, and says so in the
  // words it uses for any other such byte, with the zero byte named.
  const std::size_t zero = ZeroByteOutsideString(text);
  try {
    TLocatingBuilder builder(document);
    if (zero == std::string::npos) {
      json::sax_parse(text, &builder);
    } else {
      std::string refused = text;
      refused[zero] = kStandInForZero;
      json::sax_parse(refused, &builder);
    }
  } catch (TJsonFault& fault) {
    if (zero != std::string::npos && fault.Position == zero + 1) NameTheZeroByte(fault.Reason);
    Refuse(source,
           PlaceOf(text, fault.Position) + ": the file is not valid JSON (" + fault.Reason + ")");
  } catch (const TShapeFault& fault) {
    const std::string place = PlaceOf(text, PlaceOfConstruct(text, fault) + 1);
    if (fault.Kind == TShapeFault::TooDeep) {
      Refuse(source, place + ": the file nests lists and objects more than " +
                         std::to_string(kMaxFormFileDepth) + " levels deep");
    }
    Refuse(source, place + ": the key " + SysUtils::QuoteToken(fault.Key) +
                       " is given twice in one object");
  } catch (const json::exception& error) {
    Refuse(source, "the file is not valid JSON (" + ParserReason(error.what()) + ")");
  }
  if (!document.is_object()) {
    Refuse(source, "the file must hold one object with \"form\" and \"components\"");
  }
  for (const auto& [key, value] : document.items()) {
    if (key != "form" && key != "components" && key != "properties") {
      Refuse(source, "the unknown key " + Quoted(key) +
                         " stands at the top; a form file holds \"form\", \"properties\" and "
                         "\"components\"");
    }
  }
  TForm form;
  const auto name = document.find("form");
  if (name == document.end() || !name->is_string() ||
      !IsIdentifier(name->get_ref<const std::string&>())) {
    Refuse(source, "\"form\" must name the form with an identifier");
  }
  form.SetName(name->get<std::string>());
  // The form's own values; a file without them is a form of the default size and caption.
  const auto properties = document.find("properties");
  if (properties != document.end()) {
    if (!properties->is_object())
      Refuse(source, "\"properties\" must hold the form's as an object");
    try {
      ApplyProperties(form.Self.Object.get(), *properties, "");
    } catch (const TValueFault& fault) {
      Refuse(source, "the form, property " + Quoted(fault.Property) + ": " + fault.what());
    }
  }
  const auto components = document.find("components");
  if (components == document.end() || !components->is_array()) {
    Refuse(source, "\"components\" must list the form's components");
  }
  // The names read so far, so that a twice-used name is found at once however long the list.
  TComponentNames names;
  std::size_t number = 0;
  form.Components.reserve(components->size());
  for (const json& entry : *components) {
    form.Components.push_back(ReadComponent(source, entry, ++number, names));
    names.Add(form.Components.back());
  }
  return form;
}

TForm LoadFormFile(const std::string& fileName, TFileStamp* stamp, std::uint64_t limit) {
  const std::string source = "Form file " + Quoted(fileName);
  std::string text;
  try {
    text = ReadRegularFile(fileName, limit, "a form file");
  } catch (const TFileFault& fault) {
    Refuse(source, Describe(fault));
  }
  TForm form = ReadFormText(text, source);
  // A short file can hold a form whose saved text is many times longer (the writer writes every
  // property, laid out one a line): such a form could be opened and then never saved, so it is
  // not opened. Every form that opens can be saved and opened again.
  std::uint64_t saved = 0;
  try {
    saved = SavedTextSize(form);
  } catch (const EFormFileError&) {
    // A value the writer cannot carry is the save's to report, with its own message.
  }
  if (saved > limit) {
    Refuse(source, "saved, the form's text would hold " + std::to_string(saved) +
                       " bytes, more than the " + std::to_string(limit) +
                       " a form file may hold, so it is not opened");
  }
  if (stamp != nullptr) *stamp = StampOf(text);
  return form;
}

std::string FormText(const std::string& formName,
                     const std::vector<const TFormComponent*>& components,
                     const Classes::TPersistent* formObject) {
  try {
    return DocumentOf(formName, components, formObject);
  } catch (const TWriteFault& fault) {
    throw EFormFileError(Sentence(std::string(fault.what()) + ", so nothing was copied"));
  }
}

std::uint64_t SavedTextSize(const TForm& form) {
  // As the writer lays it out: the file's object at the margin, the list one level in, each
  // component two levels in, its properties three.
  std::vector<std::uint64_t> entries;
  entries.reserve(form.Components.size());
  for (const TFormComponent& component : form.Components) {
    std::uint64_t properties = 0;
    try {
      properties = PropertiesSize(component.Object.get(), "Component " + Quoted(component.Name), 6);
    } catch (const TWriteFault& fault) {
      throw EFormFileError(Sentence(std::string(fault.what()) + ", so nothing was saved"));
    }
    const std::vector<std::uint64_t> members{
        QuotedSize("name") + 2 + QuotedSize(component.Name),
        QuotedSize("class") + 2 + QuotedSize(component.Object->ClassName()),
        QuotedSize("properties") + 2 + properties};
    entries.push_back(ContainerSize(members, 4));
  }
  std::vector<std::uint64_t> document{QuotedSize("form") + 2 + QuotedSize(form.Name)};
  try {
    if (HasOwnValues(form.Self.Object.get())) {
      document.push_back(QuotedSize("properties") + 2 +
                         PropertiesSize(form.Self.Object.get(), "The form", 2));
    }
  } catch (const TWriteFault& fault) {
    throw EFormFileError(Sentence(std::string(fault.what()) + ", so nothing was saved"));
  }
  document.push_back(QuotedSize("components") + 2 + ContainerSize(entries, 2));
  return ContainerSize(document, 0) + 1;  // and the line end after the last brace
}

TFileStamp SaveFormFile(const TForm& form, const std::string& fileName, std::uint64_t limit) {
  std::vector<const TFormComponent*> components;
  components.reserve(form.Components.size());
  for (const TFormComponent& component : form.Components) components.push_back(&component);
  std::string text;
  try {
    text = DocumentOf(form.Name, components, form.Self.Object.get());
  } catch (const TWriteFault& fault) {
    throw EFormFileError(Sentence(std::string(fault.what()) + ", so nothing was saved"));
  }
  // The designer never writes a file that it would refuse to open.
  if (text.size() > limit) {
    SaveFailed(fileName, "the form's text would hold " + std::to_string(text.size()) +
                             " bytes, more than the " + std::to_string(limit) +
                             " a form file may hold");
  }
  try {
    ReplaceFile(fileName, text);
  } catch (const TFileFault& fault) {
    if (!fault.KeptCopy.empty()) {
      throw EFormFileError("The form was not saved to '" + fileName + "': " + Describe(fault) +
                           ", so the file may be damaged. The form's text is kept whole in '" +
                           fault.KeptCopy + "'.");
    }
    SaveFailed(fileName, Describe(fault));
  }
  return StampOf(text);
}

}  // namespace Designer
