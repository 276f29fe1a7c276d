// Reading a package module's information from its file without loading it: the resource image
// from its ELF section, then the package information, description and version block from it.
#include <fcntl.h>
#include <gelf.h>
#include <libelf.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "CharClass.h"
#include "PackageFailure.h"
#include "PackageLoader.h"
#include "ResourceFormat.h"
#include "SysUtils.h"
#include "System.h"

namespace PackageLoader {

namespace detail {

// The thrown struct has no base class, so handlers for SysUtils::Exception or std::exception let
// it pass; ReadPackageInfo and LoadPackage catch it by type and complete the sentence around the
// reason.
void Fail(std::string reason) { throw TPackageFailure{std::move(reason)}; }

namespace {

namespace ResourceFormat = System::ResourceFormat;
using SysUtils::Exception;

// A resource image holds a few kilobytes; a section far larger than this is not one of ours.
constexpr std::size_t kMaxImageSize = 16u << 20;

// ---- Reading the resource image from the file ---------------------------------------------------

class TElfFile {
 public:
  explicit TElfFile(const std::string& fileName) {
    FDescriptor = ::open(fileName.c_str(), O_RDONLY | O_CLOEXEC);
    if (FDescriptor < 0)
      Fail(std::string("the file cannot be opened (") + std::strerror(errno) + ")");
    // A constructor that fails runs no destructor, so what it opened is closed here.
    try {
      Check();
    } catch (...) {
      Close();
      throw;
    }
  }
  ~TElfFile() { Close(); }
  // Two copies would each end the same ELF handle and close the same descriptor.
  TElfFile(const TElfFile&) = delete;
  TElfFile& operator=(const TElfFile&) = delete;

  // Walks the section headers to the first section of that name. Returns a copy because the buffer
  // belongs to the ELF handle, which Close ends; in ReadInfo that happens as soon as the statement
  // is over.
  std::string SectionBytes(std::string_view name) {
    std::size_t namesIndex = 0;
    if (elf_getshdrstrndx(FElf, &namesIndex) != 0) Fail("its section headers cannot be read");
    for (Elf_Scn* section = elf_nextscn(FElf, nullptr); section != nullptr;
         section = elf_nextscn(FElf, section)) {
      GElf_Shdr header{};
      if (gelf_getshdr(section, &header) == nullptr) Fail("its section headers cannot be read");
      const char* sectionName = elf_strptr(FElf, namesIndex, header.sh_name);
      // A section whose name cannot be read is passed over rather than failing the search.
      if (sectionName == nullptr || name != sectionName) continue;
      // A SHT_NOBITS section takes no room in the file, so its size promises no bytes to read.
      // Exactly 16 MiB is still accepted.
      if (header.sh_type == SHT_NOBITS || header.sh_size > kMaxImageSize)
        Fail("its resource section holds no resource image");
      Elf_Data* data = elf_rawdata(section, nullptr);
      if (data == nullptr || data->d_buf == nullptr) Fail("its resource section cannot be read");
      return std::string(static_cast<const char*>(data->d_buf), data->d_size);
    }
    Fail("it has no resource section");
  }

 private:
  void Check() {
    struct stat status {};
    // Opening a directory for reading succeeds, so the type has to be tested; asking the
    // descriptor rather than the path tests the very file that was opened.
    if (::fstat(FDescriptor, &status) != 0 || !S_ISREG(status.st_mode))
      Fail("it is not a regular file");
    // libelf requires this call before elf_begin.
    if (elf_version(EV_CURRENT) == EV_NONE) Fail("the ELF reader cannot be initialised");
    FElf = elf_begin(FDescriptor, ELF_C_READ, nullptr);
    GElf_Ehdr header{};
    if (FElf == nullptr || elf_kind(FElf) != ELF_K_ELF || gelf_getehdr(FElf, &header) == nullptr ||
        header.e_type != ET_DYN)
      Fail("it is not an ELF shared object");
    // A cut-off file still has its header; the section headers it promises must be there too.
    std::size_t sections = 0;
    const auto fileSize = static_cast<std::uint64_t>(status.st_size);
    // The offset is compared first so that the subtraction cannot wrap. With a file of 10000 bytes
    // and headers at 9000, 15 headers of 64 bytes (960) fit in the remaining 1000, while 20 (1280)
    // are refused.
    if (elf_getshdrnum(FElf, &sections) != 0 || header.e_shoff > fileSize ||
        sections * header.e_shentsize > fileSize - header.e_shoff)
      Fail("its section headers cannot be read");
  }
  // Copes with a half-finished constructor, where FElf may still be null, and ends the ELF handle
  // before closing the descriptor it reads from.
  void Close() {
    if (FElf != nullptr) elf_end(FElf);
    if (FDescriptor >= 0) ::close(FDescriptor);
    FElf = nullptr;
    FDescriptor = -1;
  }

  // Zero is a valid descriptor, so -1 marks "none".
  int FDescriptor = -1;
  Elf* FElf = nullptr;
};

// ---- Decoding the resources ---------------------------------------------------------------------

void DecodePackageInfo(std::string_view data, TPackageInfo& info) {
  ResourceFormat::TPackageInfoRecord record;
  std::string error;
  if (!ResourceFormat::ReadPackageInfo(data, record, error))
    Fail("its PACKAGEINFO resource " + error);
  // The loader builds library file names and symbols from these names: the unit Quorvel becomes
  // "_ZN7Quorvel8RegisterEv", which needs a plain identifier.
  const auto checkNames = [](const std::vector<std::string>& names, const char* what) {
    for (const std::string& name : names)
      if (!SysUtils::IsIdentifierText(name))
        Fail(std::string("its PACKAGEINFO resource names one of its ") + what +
             " with something that is not an identifier");
  };
  checkNames(record.Requires, "required packages");
  checkNames(record.Contains, "units");
  if (record.Contains.empty()) Fail("its PACKAGEINFO resource lists no units");
  // Filled after every check has passed, so a refused resource leaves `info` untouched.
  info.Flags = record.Flags;
  info.Requires = std::move(record.Requires);
  info.Contains = std::move(record.Contains);
}

// A zero-terminated UTF-16 string, little-endian, as UTF-8.
std::string DecodeDescription(std::string_view data) {
  ResourceFormat::TReader reader(data);
  std::string text;
  for (;;) {
    std::size_t unit = 0;
    // Running out of data before a zero unit ends up here, so a missing terminator is an error,
    // not an end of text.
    if (!reader.U16(unit)) Fail("its DESCRIPTION resource is not a zero-terminated UTF-16 text");
    if (unit == 0) break;
    char32_t c = static_cast<char32_t>(unit);
    if (unit >= 0xD800 && unit < 0xDC00) {
      std::size_t low = 0;
      if (!reader.U16(low) || low < 0xDC00 || low >= 0xE000)
        Fail("its DESCRIPTION resource holds a broken UTF-16 surrogate pair");
      // Each half carries ten bits: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
      c = 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
    } else if (unit >= 0xDC00 && unit < 0xE000) {
      Fail("its DESCRIPTION resource holds a broken UTF-16 surrogate pair");
    }
    SysUtils::AppendUtf8(text, c);
  }
  if (!reader.AtEnd()) Fail("its DESCRIPTION resource has bytes after the terminating zero");
  return text;
}

// Text lines: "Name=Value" for the string block, "KEYWORD value" for the fixed part.
void DecodeVersion(std::string_view data, std::map<std::string, std::string>& version) {
  // The equals sign wins over the space, so "ProductName=My App" splits into "ProductName" and "My
  // App", while a line without one splits at its first space.
  std::size_t pos = 0;
  while (pos < data.size()) {
    std::size_t end = data.find('\n', pos);
    // The last line may lack its newline; `pos` then passes the end and the loop stops.
    if (end == std::string_view::npos) end = data.size();
    std::string_view line = data.substr(pos, end - pos);
    pos = end + 1;
    if (line.empty()) continue;
    std::size_t split = line.find('=');
    if (split == std::string_view::npos) split = line.find(' ');
    // An empty name is refused, but "Name=" is accepted with an empty value.
    if (split == std::string_view::npos || split == 0)
      Fail("its VERSIONINFO resource holds a line that is neither a name and value nor a keyword");
    // A repeated name keeps its last value.
    version[std::string(line.substr(0, split))] = std::string(line.substr(split + 1));
  }
}

}  // namespace

TPackageInfo ReadInfo(const std::string& fileName) {
  // Declared before `resources`, the image is destroyed after it.
  const std::string image = TElfFile(fileName).SectionBytes(ResourceFormat::SectionName);
  std::unique_ptr<const System::TResourceInstance> resources;
  try {
    resources.reset(System::CreateImageInstance(image));
  } catch (const Exception& e) {
    std::string detail = e.Message();
    // The sentence goes on after a parenthesis, so it starts in lower case; only ASCII folds.
    if (!detail.empty() && detail[0] >= 'A' && detail[0] <= 'Z') detail[0] = char(detail[0] + 32);
    Fail("its resources are malformed (" + detail + ")");
  }
  TPackageInfo info;
  std::string_view data;
  // This resource is required; the description and version block below may be missing and then
  // stay empty, but a malformed one fails the whole reading.
  if (!resources->FindResource(ResourceFormat::PackageInfoResource, data))
    Fail("it has no PACKAGEINFO resource");
  DecodePackageInfo(data, info);
  if (resources->FindResource(ResourceFormat::DescriptionResource, data))
    info.Description = DecodeDescription(data);
  if (resources->FindResource(ResourceFormat::VersionInfoResource, data))
    DecodeVersion(data, info.Version);
  return info;
}

}  // namespace detail

// LoadPackage calls detail::ReadInfo directly instead, so that the same reason follows its own
// "Cannot load package" opening.
TPackageInfo ReadPackageInfo(const std::string& fileName) {
  try {
    return detail::ReadInfo(fileName);
  } catch (const detail::TPackageFailure& failure) {
    throw SysUtils::EPackageError("Cannot read the package information of '" + fileName +
                                  "': " + failure.Reason + ".");
  }
}

}  // namespace PackageLoader
