// The package module's entry points: the plain names through which a host's package loading
// finds them, the main unit's own functions at the same addresses, and the module entry point.
#pragma once

#include "Quorvel.h"
#include "System.h"

extern "C" {
// Runs the units' initialization procedures, in order.
QUORVEL_EXPORT void Initialize();
// Runs the units' finalization procedures, in reverse order.
QUORVEL_EXPORT void Finalize();
// The table that Initialize and Finalize pass on.
QUORVEL_EXPORT const System::PackageInfoTable* GetPackageInfoTable();
}

namespace Kestrum {

// Why the loader enters the module.
inline constexpr int ProcessDetachReason = 0;
inline constexpr int ProcessAttachReason = 1;
inline constexpr int ThreadAttachReason = 2;
inline constexpr int ThreadDetachReason = 3;

// The module entry point, which is also the main unit's initialization: process attach and
// detach run the start-up unit; every reason reports success, so the load is never refused.
QUORVEL_EXPORT bool Initialization(int Reason);

// The same addresses as Initialize, Finalize and GetPackageInfoTable.
QUORVEL_EXPORT void PackageLoad();
QUORVEL_EXPORT void PackageUnload();
QUORVEL_EXPORT const System::PackageInfoTable* GetPackageInfoTable();

}  // namespace Kestrum

namespace SysInit {
// The start-up unit's work at process attach and detach.
void ProcessAttach();
void ProcessDetach();
}  // namespace SysInit
