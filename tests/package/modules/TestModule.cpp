// A stand-in package module with one defect at a time, chosen by the definitions its target
// sets, so each way a designer can be handed a bad module is a real file on disk.
#include <array>
#include <string>
#include <string_view>

#ifdef TEST_ENTRY_POINTS
#include "Dsgnintf.h"
#include "SysUtils.h"
#include "System.h"
#include "TypInfo.h"
#endif

#ifndef TEST_FLAGS
#define TEST_FLAGS 0x4C000003u
#endif
#ifndef TEST_REQUIRES
#define TEST_REQUIRES "vcl40"
#endif
#ifndef TEST_SIGNATURE
#define TEST_SIGNATURE "KRES"
#endif

extern "C" int TestModuleMarker() { return 1; }

#ifndef TEST_NO_RESOURCES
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
constexpr void PutResource(std::string& out, std::string_view name, const std::string& data) {
  PutName(out, name);
  PutU32(out, data.size());
  out += data;
}

constexpr std::string PackageInfo() {
  std::string out;
  PutU32(out, TEST_FLAGS);
  PutU32(out, 1);
  PutName(out, TEST_REQUIRES);
  PutU32(out, 2);
  PutName(out, "TestUnit");
  PutName(out, "SysInit");
#ifdef TEST_TRUNCATED_PACKAGE_INFO
  out.resize(out.size() - 3);
#endif
  return out;
}

constexpr std::string Image() {
  std::string out = TEST_SIGNATURE;
#ifdef TEST_NO_PACKAGE_INFO
  PutU32(out, 1);
#else
  PutU32(out, 2);
  PutResource(out, "PACKAGEINFO", PackageInfo());
#endif
  PutResource(out, "DESCRIPTION", std::string("T\0e\0s\0t\0\0\0", 10));
  return out;
}

constexpr std::size_t kImageSize = Image().size();

__attribute__((section("kestrum_res"), used)) constexpr std::array<char, kImageSize> kImage = [] {
  std::array<char, kImageSize> bytes{};
  const std::string image = Image();
  for (std::size_t i = 0; i < image.size(); ++i) bytes[i] = image[i];
  return bytes;
}();

}  // namespace
#endif

#ifdef TEST_ENTRY_POINTS
namespace {
const System::PackageUnitEntry kUnits[] = {{nullptr, nullptr}};
const System::PackageInfoTable kTable{1, kUnits};

void RegisterTestEditor() {
  static const Dsgnintf::TPropertyEditorClassRec editor{
      "TTestEditor",
      [](const Dsgnintf::TComponentList& components, TypInfo::PPropInfo prop)
          -> Dsgnintf::TPropertyEditor* { return new Dsgnintf::TInt64Property(components, prop); }};
  Dsgnintf::RegisterPropertyEditor(&TypInfo::Predefined::Int64, nullptr, "", &editor);
}
}  // namespace

extern "C" {
void Initialize() {
#ifdef TEST_INITIALIZE_THROWS
  // A registration made before the failure must not outlive the module either.
  RegisterTestEditor();
  throw SysUtils::EConvertError("The test unit cannot start.");
#endif
  System::PackageLoad(&kTable);
}
void Finalize() { System::PackageUnload(&kTable); }
const System::PackageInfoTable* GetPackageInfoTable() { return &kTable; }
}

namespace TestUnit {
// Makes one registration and then fails, as a package whose third registration is refused.
void Register() {
  RegisterTestEditor();
  throw SysUtils::EPropertyError("The test unit refuses its second registration.");
}
}  // namespace TestUnit
#endif
