// Evaluating a cell's text with the package's own editors. Nothing here knows the editors' rules:
// the integer editor's range check sees the cell's bounds because the proxy's property has them
// as its type, and every message is the one the editor raised.
#include "CellEvaluator.h"

#include <QDesignerPropertySheetExtension>
#include <QObject>
#include <algorithm>
#include <charconv>
#include <exception>
#include <memory>

#include "PackageSession.h"
#include "SysUtils.h"

namespace QtDesignerHost {

namespace {

// Used for the cache key in NarrowedClass, so spellings of a property name that differ only in
// case share one class. The cast to unsigned char is needed because tolower is undefined for
// negative values, which bytes above 127 become where char is signed.
std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// Falls back to the class name, so the prefix Evaluate puts before a message still names something
// when the widget has no object name.
std::string WidgetName(const QObject* widget) {
  return (widget->objectName().isEmpty() ? QString::fromLatin1(widget->metaObject()->className())
                                         : widget->objectName())
      .toStdString();
}

// Prepare lets only these two readings through, which is why Evaluate can treat whatever is not
// Float as an ordinal.
bool IsNumber(TReading reading) {
  return reading == TReading::Ordinal || reading == TReading::Float;
}

// A double's bounds as the cell shows them.
std::string FloatText(long double value) { return TCellEvaluator::Shown(value, true); }

}  // namespace

// Without a precision argument, to_chars writes the shortest digits that read back as the same
// double, whatever the locale: 0.1 gives "0.1". An integer loses any fraction in the cast. The
// longest result of either kind fits well within 64 characters.
std::string TCellEvaluator::Shown(long double value, bool floating) {
  char buffer[64];
  std::to_chars_result end{};
  if (floating) {
    end = std::to_chars(buffer, buffer + sizeof buffer, static_cast<double>(value));
  } else {
    end = std::to_chars(buffer, buffer + sizeof buffer, static_cast<long long>(value));
  }
  // to_chars writes no terminating zero, so the end pointer sets the length.
  return std::string(buffer, end.ptr);
}

// Intersects the property type's own bounds with the cell's and returns a class whose property has
// that range, or the layout's class when there is nothing to narrow. The cell's limits round
// inwards: 0.5 to 10.7 leaves 1 to 10.
TypInfo::PTypeInfo TCellEvaluator::NarrowedClass(const TProxyLayout& layout,
                                                 const TProxyProperty& property,
                                                 const TCell& cell) {
  if (!cell.Bounded || property.Reading != TReading::Ordinal) return layout.ClassInfo;
  const TypInfo::TOrdinalBounds own = TypInfo::GetOrdinalBounds(property.Type);
  // The cell narrows the type; a signed 32-bit subrange carries what is left.
  const long long lower = std::max<long long>(own.Lower, std::llround(std::ceil(cell.Minimum)));
  const long long upper = std::min<long long>(own.Upper, std::llround(std::floor(cell.Maximum)));
  // The layout's class stays in use when the cell takes nothing away, when the two ranges do not
  // meet, or when a bound does not fit a Longint, such as an upper bound of 4294967295.
  if ((lower == own.Lower && upper == own.Upper) || lower > upper ||
      lower < std::numeric_limits<System::Longint>::min() ||
      upper > std::numeric_limits<System::Longint>::max()) {
    return layout.ClassInfo;
  }
  // The bounds belong to the key because the same property can be edited under different limits.
  // Without the lookup, each call to Prepare would build another class.
  const auto key = std::make_tuple(layout.ClassInfo, Lower(property.Name), lower, upper);
  auto found = FNarrowed.find(key);
  if (found != FNarrowed.end()) return found->second;
  const TypInfo::PTypeInfo range = TypInfo::MakeSubrangeType(
      property.Name + "Range", TypInfo::otSLong, static_cast<System::Longint>(lower),
      static_cast<System::Longint>(upper));
  // The property keeps its name in the derived class, so Prepare finds the narrowed one by the
  // same lookup.
  const TypInfo::PTypeInfo narrowed =
      TypInfo::TRuntimeClassBuilder(layout.ClassInfo->Name + "Cell", layout.ClassInfo)
          .Add(property.Name, range)
          .Build();
  FNarrowed.emplace(key, narrowed);
  return narrowed;
}

// The one test behind Handles, EditLimit and Evaluate, so the three agree on which cells are
// taken. On false, `prepared` may be partly filled and must not be used.
bool TCellEvaluator::Prepare(const TCell& cell, const TTarget& target, TPrepared& prepared) {
  if (target.Widget == nullptr || target.Sheet == nullptr) return false;
  if (!TPackageSession::Instance().Ready()) return false;
  prepared.Layout = &FProxies.LayoutOf(target.Widget, target.Sheet);
  prepared.Property = prepared.Layout->Find(ProxyName(cell.Property, cell.Part));
  // 64-bit integers, texts and the rest keep Qt Designer's own cells.
  if (prepared.Property == nullptr || !IsNumber(prepared.Property->Reading)) return false;
  const TypInfo::PPropInfo plain =
      TypInfo::GetPropInfo(prepared.Layout->ClassInfo, prepared.Property->Name);
  if (plain == nullptr) return false;
  // The editor registered for the property's own type; the package registers none for a cell
  // whose type it does not edit.
  prepared.Editor = Dsgnintf::FindPropertyEditor(plain, prepared.Layout->ClassInfo);
  if (prepared.Editor == nullptr) return false;
  prepared.ClassInfo = NarrowedClass(*prepared.Layout, *prepared.Property, cell);
  // Looked up again because the proxy is made from ClassInfo, which may now be the narrowed class;
  // `plain` belongs to the layout's class.
  prepared.Prop = TypInfo::GetPropInfo(prepared.ClassInfo, prepared.Property->Name);
  return prepared.Prop != nullptr;
}

bool TCellEvaluator::Handles(const TCell& cell, const TTarget& target) {
  TPrepared prepared;
  return Prepare(cell, target, prepared);
}

int TCellEvaluator::EditLimit(const TCell& cell, const TTarget& target) {
  TPrepared prepared;
  if (!Prepare(cell, target, prepared)) return 0;
  try {
    // A bare object is enough here, since only the limit is asked for and no widget value is read.
    // It is declared before the editor, so the editor that was given its pointer is destroyed
    // first.
    auto proxy = std::make_unique<TypInfo::TRuntimeObject>(prepared.ClassInfo);
    std::unique_ptr<Dsgnintf::TPropertyEditor> editor(
        prepared.Editor->Create({proxy.get()}, prepared.Prop));
    return editor->GetEditLimit();
  } catch (const std::exception&) {
    return 0;
  }
}

// All or nothing: results gather in a local list and reach the outcome only after the last target.
// If the second of three widgets refuses, Results stays empty and the message names that widget.
TCellOutcome TCellEvaluator::Evaluate(const TCell& cell, const std::vector<TTarget>& targets,
                                      const std::string& text) {
  TCellOutcome outcome;
  if (targets.empty()) return outcome;
  std::vector<TCellResult> results;
  for (const TTarget& target : targets) {
    TPrepared prepared;
    if (!Prepare(cell, target, prepared)) return outcome;  // not handled: Qt Designer's own
    // With several widgets, a message says which one refused.
    const std::string who = targets.size() > 1 ? WidgetName(target.Widget) + ": " : std::string();
    // Declared outside the try block so the handler can still evaluate over it; it is null there
    // if making the proxy is what failed.
    std::unique_ptr<TypInfo::TRuntimeObject> proxy;
    try {
      proxy =
          FProxies.Make(*prepared.Layout, prepared.ClassInfo, target.Widget, target.Sheet, text);
      std::unique_ptr<Dsgnintf::TPropertyEditor> editor(
          prepared.Editor->Create({proxy.get()}, prepared.Prop));
      // The new value lands in the proxy, from which it is read back below; the widget itself is
      // not changed.
      editor->SetValue(text);
    } catch (const std::exception& error) {
      outcome.Status = TCellStatus::Refused;
      outcome.Message = who + error.what();
      if (proxy) {
        // The exception gives only a message, so the text is evaluated again to learn where it
        // stopped. If this run succeeds, the editor refused the value itself, for example as out
        // of range, and no place is marked.
        const Designer::TEvaluation evaluation =
            TPackageSession::Instance().Evaluator().Evaluate(proxy.get(), text);
        if (!evaluation.Succeeded || evaluation.Raised) {
          outcome.HasPlace = true;
          outcome.Place = evaluation.Place;
        }
      }
      return outcome;
    }
    TCellResult result;
    result.Widget = target.Widget;
    if (prepared.Property->Reading == TReading::Float) {
      result.Value = TypInfo::GetFloatProp(proxy.get(), prepared.Prop);
      // The float editor has no range of its own; the cell's limits still hold.
      if (cell.Bounded && (result.Value < cell.Minimum || result.Value > cell.Maximum)) {
        // Both limits are allowed values. With limits 0 and 1, a result of 1.5 is refused as
        // "Expression result 1.5 must be in the range [0, 1]".
        outcome.Status = TCellStatus::Refused;
        outcome.Message = who + "Expression result " + FloatText(result.Value) +
                          " must be in the range [" + FloatText(cell.Minimum) + ", " +
                          FloatText(cell.Maximum) + "]";
        return outcome;
      }
    } else if (TypInfo::GetTypeData(prepared.Prop->PropType)->OrdType == TypInfo::otULong) {
      // The cast keeps large unsigned values positive: a result of -1 becomes 4294967295.
      result.Value = static_cast<std::uint32_t>(TypInfo::GetOrdProp(proxy.get(), prepared.Prop));
    } else {
      result.Value = TypInfo::GetOrdProp(proxy.get(), prepared.Prop);
    }
    QVariant current;
    try {
      // The current value is needed because the cell may edit one field of a compound property,
      // and the result must carry the other fields along.
      current = target.Sheet->property(prepared.Property->SheetIndex);
    } catch (...) {
      outcome.Status = TCellStatus::Refused;
      outcome.Message = who + "Property '" + cell.Property.toStdString() + "' could not be read.";
      return outcome;
    }
    result.Stored = WithPart(current, cell.Part, result.Value);
    results.push_back(std::move(result));
  }
  outcome.Status = TCellStatus::Accepted;
  outcome.Results = std::move(results);
  return outcome;
}

}  // namespace QtDesignerHost
