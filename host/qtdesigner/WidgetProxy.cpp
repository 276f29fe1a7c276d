// Building a widget's proxy class from Qt Designer's property sheet, and filling a proxy with the
// values an expression can name. Values are read through the sheet, which also holds the
// properties Qt Designer keeps itself, never through QObject::property, except for the text of
// a string that the sheet keeps in a wrapper of its own.
#include "WidgetProxy.h"

#include <QDesignerPropertySheetExtension>
#include <QFont>
#include <QMetaProperty>
#include <QObject>
#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QSize>
#include <QSizeF>
#include <cctype>
#include <cmath>
#include <set>

#include "SysUtils.h"

namespace QtDesignerHost {

namespace Types = TypInfo::Predefined;

namespace {

// Every value that is there but is not a number (colours, palettes, icons, enums, flags...)
// shares one enumeration type: the package reads an enumeration as not numeric.
TypInfo::PTypeInfo OpaqueValueType() {
  // The static is built on the first call and the same pointer comes back afterwards, so opaque
  // values in different widgets share one type and one type name in the layout key.
  static const TypInfo::PTypeInfo type =
      TypInfo::MakeEnumerationType("TQtDesignerValue", {"qvOpaque"});
  return type;
}

const char* PartName(TPart part) {
  switch (part) {
    case TPart::X:
      return "x";
    case TPart::Y:
      return "y";
    case TPart::Width:
      return "width";
    case TPart::Height:
      return "height";
    case TPart::PointSize:
      return "pointSize";
    case TPart::Whole:
      break;
  }
  // ProxyName tests for Whole before it asks for a name, so this empty text never ends up behind
  // an underscore.
  return "";
}

// These three hold their fields as double. A field of any other value, a font's point size
// included, is typed as Integer by LayoutOf.
bool IsFloatField(const QVariant& value) {
  const int id = value.metaType().id();
  return id == QMetaType::QSizeF || id == QMetaType::QPointF || id == QMetaType::QRectF;
}

// The sheet keeps translatable strings in a wrapper type of its own, whose text the widget's own
// property holds as well.
bool IsWrappedString(const QVariant& value) {
  // The name is null for an invalid variant, hence the test before it becomes a string_view. Only
  // the end is compared, so a namespace in front of the type name does not matter.
  const char* name = value.metaType().name();
  return name != nullptr && std::string_view(name).ends_with("PropertySheetStringValue");
}

// The reading and class-library type of a whole sheet value.
TReading WholeReadingOf(const QVariant& value, TypInfo::PTypeInfo& type) {
  // The type is chosen from the value the sheet gives, not from the property's declaration. Every
  // path sets `type`, which LayoutOf relies on when it reads the type's name straight after.
  switch (value.metaType().id()) {
    case QMetaType::Int:
      type = &Types::Integer;
      return TReading::Ordinal;
    case QMetaType::UInt:
      type = &Types::Cardinal;
      return TReading::Ordinal;
    case QMetaType::Short:
      type = &Types::Smallint;
      return TReading::Ordinal;
    case QMetaType::UShort:
      type = &Types::Word;
      return TReading::Ordinal;
    case QMetaType::Char:
    case QMetaType::SChar:
      type = &Types::Shortint;
      return TReading::Ordinal;
    case QMetaType::UChar:
      type = &Types::Byte;
      return TReading::Ordinal;
    case QMetaType::Float:
      type = &Types::Single;
      return TReading::Float;
    case QMetaType::Double:
      type = &Types::Double;
      return TReading::Float;
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
      type = &Types::Int64;
      return TReading::Int64;
    // A Boolean keeps a type of its own in the proxy class, yet its reading is NotNumeric, so Make
    // never fetches its value.
    case QMetaType::Bool:
      type = &Types::Boolean;
      return TReading::NotNumeric;
    case QMetaType::QString:
      type = &Types::AnsiString;
      return TReading::Text;
    default:
      break;
  }
  if (IsWrappedString(value)) {
    type = &Types::AnsiString;
    return TReading::Text;
  }
  // Sizes, points, rectangles and fonts end here too: as a whole they are opaque, and only the
  // fields PartsOf lists for them carry numbers. An invalid value is opaque as well.
  type = OpaqueValueType();
  return TReading::NotNumeric;
}

// The words of the text, folded to lower case: every name the tokenizer can find in the text is
// one of them, so a proxy needs no other value.
std::set<std::string> WordsOf(const std::string& text) {
  // An underscore belongs to the word, so a field's name stays in one piece: "Geometry_Width/2"
  // gives "geometry_width" and "2". Numbers land in the set too, where they merely match no
  // property.
  std::set<std::string> words;
  std::string word;
  for (const char c : text) {
    if (std::isalnum(static_cast<unsigned char>(c)) || c == '_') {
      word += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    } else if (!word.empty()) {
      words.insert(std::move(word));
      // A string that has been moved from has no specified content, so it is emptied before the
      // next word starts.
      word.clear();
    }
  }
  // A word that runs to the end of the text has no separator after it to put it in the set.
  if (!word.empty()) words.insert(std::move(word));
  return words;
}

// Has to fold exactly as WordsOf does, since Make looks these names up among its words. The cast
// to unsigned char is needed because tolower is undefined for negative char values.
std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

QString WidgetName(const QObject* widget) {
  return widget->objectName().isEmpty() ? QString::fromLatin1(widget->metaObject()->className())
                                        : widget->objectName();
}

}  // namespace

// A whole value keeps the property's name and a field adds its own: "geometry" with TPart::Width
// becomes "geometry_width".
std::string ProxyName(const QString& property, TPart part) {
  std::string name = property.toStdString();
  if (part != TPart::Whole) name += std::string("_") + PartName(part);
  return name;
}

// An empty list means the value has no fields an expression can name; LayoutOf then adds just the
// whole property.
std::vector<TPart> PartsOf(const QVariant& value) {
  switch (value.metaType().id()) {
    case QMetaType::QSize:
    case QMetaType::QSizeF:
      return {TPart::Width, TPart::Height};
    case QMetaType::QPoint:
    case QMetaType::QPointF:
      return {TPart::X, TPart::Y};
    case QMetaType::QRect:
    case QMetaType::QRectF:
      return {TPart::X, TPart::Y, TPart::Width, TPart::Height};
    case QMetaType::QFont:
      return {TPart::PointSize};
    default:
      return {};
  }
}

// Returns false, with `number` untouched, when the value has no such part or is not a number.
// Plain numbers answer to TPart::Whole alone.
bool ReadPart(const QVariant& value, TPart part, long double& number) {
  const int id = value.metaType().id();
  // Takes all four fields and picks one. The zeros passed below fill the fields a type lacks:
  // asking a QSize for X yields 0 and true, so callers should ask only for parts that PartsOf
  // lists.
  auto pick = [&](auto x, auto y, auto w, auto h) {
    switch (part) {
      case TPart::X:
        number = x;
        return true;
      case TPart::Y:
        number = y;
        return true;
      case TPart::Width:
        number = w;
        return true;
      case TPart::Height:
        number = h;
        return true;
      default:
        return false;
    }
  };
  switch (id) {
    case QMetaType::QSize: {
      const QSize s = value.toSize();
      return pick(0, 0, s.width(), s.height());
    }
    case QMetaType::QSizeF: {
      const QSizeF s = value.toSizeF();
      return pick(0.0, 0.0, s.width(), s.height());
    }
    case QMetaType::QPoint: {
      const QPoint p = value.toPoint();
      return pick(p.x(), p.y(), 0, 0);
    }
    case QMetaType::QPointF: {
      const QPointF p = value.toPointF();
      return pick(p.x(), p.y(), 0.0, 0.0);
    }
    case QMetaType::QRect: {
      const QRect r = value.toRect();
      return pick(r.x(), r.y(), r.width(), r.height());
    }
    case QMetaType::QRectF: {
      const QRectF r = value.toRectF();
      return pick(r.x(), r.y(), r.width(), r.height());
    }
    case QMetaType::QFont:
      if (part != TPart::PointSize) return false;
      // Qt reports -1 here for a font whose size was set in pixels.
      number = value.value<QFont>().pointSize();
      return true;
    case QMetaType::Float:
    case QMetaType::Double:
      if (part != TPart::Whole) return false;
      number = value.toDouble();
      return true;
    case QMetaType::UInt:
    case QMetaType::ULongLong:
      if (part != TPart::Whole) return false;
      // Read as unsigned, so that 18446744073709551615 does not turn into -1.
      number = static_cast<long double>(value.toULongLong());
      return true;
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
    case QMetaType::LongLong:
      if (part != TPart::Whole) return false;
      number = static_cast<long double>(value.toLongLong());
      return true;
    default:
      return false;
  }
}

// Returns a changed copy and leaves `value` alone. Whole-number targets are rounded to the
// nearest, halves away from zero: 2.5 gives 3 and -2.5 gives -3. The range is not checked here, so
// the number must already fit the target type.
QVariant WithPart(const QVariant& value, TPart part, long double number) {
  const double d = static_cast<double>(number);
  const int i = static_cast<int>(std::llround(number));
  switch (value.metaType().id()) {
    case QMetaType::QSize: {
      // Any part but Width goes to the height, and for points any part but X goes to y, so the
      // part must be one PartsOf gives for this type.
      QSize s = value.toSize();
      (part == TPart::Width ? s.rwidth() : s.rheight()) = i;
      return s;
    }
    case QMetaType::QSizeF: {
      QSizeF s = value.toSizeF();
      (part == TPart::Width ? s.rwidth() : s.rheight()) = d;
      return s;
    }
    case QMetaType::QPoint: {
      QPoint p = value.toPoint();
      (part == TPart::X ? p.rx() : p.ry()) = i;
      return p;
    }
    case QMetaType::QPointF: {
      QPointF p = value.toPointF();
      (part == TPart::X ? p.rx() : p.ry()) = d;
      return p;
    }
    case QMetaType::QRect: {
      // A field moves or resizes the rectangle: X keeps the width, Width keeps the left edge.
      QRect r = value.toRect();
      // From x 10, y 20, 100 by 50: X = 30 gives x 30 with the width still 100, whereas setLeft
      // would have kept the right edge and shrunk it to 80.
      if (part == TPart::X) r.moveLeft(i);
      if (part == TPart::Y) r.moveTop(i);
      if (part == TPart::Width) r.setWidth(i);
      if (part == TPart::Height) r.setHeight(i);
      return r;
    }
    case QMetaType::QRectF: {
      QRectF r = value.toRectF();
      // As for QRect, but with the unrounded number.
      if (part == TPart::X) r.moveLeft(d);
      if (part == TPart::Y) r.moveTop(d);
      if (part == TPart::Width) r.setWidth(d);
      if (part == TPart::Height) r.setHeight(d);
      return r;
    }
    case QMetaType::QFont: {
      QFont f = value.value<QFont>();
      // Family, weight and the rest stay as they were in the copy. QFont ignores a size of zero or
      // less.
      f.setPointSize(i);
      return f;
    }
    default: {
      // A plain number keeps its own type.
      QVariant result =
          (value.metaType().id() == QMetaType::Float || value.metaType().id() == QMetaType::Double)
              ? QVariant(d)
              : (value.metaType().id() == QMetaType::UInt
                     ? QVariant(static_cast<unsigned>(std::llround(number)))
                     : QVariant(static_cast<qlonglong>(std::llround(number))));
      // The number is first held as a double, unsigned or qlonglong, then brought back to the
      // value's type: 7.6 for a Short is rounded to 8 as qlonglong and ends as the Short 8.
      result.convert(value.metaType());
      return result;
    }
  }
}

// The first match wins, in sheet order with fields right after their whole. The pointer leads into
// Properties, so it is good only while the layout lives unchanged.
const TProxyProperty* TProxyLayout::Find(std::string_view name) const {
  for (const TProxyProperty& property : Properties) {
    if (TypInfo::TextEqual()(property.Name, name)) return &property;
  }
  return nullptr;
}

TWidgetProxies::TWidgetProxies() = default;
TWidgetProxies::~TWidgetProxies() = default;

// Works through two caches. FSeen remembers the layout of each widget; FLayouts holds one layout
// and proxy class per distinct list of names and types, shared by widgets of the same class name.
// Layouts sit behind unique_ptr, so a returned reference stays put when the map gains entries.
const TProxyLayout& TWidgetProxies::LayoutOf(QObject* widget,
                                             QDesignerPropertySheetExtension* sheet) {
  const int count = sheet->count();
  auto seen = FSeen.find(widget);
  // The map's key is a bare address, which a new widget may reuse after the old one is gone; the
  // stored Widget is then null and the entry is not trusted. A different count means the sheet has
  // gained or lost properties, so the layout is worked out again.
  if (seen != FSeen.end() && seen->second.Widget == widget && seen->second.Count == count) {
    return *seen->second.Layout;
  }
  TProxyLayout layout;
  std::string key = widget->metaObject()->className();
  for (int i = 0; i < count; ++i) {
    const QString name = sheet->propertyName(i);
    // The skipped index leaves a gap, which is why each entry carries its SheetIndex instead of
    // relying on its position in Properties.
    if (name.isEmpty()) continue;
    QVariant value;
    try {
      value = sheet->property(i);
    } catch (...) {
      // A getter that fails is typed by its declaration; reading it again in an expression
      // reports the failure.
      const int meta = widget->metaObject()->indexOfProperty(name.toLatin1().constData());
      // A variant made from a type alone holds that type's default value, enough to choose a
      // reading. A name the meta-object lacks leaves the value invalid, hence opaque.
      if (meta >= 0) value = QVariant(widget->metaObject()->property(meta).metaType());
    }
    TProxyProperty whole;
    whole.Name = ProxyName(name, TPart::Whole);
    whole.SheetIndex = i;
    whole.Reading = WholeReadingOf(value, whole.Type);
    // Comes after WholeReadingOf, which sets the type. Names and types both go into the key, so
    // two widgets share a proxy class only when the two agree.
    key += ';' + whole.Name + ':' + whole.Type->Name;
    layout.Properties.push_back(whole);
    // A QRect called "geometry" gives five entries with one SheetIndex: the opaque whole, then
    // geometry_x, geometry_y, geometry_width and geometry_height.
    for (const TPart part : PartsOf(value)) {
      TProxyProperty field;
      field.Name = ProxyName(name, part);
      field.SheetIndex = i;
      field.Part = part;
      const bool isFloat = IsFloatField(value);
      field.Reading = isFloat ? TReading::Float : TReading::Ordinal;
      field.Type = isFloat ? &Types::Double : &Types::Integer;
      key += ';' + field.Name + ':' + field.Type->Name;
      layout.Properties.push_back(field);
    }
  }
  auto& kept = FLayouts[key];
  // Null only when this key is new; otherwise the layout just gathered is dropped and the kept
  // one, with its class, is used.
  if (!kept) {
    TypInfo::TRuntimeClassBuilder builder(widget->metaObject()->className());
    std::set<std::string> names;
    for (const TProxyProperty& property : layout.Properties) {
      // A name the sheet lists twice is one property; the first keeps it.
      if (names.insert(Lower(property.Name)).second) builder.Add(property.Name, property.Type);
    }
    // Must be set before the move below, which empties `layout` into the kept copy.
    layout.ClassInfo = builder.Build();
    kept = std::make_unique<TProxyLayout>(std::move(layout));
  }
  // Forgets the widgets that are gone, now and then, so a long session does not pile them up.
  if (FSeen.size() >= 4096) {
    // Widgets still alive stay, so the map can grow past 4096. Layouts are not touched, so `kept`
    // remains valid.
    std::erase_if(FSeen, [](const auto& entry) { return entry.second.Widget == nullptr; });
  }
  FSeen[widget] = TSeen{widget, count, kept.get()};
  return *kept;
}

// The layout must be the one LayoutOf gave for this widget, since its indexes are used on the
// sheet directly. Only properties named in `text` are filled in; the others stay as the new object
// has them.
std::unique_ptr<TypInfo::TRuntimeObject> TWidgetProxies::Make(
    const TProxyLayout& layout, TypInfo::PTypeInfo classInfo, QObject* widget,
    QDesignerPropertySheetExtension* sheet, const std::string& text) const {
  auto proxy = std::make_unique<TypInfo::TRuntimeObject>(classInfo);
  const std::set<std::string> words = WordsOf(text);
  std::map<int, QVariant> values;  // each sheet value read once
  for (const TProxyProperty& property : layout.Properties) {
    if (property.Reading == TReading::NotNumeric) continue;  // read as not numeric, not by value
    // Also keeps getters the text does not name from running, so a failing one matters only to
    // expressions that use it.
    if (!words.contains(Lower(property.Name))) continue;
    // "geometry_x + geometry_width" names two entries with the same SheetIndex, and the second
    // takes the value from here.
    auto value = values.find(property.SheetIndex);
    if (value == values.end()) {
      QVariant read;
      try {
        read = sheet->property(property.SheetIndex);
      } catch (const std::exception& error) {
        throw SysUtils::Exception("Property '" + property.Name + "' of " +
                                  WidgetName(widget).toStdString() +
                                  " could not be read: " + error.what());
      } catch (...) {
        throw SysUtils::Exception("Property '" + property.Name + "' of " +
                                  WidgetName(widget).toStdString() + " could not be read.");
      }
      value = values.emplace(property.SheetIndex, std::move(read)).first;
    }
    TypInfo::PPropInfo prop = TypInfo::GetPropInfo(classInfo, property.Name);
    // The class is passed separately from the layout; a name it does not have is passed over.
    if (prop == nullptr) continue;
    long double number = 0;
    switch (property.Reading) {
      case TReading::Ordinal:
        // The rounded number is cut to its low 32 bits before it becomes a Longint, so signed and
        // unsigned properties take the same way: 4000000000 fits as it is, and -5 becomes
        // 4294967291, the same 32 bits.
        if (ReadPart(value->second, property.Part, number)) {
          TypInfo::SetOrdProp(proxy.get(), prop,
                              static_cast<System::Longint>(static_cast<std::uint32_t>(
                                  static_cast<std::int64_t>(std::llround(number)))));
        }
        break;
      case TReading::Int64:
        // Goes straight from the variant, not through long double, which on some platforms is no
        // wider than double and would lose digits past 53 bits.
        TypInfo::SetInt64Prop(proxy.get(), prop, value->second.toLongLong());
        break;
      case TReading::Float:
        if (ReadPart(value->second, property.Part, number)) {
          TypInfo::SetFloatProp(proxy.get(), prop, number);
        }
        break;
      case TReading::Text: {
        QString textValue;
        if (value->second.metaType().id() == QMetaType::QString) {
          textValue = value->second.toString();
        } else {
          // The wrapper's text is taken from the widget's own property of the same name; if the
          // widget has none, the text is empty.
          textValue =
              widget->property(sheet->propertyName(property.SheetIndex).toLatin1()).toString();
        }
        TypInfo::SetStrProp(proxy.get(), prop, textValue.toStdString());
        break;
      }
      case TReading::NotNumeric:
        // Not reached, since the loop skips these entries at its top.
        break;
    }
  }
  return proxy;
}

}  // namespace QtDesignerHost
