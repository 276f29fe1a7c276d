// What the package says about itself: its flags, the package it needs, its units, its
// description and file name. The resource image and the entry points are built from these.
#pragma once

#include <array>
#include <string_view>

namespace Kestrum {

// A package module, design-time only, never rebuilt implicitly.
inline constexpr unsigned PackageFlags = 0x4C000003u;
inline constexpr std::string_view RequiredPackage = "vcl40";
inline constexpr std::array<std::string_view, 3> ContainedUnits{"Kestrum", "Quorvel", "SysInit"};
inline constexpr std::string_view Description = "Expression Property Editors";
inline constexpr std::string_view ModuleFileName = "Kestrum.so";

}  // namespace Kestrum

namespace SysInit {
// The module's resource image (see ResourceImage.cpp).
std::string_view ResourceImage();
}  // namespace SysInit
