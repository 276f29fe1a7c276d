// The studio's own texts in the person's language: its translation, built into the program, and
// Qt's for the standard dialogs and buttons, both chosen by the rule the package's catalogue uses.
#pragma once

#include <QString>
#include <QStringList>

class QCoreApplication;

namespace Studio {

// Where the studio's compiled translations are found inside the program.
inline const QString kStudioTranslationsFolder = QStringLiteral(":/i18n");

// Installs the translators of the process's language into the application, if there are any;
// English needs none. Gives the files that were loaded, for the person who asks why a text is
// not translated.
QStringList InstallStudioTranslations(QCoreApplication& application);

}  // namespace Studio
