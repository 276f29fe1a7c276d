// The plugin Qt Designer loads from its designer plugin folder. It owns nothing of the form:
// once initialised with the form editor core, it attaches the expression cells to the core's
// property editor, which Qt Designer may build before or after it.
#pragma once

#include <QDesignerFormEditorInterface>
#include <QDesignerFormEditorPluginInterface>
#include <QObject>
#include <QPointer>

namespace QtDesignerHost {

class TExpressionCells;

class TExpressionPlugin : public QObject, public QDesignerFormEditorPluginInterface {
  Q_OBJECT
  Q_PLUGIN_METADATA(IID "org.qt-project.Qt.Designer.QDesignerFormEditorPluginInterface" FILE
                        "ExpressionPlugin.json")
  Q_INTERFACES(QDesignerFormEditorPluginInterface)

 public:
  explicit TExpressionPlugin(QObject* parent = nullptr);
  ~TExpressionPlugin() override;

  bool isInitialized() const override { return FCore != nullptr; }
  void initialize(QDesignerFormEditorInterface* core) override;
  QAction* action() const override { return nullptr; }
  QDesignerFormEditorInterface* core() const override { return FCore; }

 private:
  // Qt keeps one instance of a plugin per process; a host that makes a new core after the first
  // is gone initialises it again.
  QPointer<QDesignerFormEditorInterface> FCore;
};

}  // namespace QtDesignerHost
