// The movement of components in and out of the form's list, in place. Only the part of the list
// from the first position touched onwards moves, each component at most once per direction, so
// adding at the end or taking back what was added there costs what is added, not what the form
// holds.
#include "FormChange.h"

#include <algorithm>
#include <stdexcept>
#include <unordered_map>

namespace Designer {

void TFormChange::Do(TForm& form, TComponentNames& names) {
  FLeavingObjects.clear();
  for (std::size_t position : Leaving) {
    if (position >= form.Components.size()) {
      throw std::logic_error("A form change names a component past the end of the form.");
    }
    FLeavingObjects.push_back(form.Components[position].Object.get());
  }
  Move(form, names, Leaving, Entering, EnteringObjects);
  for (const TRename& rename : Renames) {
    TFormComponent& component = form.Components.at(rename.Position);
    names.Remove(component.Name);
    component.Name = rename.After;
    names.Add(component);
  }
  if (FormRename) form.SetName(FormRename->After);
}

void TFormChange::Undo(TForm& form, TComponentNames& names) {
  if (FormRename) form.SetName(FormRename->Before);
  for (auto rename = Renames.rbegin(); rename != Renames.rend(); ++rename) {
    TFormComponent& component = form.Components.at(rename->Position);
    names.Remove(component.Name);
    component.Name = rename->Before;
    names.Add(component);
  }
  Move(form, names, Entering, Leaving, FLeavingObjects);
}

void TFormChange::Move(TForm& form, TComponentNames& names, const std::vector<std::size_t>& out,
                       const std::vector<std::size_t>& in,
                       const std::vector<Classes::TPersistent*>& inObjects) {
  std::vector<TFormComponent>& list = form.Components;
  const std::size_t count = list.size();
  if (out.size() > count || (!out.empty() && out.back() >= count) ||
      in.size() != inObjects.size()) {
    throw std::logic_error("A form change does not fit the form it is applied to.");
  }
  const std::size_t size = count - out.size() + in.size();
  if (!in.empty() && in.back() >= size) {
    throw std::logic_error("A form change places a component past the end of the form.");
  }

  // The plan first, so that nothing moves unless every entering component is at hand: the pool
  // is Outside followed by the components at `out`, and source[e] is where entering e is in it.
  std::vector<std::size_t> source(in.size(), static_cast<std::size_t>(-1));
  std::vector<bool> enters(Outside.size() + out.size(), false);
  if (!in.empty()) {
    std::unordered_map<const Classes::TPersistent*, std::size_t> entering;
    entering.reserve(in.size());
    for (std::size_t e = 0; e < inObjects.size(); ++e) entering.emplace(inObjects[e], e);
    const auto claim = [&](const Classes::TPersistent* object, std::size_t index) {
      const auto found = entering.find(object);
      if (found == entering.end()) return;
      source[found->second] = index;
      enters[index] = true;
    };
    for (std::size_t k = 0; k < Outside.size(); ++k) claim(Outside[k].Object.get(), k);
    for (std::size_t k = 0; k < out.size(); ++k) {
      claim(list[out[k]].Object.get(), Outside.size() + k);
    }
    if (std::find(source.begin(), source.end(), static_cast<std::size_t>(-1)) != source.end()) {
      throw std::logic_error("A form change brings in a component it does not hold.");
    }
  }

  // Names: those that leave for good go first, so a name they free can be taken by one that
  // comes in.
  for (std::size_t k = 0; k < out.size(); ++k) {
    if (!enters[Outside.size() + k]) names.Remove(list[out[k]].Name);
  }

  const std::size_t first =
      std::min(out.empty() ? count : out.front(), in.empty() ? size : in.front());
  std::vector<TFormComponent> pool = std::move(Outside);
  Outside.clear();
  const std::size_t fromOutside = pool.size();
  // Out: those that stay close up in place behind the ones taken.
  std::size_t kept = first;
  for (std::size_t i = first, o = 0; i < count; ++i) {
    if (o < out.size() && out[o] == i) {
      pool.push_back(std::move(list[i]));
      ++o;
    } else {
      if (kept != i) list[kept] = std::move(list[i]);
      ++kept;
    }
  }
  list.resize(kept);
  // In: from the end backwards, each staying component moves up once to make room.
  list.resize(size);
  for (std::size_t e = in.size(), from = kept, position = size; e > 0;) {
    --position;
    if (in[e - 1] == position) {
      list[position] = std::move(pool[source[--e]]);
    } else {
      list[position] = std::move(list[--from]);
    }
  }
  for (std::size_t e = 0; e < in.size(); ++e) {
    if (source[e] < fromOutside) names.Add(list[in[e]]);
  }
  for (std::size_t k = 0; k < pool.size(); ++k) {
    if (!enters[k]) Outside.push_back(std::move(pool[k]));
  }
}

}  // namespace Designer
