// The studio's view of the designer core.
#include "StudioDocument.h"

#include <algorithm>
#include <unordered_set>

#include "NearestNames.h"

namespace Studio {

namespace {

// Fills the part that a preview and a commit share. Values, Count, Refusing and Suggestions keep
// their defaults here and are the caller's to set.
TCellOutcome CellOutcome(const Designer::TEditOutcome& outcome) {
  TCellOutcome cell;
  cell.Accepted = outcome.Accepted();
  cell.Shown = outcome.Value;
  cell.Message = outcome.Message;
  if (outcome.Caret) {
    cell.PlaceStart = outcome.Caret->Offset;
    // A length of 0 means no place at all, so a caret of length 0 at offset 5 becomes a stretch of
    // 1 from 5 and can still be underlined.
    cell.PlaceLength = std::max<std::size_t>(outcome.Caret->Length, 1);
  }
  return cell;
}

}  // namespace

StudioDocument::StudioDocument(Designer::TDesigner& core, QObject* parent)
    : QObject(parent), FCore(core) {
  // The callback holds this object's address, so the subscription must not outlive the object; the
  // number kept here is what the destructor hands back. In each case RowsChanged comes last, so
  // whoever reads the rows does so after the other listeners have been told.
  FSubscription = FCore.Subscribe([this](Designer::TChange change) {
    switch (change) {
      case Designer::TChange::Form:
        emit FormChanged();
        // A step done or undone changes what Undo and Redo would do.
        emit StateChanged();
        emit RowsChanged();
        break;
      case Designer::TChange::Selection:
        emit SelectionChanged();
        emit RowsChanged();
        break;
      // One notice for both changes gives a single RowsChanged, where a Form and then a Selection
      // notice would have the rows read twice.
      case Designer::TChange::FormAndSelection:
        emit FormChanged();
        emit SelectionChanged();
        emit StateChanged();
        emit RowsChanged();
        break;
      case Designer::TChange::FileState:
        emit StateChanged();
        break;
    }
  });
}

StudioDocument::~StudioDocument() { FCore.Unsubscribe(FSubscription); }

bool StudioDocument::IsSelected(const Designer::TFormComponent* component) const {
  return component != nullptr && FCore.IsSelected(*component);
}

void StudioDocument::Select(const std::vector<const Designer::TFormComponent*>& components) {
  const auto& now = FCore.Selection();
  // The same components in the same order ask nothing of the core. The same ones in another order
  // do go on, since the first of the selection is the one expressions read from.
  if (std::equal(now.begin(), now.end(), components.begin(), components.end())) return;
  if (components.empty()) return FCore.ClearSelection();
  // The form itself is selected on its own; chosen together with components (a band drawn with
  // Ctrl from it, a range in the tree), the components are the selection.
  const Designer::TFormComponent* const form = &FCore.Form().Self;
  // Has to come before the names are gathered: the loop below leaves the form out, so the form
  // alone would end as an empty list. Form, A and B together become A and B.
  if (components.size() == 1 && components.front() == form) return FCore.SelectForm();
  std::vector<std::string> names;
  names.reserve(components.size());
  for (const Designer::TFormComponent* component : components) {
    if (component != form) names.push_back(component->Name);
  }
  FCore.Select(names);
}

// The form is not switched on and off beside components; toggling it selects it alone. The
// component must not be null, as its name is read.
void StudioDocument::ToggleSelected(const Designer::TFormComponent* component) {
  if (component == &FCore.Form().Self) return FCore.SelectForm();
  FCore.ToggleSelected(component->Name);
}

void StudioDocument::SelectAll() { FCore.SelectAll(); }

bool StudioDocument::ChangeGeometry(const std::vector<TGeometryChange>& changes,
                                    std::string& message) {
  std::vector<Designer::TBoundsChange> bounds;
  bounds.reserve(changes.size());
  bool resized = false;
  for (const TGeometryChange& change : changes) {
    const Designer::TBounds wanted{change.Left, change.Top, change.Width, change.Height};
    const std::optional<Designer::TBounds> now = FCore.Bounds(*change.Component);
    // One changed width or height makes the whole request count as a resize. This only chooses the
    // wording of a refusal; a component whose present bounds the core does not give has no say in
    // it.
    resized = resized || (now && (now->Width != wanted.Width || now->Height != wanted.Height));
    bounds.push_back({change.Component, wanted});
  }
  // All components go in one call, which makes them one undo step and gives one answer for the
  // lot.
  const Designer::TEditOutcome outcome = FCore.MoveResize(bounds);
  if (!outcome.Accepted()) {
    // The editor's message exactly, inside a sentence that says which value and what it means.
    std::string reason = outcome.Message;
    while (!reason.empty() && (reason.back() == '.' || reason.back() == ' ')) reason.pop_back();
    // The reason has lost its closing full stops and spaces by now, because it stands in brackets
    // in the middle of a sentence: "Too large. " is quoted as "Too large". The two wordings are
    // whole sentences for the translator's sake.
    const QString said =
        (resized ? tr("%1.%2 cannot take the new value (%3); nothing was resized.")
                 : tr("%1.%2 cannot take the new value (%3); nothing was moved."))
            .arg(QString::fromStdString(outcome.Component), QString::fromStdString(outcome.Path),
                 QString::fromStdString(reason));
    message = said.toStdString();
  }
  return outcome.Accepted();
}

TCellOutcome StudioDocument::Preview(const std::string& path, const std::string& text) const {
  const Designer::TEachPreview each = FCore.PreviewEach(path, text);
  TCellOutcome cell = CellOutcome(each.Outcome);
  // Values and Refusing are passed on only where there is more than one to tell apart; for a
  // single component both stay empty.
  if (each.Values.size() > 1) cell.Values = each.Values;
  cell.Count = each.Count;
  if (each.Count > 1) cell.Refusing = each.Refusing;
  cell.Suggestions = SuggestedNames(path, text, each.Outcome);
  return cell;
}

TCellOutcome StudioDocument::Commit(const std::string& path, const std::string& text) {
  const Designer::TEditOutcome outcome = FCore.CommitCell(path, text);
  TCellOutcome cell = CellOutcome(outcome);
  // Names are looked for only after a refusal. Unlike in a preview, Count stays at 1 and Values
  // and Refusing stay empty.
  if (!outcome.Accepted()) cell.Suggestions = SuggestedNames(path, text, outcome);
  return cell;
}

std::vector<std::string> StudioDocument::SuggestedNames(
    const std::string& path, const std::string& text, const Designer::TEditOutcome& outcome) const {
  // Without a caret there is no place in the text to take a name from, so only a refusal that has
  // one goes on to the lookup among the names the property's expressions may use.
  if (outcome.Status != Designer::TEditStatus::Refused || !outcome.Caret) return {};
  const std::vector<std::string> names = FCore.ExpressionNames(path);
  const std::optional<std::string> unknown = Designer::UnknownIdentifier(text, outcome, names);
  return unknown ? Designer::NearestNames(*unknown, names) : std::vector<std::string>();
}

std::string StudioDocument::CellTextProblem(const std::string& path,
                                            const std::string& text) const {
  return FCore.CellTextProblem(path, text);
}

namespace {

// Runs one of the core's composing requests; its refusal is a sentence for the person.
template <class F>
bool Attempt(F&& request, std::string& message) {
  // Only what derives from std::exception becomes a message; anything else thrown passes through
  // to the caller. On success the message keeps what it held before.
  try {
    request();
    return true;
  } catch (const std::exception& error) {
    message = error.what();
    return false;
  }
}

}  // namespace

std::vector<std::string> StudioDocument::ComponentClasses() const {
  return Designer::TDesigner::ComponentClassNames();
}

bool StudioDocument::Add(const std::string& className, const Designer::TPlacement& placement,
                         std::string& message) {
  return Attempt([&] { FCore.AddComponent(className, placement); }, message);
}

bool StudioDocument::DeleteSelection(std::string& message) {
  return Attempt([&] { FCore.DeleteSelection(); }, message);
}

bool StudioDocument::Copy(std::string& text, std::string& message) {
  return Attempt([&] { text = FCore.Copy(); }, message);
}

bool StudioDocument::Cut(std::string& text, std::string& message) {
  return Attempt(
      [&] {
        // The order matters: the clipboard is read after Cut has filled it. If Cut throws, the
        // caller's text is left as it was.
        FCore.Cut();
        text = FCore.ClipboardText();
      },
      message);
}

bool StudioDocument::Paste(const std::string& text, std::string& message) {
  return Attempt(
      [&] {
        if (text.empty()) {
          FCore.Paste();
        } else {
          FCore.Paste(text);
        }
      },
      message);
}

bool StudioDocument::Duplicate(std::string& message) {
  return Attempt([&] { FCore.Duplicate(); }, message);
}

bool StudioDocument::BringToFront(std::string& message) {
  return Attempt([&] { FCore.BringToFront(); }, message);
}

bool StudioDocument::SendToBack(std::string& message) {
  return Attempt([&] { FCore.SendToBack(); }, message);
}

bool StudioDocument::BringForward(std::string& message) {
  return Attempt([&] { FCore.BringForward(); }, message);
}

bool StudioDocument::SendBackward(std::string& message) {
  return Attempt([&] { FCore.SendBackward(); }, message);
}

bool StudioDocument::Arrange(Designer::TArrangement arrangement, bool& changed,
                             std::string& message) {
  // Cleared first, so that the early return below also reports that nothing moved.
  changed = false;
  Designer::TArrangeOutcome outcome;
  // A refusal can come in two ways: as an exception, which ends here, or as an outcome that is not
  // accepted, whose message is taken below. True with `changed` false means the request was
  // accepted but moved nothing.
  if (!Attempt([&] { outcome = FCore.Arrange(arrangement); }, message)) return false;
  changed = outcome.Changed;
  if (!outcome.Edit.Accepted()) message = outcome.Message;
  return outcome.Edit.Accepted();
}

void StudioDocument::New() { FCore.NewForm(); }

bool StudioDocument::Open(const std::string& fileName, std::string& message) {
  try {
    // The window has asked about unsaved changes already.
    return FCore.Open(fileName);
  } catch (const std::exception& error) {
    message = error.what();
    return false;
  }
}

StudioDocument::TSaveOutcome StudioDocument::Save(const std::string& fileName, std::string& message,
                                                  bool overwrite) {
  // Handlers are tried in order, so the one for a conflict stands before the general one; the
  // caller needs the two apart to know when saving again with `overwrite` makes sense.
  try {
    FCore.SaveAs(fileName, overwrite);
    return TSaveOutcome::Saved;
  } catch (const Designer::ESaveConflict& conflict) {
    message = conflict.what();
    return TSaveOutcome::Conflict;
  } catch (const std::exception& error) {
    message = error.what();
    return TSaveOutcome::Refused;
  }
}

void StudioDocument::Undo() {
  // Asked first, so a call with an empty history does nothing.
  if (FCore.CanUndo()) FCore.Undo();
}

void StudioDocument::Redo() {
  if (FCore.CanRedo()) FCore.Redo();
}

}  // namespace Studio
