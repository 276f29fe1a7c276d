// Row tooltips. Asked for only when a tooltip is shown, so the default is read then and the grid
// pays nothing for it while it paints.
#include "RowToolTip.h"

#include <QCoreApplication>
#include <QStringList>

#include "CoreText.h"

namespace Studio {

QString RowToolTip(const Designer::TDesigner& core, const std::string& path) {
  const std::optional<Designer::TRowFacts> facts = core.RowFacts(path);
  if (!facts) return {};
  QStringList lines;
  lines << QCoreApplication::translate("RowToolTip", "%1: %2")
               .arg(FromStd(facts->Path), FromStd(facts->TypeName));
  if (facts->Range) {
    lines << QCoreApplication::translate("RowToolTip", "Range: %1 to %2")
                 .arg(QString::number(facts->Range->Lower), QString::number(facts->Range->Upper));
  }
  if (facts->Default) {
    lines << (facts->Default->empty()
                  ? QCoreApplication::translate("RowToolTip", "Default: (empty)")
                  : QCoreApplication::translate("RowToolTip", "Default: %1")
                        .arg(FromStd(*facts->Default)));
  } else if (facts->DefaultsDiffer) {
    lines << QCoreApplication::translate("RowToolTip",
                                         "Default: differs between the selected classes");
  }
  // The Name row is the designer's own: no editor and no class declares it.
  if (!facts->EditorClass.empty())
    lines
        << QCoreApplication::translate("RowToolTip", "Editor: %1").arg(FromStd(facts->EditorClass));
  if (!facts->DeclaringClass.empty())
    lines << QCoreApplication::translate("RowToolTip", "Declared by: %1")
                 .arg(FromStd(facts->DeclaringClass));
  return lines.join('\n');
}

}  // namespace Studio
