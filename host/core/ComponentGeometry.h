// Where a component is, how big, and what else a front end draws of it, read through its
// published properties; front ends ask this and never read a component's fields.
#pragma once

#include <optional>
#include <string>

#include "Classes.h"
#include "System.h"

namespace Designer {

// The component's Left, Top, Width and Height as stored (a size may be negative).
struct TBounds {
  System::Int64 Left = 0;
  System::Int64 Top = 0;
  System::Int64 Width = 0;
  System::Int64 Height = 0;
  bool operator==(const TBounds&) const = default;
};

// How the component is drawn: its kind and the values its picture shows.
enum class TLookKind { None, Panel, Button, Shape };
struct TComponentLook {
  TLookKind Kind = TLookKind::None;
  const std::string* Caption = nullptr;  // the component's own text; valid until it changes
  bool Enabled = true;
  bool Default = false;  // a button that Enter presses
  double Angle = 0;      // a shape's turn, counter-clockwise in degrees
  int Opacity = 255;     // a shape's, 255 opaque
  const std::string* FontName = nullptr;
  int FontSize = 8;
  int FontColor = 0;  // red in the low byte
};

// The bounds of an object whose class publishes integer Left, Top, Width and Height; nothing for
// one that is not placed. The property records are looked up once per class.
std::optional<TBounds> BoundsOf(const Classes::TPersistent* object);
// The kind and the drawn values of a component of the component library.
TComponentLook LookOf(const Classes::TPersistent* object);

}  // namespace Designer
