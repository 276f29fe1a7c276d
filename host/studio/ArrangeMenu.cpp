// The Arrange menu. The core works out every box and stores them as one step; the menu only
// offers the commands the selection allows and passes on what came of them.
#include "ArrangeMenu.h"

#include "CoreText.h"
#include "StudioDocument.h"

namespace Studio {

namespace {

// Turns a constant table of commands into menu actions and routes each of them to the document.
// The constructor walks the table once, wires each action's trigger to Run and keeps the action
// paired with its arrangement. UpdateEnabled goes over those pairs whenever the selection changes
// and lets the document decide which commands are possible. Run has the document carry a command
// out and emits Told for a refusal or when nothing changed; a command that did change something
// ends without a message.
struct TCommand {
  Designer::TArrangement Arrangement;
  const char* Name;  // the action's object name
  // Text and Tip are stored untranslated: QT_TRANSLATE_NOOP only marks them for extraction, and
  // the constructor's tr looks them up. The context written in the table must stay the class's
  // own, Studio::ArrangeMenu, or tr finds no translation.
  const char* Text;
  const char* Tip;
  bool SeparatorBefore;
};

// The anchor, the component the others follow, is the first selected: the one whose values the
// inspector's expressions read, named in the status bar.
constexpr TCommand kCommands[] = {
    {Designer::TArrangement::AlignLefts, "alignLeftsAction",
     QT_TRANSLATE_NOOP("Studio::ArrangeMenu", "Align &Lefts"),
     QT_TRANSLATE_NOOP(
         "Studio::ArrangeMenu",
         "Move the selected components so their left edges line up with the first selected"),
     false},
    {Designer::TArrangement::AlignRights, "alignRightsAction",
     QT_TRANSLATE_NOOP("Studio::ArrangeMenu", "Align &Rights"),
     QT_TRANSLATE_NOOP(
         "Studio::ArrangeMenu",
         "Move the selected components so their right edges line up with the first selected"),
     false},
    {Designer::TArrangement::AlignTops, "alignTopsAction",
     QT_TRANSLATE_NOOP("Studio::ArrangeMenu", "Align &Tops"),
     QT_TRANSLATE_NOOP(
         "Studio::ArrangeMenu",
         "Move the selected components so their top edges line up with the first selected"),
     false},
    {Designer::TArrangement::AlignBottoms, "alignBottomsAction",
     QT_TRANSLATE_NOOP("Studio::ArrangeMenu", "Align &Bottoms"),
     QT_TRANSLATE_NOOP(
         "Studio::ArrangeMenu",
         "Move the selected components so their bottom edges line up with the first selected"),
     false},
    {Designer::TArrangement::AlignCentres, "alignCentresAction",
     QT_TRANSLATE_NOOP("Studio::ArrangeMenu", "Align &Centres"),
     QT_TRANSLATE_NOOP("Studio::ArrangeMenu",
                       "Move the selected components left or right so their centres stand under "
                       "the first selected's"),
     true},
    {Designer::TArrangement::AlignMiddles, "alignMiddlesAction",
     QT_TRANSLATE_NOOP("Studio::ArrangeMenu", "Align &Middles"),
     QT_TRANSLATE_NOOP("Studio::ArrangeMenu",
                       "Move the selected components up or down so their middles are level with "
                       "the first selected's"),
     false},
    {Designer::TArrangement::SameWidth, "sameWidthAction",
     QT_TRANSLATE_NOOP("Studio::ArrangeMenu", "Same &Width"),
     QT_TRANSLATE_NOOP("Studio::ArrangeMenu",
                       "Give the selected components the width of the first selected"),
     true},
    {Designer::TArrangement::SameHeight, "sameHeightAction",
     QT_TRANSLATE_NOOP("Studio::ArrangeMenu", "Same &Height"),
     QT_TRANSLATE_NOOP("Studio::ArrangeMenu",
                       "Give the selected components the height of the first selected"),
     false},
    {Designer::TArrangement::SpaceAcross, "spaceAcrossAction",
     QT_TRANSLATE_NOOP("Studio::ArrangeMenu", "Space Evenly &Across"),
     QT_TRANSLATE_NOOP("Studio::ArrangeMenu",
                       "Give three or more selected components equal gaps from left to right; the "
                       "outermost two stay"),
     true},
    {Designer::TArrangement::SpaceDown, "spaceDownAction",
     QT_TRANSLATE_NOOP("Studio::ArrangeMenu", "Space Evenly &Down"),
     QT_TRANSLATE_NOOP("Studio::ArrangeMenu",
                       "Give three or more selected components equal gaps from top to bottom; the "
                       "outermost two stay"),
     false},
};

}  // namespace

// The document is held by reference and must outlive the menu.
ArrangeMenu::ArrangeMenu(StudioDocument& document, QWidget* parent)
    : QMenu(tr("&Arrange"), parent), FDocument(document) {
  setObjectName("arrangeMenu");
  // A QMenu does not show its actions' tooltips unless told to.
  setToolTipsVisible(true);
  for (const TCommand& command : kCommands) {
    // The flag sits on the first command of a group, so the line is added before its action.
    if (command.SeparatorBefore) addSeparator();
    QAction* action = addAction(tr(command.Text));
    action->setObjectName(command.Name);
    action->setStatusTip(tr(command.Tip));
    action->setToolTip(tr(command.Tip));
    // The lambda captures this copy by value, so each action keeps its own arrangement after the
    // loop has moved on.
    const Designer::TArrangement arrangement = command.Arrangement;
    connect(action, &QAction::triggered, this, [this, arrangement] { Run(arrangement); });
    // The menu is the action's parent and owns it; the list holds a plain pointer for
    // UpdateEnabled.
    FCommands.emplace_back(action, arrangement);
  }
  connect(&FDocument, &StudioDocument::SelectionChanged, this, &ArrangeMenu::UpdateEnabled);
  // The signal reports only later changes, so the state for the present selection is set here,
  // after FCommands is filled.
  UpdateEnabled();
}

ArrangeMenu::~ArrangeMenu() = default;

void ArrangeMenu::UpdateEnabled() {
  for (const auto& [action, arrangement] : FCommands)
    action->setEnabled(FDocument.CanArrange(arrangement));
}

void ArrangeMenu::Run(Designer::TArrangement arrangement) {
  // Arrange reports through both: `message` is used only when it returns false, `changed` only
  // when it returns true.
  bool changed = false;
  std::string message;
  if (!FDocument.Arrange(arrangement, changed, message)) {
    emit Told(FromStd(message));
  } else if (!changed) {
    // The command succeeded but the form looks the same, so the person is told why.
    emit Told(tr("The selected components are arranged so already; nothing was changed."));
  }
}

}  // namespace Studio
