// The studio's own words for each kind of undo step.
#include "StepText.h"

#include <QCoreApplication>

#include "CoreText.h"

namespace Studio {

namespace {

// Gives an empty text for a place past the end of Args, so a step that carries fewer arguments
// than its kind reads still gets a sentence, not a read out of bounds.
QString Arg(const Designer::TStepName& name, std::size_t index) {
  return index < name.Args.size() ? FromStd(name.Args[index]) : QString();
}

// The one component by name, or how many there are.
QString Components(const Designer::TStepName& name) {
  // Count decides here, not the length of Args: a Count of 1 gives Args[0], a Count of 3 gives "3
  // components" without reading Args at all.
  if (name.Count == 1) return Arg(name, 0);
  // Never one: one component is named.
  return QCoreApplication::translate("Studio::StepText", "%1 components").arg(name.Count);
}

QString ArrangementText(Designer::TArrangement arrangement) {
  using Designer::TArrangement;
  switch (arrangement) {
    case TArrangement::AlignLefts:
      return QCoreApplication::translate("Studio::StepText", "align lefts");
    case TArrangement::AlignRights:
      return QCoreApplication::translate("Studio::StepText", "align rights");
    case TArrangement::AlignTops:
      return QCoreApplication::translate("Studio::StepText", "align tops");
    case TArrangement::AlignBottoms:
      return QCoreApplication::translate("Studio::StepText", "align bottoms");
    case TArrangement::AlignCentres:
      return QCoreApplication::translate("Studio::StepText", "align centres");
    case TArrangement::AlignMiddles:
      return QCoreApplication::translate("Studio::StepText", "align middles");
    case TArrangement::SameWidth:
      return QCoreApplication::translate("Studio::StepText", "make same width");
    case TArrangement::SameHeight:
      return QCoreApplication::translate("Studio::StepText", "make same height");
    case TArrangement::SpaceAcross:
      return QCoreApplication::translate("Studio::StepText", "space evenly across");
    case TArrangement::SpaceDown:
      return QCoreApplication::translate("Studio::StepText", "space evenly down");
  }
  // Reached only by a value that none of the cases names; the step then has an empty text.
  return {};
}
}  // namespace

// Picks the sentence by Kind, and Kind also settles how Args is read: name and value pairs for
// Set, the old and the new name for Rename, otherwise the first entry or nothing. Each sentence is
// translated whole, with its placeholder inside, so a translation can put the name where its
// grammar wants it.
QString StepText(const Designer::TStepName& name) {
  using Designer::TStepKind;
  switch (name.Kind) {
    case TStepKind::Set: {
      QStringList parts;
      // Args holds names and values in turn: Left, 8, Top, 16 becomes "Left = 8, Top = 16".
      // Testing i + 1 leaves out a last name without a value, and is right for empty Args too,
      // where size() - 1 would wrap round. Both texts go into one arg call, so a typed "%2" is not
      // taken for a placeholder.
      for (std::size_t i = 0; i + 1 < name.Args.size(); i += 2)
        parts << QCoreApplication::translate("Studio::StepText", "%1 = %2")
                     .arg(Arg(name, i), Arg(name, i + 1));
      return QCoreApplication::translate("Studio::StepText", "set %1")
          .arg(parts.join(QCoreApplication::translate("Studio::StepText", ", ")));
    }
    case TStepKind::Move:
      return QCoreApplication::translate("Studio::StepText", "move %1").arg(Components(name));
    case TStepKind::Resize:
      return QCoreApplication::translate("Studio::StepText", "resize %1").arg(Components(name));
    case TStepKind::Add:
      return QCoreApplication::translate("Studio::StepText", "add %1").arg(Arg(name, 0));
    case TStepKind::Delete:
      return QCoreApplication::translate("Studio::StepText", "delete %1").arg(Components(name));
    case TStepKind::Cut:
      return QCoreApplication::translate("Studio::StepText", "cut %1").arg(Components(name));
    case TStepKind::Paste:
      return QCoreApplication::translate("Studio::StepText", "paste %1").arg(Components(name));
    case TStepKind::Duplicate:
      return QCoreApplication::translate("Studio::StepText", "duplicate %1").arg(Components(name));
    case TStepKind::BringToFront:
      return QCoreApplication::translate("Studio::StepText", "bring %1 to front")
          .arg(Components(name));
    case TStepKind::SendToBack:
      return QCoreApplication::translate("Studio::StepText", "send %1 to back")
          .arg(Components(name));
    case TStepKind::BringForward:
      return QCoreApplication::translate("Studio::StepText", "bring %1 forward")
          .arg(Components(name));
    case TStepKind::SendBackward:
      return QCoreApplication::translate("Studio::StepText", "send %1 backward")
          .arg(Components(name));
    case TStepKind::Rename:
      return QCoreApplication::translate("Studio::StepText", "rename %1 to %2")
          .arg(Arg(name, 0), Arg(name, 1));
    case TStepKind::Arrange:
      // The arrangement alone makes the text; neither Count nor Args is read for this kind.
      return ArrangementText(name.Arrangement);
    case TStepKind::Reset:
      return QCoreApplication::translate("Studio::StepText", "reset %1").arg(Arg(name, 0));
    case TStepKind::Scrub:
      return QCoreApplication::translate("Studio::StepText", "scrub %1").arg(Arg(name, 0));
    // Has no words of its own: it leaves the switch, and the first argument is shown as it stands,
    // untranslated.
    case TStepKind::Described:
      break;
  }
  return Arg(name, 0);
}

}  // namespace Studio
