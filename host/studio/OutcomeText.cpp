// The strip's own texts, each a whole sentence for the translators.
#include "OutcomeText.h"

#include <QCoreApplication>
#include <QLocale>
#include <QStringList>

namespace Studio {

namespace {}  // namespace

// Values takes precedence over Shown, which is used only when Values is empty.
QString AcceptedText(const TCellOutcome& outcome) {
  if (outcome.Values.empty()) return "= " + QString::fromStdString(outcome.Shown);
  QStringList values;
  for (const std::string& value : outcome.Values) values << QString::fromStdString(value);
  const QString list = values.join(", ");
  // Count may exceed the values carried: with 53, 61, 70 and a Count of 12 the text becomes "= 53,
  // 61, 70, … (12 in all)".
  if (outcome.Count <= outcome.Values.size()) return "= " + list;
  // Both arguments go into one arg call, so a "%2" inside a value is not taken for a placeholder,
  // as it would be with chained calls.
  return QCoreApplication::translate("PreviewLine", "= %1, … (%2 in all)")
      .arg(list, QLocale().toString(static_cast<qulonglong>(outcome.Count)));
}

QString RefusalNote(const TCellOutcome& outcome) {
  QStringList lines;
  if (outcome.Count > 1 && !outcome.Refusing.empty()) {
    lines << QCoreApplication::translate(
                 "PreviewLine", "%1 is the first of the %2 selected components to refuse it.")
                 .arg(QString::fromStdString(outcome.Refusing),
                      QLocale().toString(static_cast<qulonglong>(outcome.Count)));
  }
  const auto& names = outcome.Suggestions;
  // The index is unchecked; each case below reads only positions its size guarantees.
  const auto name = [&names](std::size_t i) { return QString::fromStdString(names[i]); };
  switch (names.size()) {
    case 0:
      break;
    case 1:
      lines << QCoreApplication::translate("PreviewLine", "Did you mean %1?").arg(name(0));
      break;
    case 2:
      lines << QCoreApplication::translate("PreviewLine", "Did you mean %1 or %2?")
                   .arg(name(0), name(1));
      break;
    // Three or more names end here, and those past the third are dropped.
    default:
      lines << QCoreApplication::translate("PreviewLine", "Did you mean %1, %2 or %3?")
                   .arg(name(0), name(1), name(2));
      break;
  }
  // With no lines the result is empty, on which PreviewLine::Show hides its note.
  return lines.join('\n');
}

}  // namespace Studio
