// The module's resources, assembled at compile time into one image that lives in a section of
// its own, so a host can read them from the file without running the module.
#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include "PackageResources.h"
#include "ResourceFormat.h"
#include "messages/MessageTable.h"

namespace SysInit {

namespace {

namespace ResourceFormat = System::ResourceFormat;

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
  constexpr std::string_view required[] = {Kestrum::RequiredPackage};
  return ResourceFormat::WritePackageInfo(Kestrum::PackageFlags, required, Kestrum::ContainedUnits);
}

// Zero-terminated UTF-16, little-endian; the description is plain ASCII.
constexpr std::string Utf16(std::string_view text) {
  ResourceFormat::TWriter writer;
  for (char c : text) writer.U16(static_cast<unsigned char>(c));
  writer.U16(0);
  return writer.Bytes();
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

constexpr std::string Image() {
  const std::string packageInfo = PackageInfo();
  const std::string description = Utf16(Kestrum::Description);
  const std::string options = PackageOptions();
  const std::string version = VersionInfo();
  const std::string strings = StringTable();
  const ResourceFormat::TResourceEntry resources[] = {
      {ResourceFormat::PackageInfoResource, packageInfo},
      {ResourceFormat::DescriptionResource, description},
      {ResourceFormat::PackageOptionsResource, options},
      {ResourceFormat::VersionInfoResource, version},
      {ResourceFormat::StringTableResource, strings},
  };
  return ResourceFormat::WriteImage(resources);
}

constexpr std::size_t kImageSize = Image().size();

__attribute__((section(KESTRUM_RESOURCE_SECTION), used)) constexpr std::array<char, kImageSize>
    kImage = [] {
      std::array<char, kImageSize> bytes{};
      const std::string image = Image();
      std::copy(image.begin(), image.end(), bytes.begin());
      return bytes;
    }();

}  // namespace

std::string_view ResourceImage() { return {kImage.data(), kImage.size()}; }

}  // namespace SysInit
