// Initialising the plugin: the package is loaded the first time, and when it cannot be, Qt
// Designer's message log says so once and every cell keeps Qt Designer's own behaviour.
#include "ExpressionPlugin.h"

#include <QCoreApplication>
#include <QDesignerFormEditorInterface>
#include <QVariant>

#include "ExpressionCells.h"
#include "PackageSession.h"

namespace QtDesignerHost {

TExpressionPlugin::TExpressionPlugin(QObject* parent) : QObject(parent) {}
TExpressionPlugin::~TExpressionPlugin() = default;

void TExpressionPlugin::initialize(QDesignerFormEditorInterface* core) {
  if (FCore != nullptr || core == nullptr) return;
  FCore = core;
  const TPackageSession& session = TPackageSession::Instance();
  if (!session.Ready()) {
    // Once per process, whichever copy of the plugin gets here first.
    static const char* const kTold = "kestrumToldPackageProblem";
    if (!qApp->property(kTold).toBool()) {
      qApp->setProperty(kTold, true);
      qWarning(
          "Kestrum: %s The numeric cells of the property editor keep Qt Designer's own "
          "behaviour.",
          session.Problem().c_str());
    }
    return;
  }
  TExpressionCells::Attach(core);
}

}  // namespace QtDesignerHost
