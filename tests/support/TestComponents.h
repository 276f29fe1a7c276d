// The components that tests and benchmarks edit: a gauge with one property of each numeric type
// the package registers, some it must leave alone, a string, a read-only property, properties
// whose setter can be told to refuse a value, and three operands that expression texts read; a
// descendant with properties of its own; a class that is not persistent, which the registration
// does not reach; and a widget with a property of every kind the default editors handle.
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

enum class TGaugeStyle : std::uint8_t { gsBar, gsDial };
KESTRUM_ENUMERATION(TGaugeStyle, "gsBar", "gsDial");
enum class TPercent : std::uint8_t {};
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

  // The operands of the benchmark's texts, with the values its figures were first measured with;
  // published under the names the texts use.
  System::Integer FA = 75;
  System::Integer FB = 3;
  System::Integer FC = 10;

  // Read-only: what Value and P add up to.
  System::Integer GetTotal() const { return FValue + FP; }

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
    if (FRefuse) throw SysUtils::EPropertyError("This gauge refuses the new value.");
    return value;
  }
};

// A descendant with properties of its own, under other names.
class TDialGauge : public TGauge {
  KESTRUM_CLASS_INFO
 public:
  System::Integer FNeedle = 0;
  System::Double FSweep = 0;
};

class TPlainObject : public Classes::TObject {
  KESTRUM_CLASS_INFO
 public:
  System::Integer FCount = 0;
};

// The gauge's property of that name; raises std::logic_error when it has none.
TypInfo::PPropInfo GaugeProp(const std::string& name);

enum class TShade : std::uint8_t { shLight, shDark, shDeep };
KESTRUM_ENUMERATION(TShade, "shLight", "shDark", "shDeep");

// The object a widget's Font refers to: sub-properties behind an object property.
class TFont : public Classes::TPersistent {
  KESTRUM_CLASS_INFO
 public:
  System::Integer FSize = 10;
  std::string FName = "Sans";
};

// One property of each kind, and properties whose setter refuses a store while `FRefuse` is set:
// the default editors need sets, methods, object references, characters and refusing Int64 and
// string setters beside the numbers the gauge has.
class TWidget : public Classes::TPersistent {
  KESTRUM_CLASS_INFO
 public:
  System::Integer FLeft = 0;
  System::Byte FOpacity = 0;
  System::Cardinal FMask = 0;
  System::Int64 FBig = 0;
  System::Single FRatio = 0;
  System::Double FScale = 0;
  System::Extended FPrecise = 0;
  std::string FCaption;
  System::Char FLetter = 'A';
  TShade FShade = TShade::shLight;
  TypInfo::TSet<TShade> FShades;
  TPercent FPercent{};
  TypInfo::TMethod FOnClick;
  TFont* FFont = nullptr;

  bool FRefuse = false;
  System::Integer FGuardOrd = 0;
  System::Int64 FGuardBig = 0;
  System::Double FGuardFloat = 0;
  std::string FGuardStr;

  System::Integer GetGuardOrd() const { return FGuardOrd; }
  void SetGuardOrd(System::Integer value) { FGuardOrd = Checked(value); }
  System::Int64 GetGuardBig() const { return FGuardBig; }
  void SetGuardBig(System::Int64 value) { FGuardBig = Checked(value); }
  System::Double GetGuardFloat() const { return FGuardFloat; }
  void SetGuardFloat(System::Double value) { FGuardFloat = Checked(value); }
  std::string GetGuardStr() const { return FGuardStr; }
  void SetGuardStr(const std::string& value) { FGuardStr = Checked(value); }
  System::Integer GetCount() const { return 3; }

 private:
  template <class T>
  T Checked(const T& value) const {
    if (FRefuse) throw SysUtils::EPropertyError("This widget refuses the new value.");
    return value;
  }
};

// The widget's property of that name; raises std::logic_error when it has none.
TypInfo::PPropInfo WidgetProp(const std::string& name);

// A selection of gauges and an editor of class E over one of their properties.
template <class E>
struct TGaugeSelection {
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
  TGauge& operator[](int i) { return *Gauges[static_cast<std::size_t>(i)]; }
};
