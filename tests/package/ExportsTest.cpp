// What the module lets a host see: its dynamic symbol table holds exactly the checked-in list,
// and no exception class of the runtime is defined inside it.
#include <cxxabi.h>
#include <fcntl.h>
#include <gelf.h>
#include <gtest/gtest.h>
#include <libelf.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <set>
#include <string>

#include "PackageTestSupport.h"

namespace {

// A name that does not demangle, such as that of the plain C entry point Initialize, comes back as
// it was given.
std::string Demangle(const char* name) {
  int status = 0;
  // The demangler allocates its result with malloc, so free has to release it.
  std::unique_ptr<char, decltype(&std::free)> text(
      abi::__cxa_demangle(name, nullptr, nullptr, &status), &std::free);
  return status == 0 && text ? std::string(text.get()) : std::string(name);
}

struct TSymbol {
  std::string Name;
  // False for a symbol the module only refers to and expects another module to supply.
  bool Defined;
  bool Visible;  // global or weak, default or protected visibility
};

// Every named symbol of the file's section of that type (the dynamic table or the full one).
std::vector<TSymbol> ReadSymbols(const std::string& file, Elf64_Word tableType) {
  std::vector<TSymbol> symbols;
  // libelf wants its version agreed before any other call; elf_begin fails without it.
  EXPECT_NE(elf_version(EV_CURRENT), EV_NONE);
  const int fd = open(file.c_str(), O_RDONLY);
  EXPECT_GE(fd, 0) << file;
  // EXPECT_GE records the failure but does not leave the function, and an ASSERT cannot be used
  // where a value is returned.
  if (fd < 0) return symbols;
  Elf* elf = elf_begin(fd, ELF_C_READ, nullptr);
  for (Elf_Scn* scn = elf_nextscn(elf, nullptr); scn != nullptr; scn = elf_nextscn(elf, scn)) {
    GElf_Shdr header;
    if (gelf_getshdr(scn, &header) == nullptr || header.sh_type != tableType) continue;
    Elf_Data* data = elf_getdata(scn, nullptr);
    // The entry size is the divisor, so a header giving zero counts as an empty table. With
    // 24-byte entries, a section of 2400 bytes holds 100 symbols.
    const std::size_t count = header.sh_entsize == 0 ? 0 : header.sh_size / header.sh_entsize;
    for (std::size_t i = 0; i < count; ++i) {
      GElf_Sym sym;
      if (gelf_getsym(data, static_cast<int>(i), &sym) == nullptr) continue;
      // A symbol table's sh_link is the index of the string section its names lie in, so the same
      // line serves the dynamic and the full table.
      const char* name = elf_strptr(elf, header.sh_link, sym.st_name);
      const int type = GELF_ST_TYPE(sym.st_info);
      // The empty name also drops entry 0, which ELF reserves as a null symbol.
      if (name == nullptr || *name == '\0' || type == STT_SECTION || type == STT_FILE) continue;
      const int bind = GELF_ST_BIND(sym.st_info);
      const int visibility = GELF_ST_VISIBILITY(sym.st_other);
      // The name is copied into a string here, because the pointer leads into memory that elf_end
      // releases.
      symbols.push_back({name, sym.st_shndx != SHN_UNDEF,
                         (bind == STB_GLOBAL || bind == STB_WEAK || bind == STB_GNU_UNIQUE) &&
                             (visibility == STV_DEFAULT || visibility == STV_PROTECTED)});
    }
  }
  elf_end(elf);
  close(fd);
  return symbols;
}

// One demangled name to a line, compared exactly, so a stray space makes a different name. A list
// that cannot be opened fails the test and leaves the set empty.
std::set<std::string> ExpectedExports() {
  std::set<std::string> names;
  std::ifstream in(KESTRUM_EXPORTS_FILE);
  EXPECT_TRUE(in) << KESTRUM_EXPORTS_FILE;
  for (std::string line; std::getline(in, line);)
    if (!line.empty()) names.insert(line);
  return names;
}

std::string Listed(const std::set<std::string>& names) {
  std::string text;
  for (const auto& n : names) text += "  " + n + "\n";
  return text;
}

TEST(ModuleExports, DynamicSymbolTableMatchesTheCheckedInList) {
  // A set, because several symbols can demangle to one text, as the complete and base variants of
  // a constructor do; the list then needs that text once.
  std::set<std::string> exported;
  for (const TSymbol& s : ReadSymbols(PackageTest::ModuleFile(), SHT_DYNSYM))
    if (s.Defined && s.Visible) exported.insert(Demangle(s.Name.c_str()));
  const std::set<std::string> expected = ExpectedExports();
  // Both directions are gathered in full before either is reported, so one run shows the whole
  // difference.
  std::set<std::string> unexpected, missing;
  for (const auto& n : exported)
    if (!expected.count(n)) unexpected.insert(n);
  for (const auto& n : expected)
    if (!exported.count(n)) missing.insert(n);
  EXPECT_TRUE(unexpected.empty()) << "exported but not listed:\n" << Listed(unexpected);
  EXPECT_TRUE(missing.empty()) << "listed but not exported:\n" << Listed(missing);
}

TEST(ModuleExports, PrivateRoutinesStayHidden) {
  // Without a definition seen, the loop could pass having checked nothing, so the test then counts
  // as skipped.
  bool rangeErrorDefined = false;
  // The full table is read because a hidden routine has no place among the dynamic exports.
  for (const TSymbol& s : ReadSymbols(PackageTest::ModuleFile(), SHT_SYMTAB)) {
    if (Demangle(s.Name.c_str()).find("RaiseRangeError") == std::string::npos) continue;
    rangeErrorDefined |= s.Defined;
    EXPECT_FALSE(s.Visible) << s.Name;
  }
  if (!rangeErrorDefined) GTEST_SKIP() << "the module carries no full symbol table";
}

// The exception classes' type information and vtables must come from the runtime alone, or a
// host could not catch by class what the package raises.
TEST(ModuleExports, RuntimeExceptionClassesAreNotDefinedInTheModule) {
  std::size_t referenced = 0;
  for (const TSymbol& s : ReadSymbols(PackageTest::ModuleFile(), SHT_SYMTAB)) {
    const std::string name = Demangle(s.Name.c_str());
    // rfind from position 0 matches only at the start of the name, so this is a prefix test.
    const bool runtimeClassData = (name.rfind("typeinfo for SysUtils::", 0) == 0 ||
                                   name.rfind("vtable for SysUtils::", 0) == 0);
    if (!runtimeClassData) continue;
    // An undefined entry is the wanted result: the module refers to the class data and the runtime
    // supplies it.
    EXPECT_FALSE(s.Defined) << name << " is defined inside the module";
    ++referenced;
  }
  if (referenced == 0) GTEST_SKIP() << "the module carries no full symbol table";
}

}  // namespace
