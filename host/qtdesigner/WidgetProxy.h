// The proxy of a widget on a Qt Designer form: a component of a class declared at run time whose
// published properties are the widget's properties as Qt Designer's property sheet lists them,
// so that the package's editors read a widget as they read any component.
#pragma once

#include <QPointer>
#include <QString>
#include <QVariant>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "TypInfo.h"

class QDesignerPropertySheetExtension;
class QObject;

namespace QtDesignerHost {

// The part of a sheet value that a proxy property stands for: the whole value, or one field of
// a compound value (QSize, QPoint, QRect and their floating-point forms, QFont).
enum class TPart { Whole, X, Y, Width, Height, PointSize };

// How a sheet value reaches the package.
enum class TReading {
  Ordinal,     // an integer or one of its fields, as the class library's ordinal
  Int64,       // a 64-bit integer, which the package does not read as a number
  Float,       // a float, a double or one of their fields
  Text,        // a string, converted by the package as it converts any text property
  NotNumeric,  // a bool, an enum, a flag set, a colour, ...: present, but not a number
};

struct TProxyProperty {
  std::string Name;  // as an expression names it: "width", "geometry_x", "minimumSize_height"
  int SheetIndex = -1;
  TPart Part = TPart::Whole;
  TReading Reading = TReading::NotNumeric;
  TypInfo::PTypeInfo Type = nullptr;
};

// One run-time class per widget class and property layout.
struct TProxyLayout {
  TypInfo::PTypeInfo ClassInfo = nullptr;
  std::vector<TProxyProperty> Properties;
  // The proxy property of that name (case-insensitive), or nullptr.
  const TProxyProperty* Find(std::string_view name) const;
};

// The expression name of a field of a compound property: "<property>_<field>".
std::string ProxyName(const QString& property, TPart part);
// The fields a value of that type offers, in the order Qt Designer lists its sub-properties.
std::vector<TPart> PartsOf(const QVariant& value);
// The field of the value as a number; the whole value when it is a plain number.
bool ReadPart(const QVariant& value, TPart part, long double& number);
// The value with the field replaced by the number (converted to the field's own type).
QVariant WithPart(const QVariant& value, TPart part, long double number);

class TWidgetProxies {
 public:
  TWidgetProxies();
  ~TWidgetProxies();
  TWidgetProxies(const TWidgetProxies&) = delete;
  TWidgetProxies& operator=(const TWidgetProxies&) = delete;

  // The layout of the widget's sheet; its class is built the first time the layout is seen and
  // kept, so typing into a cell builds nothing.
  const TProxyLayout& LayoutOf(QObject* widget, QDesignerPropertySheetExtension* sheet);

  // A proxy of `classInfo` (the layout's class or one derived from it) holding the values of
  // the properties that `text` can name: an expression reads nothing else. Raises
  // SysUtils::Exception when a value cannot be read.
  std::unique_ptr<TypInfo::TRuntimeObject> Make(const TProxyLayout& layout,
                                                TypInfo::PTypeInfo classInfo, QObject* widget,
                                                QDesignerPropertySheetExtension* sheet,
                                                const std::string& text) const;

 private:
  struct TSeen {
    QPointer<QObject> Widget;
    int Count = -1;
    const TProxyLayout* Layout = nullptr;
  };
  std::map<std::string, std::unique_ptr<TProxyLayout>> FLayouts;  // by class and layout
  std::map<const QObject*, TSeen> FSeen;                          // the layout each widget had
};

}  // namespace QtDesignerHost
