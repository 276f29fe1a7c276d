// Type information of the component library: each class's published properties, declared once
// here, and the list of classes a form file may name.
#include "components/Components.h"

#include "SysUtils.h"

namespace Components {

// Builds the runtime type records through which the designer finds, reads and stores component
// properties by name. ClassInfo answers for an object in hand and StaticClassInfo when there is
// none; both give the same record. Records are function-local statics, built on first request and
// then shared by pointer, and a derived class asks for its parent's record while building its own.
// The list of classes a form may name and the enumeration, set and subrange types follow the same
// scheme.
TFont::~TFont() = default;
const TypInfo::TTypeInfo* TFont::ClassInfo() const { return StaticClassInfo(); }
const TypInfo::TTypeInfo* TFont::StaticClassInfo() {
  static const TypInfo::PTypeInfo info =
      TypInfo::TClassBuilder<TFont>("TFont", Classes::TPersistent::StaticClassInfo(), "Controls")
          .Field("Size", &TFont::FSize)
          .Field("Name", &TFont::FName)
          .Field("Color", &TFont::FColor)
          .Build();
  return info;
}

TControl::~TControl() = default;
const TypInfo::TTypeInfo* TControl::ClassInfo() const { return StaticClassInfo(); }
const TypInfo::TTypeInfo* TControl::StaticClassInfo() {
  // BoundsOf looks up Left, Top, Width and Height by these strings and accepts them only as
  // integers, so renaming one here would leave controls without bounds.
  static const TypInfo::PTypeInfo info =
      TypInfo::TClassBuilder<TControl>("TControl", Classes::TPersistent::StaticClassInfo(),
                                       "Controls")
          .Field("Left", &TControl::FLeft)
          .Field("Top", &TControl::FTop)
          .Field("Width", &TControl::FWidth)
          .Field("Height", &TControl::FHeight)
          .Field("Tag", &TControl::FTag)
          .Field("Caption", &TControl::FCaption)
          .Field("Enabled", &TControl::FEnabled)
          .Field("Align", &TControl::FAlign)
          .Build();
  return info;
}

TButton::~TButton() = default;
const TypInfo::TTypeInfo* TButton::ClassInfo() const { return StaticClassInfo(); }
const TypInfo::TTypeInfo* TButton::StaticClassInfo() {
  // Only the button's additions are listed; position, size and caption come from the parent record
  // passed here.
  static const TypInfo::PTypeInfo info =
      TypInfo::TClassBuilder<TButton>("TButton", TControl::StaticClassInfo(), "Controls")
          .Field("Default", &TButton::FDefault)
          .Field("ModalResult", &TButton::FModalResult)
          .Field("OnClick", &TButton::FOnClick)
          .Build();
  return info;
}

// The font is made with its shape and deleted with it, which is why LookOf can read through
// GetFont without a null test.
TShape::TShape() : FFont(new TFont) {}
TShape::~TShape() { delete FFont; }
const TypInfo::TTypeInfo* TShape::ClassInfo() const { return StaticClassInfo(); }
const TypInfo::TTypeInfo* TShape::StaticClassInfo() {
  static const TypInfo::PTypeInfo info =
      TypInfo::TClassBuilder<TShape>("TShape", TControl::StaticClassInfo(), "Controls")
          .Field("Angle", &TShape::FAngle)
          .Field("Ratio", &TShape::FRatio)
          .Field("Scale", &TShape::FScale)
          .Field("Opacity", &TShape::FOpacity)
          .Field("Flags", &TShape::FFlags)
          .Field("Id", &TShape::FId)
          .Field("TabOrder", &TShape::FTabOrder)
          .Field("Offset", &TShape::FOffset)
          .Field("Accel", &TShape::FAccel)
          .Field("Serial", &TShape::FSerial)
          .Field("Price", &TShape::FPrice)
          .Field("Level", &TShape::FLevel)
          .Field("Anchors", &TShape::FAnchors)
          // The shape owns its font: the property hands the object out but never replaces it.
          .ReadOnly("Font", &TShape::GetFont)
          .Field("OnClick", &TShape::FOnClick)
          .Field("Margin", &TShape::FMargin)
          .Field("Hint", &TShape::FHint)
          .Build();
  return info;
}

// TFont has a record but is not listed, so FindComponentClass("TFont") gives nullptr.
const std::vector<TypInfo::TClass>& ComponentClasses() {
  static const std::vector<TypInfo::TClass> classes{
      TControl::StaticClassInfo(), TButton::StaticClassInfo(), TShape::StaticClassInfo()};
  return classes;
}

TypInfo::TClass FindComponentClass(const std::string& name) {
  for (TypInfo::TClass c : ComponentClasses()) {
    // Case is ignored, so "tbutton" finds TButton.
    if (SysUtils::SameText(c->Name, name)) return c;
  }
  return nullptr;
}

}  // namespace Components

TypInfo::PTypeInfo TypInfo::TypeInfoTraits<Components::TAlign>::Get() {
  // The names follow the order of TAlign's enumerators, alTop being entry 1 in both; change the
  // two together.
  static const PTypeInfo info = MakeEnumerationType(
      "TAlign", {"alNone", "alTop", "alBottom", "alLeft", "alRight", "alClient"});
  return info;
}

TypInfo::PTypeInfo TypInfo::TypeInfoTraits<Components::TAnchorKind>::Get() {
  static const PTypeInfo info =
      MakeEnumerationType("TAnchorKind", {"akLeft", "akTop", "akRight", "akBottom"});
  return info;
}

TypInfo::PTypeInfo TypInfo::TypeInfoTraits<Components::TAnchors>::Get() {
  // Asking for the element type here builds its record first if nothing has needed it yet.
  static const PTypeInfo info = MakeSetType("TAnchors", TypeInfo<Components::TAnchorKind>());
  return info;
}

TypInfo::PTypeInfo TypInfo::TypeInfoTraits<Components::TPercent>::Get() {
  // The underlying byte could hold 255; the limit of 100 is set in this record, not by the C++
  // type.
  static const PTypeInfo info = MakeSubrangeType("TPercent", otUByte, 0, 100);
  return info;
}
