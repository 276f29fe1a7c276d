// The looks of the component classes. Everything is read from the object's published state at
// paint time, so a value stored by the inspector shows at the next repaint.
#include "ComponentPainter.h"

#include <QCache>
#include <QFont>
#include <QHash>
#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>
#include <QStaticText>
#include <QStyle>
#include <QStyleOptionButton>
#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <optional>
#include <tuple>
#include <unordered_map>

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

// The style and the font a picture was drawn in, as numbers for the keys of the pictures kept:
// comparing their long names at every look-up, for every button drawn, cost more than the copy
// it found. A number is never given to another style or font, so a key cannot name a picture of
// another one.
int StyleId(const QStyle& style) {
  static QHash<QString, int> ids;
  static QString lastName;
  static int lastId = -1;
  const QString name = style.name();
  if (lastId >= 0 && name == lastName) return lastId;
  const auto found = ids.constFind(name);
  lastId = found != ids.cend() ? *found : *ids.insert(name, static_cast<int>(ids.size()));
  lastName = name;
  return lastId;
}

int FontId(const QFont& font) {
  static QHash<QFont, int> ids;
  static int next = 0;
  static QFont lastFont;
  static int lastId = -1;
  if (lastId >= 0 && font == lastFont) return lastId;
  const auto found = ids.constFind(font);
  if (found != ids.cend()) {
    lastId = *found;
  } else {
    if (ids.size() > 256) ids.clear();
    lastId = *ids.insert(font, next++);
  }
  lastFont = font;
  return lastId;
}

// One line of caption in the area, aligned as asked and cut off at its edges, as drawText with
// Qt::TextSingleLine draws it. The layout of each caption in each font is made once and kept:
// laying text out is most of what a repaint of a large form costs.
void DrawCaption(QPainter& painter, const QRectF& area, Qt::Alignment alignment,
                 const std::string* caption) {
  if (caption == nullptr || caption->empty() || area.isEmpty()) return;
  static QCache<std::pair<int, QString>, QStaticText> layouts(20000);
  const QString text = Text(*caption);
  const std::pair<int, QString> key(FontId(painter.font()), text);
  QStaticText* layout = layouts.object(key);
  if (layout == nullptr) {
    layout = new QStaticText(text);
    layout->setTextFormat(Qt::PlainText);
    layout->setPerformanceHint(QStaticText::AggressiveCaching);
    layout->prepare(QTransform(), painter.font());
    layouts.insert(key, layout);
  }
  const QSizeF size = layout->size();
  QPointF at = area.topLeft();
  if (alignment & Qt::AlignHCenter) at.setX(area.left() + (area.width() - size.width()) / 2);
  if (alignment & Qt::AlignVCenter) at.setY(area.top() + (area.height() - size.height()) / 2);
  const bool fits = area.contains(QRectF(at, size));
  if (!fits) {
    painter.save();
    painter.setClipRect(area, Qt::IntersectClip);
  }
  // Drawing glyphs is most of what a caption costs. Where the painter only moves what it draws
  // (no scale, no turn, full opacity), the caption is drawn once into a picture, per font,
  // colour and the fraction of a pixel it starts at, and copied at whole pixels afterwards: the
  // glyphs fall on the same pixels as drawn in place.
  const QTransform& device = painter.deviceTransform();
  if (device.type() > QTransform::TxTranslate || painter.opacity() != 1.0) {
    painter.drawStaticText(at, *layout);
    if (!fits) painter.restore();
    return;
  }
  const QPointF onDevice = device.map(at);
  constexpr int kSteps = 64;  // the fractions of a pixel told apart
  const auto step = [](qreal value) {
    const qreal whole = std::floor(value);
    return std::pair<qreal, int>(whole, static_cast<int>(std::round((value - whole) * kSteps)));
  };
  const auto [wholeX, stepX] = step(onDevice.x());
  const auto [wholeY, stepY] = step(onDevice.y());
  constexpr int kMargin = 2;  // for glyphs that reach past their advance
  struct TCaptionKind {
    int Font;
    QString Text;
    QRgb Colour;
    int StepX, StepY;
    bool operator==(const TCaptionKind&) const = default;
  };
  struct THash {
    std::size_t operator()(const TCaptionKind& kind) const {
      return qHashMulti(0, kind.Font, kind.Text, kind.Colour, kind.StepX, kind.StepY);
    }
  };
  static std::unordered_map<TCaptionKind, QPixmapCache::Key, THash> pictures;
  if (pictures.size() > 20000) pictures.clear();
  QPixmapCache::Key& pictureKey =
      pictures[{key.first, text, painter.pen().color().rgba(), stepX, stepY}];
  QPixmap picture;
  if (!QPixmapCache::find(pictureKey, &picture)) {
    picture = QPixmap(static_cast<int>(std::ceil(size.width())) + 1 + 2 * kMargin,
                      static_cast<int>(std::ceil(size.height())) + 1 + 2 * kMargin);
    picture.fill(Qt::transparent);
    QPainter drawing(&picture);
    drawing.setFont(painter.font());
    drawing.setPen(painter.pen());
    drawing.setRenderHints(painter.renderHints());
    drawing.drawStaticText(QPointF(kMargin + static_cast<qreal>(stepX) / kSteps,
                                   kMargin + static_cast<qreal>(stepY) / kSteps),
                           *layout);
    drawing.end();
    pictureKey = QPixmapCache::insert(picture);
  }
  const QPointF target = device.inverted().map(QPointF(wholeX - kMargin, wholeY - kMargin));
  painter.drawPixmap(target, picture);
  if (!fits) painter.restore();
}

// A panel's frame: a grey outline round a light inside, lit along the top and the left.
void DrawPanelFrame(QPainter& painter, const QRect& box) {
  painter.setPen(QColor(120, 120, 120));
  painter.setBrush(QColor(250, 250, 250));
  painter.drawRect(box.adjusted(0, 0, -1, -1));
  painter.setPen(QColor(255, 255, 255));
  painter.drawLine(box.topLeft() + QPoint(1, 1), box.topRight() + QPoint(-2, 1));
  painter.drawLine(box.topLeft() + QPoint(1, 1), box.bottomLeft() + QPoint(1, -2));
}

void PaintPanel(QPainter& painter, const Designer::TComponentLook& look, const QRect& box) {
  painter.save();
  // The frame depends on the size alone: it is drawn once per size into a picture that every
  // panel of that size copies, as stroking an outline and two lines cost several times a copy.
  constexpr int kLargestCached = 512;
  const qreal ratio = painter.device() != nullptr ? painter.device()->devicePixelRatioF() : 1.0;
  if (box.width() > kLargestCached || box.height() > kLargestCached) {
    DrawPanelFrame(painter, box);
  } else {
    static std::map<std::tuple<int, int, qreal>, QPixmapCache::Key> frames;
    if (frames.size() > 20000) frames.clear();
    QPixmapCache::Key& key = frames[std::tuple(box.width(), box.height(), ratio)];
    QPixmap frame;
    if (!QPixmapCache::find(key, &frame)) {
      frame = QPixmap(box.size() * ratio);
      frame.setDevicePixelRatio(ratio);
      frame.fill(Qt::transparent);
      QPainter picture(&frame);
      DrawPanelFrame(picture, QRect(QPoint(0, 0), box.size()));
      picture.end();
      key = QPixmapCache::insert(frame);
    }
    painter.drawPixmap(box.topLeft(), frame);
  }
  painter.setPen(look.Enabled ? QColor(30, 30, 30) : QColor(150, 150, 150));
  DrawCaption(painter, box.adjusted(6, 4, -6, -4), Qt::AlignLeft | Qt::AlignTop, look.Caption);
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
  static const QPalette palette(QColor(235, 235, 235));
  option.palette = palette;
  // The style picks its colours from the palette's current group, as a widget's own state sets
  // it: without the disabled group a disabled button's caption is as dark as an enabled one's.
  if (!look.Enabled) option.palette.setCurrentColorGroup(QPalette::Disabled);
  option.fontMetrics = painter.fontMetrics();
  // The style's bevel depends only on the size and the state, and drawing it is most of a
  // button's cost: it is drawn once per kind into a picture the canvas then copies. The caption
  // is drawn over it each time.
  constexpr int kLargestCached = 512;
  const qreal ratio = painter.device() != nullptr ? painter.device()->devicePixelRatioF() : 1.0;
  if (box.width() > kLargestCached || box.height() > kLargestCached) {
    style.drawControl(QStyle::CE_PushButton, &option, &painter);
    return;
  }
  // The pictures live in Qt's pixmap cache, which may let one go; the kinds are few, so their
  // keys are kept here rather than spelt out as a text for every button drawn.
  using TBevelKind = std::tuple<int, int, int, int, int, qreal>;
  static std::map<TBevelKind, QPixmapCache::Key> bevels;
  const int styleId = StyleId(style);
  QPixmapCache::Key& key =
      bevels[TBevelKind(styleId, box.width(), box.height(), static_cast<int>(option.state),
                        static_cast<int>(option.features), ratio)];
  QPixmap bevel;
  if (!QPixmapCache::find(key, &bevel)) {
    bevel = QPixmap(box.size() * ratio);
    bevel.setDevicePixelRatio(ratio);
    bevel.fill(Qt::transparent);
    QPainter picture(&bevel);
    QStyleOptionButton at = option;
    at.rect = QRect(QPoint(0, 0), box.size());
    style.drawControl(QStyle::CE_PushButtonBevel, &at, &picture);
    picture.end();
    key = QPixmapCache::insert(bevel);
  }
  painter.drawPixmap(box.topLeft(), bevel);
  // The style lays a label out anew for every button, which is most of what a repaint of many
  // buttons costs. A label centred in an area falls on the pixels the same way in every area of
  // the same parity of width and height: so a label that fits is drawn by the style once into a
  // picture of its own, kept per caption, font, state and parity, and copied into each button at
  // whole pixels. It goes within the contents, inside the frame, as the style's whole button does.
  option.rect = style.subElementRect(QStyle::SE_PushButtonContents, &option);
  const QRect contents = option.rect;
  if (option.text.isEmpty()) return;
  struct TLabel {
    QSize Own;  // the picture's size: the text's with a margin, of the area's parity
    QPixmapCache::Key Picture;
  };
  struct TLabelKind {
    int Style, Font;
    QString Text;
    int OddWidth, OddHeight, State;
    qreal Ratio;
    bool operator==(const TLabelKind&) const = default;
  };
  // Hashed, not ordered: every button of a form has a caption of its own, and finding one among
  // thousands by comparing texts down a tree cost more than copying its picture.
  struct THash {
    std::size_t operator()(const TLabelKind& kind) const {
      return qHashMulti(0, kind.Style, kind.Font, kind.Text, kind.OddWidth, kind.OddHeight,
                        kind.State, kind.Ratio);
    }
  };
  static std::unordered_map<TLabelKind, TLabel, THash> labels;
  // The keys of pictures the pixmap cache let go are dropped now and then.
  if (labels.size() > 20000) labels.clear();
  const auto [entry, isNew] = labels.try_emplace(
      TLabelKind{styleId, FontId(painter.font()), option.text, contents.width() & 1,
                 contents.height() & 1, static_cast<int>(option.state), ratio});
  TLabel& label = entry->second;
  if (isNew) {
    const QSize text = painter.fontMetrics().size(Qt::TextShowMnemonic, option.text);
    label.Own = QSize(text.width() + 4, text.height() + 2);
    label.Own += QSize((contents.width() - label.Own.width()) & 1,
                       (contents.height() - label.Own.height()) & 1);
  }
  const QSize own = label.Own;
  QPixmap picture;
  if (!QPixmapCache::find(label.Picture, &picture)) {
    picture = QPixmap(own * ratio);
    picture.setDevicePixelRatio(ratio);
    picture.fill(Qt::transparent);
    QPainter drawing(&picture);
    drawing.setFont(painter.font());
    QStyleOptionButton at = option;
    at.rect = QRect(QPoint(0, 0), own);
    style.drawControl(QStyle::CE_PushButtonLabel, &at, &drawing);
    drawing.end();
    label.Picture = QPixmapCache::insert(picture);
  }
  // A label wider or taller than the contents is cut off at their edges, as the style cuts off
  // its own text: the middle of the picture shows, which stays valid since the picture is
  // centred at whole pixels either way. Narrow buttons are common (a column of them resized
  // at once), and laying their captions out anew each time cost most of a repaint.
  const QRect placed(contents.topLeft() + QPoint((contents.width() - own.width()) / 2,
                                                 (contents.height() - own.height()) / 2),
                     own);
  const QRect shown = placed & contents;
  if (shown.isEmpty()) return;
  if (shown == placed) {
    painter.drawPixmap(placed.topLeft(), picture);
    return;
  }
  painter.drawPixmap(
      QRectF(shown), picture,
      QRectF(QPointF(shown.topLeft() - placed.topLeft()) * ratio, QSizeF(shown.size()) * ratio));
}

// A shape's caption font, made once for a run of shapes of the same font: most forms have one.
const QFont& CaptionFont(const Designer::TComponentLook& look) {
  static std::optional<std::string> lastName;
  static int lastSize = 0;
  static QFont font;
  const int size = std::clamp(look.FontSize, 1, 200);
  const bool sameName =
      look.FontName == nullptr ? !lastName : lastName && *lastName == *look.FontName;
  if (!sameName || size != lastSize || lastSize == 0) {
    font = QFont(Text(look.FontName));
    font.setPointSize(size);
    lastName = look.FontName == nullptr ? std::nullopt : std::optional<std::string>(*look.FontName);
    lastSize = size;
  }
  return font;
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
  // A darker edge of its own colour: two shapes of one colour that overlap or touch are still
  // told apart. It lies on the box's outermost pixels, so the shape covers what it did.
  if (box.width() > 2 && box.height() > 2) {
    painter.setPen(QPen(ShapeEdgeColor, 0));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(local.adjusted(0.5, 0.5, -0.5, -0.5));
  }

  painter.setFont(CaptionFont(look));
  painter.setPen(ColorFromNumber(look.FontColor));
  DrawCaption(painter, local, Qt::AlignCenter, look.Caption);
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
