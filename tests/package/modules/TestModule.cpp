// A stand-in package module with one defect at a time, chosen by the definitions its target
// sets, so each way a designer can be handed a bad module is a real file on disk.
#include <array>
#include <string>
#include <string_view>

#include "CraftedResources.h"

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
// The unit the module lists first; its Register is found only when it is TestUnit.
#ifndef TEST_UNIT
#define TEST_UNIT "TestUnit"
#endif

extern "C" int TestModuleMarker() { return 1; }

#ifndef TEST_NO_RESOURCES
namespace {

using TestSupport::Crafted::PutLittleEndian;
using TestSupport::Crafted::PutName;
using TestSupport::Crafted::PutResource;

constexpr std::string PackageInfo() {
  std::string out;
  PutLittleEndian(out, TEST_FLAGS, 4);
  PutLittleEndian(out, 1, 4);
  PutName(out, TEST_REQUIRES);
  PutLittleEndian(out, 2, 4);
  PutName(out, TEST_UNIT);
  PutName(out, "SysInit");
#ifdef TEST_TRUNCATED_PACKAGE_INFO
  out.resize(out.size() - 3);
#endif
  return out;
}

constexpr std::string Image() {
  std::string out = TEST_SIGNATURE;
#ifdef TEST_NO_PACKAGE_INFO
  PutLittleEndian(out, 1, 4);
#else
  PutLittleEndian(out, 2, 4);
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

#ifdef TEST_REGISTERS_AT_ATTACH
// Registers as soon as the dynamic loader runs it, before the loader can look for any entry
// point, and then lacks one: the registration must go with the refused module.
__attribute__((constructor)) void RegisterAtAttach() { RegisterTestEditor(); }
#define TEST_INITIALIZE_NAME InitializeMissing
#else
#define TEST_INITIALIZE_NAME Initialize
#endif

extern "C" {
void TEST_INITIALIZE_NAME() {
#ifdef TEST_INITIALIZE_THROWS
  // A registration made before the failure must not outlive the module either.
  RegisterTestEditor();
  throw SysUtils::EConvertError("The test unit cannot start.");
#endif
  System::PackageLoad(&kTable);
}
void Finalize() {
  System::PackageUnload(&kTable);
#ifdef TEST_FINALIZE_THROWS
  throw SysUtils::EConvertError("The test unit cannot stop.");
#endif
}
const System::PackageInfoTable* GetPackageInfoTable() { return &kTable; }
}

namespace TestUnit {
// Makes one registration and then fails, as a package whose third registration is refused;
// with TEST_REGISTER_SUCCEEDS it stops after the first, and the module loads.
void Register() {
  RegisterTestEditor();
#ifndef TEST_REGISTER_SUCCEEDS
  throw SysUtils::EPropertyError("The test unit refuses its second registration.");
#endif
}
}  // namespace TestUnit
#endif
