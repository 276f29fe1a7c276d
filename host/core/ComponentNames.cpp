// Component names. The index keys names by their upper-case spelling, since names are unique
// without regard to case, and keeps per stem the numbers in use so the highest is at hand.
#include "ComponentNames.h"

#include "DisplayText.h"

namespace Designer {

namespace {

bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Numbers past this many digits are not counted as default numbers; a name such as
// Shape99999999999999999999 is simply a name.
constexpr std::size_t kMaxNumberDigits = 18;

// A name split into its stem and the number it ends in; false when it ends in no default
// number (no digits, a leading zero, too many digits).
bool SplitNumber(std::string_view name, std::string_view& stem, std::uint64_t& number) {
  std::size_t start = name.size();
  while (start > 0 && IsDigit(name[start - 1])) --start;
  const std::size_t digits = name.size() - start;
  if (digits == 0 || digits > kMaxNumberDigits || start == 0 || name[start] == '0') return false;
  number = 0;
  for (char c : name.substr(start)) number = number * 10 + static_cast<std::uint64_t>(c - '0');
  stem = name.substr(0, start);
  return true;
}

// The name as a message quotes it, by the rule of every quoted token: a huge one by its start
// and its length.
std::string Quoted(std::string_view text) { return QuoteToken(text); }

}  // namespace

bool IsIdentifier(std::string_view text) { return IdentifierProblem(text).empty(); }

std::string IdentifierProblem(std::string_view text) {
  if (text.empty()) return "The name is empty; a component's name is an identifier such as Shape1.";
  const std::string rule =
      ", and a name holds only the letters A to Z and a to z, digits and "
      "underscores.";
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (IsLetter(c) || IsDigit(c)) continue;
    std::string what;
    if (c == ' ' || c == '\t') {
      what = "a blank";
    } else if (static_cast<unsigned char>(c) >= 0x80) {
      what = "a character outside ASCII";
    } else if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
      what = "a control character";
    } else {
      what = "'" + std::string(1, c) + "'";
    }
    return Quoted(text) + " is not a name: it holds " + what + rule;
  }
  if (IsDigit(text[0])) {
    return Quoted(text) + " is not a name: a name begins with a letter or an underscore.";
  }
  return {};
}

std::string DefaultNameStem(std::string_view className) {
  if (className.size() > 1 && (className[0] == 'T' || className[0] == 't')) {
    return std::string(className.substr(1));
  }
  return std::string(className);
}

// ASCII letters only, as SameText compares them.
std::string TComponentNames::Key(std::string_view name) {
  std::string key(name);
  for (char& c : key) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return key;
}

void TComponentNames::Rebuild(const TForm& form) {
  FNames.clear();
  FNumbers.clear();
  for (const TFormComponent& component : form.Components) Add(component);
}

void TComponentNames::Add(const TFormComponent& component) {
  FNames[Key(component.Name)] = {component.Name, component.Object.get()};
  std::string_view stem;
  std::uint64_t number = 0;
  if (SplitNumber(component.Name, stem, number)) FNumbers[Key(stem)].insert(number);
}

void TComponentNames::Remove(const std::string& name) {
  FNames.erase(Key(name));
  std::string_view stem;
  std::uint64_t number = 0;
  if (!SplitNumber(name, stem, number)) return;
  const auto numbers = FNumbers.find(Key(stem));
  if (numbers == FNumbers.end()) return;
  numbers->second.erase(number);
  if (numbers->second.empty()) FNumbers.erase(numbers);
}

Classes::TPersistent* TComponentNames::Find(std::string_view name) const {
  const auto entry = FNames.find(Key(name));
  return entry == FNames.end() ? nullptr : entry->second.Object;
}

Classes::TPersistent* TComponentNames::Find(std::string_view name, std::string& spelling) const {
  const auto entry = FNames.find(Key(name));
  if (entry == FNames.end()) return nullptr;
  spelling = entry->second.Name;
  return entry->second.Object;
}

std::string TComponentNames::Spelling(std::string_view name) const {
  const auto entry = FNames.find(Key(name));
  return entry == FNames.end() ? std::string() : entry->second.Name;
}

std::uint64_t TComponentNames::HighestNumber(std::string_view stem) const {
  const auto numbers = FNumbers.find(Key(stem));
  return numbers == FNumbers.end() ? 0 : *numbers->second.rbegin();
}

std::string TComponentNames::NextDefaultName(std::string_view stem) const {
  std::uint64_t number = HighestNumber(stem) + 1;
  // Only a name with more digits than are counted can be in the way; step past it.
  std::string name = std::string(stem) + std::to_string(number);
  while (Find(name) != nullptr) name = std::string(stem) + std::to_string(++number);
  return name;
}

}  // namespace Designer
