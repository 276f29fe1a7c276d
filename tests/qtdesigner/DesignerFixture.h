// Qt Designer's own components in this process, on the offscreen platform: the form editor core,
// its property editor, object inspector and integration, the plugins from QT_PLUGIN_PATH (the
// build's plugins/ folder), and a form window loaded from a .ui text.
#pragma once

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <memory>

class QDesignerFormEditorInterface;
class QDesignerFormWindowInterface;
class QDesignerPropertySheetExtension;
class QAbstractSpinBox;
class QLineEdit;
class QTreeView;
class QUndoStack;

namespace QtDesignerTests {

// A form with two push buttons and a double spin box.
QString SampleForm();

// Initialises every form editor plugin the core found, as the `designer` program does.
void InitializePlugins(QDesignerFormEditorInterface* core);

class TDesignerFixture {
 public:
  // With `pluginsFirst`, the plugins are initialised before the property editor exists, as the
  // `designer` program does; otherwise after it.
  explicit TDesignerFixture(const QString& form = SampleForm(), bool pluginsFirst = false);
  ~TDesignerFixture();

  QDesignerFormEditorInterface* Core() const { return FCore; }
  QDesignerFormWindowInterface* Form() const { return FForm; }
  QUndoStack* History() const;
  QWidget* Widget(const QString& name) const;
  QDesignerPropertySheetExtension* Sheet(QObject* object) const;
  QVariant Value(const QString& widget, const QString& property) const;

  // Selects the widgets (the first is the property editor's object).
  void Select(const QStringList& names);
  // Opens the editor of the cell whose row is `row` under `parent` (empty: a top-level
  // property) and gives it the keyboard focus; nullptr when there is none.
  QWidget* OpenCell(const QString& parent, const QString& row);
  QLineEdit* LineOf(QWidget* cell) const;
  // The preview strip beside the cell, when shown.
  QString PreviewText() const;
  bool PreviewShown() const;
  // The form as Qt Designer would save it.
  QString Saved() const;
  QWidget* Window() const { return FWindow.get(); }
  QTreeView* Tree() const;

 private:
  std::unique_ptr<QWidget> FWindow;
  QDesignerFormEditorInterface* FCore = nullptr;
  QDesignerFormWindowInterface* FForm = nullptr;
};

}  // namespace QtDesignerTests
