// kestrum-studio: loads the design-time packages, opens a form and shows the main window; at the
// end it unloads the packages after everything made from their code is gone.
#include <unistd.h>

#include <QApplication>
#include <QMessageBox>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Designer.h"
#include "MainWindow.h"
#include "StudioDocument.h"
#include "StudioOptions.h"

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QApplication::setOrganizationName("Kestrum");
  QApplication::setApplicationName("Kestrum Studio");

  std::vector<std::string> arguments(argv + 1, argv + argc);
  std::string usageError;
  const std::optional<Studio::TStudioOptions> options =
      Studio::ParseStudioOptions(arguments, usageError);
  if (!options) {
    std::cerr << usageError << Studio::kStudioUsage;
    return 2;
  }
  if (options->Help) {
    std::cout << Studio::kStudioUsage;
    return 0;
  }

  // The core unloads the packages when it goes, after the window and everything in it that
  // holds an editor made from a package's code.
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

  Studio::StudioDocument document(core);
  Studio::MainWindow window(document);
  window.show();
  // A form that is refused leaves an empty one open and says why, as opening it later would.
  if (!window.OpenFile(QString::fromStdString(options->FormFile)))
    std::cerr << "The form file was not opened; an empty form is open instead.\n";
  return QApplication::exec();
}
