// Loading the studio's translators. The language is the package's: a person who gets German
// messages from the package's catalogue gets German menus, and one who does not, does not.
#include "StudioTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>
#include <string>

#include "System.h"

namespace Studio {

namespace {

// The first of the name's translations for the process's language found in the folder.
bool LoadFirst(QTranslator& translator, const QString& name, const QString& folder) {
  for (const std::string& suffix : System::LocaleSuffixes()) {
    if (translator.load(name + QChar('_') + QString::fromStdString(suffix), folder,
                        QStringLiteral(""), QStringLiteral(".qm")))
      return true;
  }
  return false;
}

}  // namespace

QStringList InstallStudioTranslations(QCoreApplication& application) {
  QStringList loaded;
  // Qt's own first, so that the studio's translation is asked first where both have a text.
  const struct {
    QString Name;
    QString Folder;
  } sources[] = {
      {QStringLiteral("qtbase"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)},
      {QStringLiteral("kestrum-studio"), kStudioTranslationsFolder},
  };
  for (const auto& source : sources) {
    auto* translator = new QTranslator(&application);
    if (LoadFirst(*translator, source.Name, source.Folder) &&
        QCoreApplication::installTranslator(translator)) {
      loaded.append(translator->filePath());
    } else {
      delete translator;
    }
  }
  return loaded;
}

}  // namespace Studio
