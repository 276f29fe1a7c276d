// The designer core and the values a component's class starts with: what a row's tooltip says
// of its property, and putting a class's default back, as one edit through the registered
// editors. The defaults are read from a fresh object of each selected class, shown by the very
// editor the row has, and stored by giving that text to the editor of each component: a value
// the editor would refuse is refused here too, and nothing is stored then.
#include <algorithm>
#include <map>
#include <memory>
#include <unordered_map>

#include "DefaultInstance.h"
#include "Designer.h"
#include "DisplayText.h"
#include "EditTransaction.h"
#include "SetElementEditor.h"
#include "StoredValue.h"
#include "TypInfo.h"

namespace Designer {

namespace {

// Where a path leads in one object: the object that holds the property, the property and, for a
// row of one element of a set, the element.
struct TPlace {
  Classes::TPersistent* Holder = nullptr;
  TypInfo::PPropInfo Prop = nullptr;
  System::Longint Element = -1;
};

std::optional<TPlace> PlaceOf(Classes::TPersistent* object, const std::string& path) {
  TPlace place{object, nullptr, -1};
  for (std::size_t start = 0;;) {
    const std::size_t dot = path.find('.', start);
    const std::string name = path.substr(start, dot == std::string::npos ? dot : dot - start);
    if (place.Holder == nullptr) return std::nullopt;
    place.Prop = TypInfo::GetPropInfo(place.Holder, name);
    if (place.Prop == nullptr) return std::nullopt;
    if (dot == std::string::npos) return place;
    const std::string rest = path.substr(dot + 1);
    if (place.Prop->PropType->Kind == TypInfo::tkSet && rest.find('.') == std::string::npos) {
      place.Element =
          TypInfo::GetEnumValue(TypInfo::GetTypeData(place.Prop->PropType)->CompType, rest);
      if (place.Element < 0) return std::nullopt;
      return place;
    }
    if (place.Prop->PropType->Kind != TypInfo::tkClass) return std::nullopt;
    place.Holder =
        dynamic_cast<Classes::TPersistent*>(TypInfo::GetObjectProp(place.Holder, place.Prop));
    start = dot + 1;
  }
}

bool HoldsSame(const TPlace& a, const TPlace& b) {
  if (a.Element >= 0) {
    const auto bits = static_cast<System::Cardinal>(TypInfo::GetOrdProp(a.Holder, a.Prop));
    const auto other = static_cast<System::Cardinal>(TypInfo::GetOrdProp(b.Holder, b.Prop));
    return (((bits ^ other) >> a.Element) & 1u) == 0;
  }
  return ReadStoredValue(a.Holder, a.Prop) == ReadStoredValue(b.Holder, b.Prop);
}

// The value at the place as the row's editor would show it: the editor the registry picks, over
// the object alone.
std::optional<std::string> ShownAt(const TPlace& place) {
  try {
    std::unique_ptr<Dsgnintf::TPropertyEditor> editor(
        place.Element >= 0 ? new TSetElementEditor({place.Holder}, place.Prop, place.Element)
                           : Dsgnintf::CreatePropertyEditor({place.Holder}, place.Prop));
    return editor->GetValue();
  } catch (const std::exception&) {
    return std::nullopt;  // an editor that cannot show the default cannot store it either
  }
}

// One fresh object per class of the selection, made when first asked for.
class TPristineObjects {
 public:
  Classes::TPersistent* Of(const Classes::TPersistent& component) {
    auto [entry, isNew] = FObjects.try_emplace(TypInfo::ClassInfo(&component));
    if (isNew) entry->second = DefaultInstanceOf(component);
    return entry->second.get();
  }

 private:
  std::unordered_map<TypInfo::TClass, std::unique_ptr<Classes::TPersistent>> FObjects;
};

bool HasSubObject(const TInspectorRow& row) {
  return row.Editor != nullptr && row.Editor->GetPropType()->Kind == TypInfo::tkClass;
}

// The paths a reset of the row stores into: the row's own, or for a sub-object each of the
// sub-properties under it that take a value. A set's element rows go with their set.
std::vector<std::string> ResetPaths(const std::vector<TInspectorRow>& rows, std::size_t index) {
  const TInspectorRow& row = rows[index];
  if (row.Editor == nullptr) return {};
  if (!HasSubObject(row)) {
    if (row.HasAttribute(Dsgnintf::paReadOnly)) return {};
    return {row.Path};
  }
  std::vector<std::string> paths;
  for (std::size_t i = index + 1; i < rows.size() && rows[i].Depth > row.Depth; ++i) {
    if (rows[i].IsSetElement || HasSubObject(rows[i]) || rows[i].HasAttribute(Dsgnintf::paReadOnly))
      continue;
    paths.push_back(rows[i].Path);
  }
  return paths;
}

}  // namespace

std::optional<TRowFacts> TDesigner::RowFacts(const std::string& path) const {
  const TInspectorRow* row = RowAt(path);
  if (row == nullptr) return std::nullopt;
  TRowFacts facts;
  facts.Path = row->Path;
  facts.TypeName = row->TypeName;
  facts.EditorClass = row->EditorClass;
  facts.DeclaringClass = row->DeclaringClass;
  if (row->Editor == nullptr || HasSubObject(*row)) return facts;
  const TypInfo::PTypeInfo type = row->Editor->GetPropType();
  if (!row->IsSetElement && (type->Kind == TypInfo::tkInteger || type->Kind == TypInfo::tkInt64)) {
    facts.Range = TypInfo::GetOrdinalBounds(type);
  }
  // One default per class of the selection; a selection of thousands of one class asks once.
  TPristineObjects pristine;
  std::vector<TypInfo::TClass> asked;
  std::vector<std::string> shown;
  for (const TFormComponent* component : FSelection) {
    const TypInfo::TClass info = TypInfo::ClassInfo(component->Object.get());
    if (std::find(asked.begin(), asked.end(), info) != asked.end()) continue;
    asked.push_back(info);
    Classes::TPersistent* fresh = pristine.Of(*component->Object);
    const std::optional<TPlace> place = fresh ? PlaceOf(fresh, row->Path) : std::nullopt;
    std::optional<std::string> text = place ? ShownAt(*place) : std::nullopt;
    if (!text) return facts;  // a class whose default is unknown leaves the default unknown
    if (!shown.empty() && shown.front() != *text) {
      facts.DefaultsDiffer = true;
      return facts;
    }
    shown.push_back(std::move(*text));
  }
  if (!shown.empty()) facts.Default = shown.front();
  return facts;
}

bool TDesigner::CanResetToDefault(const std::string& path) const {
  const TInspectorRow* row = RowAt(path);
  if (row == nullptr || !row->DiffersFromDefault) return false;
  return !ResetPaths(Rows(), static_cast<std::size_t>(row - Rows().data())).empty();
}

TEditOutcome TDesigner::ResetToDefault(const std::string& path) {
  TEditOutcome outcome;
  outcome.Path = path;
  const TInspectorRow* row = FSelection.empty() ? nullptr : RowAt(path);
  if (FSelection.empty()) {
    outcome.Message = "Nothing is selected.";
    return outcome;
  }
  if (row == nullptr) {
    outcome.Message = "The selection has no property " + QuoteToken(path) + " to reset.";
    return outcome;
  }
  outcome.Path = row->Path;
  // Taken now: the rows are made again once the reset is stored.
  const std::string rowPath = row->Path;
  const std::vector<std::string> paths =
      ResetPaths(Rows(), static_cast<std::size_t>(row - Rows().data()));
  if (row->Editor == nullptr) {
    outcome.Message = "The name of a component has no default to reset to.";
    return outcome;
  }
  if (paths.empty()) {
    outcome.Message = "Property '" + rowPath + "' is read-only in the inspector.";
    return outcome;
  }
  // The components that differ are gathered by class and path, and each gathering is one editor
  // over all of them, given its class's default once: a reset of thousands of components of
  // three classes runs a handful of editors, as a commit into all of them runs one.
  struct TBatch {
    TPlace Start;  // in the class's fresh object
    std::size_t Path = 0;
    std::vector<Classes::TPersistent*> Holders;
  };
  TPristineObjects pristine;
  std::vector<TBatch> batches;
  std::map<std::pair<const Classes::TPersistent*, std::size_t>, std::size_t> batchOf;
  std::vector<std::string> names;
  for (TFormComponent* component : FSelection) {
    Classes::TPersistent* object = component->Object.get();
    Classes::TPersistent* fresh = pristine.Of(*object);
    if (fresh == nullptr) continue;  // a class that cannot be made has no default to give
    bool changes = false;
    for (std::size_t p = 0; p < paths.size(); ++p) {
      auto [entry, isNew] = batchOf.try_emplace({fresh, p}, batches.size());
      if (isNew) {
        const std::optional<TPlace> start = PlaceOf(fresh, paths[p]);
        batches.push_back({start.value_or(TPlace{}), p, {}});
      }
      TBatch& batch = batches[entry->second];
      if (batch.Start.Prop == nullptr) continue;
      const std::optional<TPlace> own = PlaceOf(object, paths[p]);
      if (!own || own->Prop != batch.Start.Prop || HoldsSame(*own, batch.Start)) continue;
      batch.Holders.push_back(own->Holder);
      changes = true;
    }
    if (changes) names.push_back(component->Name);
  }
  TEditTransaction transaction;
  for (const TBatch& batch : batches) {
    if (batch.Holders.empty()) continue;
    const std::string& batchPath = paths[batch.Path];
    const std::optional<std::string> text = ShownAt(batch.Start);
    std::shared_ptr<Dsgnintf::TPropertyEditor> editor(
        batch.Start.Element >= 0
            ? new TSetElementEditor(batch.Holders, batch.Start.Prop, batch.Start.Element)
            : Dsgnintf::CreatePropertyEditor(batch.Holders, batch.Start.Prop));
    if (!text) {
      outcome.Status = TEditStatus::Refused;
      outcome.Path = batchPath;
      outcome.Message = "The default of " + batchPath + " cannot be shown by its editor.";
      return outcome;
    }
    if ((editor->GetAttributes() & Dsgnintf::paReadOnly) != 0) {
      outcome.Path = batchPath;
      outcome.Message = "Property '" + batchPath + "' is read-only in the inspector.";
      return outcome;
    }
    transaction.Add(std::move(editor), batchPath, *text);
  }
  if (transaction.Empty()) {
    outcome.Message = "Every selected component holds the default of " + rowPath + " already.";
    return outcome;
  }
  TStepName reset;
  reset.Kind = TStepKind::Reset;
  reset.Args.push_back(rowPath);
  return Store(transaction, std::move(reset), std::move(names));
}

}  // namespace Designer
