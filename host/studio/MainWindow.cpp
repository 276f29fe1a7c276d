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
#include <algorithm>

#include "ArrangeMenu.h"
#include "CellDelegate.h"
#include "ComponentList.h"
#include "ComponentPalette.h"
#include "CoreText.h"
#include "FormCanvas.h"
#include "FormTitle.h"
#include "GridStepSetting.h"
#include "InspectorGrid.h"
#include "ObjectTreePane.h"
#include "RenameInGrid.h"
#include "StepText.h"
#include "SysUtils.h"

namespace Studio {

namespace {

// Caps the list that RememberRecent stores. With eight paths kept, a ninth goes in front and the
// one at the end is dropped.
constexpr int kRecentCount = 8;
// In milliseconds, as QStatusBar::showMessage counts them, so a message stays for 8 seconds unless
// another replaces it.
constexpr int kStatusTimeout = 8000;
// The keys under which QSettings keeps values between runs. Changing one leaves the value a person
// already has stored under the old key unread.
const char* const kRecentKey = "recentFiles";
const char* const kPanesKey = "paneSizes";
// Used twice: as the tree's starting width, and in FitTreePane as the width below which the form's
// pane is not squeezed.
constexpr int kTreePaneWidth = 170;
// The tree's pane widens for a long form name up to this, and no further: past it the canvas
// would be the one cut.
constexpr int kWidestTreePane = 320;

// A name in the status line or the title, as messages show names: a huge one (a form file may
// hold one) by its start and its length.
QString NameShown(const std::string& name) { return FromStd(SysUtils::ShortenToken(name)); }

}  // namespace

// The order of the steps matters. The panes are made first, because CreateActions adds actions to
// FCanvasArea and FList, and CreateMenus uses FCanvas. The signals are connected next, and only
// then is the first state pushed out by hand. The widgets are created without a parent and get one
// when they are put into the scroll area, the layout or the splitter, so the window deletes them
// in the end. The document is held by reference and must outlive the window.
MainWindow::MainWindow(StudioDocument& document, QWidget* parent)
    : QMainWindow(parent), FDocument(document) {
  setObjectName("mainWindow");
  FList = new ComponentList(FDocument);
  FCanvas = new FormCanvas(FDocument);
  FCanvasArea = new QScrollArea;
  FCanvasArea->setObjectName("canvasArea");
  FCanvasArea->setWidget(FCanvas);
  // Lets the canvas grow to fill the scroll area when the form is smaller than the pane.
  FCanvasArea->setWidgetResizable(true);
  FCanvasArea->setBackgroundRole(QPalette::Dark);
  // The canvas itself is the Tab stop, where the focus shows and the keys act.
  FCanvasArea->setFocusPolicy(Qt::NoFocus);

  FInspector = new InspectorGrid(FDocument);

  // The form's title strip stands above the canvas, as the title bar stands above a window.
  auto* formArea = new QWidget;
  formArea->setObjectName("formArea");
  auto* formLayout = new QVBoxLayout(formArea);
  formLayout->setContentsMargins(0, 0, 0, 0);
  formLayout->setSpacing(0);
  formLayout->addWidget(new FormTitle(FDocument));
  formLayout->addWidget(FCanvasArea, 1);

  FSplitter = new QSplitter(Qt::Horizontal);
  FSplitter->setObjectName("panes");
  FSplitter->addWidget(new ObjectTreePane(FList));
  FSplitter->addWidget(formArea);
  FSplitter->addWidget(FInspector);
  // Only the middle pane has a stretch factor, so width gained by enlarging the window goes to the
  // canvas, while the tree and the inspector keep theirs.
  FSplitter->setStretchFactor(0, 0);
  FSplitter->setStretchFactor(1, 1);
  FSplitter->setStretchFactor(2, 0);
  // These defaults must be set before restoreState below. In a first run nothing is stored,
  // restoreState returns false for the empty bytes, and 170, 560 and 360 stand with FPanesSet
  // false, which leaves FitTreePane free to widen the tree.
  FSplitter->setSizes({kTreePaneWidth, 560, 360});
  // The sizes a person gave the panes come back in the next run, as the recent files do.
  FPanesSet = FSplitter->restoreState(QSettings().value(kPanesKey).toByteArray());
  // splitterMoved comes from dragging a handle, not from setSizes, so the widening done by
  // FitTreePane is neither stored nor taken for the person's choice.
  connect(FSplitter, &QSplitter::splitterMoved, this, [this] {
    FPanesSet = true;
    QSettings().setValue(kPanesKey, FSplitter->saveState());
  });
  setCentralWidget(FSplitter);

  // Must come before CreateMenus, which puts the action pointers and FArrangeMenu into the menus;
  // until this call they are null.
  CreateActions();
  CreateMenus();
  statusBar()->setObjectName("statusBar");
  auto* reading = new QLabel;
  reading->setObjectName("selectionLabel");
  // A permanent widget stays visible while showMessage shows its passing texts, so the selection
  // can be read beside a refusal.
  statusBar()->addPermanentWidget(reading);

  connect(FCanvas, &FormCanvas::ChangeRefused, this, &MainWindow::ShowRefusal);
  connect(FCanvas, &FormCanvas::Noted, this, &MainWindow::ShowRefusal);
  connect(FInspector, &InspectorGrid::Refused, this, &MainWindow::ShowRefusal);
  // With this policy Qt emits customContextMenuRequested instead of calling the canvas's own
  // context menu handler.
  FCanvas->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(FCanvas, &QWidget::customContextMenuRequested, this, &MainWindow::ShowCanvasMenu);
  connect(&FDocument, &StudioDocument::StateChanged, this, &MainWindow::UpdateTitle);
  // The label is the connection's context object, so the connection ends with the label and the
  // captured pointer is not used after that.
  connect(&FDocument, &StudioDocument::SelectionChanged, reading, [this, reading] {
    const auto& selection = FDocument.Selection();
    if (selection.empty()) {
      reading->setText(tr("Nothing selected"));
    } else if (selection.size() == 1) {
      reading->setText(NameShown(selection.front()->Name));
    } else {
      // With three components selected and Button1 first among them, this reads "3 selected;
      // expressions read Button1".
      reading->setText(tr("%1 selected; expressions read %2")
                           .arg(selection.size())
                           .arg(NameShown(selection.front()->Name)));
    }
  });
  // Another form, or a new name for this one, can make the form's row in the tree wider than its
  // pane.
  connect(&FDocument, &StudioDocument::FormChanged, this, &MainWindow::FitTreePane);
  // Nothing has changed yet, so the signal is sent by hand to give the label its first text. It
  // reaches every other listener of the document too, not just the label.
  emit FDocument.SelectionChanged();
  UpdateTitle();
  // Needs FRecentMenu, which CreateMenus has made by now.
  UpdateRecentMenu();
  resize(1120, 760);
}

MainWindow::~MainWindow() = default;

// Makes each action once, with the window as owner; the menus, the tool bar and the canvas menu
// then share the same objects. New, Open, Save, Quit, Undo and Redo keep Qt's default shortcut
// context and answer anywhere in the window. The composing actions and Select All answer only
// where the focus is in a widget they were added to.
void MainWindow::CreateActions() {
  const QStyle* look = style();
  FNewAction = new QAction(look->standardIcon(QStyle::SP_FileIcon), tr("&New"), this);
  FNewAction->setObjectName("newAction");
  FNewAction->setShortcut(QKeySequence::New);
  connect(FNewAction, &QAction::triggered, this, &MainWindow::NewForm);
  FOpenAction = new QAction(look->standardIcon(QStyle::SP_DialogOpenButton), tr("&Open..."), this);
  FOpenAction->setObjectName("openAction");
  FOpenAction->setShortcut(QKeySequence::Open);
  connect(FOpenAction, &QAction::triggered, this, &MainWindow::Open);
  FSaveAction = new QAction(look->standardIcon(QStyle::SP_DialogSaveButton), tr("&Save"), this);
  FSaveAction->setObjectName("saveAction");
  FSaveAction->setShortcut(QKeySequence::Save);
  connect(FSaveAction, &QAction::triggered, this, &MainWindow::Save);
  FSaveAsAction = new QAction(tr("Save &As..."), this);
  FSaveAsAction->setObjectName("saveAsAction");
  // Set as keys, not as the standard SaveAs: some platforms and key themes give that no keys.
  FSaveAsAction->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
  connect(FSaveAsAction, &QAction::triggered, this, &MainWindow::SaveAs);
  FQuitAction = new QAction(tr("&Quit"), this);
  FQuitAction->setObjectName("quitAction");
  FQuitAction->setShortcut(QKeySequence::Quit);
  // Quitting closes the window, so it passes through closeEvent and its question about unsaved
  // changes.
  connect(FQuitAction, &QAction::triggered, this, &QWidget::close);

  FUndoAction = new QAction(look->standardIcon(QStyle::SP_ArrowBack), tr("&Undo"), this);
  FUndoAction->setObjectName("undoAction");
  FUndoAction->setShortcut(QKeySequence::Undo);
  connect(FUndoAction, &QAction::triggered, this, [this] {
    if (!FDocument.CanUndo()) return;
    // The name is taken before the step is undone, because afterwards UndoName speaks of a
    // different step, or of none.
    const QString step = StepText(FDocument.UndoName());
    FDocument.Undo();
    statusBar()->showMessage(tr("Undone: %1").arg(step), kStatusTimeout);
  });
  FRedoAction = new QAction(look->standardIcon(QStyle::SP_ArrowForward), tr("&Redo"), this);
  FRedoAction->setObjectName("redoAction");
  FRedoAction->setShortcut(QKeySequence::Redo);
  connect(FRedoAction, &QAction::triggered, this, [this] {
    if (!FDocument.CanRedo()) return;
    // Read before Redo for the same reason as in the undo action.
    const QString step = StepText(FDocument.RedoName());
    FDocument.Redo();
    statusBar()->showMessage(tr("Redone: %1").arg(step), kStatusTimeout);
  });
  FSelectAllAction = new QAction(tr("Select &All"), this);
  FSelectAllAction->setObjectName("selectAllAction");
  FSelectAllAction->setShortcut(QKeySequence::SelectAll);
  // Inside a text field Select All is the field's own; on the canvas and the list it is the form's.
  FSelectAllAction->setShortcutContext(Qt::WidgetWithChildrenShortcut);
  connect(FSelectAllAction, &QAction::triggered, this, [this] { FDocument.SelectAll(); });
  // A shortcut with this context works only in widgets that hold the action, and in their
  // children. The scroll area covers the canvas inside it; being in the Edit menu would not be
  // enough for the keys to act there.
  FCanvasArea->addAction(FSelectAllAction);
  FList->addAction(FSelectAllAction);

  // The composing commands act on the canvas and the list; in a text field the same keys are
  // the field's own.
  const auto composing = [this](QAction* action, const char* name, QKeySequence keys) {
    action->setObjectName(name);
    action->setShortcut(keys);
    // Goes together with the two addAction calls below: the context limits the keys to a widget
    // and its children, and those calls name the widgets. A new composing command should be set up
    // through this helper, or its keys would act across the whole window.
    action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    FCanvasArea->addAction(action);
    FList->addAction(action);
  };
  FCutAction = new QAction(look->standardIcon(QStyle::SP_DialogDiscardButton), tr("Cu&t"), this);
  composing(FCutAction, "cutAction", QKeySequence::Cut);
  connect(FCutAction, &QAction::triggered, this, [this] { CopyToClipboard(true); });
  FCopyAction = new QAction(tr("&Copy"), this);
  composing(FCopyAction, "copyAction", QKeySequence::Copy);
  connect(FCopyAction, &QAction::triggered, this, [this] { CopyToClipboard(false); });
  FPasteAction = new QAction(tr("&Paste"), this);
  composing(FPasteAction, "pasteAction", QKeySequence::Paste);
  connect(FPasteAction, &QAction::triggered, this, &MainWindow::PasteFromClipboard);
  FDuplicateAction = new QAction(tr("D&uplicate"), this);
  composing(FDuplicateAction, "duplicateAction", QKeySequence(Qt::CTRL | Qt::Key_D));
  connect(FDuplicateAction, &QAction::triggered, this,
          [this] { Compose(&StudioDocument::Duplicate); });
  FDeleteAction = new QAction(look->standardIcon(QStyle::SP_TrashIcon), tr("&Delete"), this);
  composing(FDeleteAction, "deleteAction", QKeySequence::Delete);
  connect(FDeleteAction, &QAction::triggered, this,
          [this] { Compose(&StudioDocument::DeleteSelection); });
  FFrontAction = new QAction(tr("Bring to &Front"), this);
  composing(FFrontAction, "frontAction", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_BracketRight));
  connect(FFrontAction, &QAction::triggered, this,
          [this] { Compose(&StudioDocument::BringToFront); });
  FBackAction = new QAction(tr("Send to &Back"), this);
  composing(FBackAction, "backAction", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_BracketLeft));
  connect(FBackAction, &QAction::triggered, this, [this] { Compose(&StudioDocument::SendToBack); });
  FForwardAction = new QAction(tr("Bring F&orward"), this);
  composing(FForwardAction, "forwardAction", QKeySequence(Qt::CTRL | Qt::Key_BracketRight));
  connect(FForwardAction, &QAction::triggered, this,
          [this] { Compose(&StudioDocument::BringForward); });
  FBackwardAction = new QAction(tr("Send Back&ward"), this);
  composing(FBackwardAction, "backwardAction", QKeySequence(Qt::CTRL | Qt::Key_BracketLeft));
  connect(FBackwardAction, &QAction::triggered, this,
          [this] { Compose(&StudioDocument::SendBackward); });
  // F2 in the grid opens the chosen cell; on the canvas and the list it renames.
  FRenameAction = new QAction(tr("Re&name"), this);
  composing(FRenameAction, "renameAction", QKeySequence(Qt::Key_F2));
  // The name is edited in the inspector rather than on the canvas. When RenameInGrid returns
  // false, the status bar says what to select.
  connect(FRenameAction, &QAction::triggered, this, [this] {
    if (!RenameInGrid(*FInspector)) ShowRefusal(tr("Select one component to rename it."));
  });
  // A disabled action ignores its shortcut as well, so F2 does nothing on the canvas while none or
  // several components are selected.
  const auto renameable = [this] { FRenameAction->setEnabled(FDocument.Selection().size() == 1); };
  connect(&FDocument, &StudioDocument::SelectionChanged, this, renameable);
  // The signal tells only of later changes, so the starting state is set here.
  renameable();
  // The local variable keeps the derived type, which the connection to Told needs; the member is a
  // plain QMenu pointer, enough for placing it in menus.
  auto* arrange = new ArrangeMenu(FDocument, this);
  connect(arrange, &ArrangeMenu::Told, this, &MainWindow::ShowRefusal);
  FArrangeMenu = arrange;

  FPackagesAction = new QAction(tr("&Packages..."), this);
  FPackagesAction->setObjectName("packagesAction");
  connect(FPackagesAction, &QAction::triggered, this, &MainWindow::ShowPackages);
}

// Places the actions that CreateActions made. As the menus and the tool bar hold the same objects,
// a text or enabled state set in UpdateTitle shows in all of them at once.
void MainWindow::CreateMenus() {
  QMenu* file = menuBar()->addMenu(tr("&File"));
  file->addAction(FNewAction);
  file->addAction(FOpenAction);
  // Left empty here; UpdateRecentMenu fills it from the settings.
  FRecentMenu = file->addMenu(tr("Open &Recent"));
  FRecentMenu->setObjectName("recentMenu");
  file->addSeparator();
  file->addAction(FSaveAction);
  file->addAction(FSaveAsAction);
  file->addSeparator();
  file->addAction(FQuitAction);

  QMenu* edit = menuBar()->addMenu(tr("&Edit"));
  edit->setObjectName("editMenu");
  edit->addAction(FUndoAction);
  edit->addAction(FRedoAction);
  edit->addSeparator();
  edit->addAction(FCutAction);
  edit->addAction(FCopyAction);
  edit->addAction(FPasteAction);
  edit->addAction(FDuplicateAction);
  edit->addAction(FDeleteAction);
  edit->addAction(FRenameAction);
  edit->addSeparator();
  edit->addAction(FFrontAction);
  edit->addAction(FForwardAction);
  edit->addAction(FBackwardAction);
  edit->addAction(FBackAction);
  edit->addSeparator();
  edit->addAction(FSelectAllAction);

  // The same menu object also opens as a submenu of the canvas's context menu.
  menuBar()->addMenu(FArrangeMenu);

  QMenu* view = menuBar()->addMenu(tr("&View"));
  view->setObjectName("viewMenu");
  AddGridStepEntry(*view, *FCanvas);

  QMenu* help = menuBar()->addMenu(tr("&Help"));
  help->addAction(FPackagesAction);

  QToolBar* tools = addToolBar(tr("Main"));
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

// The menu lives on the stack for one showing, and exec returns once it is closed. The actions and
// the arrange menu belong to the window, so they outlast it.
void MainWindow::ShowCanvasMenu(const QPoint& place) {
  QMenu menu(this);
  menu.setObjectName("canvasMenu");
  menu.addAction(FFrontAction);
  menu.addAction(FForwardAction);
  menu.addAction(FBackwardAction);
  menu.addAction(FBackAction);
  menu.addMenu(FArrangeMenu);
  menu.addSeparator();
  menu.addAction(FCutAction);
  menu.addAction(FCopyAction);
  menu.addAction(FPasteAction);
  menu.addAction(FDuplicateAction);
  menu.addAction(FDeleteAction);
  menu.addAction(FRenameAction);
  // The signal gives the place in the canvas's own coordinates, while exec wants a place on the
  // screen.
  menu.exec(FCanvas->mapToGlobal(place));
}

// Takes a pointer to a member function, so that requests of the same shape share one way of
// reporting. Given &StudioDocument::Duplicate, it calls FDocument.Duplicate(message) and shows the
// message only if that returns false.
void MainWindow::Compose(bool (StudioDocument::*request)(std::string& message)) {
  std::string message;
  if (!(FDocument.*request)(message)) ShowRefusal(FromStd(message));
}

// Cut and Copy differ only in the document call. The clipboard is written after that call has
// succeeded, so a refused request leaves its earlier content in place.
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
  // Empty when the clipboard holds no text, for example just an image. Paste is called even then,
  // so that the wording of the refusal comes from the document.
  const std::string text = QGuiApplication::clipboard()->text().toUtf8().toStdString();
  if (!FDocument.Paste(text, message)) {
    // An empty clipboard is worth only a line in the status bar; a refusal of actual text gets a
    // dialog that stays until it is dismissed.
    if (text.empty()) return ShowRefusal(FromStd(message));
    // Text that is not a form file's components is refused with the form file's message.
    QMessageBox refusal(QMessageBox::Warning, tr("Paste"), FromStd(message), QMessageBox::Ok, this);
    refusal.setObjectName("pasteRefusal");
    refusal.exec();
  }
}

// Runs on each StateChanged and once from the constructor. Besides the title, it sets the Undo and
// Redo entries, which depend on the same state.
void MainWindow::UpdateTitle() {
  const QString file = FDocument.FileName().empty()
                           ? tr("not saved yet")
                           : QFileInfo(FromStd(FDocument.FileName())).fileName();
  // Qt puts its mark for unsaved changes where "[*]" stands and otherwise removes it, so the
  // marker must be in the title for setWindowModified to show. Form1 from a.json, once changed,
  // begins "Form1 (a.json)*" where the mark is a star. Both values go into one arg call, so a "%2"
  // inside a form's name is not taken for a placeholder.
  setWindowTitle(tr("%1 (%2)[*] - Kestrum Studio").arg(NameShown(FDocument.Form().Name), file));
  setWindowModified(FDocument.Modified());
  FUndoAction->setEnabled(FDocument.CanUndo());
  FUndoAction->setText(FDocument.CanUndo() ? tr("&Undo %1").arg(StepText(FDocument.UndoName()))
                                           : tr("&Undo"));
  FRedoAction->setEnabled(FDocument.CanRedo());
  FRedoAction->setText(FDocument.CanRedo() ? tr("&Redo %1").arg(StepText(FDocument.RedoName()))
                                           : tr("&Redo"));
}

// Rebuilds the menu from the stored list each time, so the settings are the one place that holds
// it. Clearing the menu also deletes the entries it owns.
void MainWindow::UpdateRecentMenu() {
  FRecentMenu->clear();
  const QStringList files = QSettings().value(kRecentKey).toStringList();
  for (const QString& file : files) {
    QAction* action = FRecentMenu->addAction(file);
    // The path is captured by value, because the entry is triggered long after the loop has ended.
    // OpenFile asks about unsaved changes before it loads.
    connect(action, &QAction::triggered, this, [this, file] { OpenFile(file); });
  }
  FRecentMenu->setEnabled(!files.isEmpty());
}

void MainWindow::RememberRecent(const QString& fileName) {
  QSettings settings;
  QStringList files = settings.value(kRecentKey).toStringList();
  // Made absolute so that a file opened once by a relative and once by a full path gets a single
  // entry.
  const QString path = QFileInfo(fileName).absoluteFilePath();
  // Removing before prepending moves a known file to the front instead of listing it twice: a, b,
  // c with c opened again becomes c, a, b.
  files.removeAll(path);
  files.prepend(path);
  while (files.size() > kRecentCount) files.removeLast();
  // Must come before UpdateRecentMenu, which reads the list through a QSettings object of its own;
  // within one process such objects see each other's changes at once.
  settings.setValue(kRecentKey, files);
  UpdateRecentMenu();
}

// Each action that would replace or close the form goes through here first. True means there was
// nothing to lose, the person chose to discard, or the save went through. The document itself is
// not touched on Discard; the caller's next step replaces it.
bool MainWindow::MayDiscardChanges(const QString& action) {
  if (!FDocument.Modified()) return true;
  // A second request while the question is open (a signal, a second click) waits for its answer.
  if (FAsking) return false;
  // exec below runs an event loop of its own, so a close request or another action can arrive here
  // again before the first question is answered.
  FAsking = true;
  // The destructor clears the flag on every way out of the function. As a return value is computed
  // before locals are destroyed, the flag stays set while Save and its dialogs run.
  const struct TAsked {
    bool& Flag;
    ~TAsked() { Flag = false; }
  } asked{FAsking};
  //: %2 is what the person asked for, as a clause: "starting a new form", "quitting".
  const QString questionText =
      tr("The form %1 has changes that are not saved. Save them before %2?")
          .arg(FromStd(FDocument.Form().Name), action);
  QMessageBox question(QMessageBox::Warning, tr("Unsaved changes"), questionText,
                       QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, this);
  question.setObjectName("unsavedChangesQuestion");
  question.setDefaultButton(QMessageBox::Save);
  switch (question.exec()) {
    case QMessageBox::Save:
      // Passes on how the save ended: a cancelled file dialog or a refused write gives false, and
      // the caller stops with the changes still in the form.
      return Save();
    case QMessageBox::Discard:
      return true;
    default:
      // Cancel and closing the question with Escape both end here.
      return false;
  }
}

void MainWindow::NewForm() {
  if (!MayDiscardChanges(tr("starting a new form"))) return;
  FDocument.New();
}

void MainWindow::Open() {
  // Asked before the file dialog appears. Someone who picks Discard and then cancels the file
  // dialog still has the changed form, since only Load replaces it.
  if (!MayDiscardChanges(tr("opening another form"))) return;
  const QString fileName = QFileDialog::getOpenFileName(this, tr("Open form"), QString(),
                                                        tr("Form files (*.json);;All files (*)"));
  if (!fileName.isEmpty()) Load(fileName);
}

bool MainWindow::OpenFile(const QString& fileName) {
  return MayDiscardChanges(tr("opening another form")) && Load(fileName);
}

// Does not ask about unsaved changes, so callers must have called MayDiscardChanges first, as Open
// and OpenFile do.
bool MainWindow::Load(const QString& fileName) {
  std::string message;
  if (!FDocument.Open(fileName.toStdString(), message)) {
    ShowFileRefusal(tr("Open form"), message);
    return false;
  }
  // Reached only after a successful open, so a file that was refused does not enter the recent
  // list through this call.
  RememberRecent(fileName);
  return true;
}

// A form without a file name has nowhere to go yet and takes the way through SaveAs. The result
// matters to MayDiscardChanges, which lets its caller go on only after true.
bool MainWindow::Save() {
  return FDocument.FileName().empty() ? SaveAs() : SaveTo(FromStd(FDocument.FileName()));
}

bool MainWindow::SaveAs() {
  const QString fileName =
      QFileDialog::getSaveFileName(this, tr("Save form as"), FromStd(FDocument.FileName()),
                                   tr("Form files (*.json);;All files (*)"));
  // A cancelled dialog returns an empty name, which counts as not saved.
  return !fileName.isEmpty() && SaveTo(fileName);
}

// Tries at most twice. The first call does not force anything; if it reports a Conflict and the
// person agrees, the second passes true to write over the file. True is returned only for Saved,
// and only then is the file remembered and the success shown.
bool MainWindow::SaveTo(const QString& fileName) {
  using TSaveOutcome = StudioDocument::TSaveOutcome;
  std::string message;
  TSaveOutcome outcome = FDocument.Save(fileName.toStdString(), message);
  if (outcome == TSaveOutcome::Conflict) {
    // Someone else's changes, or a file marked read-only, are the person's to give up: the core
    // says what is at stake, and only a yes writes over it.
    if (!MayOverwrite(message)) {
      statusBar()->showMessage(tr("The form was not saved."), kStatusTimeout);
      return false;
    }
    outcome = FDocument.Save(fileName.toStdString(), message, true);
  }
  // Judges whichever attempt came last. A second outcome other than Saved, even another Conflict,
  // is shown as a refusal and not asked about again.
  if (outcome != TSaveOutcome::Saved) {
    ShowFileRefusal(tr("Save form"), message);
    return false;
  }
  RememberRecent(fileName);
  statusBar()->showMessage(tr("Saved %1").arg(fileName), kStatusTimeout);
  return true;
}

bool MainWindow::MayOverwrite(const std::string& conflict) {
  QMessageBox question(QMessageBox::Warning, tr("Save form"),
                       tr("%1\n\nSave over it?").arg(FromStd(conflict)),
                       QMessageBox::Save | QMessageBox::Cancel, this);
  question.setObjectName("saveConflictQuestion");
  // Only the label changes. The button keeps its identity as QMessageBox::Save, which the
  // comparison at the end relies on.
  question.button(QMessageBox::Save)->setText(tr("Save over it"));
  // What is on disk is kept unless the person chooses otherwise.
  question.setDefaultButton(QMessageBox::Cancel);
  // Escape counts as Cancel, so closing the question does not overwrite the file.
  return question.exec() == QMessageBox::Save;
}

void MainWindow::ShowFileRefusal(const QString& title, const std::string& message) {
  // The form file's own message, quoted whole: it names the file and the place.
  QMessageBox refusal(QMessageBox::Warning, title, FromStd(message), QMessageBox::Ok, this);
  refusal.setObjectName("formFileRefusal");
  refusal.exec();
}

// Reads the packages anew each time it opens. The dialog is on the stack; the table and the
// buttons become its children through the layout and are destroyed with it.
void MainWindow::ShowPackages() {
  QDialog dialog(this);
  dialog.setObjectName("packagesDialog");
  dialog.setWindowTitle(tr("Loaded packages"));
  auto* table = new QTreeWidget;
  table->setRootIsDecorated(false);
  table->setHeaderLabels({tr("File"), tr("Description"), tr("Version")});
  for (const Designer::TPackageSummary& package : FDocument.Core().Packages()) {
    table->addTopLevelItem(
        new QTreeWidgetItem({FromStd(package.FileName), FromStd(package.Description),
                             package.Version.empty() ? tr("(none)") : FromStd(package.Version)}));
  }
  // A single row says that the list is empty, so that a blank table is not mistaken for a failure.
  if (table->topLevelItemCount() == 0)
    table->addTopLevelItem(new QTreeWidgetItem({tr("No package is loaded.")}));
  table->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close);
  // The Close button has the reject role in a QDialogButtonBox, so its click arrives as rejected,
  // not accepted.
  connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  auto* layout = new QVBoxLayout(&dialog);
  layout->addWidget(table);
  layout->addWidget(buttons);
  dialog.resize(720, 200);
  dialog.exec();
}

// The base class goes first. FitTreePane returned early for any form change before this, as the
// splitter was not yet visible.
void MainWindow::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  FitTreePane();
}

// Runs on each FormChanged and whenever the window is shown. It only widens the tree, so a shorter
// form name later leaves the pane as it is.
void MainWindow::FitTreePane() {
  // The panes have their sizes only once the window is shown.
  if (FPanesSet || !FSplitter->isVisible()) return;
  QList<int> sizes = FSplitter->sizes();
  const int wanted = std::min(FList->FormRowWidth(), kWidestTreePane);
  // The count is checked before the indexes below are used. A tree that is already wide enough is
  // left alone.
  if (sizes.size() != 3 || sizes[0] >= wanted) return;
  // The form's pane gives the room, down to no less than the tree was given: it stretches.
  const int more = std::min(wanted - sizes[0], std::max(0, sizes[1] - kTreePaneWidth));
  // What the tree gains the form's pane loses, so the inspector keeps its width. From 170 and 560
  // with 400 wanted, the cap gives 320, and 150 moves over: 320 and 410. If the form's pane had
  // only 200, just 30 could move, leaving 200 and 170.
  sizes[0] += more;
  sizes[1] -= more;
  FSplitter->setSizes(sizes);
}

// Also shows the notes from the canvas and the arrange menu. A newer message replaces the one on
// show, so nothing that needs an answer belongs here.
void MainWindow::ShowRefusal(const QString& message) {
  statusBar()->showMessage(message, kStatusTimeout);
}

// Reached from the Quit action and from the window's own close button. While a question about
// unsaved changes is already open, MayDiscardChanges returns false, and this second request to
// close is ignored.
void MainWindow::closeEvent(QCloseEvent* event) {
  if (MayDiscardChanges(tr("quitting"))) {
    event->accept();
  } else {
    event->ignore();
  }
}

}  // namespace Studio
