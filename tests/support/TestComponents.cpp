// The class records of the test components.
#include "TestComponents.h"

// Each StaticClassInfo builds its class's record on the first call and returns the same one
// afterwards, tying published names to fields or to getters and setters. GaugeProp and WidgetProp
// look a property up in these records and throw on an unknown name, so a misspelt name stops a
// test at once instead of handing on a null pointer. A test that uses a published name depends on
// the text here, not on the name of the C++ member.
const TypInfo::TTypeInfo* TGauge::StaticClassInfo() {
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
          .Field("a", &TGauge::FA)
          .Field("b", &TGauge::FB)
          .Field("c", &TGauge::FC)
          .ReadOnly("Total", &TGauge::GetTotal)
          .Property("Guard", &TGauge::GetGuard, &TGauge::SetGuard)
          .Property("GuardFloat", &TGauge::GetGuardFloat, &TGauge::SetGuardFloat)
          .Build();
  return info;
}

// Passing the gauge's record as parent means that it is built first, if no earlier call did so.
// Only the two added properties are listed here.
const TypInfo::TTypeInfo* TDialGauge::StaticClassInfo() {
  static const TypInfo::PTypeInfo info =
      TypInfo::TClassBuilder<TDialGauge>("TDialGauge", TGauge::StaticClassInfo(), "Tests")
          .Field("Needle", &TDialGauge::FNeedle)
          .Field("Sweep", &TDialGauge::FSweep)
          .Build();
  return info;
}

// The parent is TObject and not TPersistent, which is what sets this class apart from the other
// components here.
const TypInfo::TTypeInfo* TPlainObject::StaticClassInfo() {
  static const TypInfo::PTypeInfo info =
      TypInfo::TClassBuilder<TPlainObject>("TPlainObject", Classes::TObject::StaticClassInfo(),
                                           "Tests")
          .Field("Count", &TPlainObject::FCount)
          .Build();
  return info;
}

// The search starts from TGauge's own record, so Needle, which only the descendant registers,
// raises here.
TypInfo::PPropInfo GaugeProp(const std::string& name) {
  const TypInfo::PPropInfo prop = TypInfo::GetPropInfo(TGauge::StaticClassInfo(), name);
  if (prop == nullptr) throw std::logic_error("TGauge has no property " + name);
  return prop;
}

const TypInfo::TTypeInfo* TFont::StaticClassInfo() {
  static const TypInfo::PTypeInfo info =
      TypInfo::TClassBuilder<TFont>("TFont", Classes::TPersistent::StaticClassInfo(), "Tests")
          .Field("Size", &TFont::FSize)
          .Field("Name", &TFont::FName)
          .Build();
  return info;
}

// Font publishes a plain pointer that starts as null and that the widget never deletes, so whoever
// sets it keeps the font alive. The Guard properties go through setters that throw before they
// assign: with FRefuse set, a GuardOrd of 5 stays 5 when 9 is stored.
const TypInfo::TTypeInfo* TWidget::StaticClassInfo() {
  static const TypInfo::PTypeInfo info =
      TypInfo::TClassBuilder<TWidget>("TWidget", Classes::TPersistent::StaticClassInfo(), "Tests")
          .Field("Left", &TWidget::FLeft)
          .Field("Opacity", &TWidget::FOpacity)
          .Field("Mask", &TWidget::FMask)
          .Field("Big", &TWidget::FBig)
          .Field("Ratio", &TWidget::FRatio)
          .Field("Scale", &TWidget::FScale)
          .Field("Precise", &TWidget::FPrecise)
          .Field("Caption", &TWidget::FCaption)
          .Field("Letter", &TWidget::FLetter)
          .Field("Shade", &TWidget::FShade)
          .Field("Shades", &TWidget::FShades)
          .Field("Percent", &TWidget::FPercent)
          .Field("OnClick", &TWidget::FOnClick)
          .Field("Font", &TWidget::FFont)
          .Property("GuardOrd", &TWidget::GetGuardOrd, &TWidget::SetGuardOrd)
          .Property("GuardBig", &TWidget::GetGuardBig, &TWidget::SetGuardBig)
          .Property("GuardFloat", &TWidget::GetGuardFloat, &TWidget::SetGuardFloat)
          .Property("GuardStr", &TWidget::GetGuardStr, &TWidget::SetGuardStr)
          .ReadOnly("Count", &TWidget::GetCount)
          .Build();
  return info;
}

// Names such as Mask and Ratio exist in both the gauge and the widget, each tied to a field of its
// own class, so a property found here belongs with widgets only.
TypInfo::PPropInfo WidgetProp(const std::string& name) {
  const TypInfo::PPropInfo prop = TypInfo::GetPropInfo(TWidget::StaticClassInfo(), name);
  if (prop == nullptr) throw std::logic_error("TWidget has no property " + name);
  return prop;
}
