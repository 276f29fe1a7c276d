// kestrum-studio: loads the design-time packages, opens a form and shows the main window; at the
// end it unloads the packages after everything made from their code is gone.
#include <unistd.h>

#include <QApplication>
#include <QMessageBox>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Designer.h"
#include "MainWindow.h"
#include "QuitSignals.h"
#include "StudioDocument.h"
#include "StudioOptions.h"
#include "StudioTranslations.h"

int main(int argc, char** argv) {
  // Help needs no window, and without a display Qt would end the program with its own message.
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "-h") == 0 || std::strcmp(argv[i], "--help") == 0) {
      std::cout << Studio::kStudioUsage;
      return 0;
    }
  }
  if (std::getenv("DISPLAY") == nullptr && std::getenv("WAYLAND_DISPLAY") == nullptr &&
      std::getenv("QT_QPA_PLATFORM") == nullptr) {
    std::cerr << "kestrum-studio needs a display to show its window, and neither DISPLAY nor "
                 "WAYLAND_DISPLAY is set; kestrum-designer, the line designer, works in a "
                 "terminal.\n";
    return 1;
  }
  QApplication application(argc, argv);
  QApplication::setOrganizationName("Kestrum");
  QApplication::setApplicationName("Kestrum Studio");
  Studio::InstallStudioTranslations(application);

  std::vector<std::string> arguments(argv + 1, argv + argc);
  std::string usageError;
  const std::optional<Studio::TStudioOptions> options =
      Studio::ParseStudioOptions(arguments, usageError);
  if (!options) {
    std::cerr << usageError << Studio::kStudioUsage;
    return 2;
  }

  // The core outlives the window and everything in it that holds an editor made from a
  // package's code; the packages are unloaded after those are gone.
  Designer::TDesigner core;
  for (const std::string& file : options->Packages) {
    try {
      core.LoadPackage(file);
    } catch (const std::exception& error) {
      std::cerr << error.what() << "\n";
      QMessageBox::critical(nullptr, "Kestrum Studio", QString::fromStdString(error.what()));
      return 1;
    }
  }

  int status = 0;
  {
    Studio::StudioDocument document(core);
    Studio::MainWindow window(document);
    // Asked to end by a signal, the studio closes as if the person had closed the window: with
    // unsaved changes it asks first.
    Studio::QuitSignals quitSignals;
    QObject::connect(&quitSignals, &Studio::QuitSignals::Received, &window, &QWidget::close);
    window.show();
    // A form that is refused leaves an empty one open and says why, as opening it later would.
    if (!window.OpenFile(QString::fromStdString(options->FormFile)))
      std::cerr << "The form file was not opened; an empty form is open instead.\n";
    status = QApplication::exec();
  }
  // The window and everything in it that held an editor are gone, so the packages can go. One
  // that cannot shut down cleanly may have left its work undone: the run fails.
  for (const std::string& failure : core.UnloadAllPackages()) {
    std::cerr << failure << "\n";
    if (status == 0) status = 1;
  }
  return status;
}
