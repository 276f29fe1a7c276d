// The geometry of components. The property records of a class are found once and kept: the
// canvas asks for every component's box at every repaint of a large form.
#include "ComponentGeometry.h"

#include <unordered_map>

#include "TypInfo.h"
#include "components/Components.h"

namespace Designer {

namespace {

// Answers where a component is and how it looks, by two different routes. BoundsOf goes through
// property records, so it serves any class that publishes the four integer properties, while
// LookOf casts to the library's classes and reads their fields. PropsOf keeps its table and its
// last answer in unguarded statics, so calls must stay on one thread.
struct TBoundsProps {
  TypInfo::PPropInfo Left = nullptr, Top = nullptr, Width = nullptr, Height = nullptr;
  bool Placed() const {
    return Left != nullptr && Top != nullptr && Width != nullptr && Height != nullptr;
  }
};

TypInfo::PPropInfo IntegerProp(const TypInfo::TTypeInfo* info, const char* name) {
  const TypInfo::PPropInfo prop = TypInfo::GetPropInfo(info, name);
  // A property of another kind counts as missing, because BoundsOf reads the result with
  // GetOrdProp.
  return prop != nullptr && prop->PropType->Kind == TypInfo::tkInteger ? prop : nullptr;
}

const TBoundsProps& PropsOf(const TypInfo::TTypeInfo* info) {
  // The designer's classes are few and live for the program; the table never shrinks.
  static std::unordered_map<const TypInfo::TTypeInfo*, TBoundsProps> known;
  static const TypInfo::TTypeInfo* lastInfo = nullptr;
  // May point into the table, since an unordered_map does not move its elements when it grows.
  static const TBoundsProps* last = nullptr;
  if (info == lastInfo && last != nullptr) return *last;
  auto [entry, made] = known.try_emplace(info);
  // A class that lacks one of the properties is kept too, with nullptr in its place, so the failed
  // lookup is not repeated.
  if (made) {
    entry->second = {IntegerProp(info, "Left"), IntegerProp(info, "Top"),
                     IntegerProp(info, "Width"), IntegerProp(info, "Height")};
  }
  lastInfo = info;
  last = &entry->second;
  return *last;
}

}  // namespace

std::optional<TBounds> BoundsOf(const Classes::TPersistent* object) {
  if (object == nullptr) return std::nullopt;
  const TypInfo::TTypeInfo* info = TypInfo::ClassInfo(object);
  if (info == nullptr) return std::nullopt;
  const TBoundsProps& props = PropsOf(info);
  if (!props.Placed()) return std::nullopt;
  return TBounds{TypInfo::GetOrdProp(object, props.Left), TypInfo::GetOrdProp(object, props.Top),
                 TypInfo::GetOrdProp(object, props.Width),
                 TypInfo::GetOrdProp(object, props.Height)};
}

TComponentLook LookOf(const Classes::TPersistent* object) {
  TComponentLook look;
  const auto* control = dynamic_cast<const Components::TControl*>(object);
  // A null object also ends here, because the cast passes null through; the look stays None.
  if (control == nullptr) return look;
  look.Kind = TLookKind::Panel;
  look.Caption = &control->FCaption;
  look.Enabled = control->FEnabled;
  if (const auto* button = dynamic_cast<const Components::TButton*>(object)) {
    look.Kind = TLookKind::Button;
    look.Default = button->FDefault;
  } else if (const auto* shape = dynamic_cast<const Components::TShape*>(object)) {
    look.Kind = TLookKind::Shape;
    look.Angle = static_cast<double>(shape->FAngle);
    look.Opacity = shape->FOpacity;
    // Borrowed from the shape's own font, so the pointer must not outlive the shape.
    look.FontName = &shape->GetFont()->FName;
    look.FontSize = shape->GetFont()->FSize;
    look.FontColor = shape->GetFont()->FColor;
  }
  return look;
}

}  // namespace Designer
