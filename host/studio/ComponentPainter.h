// How each class of the component library looks on the canvas: a control as a framed panel, a
// button as a push button, a shape as a filled figure whose rotation, transparency and caption
// font follow its properties.
#pragma once

#include <QColor>
#include <QIcon>
#include <QRect>
#include <string>

#include "Designer.h"

class QPainter;
class QStyle;

namespace Studio {

// The component's box on the form, from the bounds the core gives, with a negative size folded
// the way the component would be laid out; an empty rectangle for a component that is not
// placed.
QRect ComponentRect(const std::optional<Designer::TBounds>& bounds);

// The fill of a shape before its opacity is applied: the tests look for this colour.
inline constexpr QColor ShapeFillColor{0, 110, 200};
// The edge drawn around a shape's fill, so that shapes of one colour stay apart.
inline constexpr QColor ShapeEdgeColor{0, 62, 120};

// Converts a colour number as the class library stores it (red in the low byte) to Qt's.
QColor ColorFromNumber(int value);

// Paints a component that looks so in the box; `style` draws the controls in the platform's look.
// `visible` is the part of the form being painted: a control far larger than it is drawn as the
// part of it that shows, since the style would otherwise make pictures of the whole.
void PaintComponent(QPainter& painter, const QStyle& style, const Designer::TComponentLook& look,
                    QRect box, const QRect& visible);

// The palette's picture of a component class: a fresh object of the class drawn small, as the
// canvas would draw it. A null icon for a class the library cannot create.
QIcon PaletteIcon(const std::string& className, const QStyle& style);

}  // namespace Studio
