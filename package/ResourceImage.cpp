// The module's resources, assembled at compile time into one image that lives in a section of
// its own ("kestrum_res"), so a host can read them from the file without running the module.
#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include "PackageResources.h"
#include "messages/MessageTable.h"

namespace SysInit {

namespace {

constexpr void PutU16(std::string& out, std::size_t v) {
  out += static_cast<char>(v & 0xff);
  out += static_cast<char>((v >> 8) & 0xff);
}
constexpr void PutU32(std::string& out, std::size_t v) {
  for (int shift = 0; shift < 32; shift += 8) out += static_cast<char>((v >> shift) & 0xff);
}
constexpr void PutName(std::string& out, std::string_view name) {
  PutU16(out, name.size());
  out += name;
}

// The string table in the catalogue's own text format, so one reader serves both.
constexpr std::string StringTable() {
  std::string out = "KESTRUM-CATALOGUE 1\n";
  for (const auto& entry : Quorvel::MessageTable) {
    std::string id;
    for (int v = entry.Identifier; v > 0; v /= 10) id.insert(id.begin(), char('0' + v % 10));
    out += id;
    out += " \"";
    for (char c : entry.Text) {
      if (c == '"' || c == '\\') out += '\\';
      out += c;
    }
    out += "\"\n";
  }
  return out;
}

constexpr std::string PackageInfo() {
  std::string out;
  PutU32(out, Kestrum::PackageFlags);
  PutU32(out, 1);
  PutName(out, Kestrum::RequiredPackage);
  PutU32(out, Kestrum::ContainedUnits.size());
  for (std::string_view unit : Kestrum::ContainedUnits) PutName(out, unit);
  return out;
}

// Zero-terminated UTF-16, little-endian; the description is plain ASCII.
constexpr std::string Utf16(std::string_view text) {
  std::string out;
  for (char c : text) PutU16(out, static_cast<unsigned char>(c));
  PutU16(out, 0);
  return out;
}

constexpr std::string VersionInfo() {
  std::string out;
  out += "FILEVERSION 1.0.0.0\nPRODUCTVERSION 1.0.0.0\nFILETYPE DLL\n";
  out += "BLOCK 040904E4\n";  // US English, code page 1252
  out += "FileDescription=Expression property editors\n";
  out += "FileVersion=1.0.0.0\nProductVersion=1.0.0.0\nInternalName=kestrum\n";
  out += "OriginalFilename=";
  out += Kestrum::ModuleFileName;
  out += "\nLegalTrademarks=\nProductName=\nComments=\n";
  return out;
}

constexpr std::string PackageOptions() {
  std::string out = "Description=";
  out += Kestrum::Description;
  out += "\nDesignOnly=1\nImplicitBuild=0\n";
  return out;
}

constexpr void PutResource(std::string& out, std::string_view name, const std::string& data) {
  PutName(out, name);
  PutU32(out, data.size());
  out += data;
}

constexpr std::string Image() {
  std::string out = "KRES";
  PutU32(out, 5);
  PutResource(out, "PACKAGEINFO", PackageInfo());
  PutResource(out, "DESCRIPTION", Utf16(Kestrum::Description));
  PutResource(out, "PACKAGEOPTIONS", PackageOptions());
  PutResource(out, "VERSIONINFO", VersionInfo());
  PutResource(out, "STRINGTABLE", StringTable());
  return out;
}

constexpr std::size_t kImageSize = Image().size();

__attribute__((section("kestrum_res"), used)) constexpr std::array<char, kImageSize> kImage = [] {
  std::array<char, kImageSize> bytes{};
  const std::string image = Image();
  std::copy(image.begin(), image.end(), bytes.begin());
  return bytes;
}();

}  // namespace

std::string_view ResourceImage() { return {kImage.data(), kImage.size()}; }

}  // namespace SysInit
