// The designer core's composing steps: adding, deleting, renaming, the clipboard and the drawing
// order. Each is one undo step whose change the form takes and gives back as a whole.
#include <algorithm>
#include <limits>
#include <unordered_map>
#include <unordered_set>

#include "Designer.h"
#include "DisplayText.h"
#include "FormFile.h"
#include "TypInfo.h"
#include "components/Components.h"

namespace Designer {

// ---- Composing the form -------------------------------------------------------------------------

namespace {

// Steps of the default place and of the offset of pasted components.
constexpr System::Integer kPlacementStep = 16;
// Used for both Left and Top, so a component lands at 8, 8 when the form is empty, when the last
// component has no corner, or when that corner is too near the largest integer to step from.
constexpr System::Integer kFirstPlace = 8;

// The integer property of that name, or nullptr: a class without Left and Top is not placed.
TypInfo::PPropInfo IntegerProperty(const Classes::TObject* object, const char* name) {
  // The kind is checked as well as the name, because callers read the property as an ordinal and
  // store a Longint into it; a Left of another type counts as missing.
  const TypInfo::PPropInfo prop = TypInfo::GetPropInfo(object, name);
  return prop != nullptr && prop->PropType->Kind == TypInfo::tkInteger ? prop : nullptr;
}

// The property must come from IntegerProperty and be non-null; there is no check here.
void StoreInteger(Classes::TPersistent* object, TypInfo::PPropInfo prop, System::Integer value) {
  WriteStoredValue(object, prop, TStoredValue{System::Longint{value}});
}

// The top-left corner of a component, when its class has one.
struct TCorner {
  TypInfo::PPropInfo Left = nullptr;
  TypInfo::PPropInfo Top = nullptr;
  explicit TCorner(const Classes::TObject* object)
      : Left(IntegerProperty(object, "Left")), Top(IntegerProperty(object, "Top")) {}
  // Both halves are required, so a class with a Left but no Top counts as having no corner and is
  // not moved at all.
  bool Exists() const { return Left != nullptr && Top != nullptr; }
};

// A new component shows its name until the person gives it words of its own, so that a row of
// new buttons is not a row of blank ones. Only a component that is being added gets it: pasted
// and duplicated ones keep what they had.
void StoreDefaultCaption(Classes::TPersistent* object, const std::string& name) {
  // Caption is tried before Text, and the first of them that holds a string takes the name. A
  // Caption of some other type does not end the search, and a class with neither is left as it
  // was.
  for (const char* property : {"Caption", "Text"}) {
    const TypInfo::PPropInfo prop = TypInfo::GetPropInfo(object, property);
    if (prop == nullptr) continue;
    const TypInfo::TTypeKind kind = prop->PropType->Kind;
    if (kind == TypInfo::tkLString || kind == TypInfo::tkString || kind == TypInfo::tkWString) {
      WriteStoredValue(object, prop, TStoredValue{name});
      return;
    }
  }
}

// Packs a corner into one number for a hash set, with left in the upper 32 bits and top in the
// lower. Each goes through a 32-bit unsigned type first, since a negative top would otherwise be
// sign-extended over left: 8 and -1 give 0x8FFFFFFFF.
std::uint64_t CornerKey(System::Longint left, System::Longint top) {
  return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(left)) << 32) |
         static_cast<std::uint32_t>(top);
}

// A name for a component coming into the form: its own where neither the form nor those coming
// with it have it, else the class's next default name over both. The form's own name is taken.
std::string UniqueName(const std::string& wanted, const std::string& className,
                       const TComponentNames& form, const TComponentNames& coming,
                       const std::string& formName) {
  const auto taken = [&](const std::string& name) {
    return form.Find(name) != nullptr || coming.Find(name) != nullptr ||
           SysUtils::SameText(name, formName);
  };
  // An empty wanted name goes straight to the numbering, which is how AddComponent asks for a
  // default name.
  if (!wanted.empty() && !taken(wanted)) return wanted;
  const std::string stem = DefaultNameStem(className);
  // Starts one above the highest number in either set: with 3 in the form and 5 among those
  // coming, the first try is 6. Gaps lower down are not filled.
  std::uint64_t number = std::max(form.HighestNumber(stem), coming.HighestNumber(stem)) + 1;
  // The name is still tested, since taken also compares it with the form's own name, which neither
  // set's highest number has to account for.
  std::string name = stem + std::to_string(number);
  while (taken(name)) name = stem + std::to_string(++number);
  return name;
}

}  // namespace

std::vector<std::string> TDesigner::ComponentClassNames() {
  std::vector<std::string> names;
  for (TypInfo::TClass c : Components::ComponentClasses()) names.push_back(c->Name);
  return names;
}

// Returns an empty string when the name may be used, otherwise the sentence to show. When
// renaming, renamed is the component's present name, so that it does not collide with itself; when
// adding, it is left empty.
std::string TDesigner::NameProblem(const std::string& name, const std::string& renamed) const {
  std::string problem = IdentifierProblem(name);
  if (!problem.empty()) return problem;
  // The form's name selects the form; a component of that name would stand in its way.
  if (SysUtils::SameText(name, FForm.Name)) {
    return "The form itself is named " + ShortenToken(FForm.Name) +
           ", so no component can take that name.";
  }
  const Classes::TPersistent* holder = FNames.Find(name);
  // The objects found are compared, not the spellings, so changing Button1 to BUTTON1 passes: both
  // names find the same component.
  if (holder == nullptr || (!renamed.empty() && holder == FNames.Find(renamed))) return {};
  const std::string spelling = FNames.Spelling(name);
  // The name as messages show names: a huge one by its start and its length.
  const std::string shown = ShortenToken(spelling);
  // Equal spelling gets the short message. When the two differ in letter case, the longer one
  // explains why a name that looks new is refused.
  if (spelling == name) return "The form already has a component named " + shown + ".";
  return "The form already has a component named " + shown + ", and names that differ only " +
         "in letter case are the same name.";
}

// The counterpart of NameProblem for the form itself. It does not compare with the form's present
// name, so changing just the letter case of that name is allowed.
std::string TDesigner::FormNameProblem(const std::string& name) const {
  std::string problem = IdentifierProblem(name);
  if (!problem.empty()) return problem;
  const std::string spelling = FNames.Spelling(name);
  if (FNames.Find(name) == nullptr) return {};
  const std::string shown = ShortenToken(spelling);
  if (spelling == name) return "The form already has a component named " + shown + ".";
  return "The form already has a component named " + shown + ", and names that differ only " +
         "in letter case are the same name.";
}

// Takes a past participle that completes the sentence, such as "deleted". Callers go on to use the
// selection's positions as indexes into FForm.Components, and kFormPosition is not the place of a
// component there, so this has to run first.
void TDesigner::RefuseForForm(const char* verb) const {
  if (FormSelected()) {
    throw EDesignerError(std::string("The form itself is selected, so nothing was ") + verb +
                         "; select components to do that.");
  }
}

// Turns the selection's pointers into positions, which a change can keep while components come and
// go. The order is the one they were selected in, so callers that need form order sort their copy.
std::vector<std::size_t> TDesigner::SelectionPositions() const {
  std::vector<std::size_t> positions;
  positions.reserve(FSelection.size());
  for (const TFormComponent* component : FSelection) {
    // The form's own component lies outside the Components array, so it gets the marker value; the
    // subtraction has meaning just for pointers into that array.
    positions.push_back(component == &FForm.Self
                            ? TFormChange::kFormPosition
                            : static_cast<std::size_t>(component - FForm.Components.data()));
  }
  return positions;
}

// The reverse of SelectionPositions. The pointers are taken from the form as it stands now, so a
// change must have been carried out before its SelectionAfter is passed in. A position past the
// end makes at() throw.
void TDesigner::SelectPositions(const std::vector<std::size_t>& positions) {
  FSelection.clear();
  FSelectedSet.reset();
  for (std::size_t position : positions) {
    FSelection.push_back(position == TFormChange::kFormPosition ? &FForm.Self
                                                                : &FForm.Components.at(position));
  }
}

// The common end of the composing steps: carry out the change, select what it asks for, then
// record it. If Do throws, the selection is not replaced and no step is recorded.
void TDesigner::Apply(std::unique_ptr<TFormChange> change, TStepName name,
                      std::vector<std::string> names) {
  change->Do(FForm, FNames);
  SelectPositions(change->SelectionAfter);
  TEditStep step;
  // The description is built before name is moved into the step, because a moved-from name could
  // no longer supply it.
  step.Description = EnglishDescription(name);
  step.Name = std::move(name);
  step.ComponentNames = std::move(names);
  step.FormChange = std::move(change);
  Record(std::move(step), TChange::FormAndSelection);
}

// Checks the class, the name and the sizes before the form is touched, so a refusal leaves it
// unchanged. Returns the name the component got, which the caller cannot know when it passed an
// empty one.
std::string TDesigner::AddComponent(const std::string& className, const TPlacement& placement,
                                    const std::string& name) {
  const TypInfo::TClass classInfo = Components::FindComponentClass(className);
  if (classInfo == nullptr) {
    std::string known;
    for (const std::string& c : ComponentClassNames()) known += (known.empty() ? "" : ", ") + c;
    throw EDesignerError("There is no component class " + QuoteToken(className) +
                         "; the classes are " + known + ".");
  }
  if (!name.empty()) {
    const std::string problem = NameProblem(name);
    if (!problem.empty()) throw EDesignerError(problem);
  }
  // Sizes of zero pass, and so do negative Left and Top values.
  if ((placement.Width && *placement.Width < 0) || (placement.Height && *placement.Height < 0)) {
    throw EDesignerError("A width or height cannot be negative; nothing was added.");
  }
  std::unique_ptr<Classes::TObject> created(classInfo->Data.Create());
  // When the cast fails, created still owns the object and frees it as the exception leaves.
  std::unique_ptr<Classes::TPersistent> object(dynamic_cast<Classes::TPersistent*>(created.get()));
  if (object == nullptr) {
    throw EDesignerError("Class " + classInfo->Name + " cannot be edited, so it cannot be added.");
  }
  // Until this line both pointers own the same object; without the release it would be deleted
  // twice.
  created.release();

  const TCorner corner(object.get());
  const TypInfo::PPropInfo width = IntegerProperty(object.get(), "Width");
  const TypInfo::PPropInfo height = IntegerProperty(object.get(), "Height");
  // Asking for one coordinate needs both Left and Top to exist, and likewise for Width and Height.
  // A class without them can still be added when no place or size is asked for.
  if (((placement.Left || placement.Top) && !corner.Exists()) ||
      ((placement.Width || placement.Height) && (width == nullptr || height == nullptr))) {
    throw EDesignerError("Class " + classInfo->Name +
                         " has no place and size, so a component of it cannot be placed.");
  }
  if (corner.Exists()) {
    // By default a little down and right of the topmost component, so that one added after
    // another does not hide it.
    System::Longint left = kFirstPlace, top = kFirstPlace;
    // The last component in the list is the topmost. If it stands at 40, 24, the new one defaults
    // to 56, 40.
    if (!FForm.Components.empty()) {
      const Classes::TObject* last = FForm.Components.back().Object.get();
      const TCorner lastCorner(last);
      if (lastCorner.Exists()) {
        const System::Longint lastLeft = TypInfo::GetOrdProp(last, lastCorner.Left);
        const System::Longint lastTop = TypInfo::GetOrdProp(last, lastCorner.Top);
        constexpr System::Longint kRoom =
            std::numeric_limits<System::Integer>::max() - kPlacementStep;
        // Keeps the additions from overflowing. If either coordinate is within 16 of the largest
        // integer, both fall back to 8 rather than just the one.
        if (lastLeft <= kRoom && lastTop <= kRoom) {
          left = lastLeft + kPlacementStep;
          top = lastTop + kPlacementStep;
        }
      }
    }
    // Each coordinate given replaces its own default alone: with a default of 56, 40 and a Left of
    // 100, the component goes to 100, 40.
    StoreInteger(object.get(), corner.Left, placement.Left.value_or(left));
    StoreInteger(object.get(), corner.Top, placement.Top.value_or(top));
  }
  // A size that was not asked for stays as the class's constructor left it.
  if (placement.Width) StoreInteger(object.get(), width, *placement.Width);
  if (placement.Height) StoreInteger(object.get(), height, *placement.Height);

  TFormComponent component;
  component.Name =
      name.empty() ? UniqueName({}, classInfo->Name, FNames, TComponentNames(), FForm.Name) : name;
  // Stored before the component enters the form, so the caption belongs to the add step and needs
  // no undo step of its own.
  StoreDefaultCaption(object.get(), component.Name);
  component.Object = std::move(object);
  // Copied now because component is moved into the change below, while the name is still needed
  // for the step and the result.
  const std::string added = component.Name;
  auto change = std::make_unique<TFormChange>();
  const std::size_t position = FForm.Components.size();
  change->Entering = {position};
  // The raw pointer stays good after the move into Outside: ownership changes hands, but the
  // object stays where it is on the heap.
  change->EnteringObjects = {component.Object.get()};
  change->SelectionBefore = SelectionPositions();
  change->SelectionAfter = {position};
  change->Outside.push_back(std::move(component));
  TStepName add;
  add.Kind = TStepKind::Add;
  add.Args.push_back(added);
  Apply(std::move(change), std::move(add), {added});
  return added;
}

std::vector<std::string> TDesigner::DeleteSelection() {
  if (FSelection.empty()) throw EDesignerError("Nothing is selected, so nothing was deleted.");
  RefuseForForm("deleted");
  auto change = std::make_unique<TFormChange>();
  change->SelectionBefore = SelectionPositions();
  // Sorted into form order, while SelectionBefore keeps the order of selecting: picking positions
  // 4 and then 1 gives a Leaving of 1, 4. The names follow the sorted order, and SelectionAfter
  // stays empty, so nothing is selected afterwards.
  change->Leaving = change->SelectionBefore;
  std::sort(change->Leaving.begin(), change->Leaving.end());
  std::vector<std::string> names;
  // The names are read before Apply, since afterwards these positions may hold other components or
  // none.
  for (std::size_t position : change->Leaving) names.push_back(FForm.Components[position].Name);
  Apply(std::move(change), ComponentsStep(TStepKind::Delete, names), names);
  return names;
}

// Returns false when the spelling is already exactly the one asked for, so no empty undo step is
// recorded. Components are looked up first, then the form's own name.
bool TDesigner::Rename(const std::string& name, const std::string& newName) {
  TFormComponent* found = FForm.Find(name);
  if (found == nullptr && SysUtils::SameText(name, FForm.Name)) {
    const std::string problem = FormNameProblem(newName);
    if (!problem.empty()) throw EDesignerError(problem);
    if (FForm.Name == newName) return false;
    RenameAs(FForm.Self, newName, {});
    return true;
  }
  if (found == nullptr) {
    throw EDesignerError("The form has no component named " + QuoteToken(name) +
                         ", so nothing was renamed.");
  }
  TFormComponent& component = *found;
  // Passing the present name lets a component change just its letter case.
  const std::string problem = NameProblem(newName, component.Name);
  if (!problem.empty()) throw EDesignerError(problem);
  if (component.Name == newName) return false;
  RenameAs(component, newName, {});
  return true;
}

void TDesigner::RenameAs(TFormComponent& component, const std::string& newName,
                         std::string description) {
  auto change = std::make_unique<TFormChange>();
  // The form is not an element of Components, so its rename has a field of its own and the
  // position is never worked out by subtraction.
  if (&component == &FForm.Self) {
    change->FormRename = TFormChange::TRename{TFormChange::kFormPosition, FForm.Name, newName};
  } else {
    const std::size_t position = static_cast<std::size_t>(&component - FForm.Components.data());
    change->Renames.push_back({position, component.Name, newName});
  }
  change->SelectionBefore = SelectionPositions();
  change->SelectionAfter = change->SelectionBefore;
  TStepName name = DescribedStep(std::move(description));
  // An empty description marks a plain rename, which is named by its old and new names instead.
  // This must come before Apply, which changes component.Name.
  if (name.Args.front().empty()) {
    name.Kind = TStepKind::Rename;
    name.Args = {component.Name, newName};
  }
  Apply(std::move(change), std::move(name), {newName});
}

// Makes no undo step. The reference returned is to FClipboard itself, so its text changes with the
// next copy or cut.
const std::string& TDesigner::Copy() {
  if (FSelection.empty()) throw EDesignerError("Nothing is selected, so nothing was copied.");
  RefuseForForm("copied");
  std::vector<std::size_t> positions = SelectionPositions();
  // Written in form order whatever the order of selecting, so pasted components keep their drawing
  // order among themselves.
  std::sort(positions.begin(), positions.end());
  std::vector<const TFormComponent*> components;
  for (std::size_t position : positions) components.push_back(&FForm.Components[position]);
  FClipboard = FormText(FForm.Name, components);
  return FClipboard;
}

std::vector<std::string> TDesigner::Cut() {
  if (FSelection.empty()) throw EDesignerError("Nothing is selected, so nothing was cut.");
  RefuseForForm("cut");
  // Copied first: a selection that cannot be written as text is not deleted either.
  std::vector<std::size_t> positions = SelectionPositions();
  std::sort(positions.begin(), positions.end());
  std::vector<const TFormComponent*> components;
  std::vector<std::string> names;
  for (std::size_t position : positions) {
    components.push_back(&FForm.Components[position]);
    names.push_back(FForm.Components[position].Name);
  }
  FClipboard = FormText(FForm.Name, components);
  auto change = std::make_unique<TFormChange>();
  // Asked for again because positions has been sorted, while undoing should bring back the
  // selection in its own order.
  change->SelectionBefore = SelectionPositions();
  change->Leaving = std::move(positions);
  Apply(std::move(change), ComponentsStep(TStepKind::Cut, names), names);
  return names;
}

std::vector<std::string> TDesigner::Paste() { return PasteAs(FClipboard, TStepKind::Paste); }

std::vector<std::string> TDesigner::Paste(const std::string& text) {
  return PasteAs(text, TStepKind::Paste);
}

std::vector<std::string> TDesigner::Duplicate() {
  if (FSelection.empty()) throw EDesignerError("Nothing is selected, so nothing was duplicated.");
  RefuseForForm("duplicated");
  std::vector<std::size_t> positions = SelectionPositions();
  std::sort(positions.begin(), positions.end());
  std::vector<const TFormComponent*> components;
  for (std::size_t position : positions) components.push_back(&FForm.Components[position]);
  // Goes through the same text form as copy and paste but leaves FClipboard alone, so what was
  // copied earlier can still be pasted.
  return PasteAs(FormText(FForm.Name, components), TStepKind::Duplicate);
}

// Pasting and duplicating both end here. The text is read into a separate form and its components
// are renamed and moved there, so a text that cannot be read leaves this form as it was.
std::vector<std::string> TDesigner::PasteAs(const std::string& text, TStepKind kind) {
  if (text.find_first_not_of(" \t\r\n") == std::string::npos) {
    throw EDesignerError("The clipboard is empty; copy or cut components first.");
  }
  TForm pasted = ReadFormText(text, "The pasted text, read as a form file");
  if (pasted.Components.empty()) {
    throw EDesignerError("The pasted text holds no components, so nothing was pasted.");
  }

  TComponentNames coming;
  std::vector<std::string> names;
  for (TFormComponent& component : pasted.Components) {
    // Names already given out in this paste count as taken too. With Button1 in the form, the stem
    // Button, and a text holding Button1 and Button2, the first becomes Button2 and the second,
    // now colliding with it, becomes Button3.
    component.Name =
        UniqueName(component.Name, component.Object->ClassName(), FNames, coming, FForm.Name);
    coming.Add(component);
    names.push_back(component.Name);
  }

  // Moved as one, in steps, until the first of them stands where no component's corner does.
  const TCorner firstCorner(pasted.Components.front().Object.get());
  // The first component decides for all of them; if its class has no corner, none is moved.
  if (firstCorner.Exists()) {
    std::unordered_set<std::uint64_t> corners;
    corners.reserve(FForm.Components.size());
    const TypInfo::TTypeInfo* lastClass = nullptr;
    std::optional<TCorner> corner;
    for (const TFormComponent& component : FForm.Components) {
      const Classes::TObject* object = component.Object.get();
      // Which properties make up the corner depends on the class alone, so they are looked up
      // again just when the class differs from the previous component's.
      if (TypInfo::ClassInfo(object) != lastClass) {
        lastClass = TypInfo::ClassInfo(object);
        corner.emplace(object);
      }
      if (corner->Exists()) {
        corners.insert(CornerKey(TypInfo::GetOrdProp(object, corner->Left),
                                 TypInfo::GetOrdProp(object, corner->Top)));
      }
    }
    const Classes::TObject* first = pasted.Components.front().Object.get();
    const System::Int64 left = TypInfo::GetOrdProp(first, firstCorner.Left);
    const System::Int64 top = TypInfo::GetOrdProp(first, firstCorner.Top);
    // With the first component at 24, 24 and corners in the form at 24, 24 and 40, 40, the offset
    // grows to 32 and it lands at 56, 56. The search also stops when another step would pass the
    // largest integer, and then it may still share a corner. The sums are 64-bit so that this test
    // cannot overflow.
    System::Int64 offset = 0;
    constexpr System::Int64 kMost = std::numeric_limits<System::Integer>::max();
    while (corners.count(CornerKey(static_cast<System::Longint>(left + offset),
                                   static_cast<System::Longint>(top + offset))) != 0 &&
           left + offset + kPlacementStep <= kMost && top + offset + kPlacementStep <= kMost) {
      offset += kPlacementStep;
    }
    if (offset != 0) {
      // One offset for all keeps their layout relative to each other, except where a coordinate is
      // held at the largest integer.
      for (TFormComponent& component : pasted.Components) {
        const TCorner own(component.Object.get());
        if (!own.Exists()) continue;
        const System::Int64 ownLeft = TypInfo::GetOrdProp(component.Object.get(), own.Left);
        const System::Int64 ownTop = TypInfo::GetOrdProp(component.Object.get(), own.Top);
        StoreInteger(component.Object.get(), own.Left,
                     static_cast<System::Integer>(std::min(ownLeft + offset, kMost)));
        StoreInteger(component.Object.get(), own.Top,
                     static_cast<System::Integer>(std::min(ownTop + offset, kMost)));
      }
    }
  }

  auto change = std::make_unique<TFormChange>();
  const std::size_t start = FForm.Components.size();
  change->SelectionBefore = SelectionPositions();
  for (std::size_t i = 0; i < pasted.Components.size(); ++i) {
    // They go after the last component, which puts them on top, in the order of the text.
    change->Entering.push_back(start + i);
    change->EnteringObjects.push_back(pasted.Components[i].Object.get());
  }
  // The pasted components become the selection, ready to be moved together.
  change->SelectionAfter = change->Entering;
  change->Outside = std::move(pasted.Components);
  Apply(std::move(change), ComponentsStep(kind, names), names);
  return names;
}

// Replaces the whole content of the form in one undoable step. It does the work of Apply itself,
// because the form's own property edits have to join the step before it is recorded.
void TDesigner::TakeRecovered(TForm recovered, const std::string& description) {
  auto change = std::make_unique<TFormChange>();
  change->SelectionBefore = SelectionPositions();
  for (std::size_t i = 0; i < FForm.Components.size(); ++i) change->Leaving.push_back(i);
  std::vector<std::string> names;
  for (std::size_t i = 0; i < recovered.Components.size(); ++i) {
    // Counted from zero rather than from the present size, since all the components now in the
    // form leave in the same change.
    change->Entering.push_back(i);
    change->EnteringObjects.push_back(recovered.Components[i].Object.get());
    names.push_back(recovered.Components[i].Name);
  }
  change->Outside = std::move(recovered.Components);
  change->Do(FForm, FNames);
  SelectPositions(change->SelectionAfter);
  TEditStep step;
  step.Name = DescribedStep(description);
  step.Description = description;
  step.ComponentNames = std::move(names);
  step.FormChange = std::move(change);
  // The form's own values come back with its components, in the same step.
  Classes::TPersistent* own = FForm.Self.Object.get();
  for (const TypInfo::PPropInfo prop : TypInfo::GetPropList(TypInfo::ClassInfo(own))) {
    // A property that cannot be written could be neither set here nor put back by undo, so it is
    // passed over.
    if (prop->Access == nullptr || !prop->Access->IsWritable()) continue;
    // Read before the write below, as this is the value undo needs. The same property record is
    // used on both objects, so the recovered form's own object must be of a class that has these
    // properties.
    TStoredValue before = ReadStoredValue(own, prop);
    TStoredValue after = ReadStoredValue(recovered.Self.Object.get(), prop);
    if (before == after) continue;
    WriteStoredValue(own, prop, after);
    step.PropertyPaths.push_back(prop->Name);
    step.Edits.push_back({own, prop, prop->Name, std::move(before), std::move(after)});
  }
  Record(std::move(step), TChange::FormAndSelection);
}

bool TDesigner::BringToFront() { return Reorder(true); }

bool TDesigner::SendToBack() { return Reorder(false); }

// The end of Components is the front and position zero the back. Returns false, recording nothing,
// when the selected components already stand there.
bool TDesigner::Reorder(bool toFront) {
  if (FSelection.empty()) {
    throw EDesignerError(toFront ? "Nothing is selected, so nothing was brought to the front."
                                 : "Nothing is selected, so nothing was sent to the back.");
  }
  RefuseForForm(toFront ? "brought to the front" : "sent to the back");
  const std::size_t count = FForm.Components.size();
  std::vector<std::size_t> moving = SelectionPositions();
  std::sort(moving.begin(), moving.end());
  // The moved components fill one unbroken run and keep their order among themselves. With five
  // components and positions 1 and 3 going to the front, start is 3, so 1 goes to 3 and 3 goes to
  // 4.
  const std::size_t start = toFront ? count - moving.size() : 0;
  bool inPlace = true;
  for (std::size_t i = 0; i < moving.size(); ++i) inPlace = inPlace && moving[i] == start + i;
  if (inPlace) return false;

  auto change = std::make_unique<TFormChange>();
  change->SelectionBefore = SelectionPositions();
  std::vector<std::string> names;
  for (std::size_t i = 0; i < moving.size(); ++i) {
    // These components both leave and enter. The form already owns them, so Outside stays empty
    // and just their objects and new positions are listed.
    change->Entering.push_back(start + i);
    change->EnteringObjects.push_back(FForm.Components[moving[i]].Object.get());
    names.push_back(FForm.Components[moving[i]].Name);
  }
  // The same components, in the selection's own order, at the places they move to.
  for (std::size_t position : change->SelectionBefore) {
    // The rank in the sorted list gives the new place: if 3 was selected before 1 in that example,
    // their ranks are 1 and 0 and SelectionAfter becomes 4, 3.
    const auto rank = std::lower_bound(moving.begin(), moving.end(), position) - moving.begin();
    change->SelectionAfter.push_back(start + static_cast<std::size_t>(rank));
  }
  // Moved last, because the loops above still look positions up in it.
  change->Leaving = std::move(moving);
  Apply(std::move(change),
        ComponentsStep(toFront ? TStepKind::BringToFront : TStepKind::SendToBack, names), names);
  return true;
}

}  // namespace Designer
