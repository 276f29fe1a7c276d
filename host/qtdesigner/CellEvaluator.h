// What a numeric cell of Qt Designer's property editor does with a text: for each target widget,
// the package's registered editor for the cell's property runs over the widget's proxy, and the
// outcome is either a value for every widget or the message of the first that refused.
#pragma once

#include <QString>
#include <QVariant>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "Dsgnintf.h"
#include "PackageEvaluator.h"
#include "WidgetProxy.h"

class QDesignerPropertySheetExtension;
class QObject;

namespace QtDesignerHost {

// A cell of the property editor: which property and field it edits and the limits the cell
// itself sets (a spin box's minimum and maximum).
struct TCell {
  QString Property;  // as the sheet names it: "minimumSize", "maximum"
  TPart Part = TPart::Whole;
  QString Label;         // the sub-property's row as shown ("Width"); empty for a whole one
  bool Bounded = false;  // whether Minimum and Maximum apply
  long double Minimum = 0;
  long double Maximum = 0;
};

struct TTarget {
  QObject* Widget = nullptr;
  QDesignerPropertySheetExtension* Sheet = nullptr;
};

struct TCellResult {
  QObject* Widget = nullptr;
  long double Value = 0;  // the field's new value
  QVariant Stored;        // the whole property value that holds it, for Qt Designer to store
};

enum class TCellStatus {
  NotHandled,  // no registered editor takes this cell: Qt Designer's own behaviour applies
  Accepted,
  Refused,
};

struct TCellOutcome {
  TCellStatus Status = TCellStatus::NotHandled;
  std::vector<TCellResult> Results;  // one per target when accepted
  std::string Message;               // when refused
  bool HasPlace = false;             // whether Place marks where evaluation stopped
  Designer::TCaretPlace Place;
  bool Accepted() const { return Status == TCellStatus::Accepted; }
};

class TCellEvaluator {
 public:
  // Whether the package's editors take the cell for this widget at all.
  bool Handles(const TCell& cell, const TTarget& target);
  // Runs the cell's editor over a proxy of each target. Stores nothing in Qt Designer.
  TCellOutcome Evaluate(const TCell& cell, const std::vector<TTarget>& targets,
                        const std::string& text);
  // The longest text the cell's editor accepts; 0 when it is not handled.
  int EditLimit(const TCell& cell, const TTarget& target);
  // A value as the preview shows it: an integer, or a double in its shortest exact form.
  static std::string Shown(long double value, bool floating);

 private:
  struct TPrepared {
    const TProxyLayout* Layout = nullptr;
    const TProxyProperty* Property = nullptr;
    TypInfo::PTypeInfo ClassInfo = nullptr;  // the layout's class, or one narrowed to the cell
    TypInfo::PPropInfo Prop = nullptr;       // the edited property of ClassInfo
    const Dsgnintf::TPropertyEditorClassRec* Editor = nullptr;
  };
  bool Prepare(const TCell& cell, const TTarget& target, TPrepared& prepared);
  TypInfo::PTypeInfo NarrowedClass(const TProxyLayout& layout, const TProxyProperty& property,
                                   const TCell& cell);

  TWidgetProxies FProxies;
  // Classes whose edited property carries the cell's bounds, by class, name and bounds.
  std::map<std::tuple<TypInfo::PTypeInfo, std::string, long long, long long>, TypInfo::PTypeInfo>
      FNarrowed;
};

}  // namespace QtDesignerHost
