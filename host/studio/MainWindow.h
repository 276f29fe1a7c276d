// The studio's main window: menus, tool bar and status bar around the component list, the
// canvas and the inspector; the title names the form and its file and marks unsaved changes.
#pragma once

#include <QMainWindow>
#include <QStringList>

#include "StudioDocument.h"

class QAction;
class QMenu;
class QScrollArea;
class QSplitter;

namespace Studio {

class ComponentList;
class FormCanvas;
class InspectorGrid;

class MainWindow : public QMainWindow {
  Q_OBJECT

 public:
  explicit MainWindow(StudioDocument& document, QWidget* parent = nullptr);
  ~MainWindow() override;

  FormCanvas* Canvas() const { return FCanvas; }
  ComponentList* List() const { return FList; }
  InspectorGrid* Inspector() const { return FInspector; }

  // Opens the file in place of the open form, asking first about unsaved changes; a file that
  // is refused is reported in a dialog that quotes the message, and the open form stays.
  bool OpenFile(const QString& fileName);

 protected:
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void CreateActions();
  void CreateMenus();
  void UpdateTitle();
  void UpdateRecentMenu();
  void RememberRecent(const QString& fileName);
  // Asks what to do with unsaved changes; true when the caller may go on.
  bool MayDiscardChanges(const QString& action);
  bool Load(const QString& fileName);
  bool Save();
  bool SaveAs();
  bool SaveTo(const QString& fileName);
  // Asks whether to save over a file that has changed on disk or is read-only, with the core's
  // sentence for it; true for yes.
  bool MayOverwrite(const std::string& conflict);
  void ShowFileRefusal(const QString& title, const std::string& message);
  void NewForm();
  void Open();
  void ShowPackages();
  void ShowRefusal(const QString& message);
  void ShowCanvasMenu(const QPoint& place);
  // Runs a composing request of the document; a refusal goes to the status bar.
  void Compose(bool (StudioDocument::*request)(std::string& message));
  void CopyToClipboard(bool cut);
  void PasteFromClipboard();
  // Widens the object tree's pane until the form's row is read whole, unless the person has set
  // the panes' sizes.
  void FitTreePane();

  StudioDocument& FDocument;
  FormCanvas* FCanvas = nullptr;
  QScrollArea* FCanvasArea = nullptr;
  ComponentList* FList = nullptr;
  InspectorGrid* FInspector = nullptr;
  QSplitter* FSplitter = nullptr;
  bool FPanesSet = false;  // the person moved the splitter, now or in an earlier run

  QAction* FNewAction = nullptr;
  QAction* FOpenAction = nullptr;
  QAction* FSaveAction = nullptr;
  QAction* FSaveAsAction = nullptr;
  QAction* FQuitAction = nullptr;
  QAction* FUndoAction = nullptr;
  QAction* FRedoAction = nullptr;
  QAction* FSelectAllAction = nullptr;
  QAction* FPackagesAction = nullptr;
  QAction* FCutAction = nullptr;
  QAction* FCopyAction = nullptr;
  QAction* FPasteAction = nullptr;
  QAction* FDuplicateAction = nullptr;
  QAction* FDeleteAction = nullptr;
  QAction* FFrontAction = nullptr;
  QAction* FBackAction = nullptr;
  QAction* FForwardAction = nullptr;
  QAction* FBackwardAction = nullptr;
  QAction* FRenameAction = nullptr;
  QMenu* FArrangeMenu = nullptr;

  QMenu* FRecentMenu = nullptr;
  bool FAsking = false;
};

}  // namespace Studio
