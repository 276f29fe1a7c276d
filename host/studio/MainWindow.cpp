// The main window. It wires the parts together and asks the person before anything that would
// lose work; what a file, an edit or an undo step does is the document's to decide.
#include "MainWindow.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollArea>
#include <QSettings>
#include <QSplitter>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "CellDelegate.h"
#include "ComponentList.h"
#include "ComponentPalette.h"
#include "FormCanvas.h"
#include "FormTitle.h"
#include "InspectorGrid.h"
#include "ObjectTreePane.h"
#include "SysUtils.h"

namespace Studio {

namespace {

constexpr int kRecentCount = 8;
constexpr int kStatusTimeout = 8000;
const char* const kRecentKey = "recentFiles";

QString FromStd(const std::string& text) {
  return QString::fromUtf8(text.data(), static_cast<int>(text.size()));
}

// A name in the status line or the title, as messages show names: a huge one (a form file may
// hold one) by its start and its length.
QString NameShown(const std::string& name) { return FromStd(SysUtils::ShortenToken(name)); }

}  // namespace

MainWindow::MainWindow(StudioDocument& document, QWidget* parent)
    : QMainWindow(parent), FDocument(document) {
  setObjectName("mainWindow");
  FList = new ComponentList(FDocument);
  FCanvas = new FormCanvas(FDocument);
  FCanvasArea = new QScrollArea;
  FCanvasArea->setObjectName("canvasArea");
  FCanvasArea->setWidget(FCanvas);
  FCanvasArea->setWidgetResizable(true);
  FCanvasArea->setBackgroundRole(QPalette::Dark);

  FInspector = new InspectorGrid(FDocument);

  // The form's title strip stands above the canvas, as the title bar stands above a window.
  auto* formArea = new QWidget;
  formArea->setObjectName("formArea");
  auto* formLayout = new QVBoxLayout(formArea);
  formLayout->setContentsMargins(0, 0, 0, 0);
  formLayout->setSpacing(0);
  formLayout->addWidget(new FormTitle(FDocument));
  formLayout->addWidget(FCanvasArea, 1);

  auto* splitter = new QSplitter(Qt::Horizontal);
  splitter->addWidget(new ObjectTreePane(FList));
  splitter->addWidget(formArea);
  splitter->addWidget(FInspector);
  splitter->setStretchFactor(0, 0);
  splitter->setStretchFactor(1, 1);
  splitter->setStretchFactor(2, 0);
  splitter->setSizes({170, 560, 360});
  setCentralWidget(splitter);

  CreateActions();
  CreateMenus();
  statusBar()->setObjectName("statusBar");
  auto* reading = new QLabel;
  reading->setObjectName("selectionLabel");
  statusBar()->addPermanentWidget(reading);

  connect(FCanvas, &FormCanvas::ChangeRefused, this, &MainWindow::ShowRefusal);
  FCanvas->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(FCanvas, &QWidget::customContextMenuRequested, this, &MainWindow::ShowCanvasMenu);
  connect(&FDocument, &StudioDocument::StateChanged, this, &MainWindow::UpdateTitle);
  connect(&FDocument, &StudioDocument::SelectionChanged, reading, [this, reading] {
    const auto& selection = FDocument.Selection();
    if (selection.empty()) {
      reading->setText("Nothing selected");
    } else if (selection.size() == 1) {
      reading->setText(NameShown(selection.front()->Name));
    } else {
      reading->setText(QString("%1 selected; expressions read %2")
                           .arg(selection.size())
                           .arg(NameShown(selection.front()->Name)));
    }
  });
  emit FDocument.SelectionChanged();
  UpdateTitle();
  UpdateRecentMenu();
  resize(1120, 760);
}

MainWindow::~MainWindow() = default;

void MainWindow::CreateActions() {
  const QStyle* look = style();
  FNewAction = new QAction(look->standardIcon(QStyle::SP_FileIcon), "&New", this);
  FNewAction->setObjectName("newAction");
  FNewAction->setShortcut(QKeySequence::New);
  connect(FNewAction, &QAction::triggered, this, &MainWindow::NewForm);
  FOpenAction = new QAction(look->standardIcon(QStyle::SP_DialogOpenButton), "&Open...", this);
  FOpenAction->setObjectName("openAction");
  FOpenAction->setShortcut(QKeySequence::Open);
  connect(FOpenAction, &QAction::triggered, this, &MainWindow::Open);
  FSaveAction = new QAction(look->standardIcon(QStyle::SP_DialogSaveButton), "&Save", this);
  FSaveAction->setObjectName("saveAction");
  FSaveAction->setShortcut(QKeySequence::Save);
  connect(FSaveAction, &QAction::triggered, this, &MainWindow::Save);
  FSaveAsAction = new QAction("Save &As...", this);
  FSaveAsAction->setObjectName("saveAsAction");
  FSaveAsAction->setShortcut(QKeySequence::SaveAs);
  connect(FSaveAsAction, &QAction::triggered, this, &MainWindow::SaveAs);
  FQuitAction = new QAction("&Quit", this);
  FQuitAction->setObjectName("quitAction");
  FQuitAction->setShortcut(QKeySequence::Quit);
  connect(FQuitAction, &QAction::triggered, this, &QWidget::close);

  FUndoAction = new QAction(look->standardIcon(QStyle::SP_ArrowBack), "&Undo", this);
  FUndoAction->setObjectName("undoAction");
  FUndoAction->setShortcut(QKeySequence::Undo);
  connect(FUndoAction, &QAction::triggered, this, [this] { FDocument.Undo(); });
  FRedoAction = new QAction(look->standardIcon(QStyle::SP_ArrowForward), "&Redo", this);
  FRedoAction->setObjectName("redoAction");
  FRedoAction->setShortcut(QKeySequence::Redo);
  connect(FRedoAction, &QAction::triggered, this, [this] { FDocument.Redo(); });
  FSelectAllAction = new QAction("Select &All", this);
  FSelectAllAction->setObjectName("selectAllAction");
  FSelectAllAction->setShortcut(QKeySequence::SelectAll);
  // Inside a text field Select All is the field's own; on the canvas and the list it is the form's.
  FSelectAllAction->setShortcutContext(Qt::WidgetWithChildrenShortcut);
  connect(FSelectAllAction, &QAction::triggered, this, [this] { FDocument.SelectAll(); });
  FCanvasArea->addAction(FSelectAllAction);
  FList->addAction(FSelectAllAction);

  // The composing commands act on the canvas and the list; in a text field the same keys are
  // the field's own.
  const auto composing = [this](QAction* action, const char* name, QKeySequence keys) {
    action->setObjectName(name);
    action->setShortcut(keys);
    action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    FCanvasArea->addAction(action);
    FList->addAction(action);
  };
  FCutAction = new QAction(look->standardIcon(QStyle::SP_DialogDiscardButton), "Cu&t", this);
  composing(FCutAction, "cutAction", QKeySequence::Cut);
  connect(FCutAction, &QAction::triggered, this, [this] { CopyToClipboard(true); });
  FCopyAction = new QAction("&Copy", this);
  composing(FCopyAction, "copyAction", QKeySequence::Copy);
  connect(FCopyAction, &QAction::triggered, this, [this] { CopyToClipboard(false); });
  FPasteAction = new QAction("&Paste", this);
  composing(FPasteAction, "pasteAction", QKeySequence::Paste);
  connect(FPasteAction, &QAction::triggered, this, &MainWindow::PasteFromClipboard);
  FDuplicateAction = new QAction("D&uplicate", this);
  composing(FDuplicateAction, "duplicateAction", QKeySequence(Qt::CTRL | Qt::Key_D));
  connect(FDuplicateAction, &QAction::triggered, this,
          [this] { Compose(&StudioDocument::Duplicate); });
  FDeleteAction = new QAction(look->standardIcon(QStyle::SP_TrashIcon), "&Delete", this);
  composing(FDeleteAction, "deleteAction", QKeySequence::Delete);
  connect(FDeleteAction, &QAction::triggered, this,
          [this] { Compose(&StudioDocument::DeleteSelection); });
  FFrontAction = new QAction("Bring to &Front", this);
  FFrontAction->setObjectName("frontAction");
  connect(FFrontAction, &QAction::triggered, this,
          [this] { Compose(&StudioDocument::BringToFront); });
  FBackAction = new QAction("Send to &Back", this);
  FBackAction->setObjectName("backAction");
  connect(FBackAction, &QAction::triggered, this, [this] { Compose(&StudioDocument::SendToBack); });

  FPackagesAction = new QAction("&Packages...", this);
  FPackagesAction->setObjectName("packagesAction");
  connect(FPackagesAction, &QAction::triggered, this, &MainWindow::ShowPackages);
}

void MainWindow::CreateMenus() {
  QMenu* file = menuBar()->addMenu("&File");
  file->addAction(FNewAction);
  file->addAction(FOpenAction);
  FRecentMenu = file->addMenu("Open &Recent");
  FRecentMenu->setObjectName("recentMenu");
  file->addSeparator();
  file->addAction(FSaveAction);
  file->addAction(FSaveAsAction);
  file->addSeparator();
  file->addAction(FQuitAction);

  QMenu* edit = menuBar()->addMenu("&Edit");
  edit->addAction(FUndoAction);
  edit->addAction(FRedoAction);
  edit->addSeparator();
  edit->addAction(FCutAction);
  edit->addAction(FCopyAction);
  edit->addAction(FPasteAction);
  edit->addAction(FDuplicateAction);
  edit->addAction(FDeleteAction);
  edit->addSeparator();
  edit->addAction(FFrontAction);
  edit->addAction(FBackAction);
  edit->addSeparator();
  edit->addAction(FSelectAllAction);

  QMenu* help = menuBar()->addMenu("&Help");
  help->addAction(FPackagesAction);

  QToolBar* tools = addToolBar("Main");
  tools->setObjectName("mainToolBar");
  tools->setMovable(false);
  tools->addAction(FNewAction);
  tools->addAction(FOpenAction);
  tools->addAction(FSaveAction);
  tools->addSeparator();
  tools->addAction(FUndoAction);
  tools->addAction(FRedoAction);
  tools->addSeparator();
  tools->addAction(FDeleteAction);
  addToolBar(new ComponentPalette(FDocument, *FCanvas, this));
}

void MainWindow::ShowCanvasMenu(const QPoint& place) {
  QMenu menu(this);
  menu.setObjectName("canvasMenu");
  menu.addAction(FFrontAction);
  menu.addAction(FBackAction);
  menu.addSeparator();
  menu.addAction(FCutAction);
  menu.addAction(FCopyAction);
  menu.addAction(FPasteAction);
  menu.addAction(FDuplicateAction);
  menu.addAction(FDeleteAction);
  menu.exec(FCanvas->mapToGlobal(place));
}

void MainWindow::Compose(bool (StudioDocument::*request)(std::string& message)) {
  std::string message;
  if (!(FDocument.*request)(message)) ShowRefusal(FromStd(message));
}

void MainWindow::CopyToClipboard(bool cut) {
  std::string text, message;
  if (!(cut ? FDocument.Cut(text, message) : FDocument.Copy(text, message))) {
    ShowRefusal(FromStd(message));
    return;
  }
  // The system's clipboard gets the form-file text, for another form or a text editor.
  QGuiApplication::clipboard()->setText(FromStd(text));
}

void MainWindow::PasteFromClipboard() {
  std::string message;
  const std::string text = QGuiApplication::clipboard()->text().toUtf8().toStdString();
  if (!FDocument.Paste(text, message)) {
    if (text.empty()) return ShowRefusal(FromStd(message));
    // Text that is not a form file's components is refused with the form file's message.
    QMessageBox refusal(QMessageBox::Warning, "Paste", FromStd(message), QMessageBox::Ok, this);
    refusal.setObjectName("pasteRefusal");
    refusal.exec();
  }
}

void MainWindow::UpdateTitle() {
  const QString file = FDocument.FileName().empty()
                           ? QString("not saved yet")
                           : QFileInfo(FromStd(FDocument.FileName())).fileName();
  setWindowTitle(
      QString("%1 (%2)[*] - Kestrum Studio").arg(NameShown(FDocument.Form().Name), file));
  setWindowModified(FDocument.Modified());
  FUndoAction->setEnabled(FDocument.CanUndo());
  FUndoAction->setText(FDocument.CanUndo() ? "&Undo " + FromStd(FDocument.UndoDescription())
                                           : QString("&Undo"));
  FRedoAction->setEnabled(FDocument.CanRedo());
  FRedoAction->setText(FDocument.CanRedo() ? "&Redo " + FromStd(FDocument.RedoDescription())
                                           : QString("&Redo"));
}

void MainWindow::UpdateRecentMenu() {
  FRecentMenu->clear();
  const QStringList files = QSettings().value(kRecentKey).toStringList();
  for (const QString& file : files) {
    QAction* action = FRecentMenu->addAction(file);
    connect(action, &QAction::triggered, this, [this, file] { OpenFile(file); });
  }
  FRecentMenu->setEnabled(!files.isEmpty());
}

void MainWindow::RememberRecent(const QString& fileName) {
  QSettings settings;
  QStringList files = settings.value(kRecentKey).toStringList();
  const QString path = QFileInfo(fileName).absoluteFilePath();
  files.removeAll(path);
  files.prepend(path);
  while (files.size() > kRecentCount) files.removeLast();
  settings.setValue(kRecentKey, files);
  UpdateRecentMenu();
}

bool MainWindow::MayDiscardChanges(const QString& action) {
  if (!FDocument.Modified()) return true;
  // A second request while the question is open (a signal, a second click) waits for its answer.
  if (FAsking) return false;
  FAsking = true;
  const struct TAsked {
    bool& Flag;
    ~TAsked() { Flag = false; }
  } asked{FAsking};
  QMessageBox question(QMessageBox::Warning, "Unsaved changes",
                       QString("The form %1 has changes that are not saved. Save them before %2?")
                           .arg(FromStd(FDocument.Form().Name), action),
                       QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, this);
  question.setObjectName("unsavedChangesQuestion");
  question.setDefaultButton(QMessageBox::Save);
  switch (question.exec()) {
    case QMessageBox::Save:
      return Save();
    case QMessageBox::Discard:
      return true;
    default:
      return false;
  }
}

void MainWindow::NewForm() {
  if (!MayDiscardChanges("starting a new form")) return;
  FDocument.New();
}

void MainWindow::Open() {
  if (!MayDiscardChanges("opening another form")) return;
  const QString fileName = QFileDialog::getOpenFileName(this, "Open form", QString(),
                                                        "Form files (*.json);;All files (*)");
  if (!fileName.isEmpty()) Load(fileName);
}

bool MainWindow::OpenFile(const QString& fileName) {
  return MayDiscardChanges("opening another form") && Load(fileName);
}

bool MainWindow::Load(const QString& fileName) {
  std::string message;
  if (!FDocument.Open(fileName.toStdString(), message)) {
    ShowFileRefusal("Open form", message);
    return false;
  }
  RememberRecent(fileName);
  return true;
}

bool MainWindow::Save() {
  return FDocument.FileName().empty() ? SaveAs() : SaveTo(FromStd(FDocument.FileName()));
}

bool MainWindow::SaveAs() {
  const QString fileName = QFileDialog::getSaveFileName(
      this, "Save form as", FromStd(FDocument.FileName()), "Form files (*.json);;All files (*)");
  return !fileName.isEmpty() && SaveTo(fileName);
}

bool MainWindow::SaveTo(const QString& fileName) {
  using TSaveOutcome = StudioDocument::TSaveOutcome;
  std::string message;
  TSaveOutcome outcome = FDocument.Save(fileName.toStdString(), message);
  if (outcome == TSaveOutcome::Conflict) {
    // Someone else's changes, or a file marked read-only, are the person's to give up: the core
    // says what is at stake, and only a yes writes over it.
    if (!MayOverwrite(message)) {
      statusBar()->showMessage("The form was not saved.", kStatusTimeout);
      return false;
    }
    outcome = FDocument.Save(fileName.toStdString(), message, true);
  }
  if (outcome != TSaveOutcome::Saved) {
    ShowFileRefusal("Save form", message);
    return false;
  }
  RememberRecent(fileName);
  statusBar()->showMessage("Saved " + fileName, kStatusTimeout);
  return true;
}

bool MainWindow::MayOverwrite(const std::string& conflict) {
  QMessageBox question(QMessageBox::Warning, "Save form", FromStd(conflict) + "\n\nSave over it?",
                       QMessageBox::Save | QMessageBox::Cancel, this);
  question.setObjectName("saveConflictQuestion");
  question.button(QMessageBox::Save)->setText("Save over it");
  // What is on disk is kept unless the person chooses otherwise.
  question.setDefaultButton(QMessageBox::Cancel);
  return question.exec() == QMessageBox::Save;
}

void MainWindow::ShowFileRefusal(const QString& title, const std::string& message) {
  // The form file's own message, quoted whole: it names the file and the place.
  QMessageBox refusal(QMessageBox::Warning, title, FromStd(message), QMessageBox::Ok, this);
  refusal.setObjectName("formFileRefusal");
  refusal.exec();
}

void MainWindow::ShowPackages() {
  QDialog dialog(this);
  dialog.setObjectName("packagesDialog");
  dialog.setWindowTitle("Loaded packages");
  auto* table = new QTreeWidget;
  table->setRootIsDecorated(false);
  table->setHeaderLabels({"File", "Description", "Version"});
  for (const Designer::TPackageSummary& package : FDocument.Core().Packages()) {
    table->addTopLevelItem(new QTreeWidgetItem(
        {FromStd(package.FileName), FromStd(package.Description),
         package.Version.empty() ? QString("(none)") : FromStd(package.Version)}));
  }
  if (table->topLevelItemCount() == 0)
    table->addTopLevelItem(new QTreeWidgetItem({"No package is loaded."}));
  table->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close);
  connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  auto* layout = new QVBoxLayout(&dialog);
  layout->addWidget(table);
  layout->addWidget(buttons);
  dialog.resize(720, 200);
  dialog.exec();
}

void MainWindow::ShowRefusal(const QString& message) {
  statusBar()->showMessage(message, kStatusTimeout);
}

void MainWindow::closeEvent(QCloseEvent* event) {
  if (MayDiscardChanges("quitting")) {
    event->accept();
  } else {
    event->ignore();
  }
}

}  // namespace Studio
