// What the canvas's picture of the components was drawn from: each component's box and the
// values its drawing shows, in the order they were drawn. After a change of the form, the
// difference with the form as it is now names the only places of the picture that must be drawn
// again: a step that changes a few components costs in proportion to what it changed.
#pragma once

#include <QRect>
#include <QRegion>
#include <optional>
#include <string>
#include <vector>

#include "Designer.h"

namespace Studio {

struct TDrawnComponent {
  const Classes::TPersistent* Object = nullptr;  // the same object through undo and redo
  QRect Box;
  QRect Reach;  // every pixel the component's drawing can touch, a turned shape's included
  Designer::TLookKind Kind = Designer::TLookKind::None;
  bool Enabled = true;
  bool Default = false;
  double Angle = 0;
  int Opacity = 255;
  int FontSize = 8;
  int FontColor = 0;
  std::optional<std::string> Caption;
  std::optional<std::string> FontName;

  bool LooksLike(const TDrawnComponent& other) const;
  // The look to paint, pointing into this record's own texts.
  Designer::TComponentLook Look() const;
};

// How far a component's drawing may reach outside its box: half its longer side, as far as a
// turned shape's corners go.
int TurnReach(const QRect& box);

// The box of every component of the form, in the form's order: read once per change of the form
// and shared by everything the canvas works out from the boxes, since each read goes through the
// component's published properties.
std::vector<QRect> FormBoxes(const Designer::TDesigner& core);

// The components of the form whose drawing may fall in `area` (of the form), bottom first;
// `boxes` are the form's boxes as FormBoxes gives them.
std::vector<TDrawnComponent> DrawnComponents(const Designer::TDesigner& core, const QRect& area,
                                             const std::vector<QRect>& boxes);
std::vector<TDrawnComponent> DrawnComponents(const Designer::TDesigner& core, const QRect& area);

// Where the drawing of `after` differs from that of `before`, both taken over `area`: the reach
// of every component that entered, left or looks different, before and after. When components
// changed their order, the whole area.
QRegion ChangedArea(const std::vector<TDrawnComponent>& before,
                    const std::vector<TDrawnComponent>& after, const QRect& area);

}  // namespace Studio
