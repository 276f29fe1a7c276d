// The designer core's geometry: where components are, and moving and resizing them through the
// editors, so that a drag stores exactly what typing the numbers would.
#include <stdexcept>

#include "Designer.h"

namespace Designer {

std::optional<TBounds> TDesigner::Bounds(const TFormComponent& component) const {
  return BoundsOf(component.Object.get());
}

// The empty result has two causes a caller can't tell apart: no component has that name, or the
// one found has no bounds.
std::optional<TBounds> TDesigner::Bounds(std::string_view name) const {
  const Classes::TPersistent* object = FNames.Find(name);
  if (object == nullptr) return std::nullopt;
  return BoundsOf(object);
}

TComponentLook TDesigner::Look(const TFormComponent& component) const {
  return LookOf(component.Object.get());
}

namespace {
// The cast is to a reference, so a Self of another class would throw std::bad_cast here instead of
// yielding a null.
const Components::TDesignedForm& OwnValues(const TForm& form) {
  // Every form's Self is made a TDesignedForm and never replaced.
  return dynamic_cast<const Components::TDesignedForm&>(*form.Self.Object);
}
}  // namespace

TBounds TDesigner::FormClientArea() const {
  const Components::TDesignedForm& own = OwnValues(FForm);
  return TBounds{0, 0, own.FWidth, own.FHeight};
}

// The reference points into the form's own object, so copy the text if it must outlast a change of
// caption.
const std::string& TDesigner::FormCaption() const { return OwnValues(FForm).FCaption; }

// An empty description becomes no step name at all, which leaves MoveResizeAs to name the step
// from what really changed.
TEditOutcome TDesigner::MoveResize(const std::vector<TBoundsChange>& changes,
                                   const std::string& description) {
  return MoveResizeAs(changes, description.empty()
                                   ? std::nullopt
                                   : std::optional<TStepName>(DescribedStep(description)));
}

TEditOutcome TDesigner::MoveResize(const std::vector<TBoundsChange>& changes, TStepName name) {
  return MoveResizeAs(changes, std::move(name));
}

// Edits are first gathered for all the components and stored together at the end, so an early
// return or throw leaves the form untouched. Going from 10, 20, 75, 25 to 18, 20, 75, 25 yields
// one edit, Left with the text "18".
TEditOutcome TDesigner::MoveResizeAs(const std::vector<TBoundsChange>& changes,
                                     std::optional<TStepName> stepName) {
  std::vector<TOwnEdit> edits;
  edits.reserve(changes.size());
  bool resized = false;
  std::size_t moved = 0;
  std::string firstName;
  const TFormComponent* const first = FForm.Components.data();
  for (const TBoundsChange& change : changes) {
    // This must come before the pointer is used: a change has to point into the form's current
    // component list, not at a copy.
    if (change.Component < first || change.Component >= first + FForm.Components.size()) {
      throw std::logic_error("A change of place names a component that is not in the form.");
    }
    const std::string& name = change.Component->Name;
    Classes::TPersistent* object = change.Component->Object.get();
    const std::optional<TBounds> now = BoundsOf(object);
    if (!now) {
      TEditOutcome outcome;
      outcome.Component = name;
      outcome.Message = "Component " + name + " has no place and size.";
      return outcome;
    }
    const std::size_t before = edits.size();
    // Only what the gesture changes is stored, so the step names no property it left alone.
    const auto add = [&](const char* path, System::Int64 was, System::Int64 wanted) {
      if (was != wanted) edits.push_back({object, name, path, std::to_string(wanted)});
    };
    add("Left", now->Left, change.Bounds.Left);
    add("Top", now->Top, change.Bounds.Top);
    add("Width", now->Width, change.Bounds.Width);
    add("Height", now->Height, change.Bounds.Height);
    resized = resized || now->Width != change.Bounds.Width || now->Height != change.Bounds.Height;
    // The count rises only for a component that gained an edit. If just the second of three
    // differs, moved ends at 1 and firstName is the second's name.
    if (edits.size() != before && moved++ == 0) firstName = name;
  }
  // Returning before StoreEach keeps a gesture that ended where it began out of the undo history.
  if (edits.empty()) {
    TEditOutcome outcome;
    outcome.Status = TEditStatus::Accepted;
    return outcome;
  }
  // One changed width or height makes the whole step a Resize. The count is set by hand because no
  // names are passed, and a name is given only when a single component changed.
  if (!stepName) {
    stepName = ComponentsStep(resized ? TStepKind::Resize : TStepKind::Move, {});
    stepName->Count = moved;
    if (moved == 1) stepName->Args.push_back(firstName);
  }
  // The name is set by now, so StoreEach does not list each property and text as a Set step.
  return StoreEach(edits, std::move(stepName));
}

}  // namespace Designer
