// The main unit of the package: its information table and entry points. The package's effect on
// the designer comes from Register alone; loading and initialising it registers nothing.
#include "Kestrum.h"

namespace Kestrum {

namespace {

// In initialization order: the units the others build on first, Quorvel last. The start-up unit
// and the main unit do their work in the module entry point, so they have nothing to run here.
constexpr System::PackageUnitEntry kUnits[] = {
    {nullptr, nullptr},  // SysInit
    {nullptr, nullptr},  // Kestrum
    {&Quorvel::Initialization, &Quorvel::Finalization},
};

constexpr System::PackageInfoTable kPackageInfoTable{
    static_cast<System::Integer>(sizeof kUnits / sizeof kUnits[0]), kUnits};

}  // namespace

bool Initialization(int Reason) {
  // Thread attach and detach have nothing to do: the module keeps no per-thread state.
  if (Reason == ProcessAttachReason) SysInit::ProcessAttach();
  if (Reason == ProcessDetachReason) SysInit::ProcessDetach();
  return true;
}

}  // namespace Kestrum

extern "C" {

void Initialize() { System::PackageLoad(&Kestrum::kPackageInfoTable); }

void Finalize() { System::PackageUnload(&Kestrum::kPackageInfoTable); }

const System::PackageInfoTable* GetPackageInfoTable() { return &Kestrum::kPackageInfoTable; }
}

namespace Kestrum {

// Aliases rather than wrappers: a host that compares the main unit's functions with the plain
// entry points finds the very same code.
void PackageLoad() __attribute__((alias("Initialize")));
void PackageUnload() __attribute__((alias("Finalize")));
const System::PackageInfoTable* GetPackageInfoTable() __attribute__((alias("GetPackageInfoTable")));

}  // namespace Kestrum
