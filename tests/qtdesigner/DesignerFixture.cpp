// Building Qt Designer's components as its own program does, minus the main window.
#include "DesignerFixture.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QDesignerComponents>
#include <QDesignerFormEditorInterface>
#include <QDesignerFormEditorPluginInterface>
#include <QDesignerFormWindowCursorInterface>
#include <QDesignerFormWindowInterface>
#include <QDesignerFormWindowManagerInterface>
#include <QDesignerIntegration>
#include <QDesignerObjectInspectorInterface>
#include <QDesignerPropertyEditorInterface>
#include <QDesignerPropertySheetExtension>
#include <QExtensionManager>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTreeView>
#include <QUndoStack>

namespace QtDesignerTests {

// Runs Qt Designer's form editor inside a plain window, so that tests can load a form, edit it as
// a user would and read back the result. The constructor wires core, property editor, object
// inspector and integration together, then loads the XML into a form window. After that, a test
// selects widgets, which points the property editor at one of them, and opens a cell in the
// property tree to type into it. Results are read from the property sheets, the undo stack, the
// preview label or the saved XML. The core is shared by all of this and outlives the form and the
// editors.
QString SampleForm() {
  return QStringLiteral(R"(<?xml version="1.0" encoding="UTF-8"?>
<ui version="4.0">
 <class>Sample</class>
 <widget class="QWidget" name="Sample">
  <property name="geometry"><rect><x>0</x><y>0</y><width>400</width><height>300</height></rect></property>
  <widget class="QPushButton" name="okButton">
   <property name="geometry"><rect><x>10</x><y>20</y><width>100</width><height>30</height></rect></property>
   <property name="text"><string>OK</string></property>
  </widget>
  <widget class="QPushButton" name="cancelButton">
   <property name="geometry"><rect><x>10</x><y>60</y><width>140</width><height>30</height></rect></property>
   <property name="text"><string>Cancel</string></property>
  </widget>
  <widget class="QDoubleSpinBox" name="ratio">
   <property name="geometry"><rect><x>10</x><y>100</y><width>100</width><height>24</height></rect></property>
  </widget>
 </widget>
 <resources/>
 <connections/>
</ui>
)");
}

// This host constructs the form editor plugins it finds but leaves initialising them to the
// program, as Qt Designer's workbench does.
void InitializePlugins(QDesignerFormEditorInterface* core) {
  QDesignerComponents::initializePlugins(core);
  for (QObject* plugin : core->pluginInstances()) {
    if (auto* editor = qobject_cast<QDesignerFormEditorPluginInterface*>(plugin)) {
      // Plugins without this interface fail the cast and are skipped, and the check keeps one that
      // is already initialised from being initialised twice.
      if (!editor->isInitialized()) editor->initialize(core);
    }
  }
}

// pluginsFirst chooses whether plugins are initialised before the property editor, inspector and
// integration exist or after them. Either way it happens before the form window is created, so the
// form's contents load with the plugins ready.
TDesignerFixture::TDesignerFixture(const QString& form, bool pluginsFirst)
    : FWindow(std::make_unique<QWidget>()) {
  FWindow->resize(900, 700);
  FCore = QDesignerComponents::createFormEditor(nullptr);
  if (pluginsFirst) InitializePlugins(FCore);
  auto* layout = new QHBoxLayout(FWindow.get());
  QDesignerPropertyEditorInterface* properties =
      QDesignerComponents::createPropertyEditor(FCore, FWindow.get());
  FCore->setPropertyEditor(properties);
  QDesignerObjectInspectorInterface* inspector =
      QDesignerComponents::createObjectInspector(FCore, FWindow.get());
  FCore->setObjectInspector(inspector);
  // The core is the parent, so deleting the core also deletes the integration.
  new QDesignerIntegration(FCore, FCore);
  if (!pluginsFirst) InitializePlugins(FCore);
  FForm = FCore->formWindowManager()->createFormWindow(FWindow.get());
  FCore->formWindowManager()->addFormWindow(FForm);
  FForm->setContents(form);
  FCore->formWindowManager()->setActiveFormWindow(FForm);
  // Form and property editor share spare width equally through stretch 1; the inspector has
  // stretch 0.
  layout->addWidget(FForm, 1);
  layout->addWidget(inspector);
  layout->addWidget(properties, 1);
  FWindow->show();
  QApplication::processEvents();
}

TDesignerFixture::~TDesignerFixture() {
  // The form goes before the editors that show it, and the core last.
  FCore->formWindowManager()->removeFormWindow(FForm);
  // The form is a child of the window, and deleting it here detaches it, so the reset below
  // doesn't delete it again.
  delete FForm;
  // Destroys the property editor and the inspector, which are children of the window, while the
  // core they were built on still exists.
  FWindow.reset();
  delete FCore;
  // What the core and its editors left for later (deferred deletes, zero-time timers) runs now,
  // while what it refers to still means this fixture, not in the middle of the next one.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QApplication::processEvents();
}

QUndoStack* TDesignerFixture::History() const { return FForm->commandHistory(); }

QWidget* TDesignerFixture::Widget(const QString& name) const {
  // findChild looks only at descendants, so the container itself has to be compared separately. An
  // unknown name gives null.
  if (FForm->mainContainer()->objectName() == name) return FForm->mainContainer();
  return FForm->mainContainer()->findChild<QWidget*>(name);
}

QDesignerPropertySheetExtension* TDesignerFixture::Sheet(QObject* object) const {
  return qt_extension<QDesignerPropertySheetExtension*>(FCore->extensionManager(), object);
}

QVariant TDesignerFixture::Value(const QString& widget, const QString& property) const {
  // Reads through Designer's sheet, not the widget's own properties. The widget must exist in the
  // form.
  QDesignerPropertySheetExtension* sheet = Sheet(Widget(widget));
  return sheet->property(sheet->indexOf(property));
}

void TDesignerFixture::Select(const QStringList& names) {
  // False leaves the property display alone; it is set explicitly below. names must not be empty.
  // For {okButton, cancelButton}, cancelButton is selected first and okButton last, so okButton is
  // both current and shown.
  FForm->clearSelection(false);
  // The last one selected is the current one; the property editor shows the first.
  for (auto name = names.rbegin(); name != names.rend(); ++name) {
    FForm->selectWidget(Widget(*name), true);
  }
  FCore->propertyEditor()->setObject(Widget(names.front()));
  QApplication::processEvents();
}

QTreeView* TDesignerFixture::Tree() const {
  for (QTreeView* tree : FCore->propertyEditor()->findChildren<QTreeView*>()) {
    if (tree->isVisible()) return tree;
  }
  return nullptr;
}

// Finds a row by its label, clicks its value column and returns the editor that opens, or null if
// the tree, the row or the editor can't be found.
QWidget* TDesignerFixture::OpenCell(const QString& parent, const QString& row) {
  QTreeView* tree = Tree();
  if (tree == nullptr) return nullptr;
  QAbstractItemModel* model = tree->model();
  // Groups, then properties, then fields.
  std::function<QModelIndex(const QModelIndex&, const QString&, int)> find =
      [&](const QModelIndex& under, const QString& text, int depth) -> QModelIndex {
    for (int r = 0; r < model->rowCount(under); ++r) {
      const QModelIndex index = model->index(r, 0, under);
      if (index.data().toString() == text) return index;
      if (depth > 0) {
        // depth counts the levels searched below the direct children: 1 covers groups and their
        // properties, 0 only the owner's own fields. A row is compared before its children.
        if (QModelIndex found = find(index, text, depth - 1); found.isValid()) return found;
      }
    }
    return {};
  };
  QModelIndex target;
  if (parent.isEmpty()) {
    target = find({}, row, 1);
  } else {
    const QModelIndex owner = find({}, parent, 1);
    if (!owner.isValid()) return nullptr;
    // Rows under a collapsed owner have no visual rectangle, so there would be nothing to click.
    tree->expand(owner);
    target = find(owner, row, 0);
  }
  if (!target.isValid()) return nullptr;
  tree->scrollTo(target);
  QApplication::processEvents();
  const QRect cell = tree->visualRect(target.siblingAtColumn(1));
  QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, cell.center());
  // The property editor opens the cell's editor from the event loop, later on a busy machine:
  // the editor is waited for, not assumed to be there after one pass.
  const auto editorAt = [&]() -> QWidget* {
    for (QWidget* child : tree->viewport()->findChildren<QWidget*>()) {
      // A spin box contains a line edit of its own; that inner one is rejected so the spin box is
      // returned.
      if ((qobject_cast<QAbstractSpinBox*>(child) != nullptr ||
           (qobject_cast<QLineEdit*>(child) != nullptr &&
            qobject_cast<QAbstractSpinBox*>(child->parentWidget()) == nullptr)) &&
          child->isVisible() && child->geometry().isValid()) {
        const QRect at(child->mapTo(tree->viewport(), QPoint(0, 0)), child->size());
        // Only the height matters, as x is the editor's own centre. With the cell's centre at y
        // 50, an editor spanning 40 to 59 matches and one spanning 80 to 99 doesn't.
        if (at.contains(QPoint(at.center().x(), cell.center().y()))) return child;
      }
    }
    return nullptr;
  };
  QWidget* editor = nullptr;
  // The condition stores what it finds in editor while events keep running, for up to 5000 ms.
  if (QTest::qWaitFor([&] { return (editor = editorAt()) != nullptr; }, 5000)) {
    editor->setFocus(Qt::MouseFocusReason);
    QApplication::processEvents();
    return editor;
  }
  return nullptr;
}

QLineEdit* TDesignerFixture::LineOf(QWidget* cell) const {
  if (auto* line = qobject_cast<QLineEdit*>(cell)) return line;
  // Covers a spin box, whose line edit is a direct child. cell must not be null, so check
  // OpenCell's result first.
  return cell->findChild<QLineEdit*>(QString(), Qt::FindDirectChildrenOnly);
}

QString TDesignerFixture::PreviewText() const {
  auto* label = FCore->propertyEditor()->findChild<QLabel*>("kestrumPreview");
  // An empty result can mean no label or a label without text.
  return label != nullptr ? label->text() : QString();
}

bool TDesignerFixture::PreviewShown() const {
  auto* label = FCore->propertyEditor()->findChild<QLabel*>("kestrumPreview");
  // isVisible is also false when a parent of the label is hidden.
  return label != nullptr && label->isVisible();
}

QString TDesignerFixture::Saved() const { return FForm->contents(); }

}  // namespace QtDesignerTests
