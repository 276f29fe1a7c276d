// The component the editor tests edit: one property of each numeric type the package registers,
// some it must leave alone, and properties whose setter can be told to refuse a value.
#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "Classes.h"
#include "Dsgnintf.h"
#include "SysUtils.h"
#include "TypInfo.h"

// Supplies a component for editor tests, along with the run-time type information through which an
// editor reaches it. The class info ties each property name to a field or to a getter and setter,
// and GaugeProp looks a name up there. TGaugeSelection creates the gauges, then hands raw pointers
// to them and the property found to an editor that it owns.
enum class TGaugeStyle : std::uint8_t { gsBar, gsDial };
KESTRUM_ENUMERATION(TGaugeStyle, "gsBar", "gsDial");
enum class TPercent : std::uint8_t {};
// The enum has no enumerators of its own, so the bounds 0 to 100 are stated only here.
KESTRUM_SUBRANGE(TPercent, 0, 100);

class TGauge : public Classes::TPersistent {
  KESTRUM_CLASS_INFO
 public:
  System::Integer FP = 0;
  System::Integer FValue = 0;
  System::Byte FLevel = 0;
  System::Word FCount = 0;
  System::Cardinal FMask = 0;
  System::Smallint FOffset = 0;
  System::Shortint FTilt = 0;
  System::Single FRatio = 0;
  System::Double FScale = 0;
  System::Extended FPrecise = 0;
  System::Int64 FBig = 0;
  TGaugeStyle FStyle = TGaugeStyle::gsBar;
  TPercent FPercent{};
  System::Comp FCost;
  System::Currency FPrice;
  std::string FCaption = "gauge";

  // Read only by Checked, so it affects Guard and GuardFloat; the properties bound straight to
  // fields ignore it.
  bool FRefuse = false;
  System::Integer FGuard = 0;
  System::Double FGuardFloat = 0;
  System::Integer GetGuard() const { return FGuard; }
  void SetGuard(System::Integer value) { FGuard = Checked(value); }
  System::Double GetGuardFloat() const { return FGuardFloat; }
  void SetGuardFloat(System::Double value) { FGuardFloat = Checked(value); }

 private:
  template <class T>
  T Checked(T value) const {
    // Throws before the setter assigns, so a refused value leaves the guard field as it was.
    if (FRefuse) throw SysUtils::EPropertyError("This gauge refuses the new value.");
    return value;
  }
};

inline const TypInfo::TTypeInfo* TGauge::StaticClassInfo() {
  // Built on the first call and kept, so later calls return the same pointer.
  static const TypInfo::PTypeInfo info =
      TypInfo::TClassBuilder<TGauge>("TGauge", Classes::TPersistent::StaticClassInfo(), "Tests")
          .Field("P", &TGauge::FP)
          .Field("Value", &TGauge::FValue)
          .Field("Level", &TGauge::FLevel)
          .Field("Count", &TGauge::FCount)
          .Field("Mask", &TGauge::FMask)
          .Field("Offset", &TGauge::FOffset)
          .Field("Tilt", &TGauge::FTilt)
          .Field("Ratio", &TGauge::FRatio)
          .Field("Scale", &TGauge::FScale)
          .Field("Precise", &TGauge::FPrecise)
          .Field("Big", &TGauge::FBig)
          .Field("Style", &TGauge::FStyle)
          .Field("Percent", &TGauge::FPercent)
          .Field("Cost", &TGauge::FCost)
          .Field("Price", &TGauge::FPrice)
          .Field("Caption", &TGauge::FCaption)
          .Property("Guard", &TGauge::GetGuard, &TGauge::SetGuard)
          .Property("GuardFloat", &TGauge::GetGuardFloat, &TGauge::SetGuardFloat)
          .Build();
  return info;
}

inline TypInfo::PPropInfo GaugeProp(const std::string& name) {
  const TypInfo::PPropInfo prop = TypInfo::GetPropInfo(TGauge::StaticClassInfo(), name);
  // A misspelt name stops the test here instead of passing a null property on to an editor.
  if (prop == nullptr) throw std::logic_error("TGauge has no property " + name);
  return prop;
}

// A selection of gauges and an editor of class E over one of their properties.
template <class E>
struct TGaugeSelection {
  // Declared before Editor so that the editor is destroyed first, while its gauges still exist.
  // Each gauge has its own allocation, so its address holds when the vector grows.
  std::vector<std::unique_ptr<TGauge>> Gauges;
  std::unique_ptr<E> Editor;

  explicit TGaugeSelection(const std::string& propName, int count = 1) {
    Dsgnintf::TComponentList components;
    for (int i = 0; i < count; ++i) {
      Gauges.push_back(std::make_unique<TGauge>());
      components.push_back(Gauges.back().get());
    }
    Editor = std::make_unique<E>(components, GaugeProp(propName));
  }
  // The index is not checked: i must lie between 0 and count - 1.
  TGauge& operator[](int i) { return *Gauges[static_cast<std::size_t>(i)]; }
};
