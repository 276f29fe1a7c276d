// Row tooltips. Asked for only when a tooltip is shown, so the default is read then and the grid
// pays nothing for it while it paints.
#include "RowToolTip.h"

#include <QCoreApplication>
#include <QStringList>

namespace Studio {

namespace {

QString FromStd(const std::string& text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QString Tr(const char* text) { return QCoreApplication::translate("RowToolTip", text); }

}  // namespace

QString RowToolTip(const Designer::TDesigner& core, const std::string& path) {
  const std::optional<Designer::TRowFacts> facts = core.RowFacts(path);
  if (!facts) return {};
  QStringList lines;
  lines << Tr("%1: %2").arg(FromStd(facts->Path), FromStd(facts->TypeName));
  if (facts->Range) {
    lines << Tr("Range: %1 to %2")
                 .arg(QString::number(facts->Range->Lower), QString::number(facts->Range->Upper));
  }
  if (facts->Default) {
    lines << (facts->Default->empty() ? Tr("Default: (empty)")
                                      : Tr("Default: %1").arg(FromStd(*facts->Default)));
  } else if (facts->DefaultsDiffer) {
    lines << Tr("Default: differs between the selected classes");
  }
  // The Name row is the designer's own: no editor and no class declares it.
  if (!facts->EditorClass.empty()) lines << Tr("Editor: %1").arg(FromStd(facts->EditorClass));
  if (!facts->DeclaringClass.empty())
    lines << Tr("Declared by: %1").arg(FromStd(facts->DeclaringClass));
  return lines.join('\n');
}

}  // namespace Studio
