// The record of the drawn components and the places a change of the form touches.
#include "DrawnComponents.h"

#include <QVector>
#include <cmath>
#include <cstring>
#include <unordered_map>

#include "ComponentPainter.h"

namespace Studio {

namespace {

// A margin past the reach for the pixel a style may draw on a box's edge.
constexpr int kEdgeMargin = 2;

std::optional<std::string> Copied(const std::string* text) {
  if (text == nullptr) return std::nullopt;
  return *text;
}

// The union of the rectangles, halves first: adding rectangles one by one to a region costs more
// with every rectangle it already holds.
QRegion UnionOf(const QVector<QRect>& rects, qsizetype from, qsizetype to) {
  if (to - from == 1) return QRegion(rects[from]);
  if (to == from) return {};
  const qsizetype middle = from + (to - from) / 2;
  return UnionOf(rects, from, middle).united(UnionOf(rects, middle, to));
}

const std::string* Pointed(const std::optional<std::string>& text) {
  return text ? &*text : nullptr;
}

// Angles are compared by their bits: a NaN angle is as unchanged as any other.
bool SameAngle(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// A shape drawn at an angle other than upright; a look the painter would not turn is drawn
// within its box.
bool IsTurned(const Designer::TComponentLook& look) {
  return look.Kind == Designer::TLookKind::Shape && std::isfinite(look.Angle) &&
         std::fmod(look.Angle, 360.0) != 0;
}

}  // namespace

bool TDrawnComponent::LooksLike(const TDrawnComponent& other) const {
  return Box == other.Box && Kind == other.Kind && Enabled == other.Enabled &&
         Default == other.Default && SameAngle(Angle, other.Angle) && Opacity == other.Opacity &&
         FontSize == other.FontSize && FontColor == other.FontColor && Caption == other.Caption &&
         FontName == other.FontName;
}

Designer::TComponentLook TDrawnComponent::Look() const {
  Designer::TComponentLook look;
  look.Kind = Kind;
  look.Caption = Pointed(Caption);
  look.Enabled = Enabled;
  look.Default = Default;
  look.Angle = Angle;
  look.Opacity = Opacity;
  look.FontName = Pointed(FontName);
  look.FontSize = FontSize;
  look.FontColor = FontColor;
  return look;
}

int TurnReach(const QRect& box) { return std::max(box.width(), box.height()) / 2; }

std::vector<QRect> FormBoxes(const Designer::TDesigner& core) {
  const auto& components = core.Form().Components;
  std::vector<QRect> boxes;
  boxes.reserve(components.size());
  for (const Designer::TFormComponent& component : components)
    boxes.push_back(ComponentRect(core.Bounds(component)));
  return boxes;
}

std::vector<TDrawnComponent> DrawnComponents(const Designer::TDesigner& core, const QRect& area) {
  return DrawnComponents(core, area, FormBoxes(core));
}

std::vector<TDrawnComponent> DrawnComponents(const Designer::TDesigner& core, const QRect& area,
                                             const std::vector<QRect>& boxes) {
  std::vector<TDrawnComponent> drawn;
  const auto& components = core.Form().Components;
  for (std::size_t i = 0; i < components.size() && i < boxes.size(); ++i) {
    const Designer::TFormComponent& component = components[i];
    const QRect& box = boxes[i];
    if (box.isEmpty()) continue;
    // Whether it is turned is known only from its look; the look is read only for a component
    // that could be in the area at all.
    const int turned = TurnReach(box) + kEdgeMargin;
    if (!area.intersects(box.adjusted(-turned, -turned, turned, turned))) continue;
    const Designer::TComponentLook look = core.Look(component);
    if (look.Kind == Designer::TLookKind::None) continue;
    const int reach = IsTurned(look) ? turned : kEdgeMargin;
    const QRect around = box.adjusted(-reach, -reach, reach, reach);
    if (!area.intersects(around)) continue;
    TDrawnComponent& entry = drawn.emplace_back();
    entry.Object = component.Object.get();
    entry.Box = box;
    entry.Reach = around;
    entry.Kind = look.Kind;
    entry.Enabled = look.Enabled;
    entry.Default = look.Default;
    entry.Angle = look.Angle;
    entry.Opacity = look.Opacity;
    entry.FontSize = look.FontSize;
    entry.FontColor = look.FontColor;
    entry.Caption = Copied(look.Caption);
    entry.FontName = Copied(look.FontName);
  }
  return drawn;
}

QRegion ChangedArea(const std::vector<TDrawnComponent>& before,
                    const std::vector<TDrawnComponent>& after, const QRect& area) {
  std::unordered_map<const Classes::TPersistent*, std::size_t> earlier;
  earlier.reserve(before.size());
  for (std::size_t i = 0; i < before.size(); ++i) earlier.emplace(before[i].Object, i);
  std::vector<bool> kept(before.size(), false);
  QVector<QRect> changed;
  std::size_t lastKept = 0;
  bool anyKept = false;
  for (const TDrawnComponent& now : after) {
    const auto found = earlier.find(now.Object);
    if (found == earlier.end()) {
      changed.push_back(now.Reach);
      continue;
    }
    const std::size_t at = found->second;
    // Components that kept their place among each other are drawn in the same order; one that
    // went in front of or behind others changes every place where it overlaps them.
    if (anyKept && at < lastKept) return QRegion(area);
    lastKept = at;
    anyKept = true;
    kept[at] = true;
    if (!now.LooksLike(before[at])) {
      changed.push_back(before[at].Reach);
      changed.push_back(now.Reach);
    }
  }
  for (std::size_t i = 0; i < before.size(); ++i) {
    if (!kept[i]) changed.push_back(before[i].Reach);
  }
  return UnionOf(changed, 0, changed.size()) & area;
}

}  // namespace Studio
