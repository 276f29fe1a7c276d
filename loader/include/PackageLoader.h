// Unit PackageLoader: loading design-time packages. Reads a module's package information from its
// file, opens it, runs its entry points in order, and drops everything it registered when it
// goes. It drives the designer interface's registry, so it stands above Dsgnintf, in a library
// of its own that only hosts link.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace PackageLoader {

// Flags of a package's information.
inline constexpr unsigned pfNeverBuild = 0x00000001u;
inline constexpr unsigned pfDesignOnly = 0x00000002u;
inline constexpr unsigned pfRunOnly = 0x00000004u;
inline constexpr unsigned pfPackageModule = 0x00000000u;  // as opposed to a program or library

// What a package module says about itself, read from the resources in its file.
struct TPackageInfo {
  unsigned Flags = 0;
  std::vector<std::string> Requires;           // run-time packages it needs
  std::vector<std::string> Contains;           // its units, in initialization order
  std::string Description;                     // the DESCRIPTION resource, as UTF-8
  std::map<std::string, std::string> Version;  // the version block: FileVersion, InternalName, ...
};

// Reads the package information of the module file without loading it. Raises EPackageError
// naming the file and the reason when it is not a package module or its information is missing
// or malformed.
TPackageInfo ReadPackageInfo(const std::string& fileName);

// A package the host has loaded.
struct TLoadedPackage {
  std::string FileName;
  void* Handle = nullptr;  // the dynamic loader's handle
  TPackageInfo Info;
};

// Opens the module, checks that it is a design-time package whose required packages are present,
// calls Initialize and then Register with the registrations recorded as the module's. On any
// failure raises EPackageError naming the file and the reason, and nothing stays registered or
// loaded. The package stays loaded until UnloadPackage.
TLoadedPackage* LoadPackage(const std::string& fileName);

// Drops every editor registration the package made, calls Finalize and closes the module.
void UnloadPackage(TLoadedPackage* package);

// The packages loaded now, in the order they were loaded.
std::vector<TLoadedPackage*> LoadedPackages();

}  // namespace PackageLoader
