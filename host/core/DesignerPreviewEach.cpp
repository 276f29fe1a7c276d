// The preview over a selection of several components: the commit's own transaction, with each
// component's would-be value read before it is rolled back, so the inspector can say what Enter
// stores in each when their setters make them differ.
#include <algorithm>
#include <memory>

#include "Designer.h"
#include "EditTransaction.h"
#include "StoredValue.h"

namespace Designer {

TEachPreview TDesigner::PreviewEach(const std::string& path, const std::string& text,
                                    std::size_t shown) const {
  TEachPreview each;
  each.Count = FSelection.size();
  const TInspectorRow* row = FSelection.size() < 2 ? nullptr : RowAt(path);
  if (row == nullptr || row->Editor == nullptr || row->IsSetElement ||
      row->HasAttribute(Dsgnintf::paReadOnly)) {
    // One component, or a row the plain preview answers whole.
    each.Outcome = Preview(path, text);
    if (each.Outcome.Accepted()) each.Values.push_back(each.Outcome.Value);
    if (each.Outcome.Status == TEditStatus::Refused && !FSelection.empty())
      each.Refusing = FSelection.front()->Name;
    return each;
  }
  const TPackageEvaluator* evaluator = FEvaluator ? &*FEvaluator : nullptr;
  Dsgnintf::TPropertyEditor& editor = *row->Editor;
  const TypInfo::PPropInfo prop = editor.GetPropInfo();
  std::vector<Classes::TPersistent*> objects;
  objects.reserve(static_cast<std::size_t>(editor.PropCount()));
  for (int i = 0; i < editor.PropCount(); ++i) objects.push_back(editor.GetComponent(i));

  TEditTransaction transaction;
  transaction.Add(row->Editor, row->Path, text, {}, row->IsNumeric);
  each.Outcome = transaction.Run(evaluator);
  if (each.Outcome.Accepted()) {
    const TStoredValue first = ReadStoredValue(objects.front(), prop);
    const bool agree = std::all_of(objects.begin() + 1, objects.end(), [&](auto* object) {
      return ReadStoredValue(object, prop) == first;
    });
    if (agree) {
      each.Values.push_back(each.Outcome.Value);
    } else {
      // Only the values that are shown are formatted: a list of ten thousand is cut short.
      for (std::size_t i = 0; i < std::min(shown, objects.size()); ++i) {
        std::unique_ptr<Dsgnintf::TPropertyEditor> own(
            Dsgnintf::CreatePropertyEditor({objects[i]}, prop));
        each.Values.push_back(own->GetValue());
      }
    }
    transaction.RollBack();
    return each;
  }
  transaction.RollBack();
  each.Refusing = FSelection.front()->Name;
  if (each.Outcome.Status != TEditStatus::Refused) return each;
  // The package's own refusals (the text, the range) come from the first component's values and
  // refuse it alone already. Only a setter that refuses some later component's value needs the
  // search: the shortest start of the selection that refuses ends at that component.
  const auto refuses = [&](std::size_t count) {
    Dsgnintf::TComponentList prefix(objects.begin(), objects.begin() + static_cast<long>(count));
    TEditTransaction probe;
    probe.Add(
        std::shared_ptr<Dsgnintf::TPropertyEditor>(Dsgnintf::CreatePropertyEditor(prefix, prop)),
        row->Path, text);
    const bool refused = probe.Run(nullptr).Status == TEditStatus::Refused;
    probe.RollBack();
    return refused;
  };
  if (refuses(1)) return each;
  std::size_t low = 1, high = objects.size();  // the first `low` take it; all `high` refuse
  while (high - low > 1) {
    const std::size_t middle = low + (high - low) / 2;
    (refuses(middle) ? high : low) = middle;
  }
  each.Refusing = FSelection[high - 1]->Name;
  return each;
}

}  // namespace Designer
