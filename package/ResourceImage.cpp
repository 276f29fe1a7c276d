// The module's resources, assembled at compile time into one image that lives in a section of
// its own, so a host can read them from the file without running the module.
#include <algorithm>
#include <array>
#include <string_view>

#include "PackageResources.h"
#include "ResourceFormat.h"
#include "messages/MessageTable.h"

namespace SysInit {

namespace {

namespace ResourceFormat = System::ResourceFormat;

// Every part of the image is far smaller; the writer fails the build should one outgrow it.
constexpr std::size_t kCapacity = 4096;
using TWriter = ResourceFormat::TWriter<kCapacity>;

// The string table in the catalogue's own text format, so one reader serves both.
constexpr TWriter StringTable() {
  TWriter out;
  out.Bytes("KESTRUM-CATALOGUE 1\n");
  for (const auto& entry : Quorvel::MessageTable) {
    char digits[8] = {};
    std::size_t count = 0;
    for (int v = entry.Identifier; v > 0; v /= 10) digits[count++] = char('0' + v % 10);
    while (count > 0) out.Byte(digits[--count]);
    out.Bytes(" \"");
    for (char c : entry.Text) {
      if (c == '"' || c == '\\') out.Byte('\\');
      out.Byte(c);
    }
    out.Bytes("\"\n");
  }
  return out;
}

constexpr TWriter PackageInfo() {
  constexpr std::string_view required[] = {Kestrum::RequiredPackage};
  return ResourceFormat::WritePackageInfo<kCapacity>(Kestrum::PackageFlags, required,
                                                     Kestrum::ContainedUnits);
}

// Zero-terminated UTF-16, little-endian; the description is plain ASCII.
constexpr TWriter Utf16(std::string_view text) {
  TWriter out;
  for (char c : text) out.U16(static_cast<unsigned char>(c));
  out.U16(0);
  return out;
}

constexpr TWriter VersionInfo() {
  TWriter out;
  out.Bytes("FILEVERSION 1.0.0.0\nPRODUCTVERSION 1.0.0.0\nFILETYPE DLL\n");
  out.Bytes("BLOCK 040904E4\n");  // US English, code page 1252
  out.Bytes("FileDescription=Expression property editors\n");
  out.Bytes("FileVersion=1.0.0.0\nProductVersion=1.0.0.0\nInternalName=kestrum\n");
  out.Bytes("OriginalFilename=");
  out.Bytes(Kestrum::ModuleFileName);
  out.Bytes("\nLegalTrademarks=\nProductName=\nComments=\n");
  return out;
}

constexpr TWriter PackageOptions() {
  TWriter out;
  out.Bytes("Description=");
  out.Bytes(Kestrum::Description);
  out.Bytes("\nDesignOnly=1\nImplicitBuild=0\n");
  return out;
}

constexpr TWriter Image() {
  const TWriter packageInfo = PackageInfo();
  const TWriter description = Utf16(Kestrum::Description);
  const TWriter options = PackageOptions();
  const TWriter version = VersionInfo();
  const TWriter strings = StringTable();
  const ResourceFormat::TResourceEntry resources[] = {
      {ResourceFormat::PackageInfoResource, packageInfo.View()},
      {ResourceFormat::DescriptionResource, description.View()},
      {ResourceFormat::PackageOptionsResource, options.View()},
      {ResourceFormat::VersionInfoResource, version.View()},
      {ResourceFormat::StringTableResource, strings.View()},
  };
  return ResourceFormat::WriteImage<kCapacity>(resources);
}

constexpr std::size_t kImageSize = Image().Size();

__attribute__((section(KESTRUM_RESOURCE_SECTION), used)) constexpr std::array<char, kImageSize>
    kImage = [] {
      std::array<char, kImageSize> bytes{};
      const TWriter image = Image();
      std::copy(image.View().begin(), image.View().end(), bytes.begin());
      return bytes;
    }();

}  // namespace

std::string_view ResourceImage() { return {kImage.data(), kImage.size()}; }

}  // namespace SysInit
