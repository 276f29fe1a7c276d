// The resource image that a package module carries, described once: where it lives, how it
// begins, how its records are laid out, the writer the package build uses and the reader the
// runtime and the package loader use. Every number is little-endian.
//
//   image       := "KRES" u32:count resource{count}
//   resource    := name u32:length byte{length}
//   name        := u16:length byte{length}
//   PACKAGEINFO := u32:flags u32:count name{count} u32:count name{count}   (required, contained)
//   DESCRIPTION := UTF-16 code units, u16 each, ending in a zero unit
//   STRINGTABLE := the text of a message catalogue
#pragma once

#include <array>
#include <cstddef>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace System::ResourceFormat {

// The section of the module file that holds the image, so a host reads it without loading the
// module. A macro as well, since a section attribute takes only a literal.
#define KESTRUM_RESOURCE_SECTION "kestrum_res"
inline constexpr std::string_view SectionName = KESTRUM_RESOURCE_SECTION;
inline constexpr std::string_view Signature = "KRES";

inline constexpr std::string_view PackageInfoResource = "PACKAGEINFO";
inline constexpr std::string_view DescriptionResource = "DESCRIPTION";
inline constexpr std::string_view PackageOptionsResource = "PACKAGEOPTIONS";
inline constexpr std::string_view VersionInfoResource = "VERSIONINFO";
inline constexpr std::string_view StringTableResource = "STRINGTABLE";

// Appends the fields of the layout into a buffer of fixed capacity, so that a module's image is
// a constant computed at compile time by any compiler and standard library; going past the
// capacity is not a constant expression, so it fails the build instead of cutting the image.
template <std::size_t Capacity>
class TWriter {
 public:
  constexpr void Byte(char value) {
    if (FSize == Capacity) throw "the resource image needs a larger writer";
    FBytes[FSize++] = value;
  }
  constexpr void Bytes(std::string_view data) {
    for (char c : data) Byte(c);
  }
  constexpr void U16(std::size_t value) {
    Byte(static_cast<char>(value & 0xFF));
    Byte(static_cast<char>((value >> 8) & 0xFF));
  }
  constexpr void U32(std::size_t value) {
    for (int shift = 0; shift < 32; shift += 8) Byte(static_cast<char>((value >> shift) & 0xFF));
  }
  constexpr void Name(std::string_view name) {
    U16(name.size());
    Bytes(name);
  }
  constexpr void Resource(std::string_view name, std::string_view data) {
    Name(name);
    U32(data.size());
    Bytes(data);
  }
  constexpr std::string_view View() const { return {FBytes.data(), FSize}; }
  constexpr std::size_t Size() const { return FSize; }

 private:
  std::array<char, Capacity> FBytes{};
  std::size_t FSize = 0;
};

// An image of the given resources, in their order.
struct TResourceEntry {
  std::string_view Name;
  std::string_view Data;
};
template <std::size_t Capacity>
constexpr TWriter<Capacity> WriteImage(std::span<const TResourceEntry> resources) {
  TWriter<Capacity> writer;
  writer.Bytes(Signature);
  writer.U32(resources.size());
  for (const TResourceEntry& resource : resources) writer.Resource(resource.Name, resource.Data);
  return writer;
}

template <std::size_t Capacity>
constexpr TWriter<Capacity> WritePackageInfo(unsigned flags,
                                             std::span<const std::string_view> required,
                                             std::span<const std::string_view> contained) {
  TWriter<Capacity> writer;
  writer.U32(flags);
  writer.U32(required.size());
  for (std::string_view name : required) writer.Name(name);
  writer.U32(contained.size());
  for (std::string_view name : contained) writer.Name(name);
  return writer;
}

// Reads the fields of the layout; every read says whether the data held enough bytes.
class TReader {
 public:
  explicit TReader(std::string_view data) : FData(data) {}
  bool AtEnd() const { return FPos == FData.size(); }
  bool U16(std::size_t& value);
  bool U32(std::size_t& value);
  bool Bytes(std::size_t length, std::string_view& bytes);
  bool Name(std::string_view& name);

 private:
  std::string_view FData;
  std::size_t FPos = 0;
};

// The named resources of an image, referring into it. False with the reason, a sentence without
// its full stop, when the image is malformed.
bool ReadImage(std::string_view image, std::map<std::string, std::string_view>& resources,
               std::string& error);

struct TPackageInfoRecord {
  unsigned Flags = 0;
  std::vector<std::string> Requires;
  std::vector<std::string> Contains;
};
// False with the reason, a clause that follows "the PACKAGEINFO resource", when it is malformed.
bool ReadPackageInfo(std::string_view data, TPackageInfoRecord& record, std::string& error);

}  // namespace System::ResourceFormat
