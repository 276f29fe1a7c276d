// Component names: what makes a name acceptable, and the index of the names a form holds, kept
// so that checking a name and choosing the next default name cost the same in a form of ten
// components as in one of ten thousand.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>

#include "Classes.h"
#include "Form.h"

namespace Designer {

// An identifier: an ASCII letter or underscore, then letters, digits and underscores.
bool IsIdentifier(std::string_view text);

// Why the text cannot name a component, as a sentence; empty when it is an identifier.
std::string IdentifierProblem(std::string_view text);

// The stem of a class's default names: the class name without its leading T ("TShape": "Shape").
std::string DefaultNameStem(std::string_view className);

class TComponentNames {
 public:
  // Indexes every component of the form, replacing what was indexed before.
  void Rebuild(const TForm& form);
  void Add(const TFormComponent& component);
  void Remove(const std::string& name);

  // The component of that name, without regard to case; nullptr when there is none.
  Classes::TPersistent* Find(std::string_view name) const;
  // The same, with the name as the form spells it, in one look into the index.
  Classes::TPersistent* Find(std::string_view name, std::string& spelling) const;
  // The name as the form spells it; empty when there is none.
  std::string Spelling(std::string_view name) const;

  // The highest number that a name of that stem ends in; 0 when none does.
  std::uint64_t HighestNumber(std::string_view stem) const;
  // The stem followed by one more than the highest number that a name of that stem (without
  // regard to case) ends in: Shape3 when Shape2 is the highest, whatever lies below it.
  std::string NextDefaultName(std::string_view stem) const;

 private:
  struct TEntry {
    std::string Name;
    Classes::TPersistent* Object;
  };
  static std::string Key(std::string_view name);

  std::unordered_map<std::string, TEntry> FNames;                     // by upper-case name
  std::unordered_map<std::string, std::set<std::uint64_t>> FNumbers;  // by upper-case stem
};

}  // namespace Designer
