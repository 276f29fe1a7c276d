// The designer's component library: a few control classes whose published properties cover every
// numeric type the expression editors take and every kind of property they leave to others.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Classes.h"
#include "System.h"
#include "TypInfo.h"

namespace Components {

enum class TAlign : std::uint8_t { alNone, alTop, alBottom, alLeft, alRight, alClient };
enum class TAnchorKind : std::uint8_t { akLeft, akTop, akRight, akBottom };
using TAnchors = TypInfo::TSet<TAnchorKind>;
// A named subrange 0..100: a type of its own, so an editor registered for Byte does not cover it.
enum class TPercent : std::uint8_t {};

class TFont : public Classes::TPersistent {
 public:
  ~TFont() override;
  const TypInfo::TTypeInfo* ClassInfo() const override;
  static const TypInfo::TTypeInfo* StaticClassInfo();

  System::Integer FSize = 8;
  std::string FName = "Sans";
  System::Integer FColor = 0;
};

// The common ancestor of everything a form holds: position, size, caption and alignment.
class TControl : public Classes::TPersistent {
 public:
  ~TControl() override;
  const TypInfo::TTypeInfo* ClassInfo() const override;
  static const TypInfo::TTypeInfo* StaticClassInfo();

  System::Integer FLeft = 0;
  System::Integer FTop = 0;
  System::Integer FWidth = 100;
  System::Integer FHeight = 50;
  System::Integer FTag = 0;
  std::string FCaption;
  System::Boolean FEnabled = true;
  TAlign FAlign = TAlign::alNone;
};

class TButton : public TControl {
 public:
  ~TButton() override;
  const TypInfo::TTypeInfo* ClassInfo() const override;
  static const TypInfo::TTypeInfo* StaticClassInfo();

  System::Boolean FDefault = false;
  System::Integer FModalResult = 0;
  TypInfo::TMethod FOnClick;
};

// A shape carries one property of each numeric type and of each other kind, so a form of shapes
// shows every editor the designer can pick.
class TShape : public TControl {
 public:
  TShape();
  ~TShape() override;
  const TypInfo::TTypeInfo* ClassInfo() const override;
  static const TypInfo::TTypeInfo* StaticClassInfo();
  TFont* GetFont() const { return FFont; }

  System::Single FAngle = 0;
  System::Double FRatio = 1;
  System::Extended FScale = 1;
  System::Byte FOpacity = 255;
  System::Word FFlags = 0;
  System::Cardinal FId = 0;
  System::Smallint FTabOrder = 0;
  System::Shortint FOffset = 0;
  System::Char FAccel = 'A';
  System::Int64 FSerial = 0;
  System::Currency FPrice;
  TPercent FLevel = TPercent{50};
  TAnchors FAnchors;
  TypInfo::TMethod FOnClick;
  std::string FMargin = "8";
  System::ShortString FHint;

 private:
  TFont* FFont;
};

// The classes a form file may name, in the order the help text lists them.
const std::vector<TypInfo::TClass>& ComponentClasses();
// The class of that name (without regard to case), or nullptr.
TypInfo::TClass FindComponentClass(const std::string& name);

}  // namespace Components

// The host's own types carry their own type information, under the names the inspector shows.
template <>
struct TypInfo::TypeInfoTraits<Components::TAlign> {
  static TypInfo::PTypeInfo Get();
};
template <>
struct TypInfo::TypeInfoTraits<Components::TAnchorKind> {
  static TypInfo::PTypeInfo Get();
};
template <>
struct TypInfo::TypeInfoTraits<Components::TAnchors> {
  static TypInfo::PTypeInfo Get();
};
template <>
struct TypInfo::TypeInfoTraits<Components::TPercent> {
  static TypInfo::PTypeInfo Get();
};
