// The looks of the component classes. Everything is read from the object's published state at
// paint time, so a value stored by the inspector shows at the next repaint.
#include "ComponentPainter.h"

#include <QFont>
#include <QPainter>
#include <QPixmap>
#include <QStyle>
#include <QStyleOptionButton>
#include <algorithm>
#include <cmath>
#include <memory>

#include "components/Components.h"

namespace Studio {

namespace {

// Property values are 32-bit but the painter works in ints a little narrower than that: a box
// far off the canvas is simply never seen, so it is clamped rather than wrapped.
int Clamped(long long value) {
  constexpr long long limit = 1 << 28;
  return static_cast<int>(std::clamp(value, -limit, limit));
}

// A caption as drawn: no component shows more than a few hundred characters of one line, and
// laying out a text of megabytes at every repaint would stall the window.
QString Text(const std::string& text) {
  constexpr std::size_t shown = 512;
  QString caption = QString::fromUtf8(text.data(), Clamped(std::min(text.size(), shown)));
  if (text.size() > shown) caption += QChar(0x2026);
  return caption;
}

QString Text(const std::string* text) { return text == nullptr ? QString() : Text(*text); }

void PaintPanel(QPainter& painter, const Designer::TComponentLook& look, const QRect& box) {
  painter.save();
  painter.setPen(QColor(120, 120, 120));
  painter.setBrush(QColor(250, 250, 250));
  painter.drawRect(box.adjusted(0, 0, -1, -1));
  painter.setPen(QColor(255, 255, 255));
  painter.drawLine(box.topLeft() + QPoint(1, 1), box.topRight() + QPoint(-2, 1));
  painter.drawLine(box.topLeft() + QPoint(1, 1), box.bottomLeft() + QPoint(1, -2));
  painter.setPen(look.Enabled ? QColor(30, 30, 30) : QColor(150, 150, 150));
  painter.drawText(box.adjusted(6, 4, -6, -4), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                   Text(look.Caption));
  painter.restore();
}

void PaintButton(QPainter& painter, const QStyle& style, const Designer::TComponentLook& look,
                 const QRect& box) {
  QStyleOptionButton option;
  option.rect = box;
  option.text = Text(look.Caption);
  option.state = QStyle::State_Raised;
  if (look.Enabled) option.state |= QStyle::State_Enabled;
  if (look.Default) option.features |= QStyleOptionButton::DefaultButton;
  option.palette = QPalette(QColor(235, 235, 235));
  option.fontMetrics = painter.fontMetrics();
  style.drawControl(QStyle::CE_PushButton, &option, &painter);
}

void PaintShape(QPainter& painter, const Designer::TComponentLook& look, const QRect& box) {
  painter.save();
  const QPointF centre = QRectF(box).center();
  painter.translate(centre);
  // A positive angle turns the shape counter-clockwise, as angles turn on paper.
  if (std::isfinite(look.Angle)) painter.rotate(-look.Angle);
  painter.setOpacity(look.Opacity / 255.0);
  const QRectF local(-box.width() / 2.0, -box.height() / 2.0, box.width(), box.height());
  painter.setPen(Qt::NoPen);
  painter.setBrush(ShapeFillColor);
  painter.drawRect(local);

  QFont captionFont(Text(look.FontName));
  captionFont.setPointSize(std::clamp(look.FontSize, 1, 200));
  painter.setFont(captionFont);
  painter.setPen(ColorFromNumber(look.FontColor));
  painter.drawText(local, Qt::AlignCenter | Qt::TextSingleLine, Text(look.Caption));
  painter.restore();
}

}  // namespace

QRect ComponentRect(const std::optional<Designer::TBounds>& bounds) {
  if (!bounds) return {};
  return QRect(QPoint(Clamped(bounds->Left), Clamped(bounds->Top)),
               QSize(Clamped(bounds->Width), Clamped(bounds->Height)))
      .normalized();
}

QColor ColorFromNumber(int value) {
  const auto bits = static_cast<unsigned>(value);
  return QColor(static_cast<int>(bits & 0xFF), static_cast<int>((bits >> 8) & 0xFF),
                static_cast<int>((bits >> 16) & 0xFF));
}

void PaintComponent(QPainter& painter, const QStyle& style, const Designer::TComponentLook& look,
                    QRect box, const QRect& visible) {
  if (box.isEmpty()) return;
  // Beyond a margin around what is painted, a box's edges cannot be seen; the style draws push
  // buttons through pictures of their whole size, which a huge box could not be.
  const QRect reach = visible.adjusted(-16, -16, 16, 16);
  if (!reach.contains(box) && look.Kind != Designer::TLookKind::Shape) box = box.intersected(reach);
  switch (look.Kind) {
    case Designer::TLookKind::Shape:
      return PaintShape(painter, look, box);
    case Designer::TLookKind::Button:
      return PaintButton(painter, style, look, box);
    case Designer::TLookKind::Panel:
      return PaintPanel(painter, look, box);
    case Designer::TLookKind::None:
      return;
  }
}

QIcon PaletteIcon(const std::string& className, const QStyle& style) {
  const TypInfo::TClass classInfo = Components::FindComponentClass(className);
  if (classInfo == nullptr || !classInfo->Data.Create) return {};
  std::unique_ptr<Classes::TObject> object(classInfo->Data.Create());
  Designer::TComponentLook look =
      Designer::LookOf(dynamic_cast<const Classes::TPersistent*>(object.get()));
  if (look.Kind == Designer::TLookKind::None) return {};
  look.Caption = nullptr;  // the picture is of the class, not of a caption
  constexpr int width = 32, height = 24;
  QPixmap picture(width, height);
  picture.fill(Qt::transparent);
  QPainter painter(&picture);
  PaintComponent(painter, style, look, QRect(1, 3, width - 2, height - 6), picture.rect());
  painter.end();
  return QIcon(picture);
}

}  // namespace Studio
