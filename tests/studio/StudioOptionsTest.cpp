// The studio's command line: the form and the packages, the line designer's defaults, and the
// usage errors that stop it before a window opens.
#include <QTest>

#include "DefaultFiles.h"
#include "StudioOptions.h"

// Checks how a list of command-line arguments becomes studio options or a usage error. One table
// gives the arguments with the form, packages and message expected, and one test body parses each
// row and compares. A row either has an empty error and options to compare, or an error and no
// options at all.
class StudioOptionsTest : public QObject {
  Q_OBJECT

 private slots:
  void arguments_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("form");
    QTest::addColumn<QStringList>("packages");
    QTest::addColumn<QString>("error");
    // The defaults are asked from the functions that define them, so renaming a default file does
    // not break these rows.
    const QString form = QString::fromStdString(Designer::DefaultFormFile());
    const QString module = QString::fromStdString(Designer::DefaultPackageFile());
    QTest::newRow("nothing: the defaults") << QStringList{} << form << QStringList{module} << "";
    QTest::newRow("a form") << QStringList{"my.json"} << "my.json" << QStringList{module} << "";
    // Both spellings of the option are accepted, and packages that are given replace the default
    // one instead of joining it.
    QTest::newRow("packages in order")
        << QStringList{"--package", "a.so", "--package=b.so", "f.json"} << "f.json"
        << QStringList{"a.so", "b.so"} << "";
    QTest::newRow("a package without its path") << QStringList{"--package"} << "" << QStringList{}
                                                << "The option --package needs a value.\n";
    QTest::newRow("an unknown option")
        << QStringList{"-c", "x"} << "" << QStringList{} << "There is no option '-c'.\n";
    QTest::newRow("two forms") << QStringList{"a.json", "b.json"} << "" << QStringList{}
                               << "Only one form file can be opened; 'b.json' is a second one.\n";
    // A huge argument is quoted by its start and its length, as every message quotes a token.
    const QString huge(100000, 'x');
    const QString length = QString::fromUtf8("\xE2\x80\xA6") + " (100000 bytes)'";
    // The dash counts toward the quoted start: "-" and 63 x make 64 characters, out of 100000
    // bytes in all.
    QTest::newRow("a huge unknown option")
        << QStringList{"-" + huge.mid(1)} << "" << QStringList{}
        << "There is no option '-" + QString(63, 'x') + length + ".\n";
    QTest::newRow("a huge second form") << QStringList{"a.json", huge} << "" << QStringList{}
                                        << "Only one form file can be opened; '" +
                                               QString(64, 'x') + length + " is a second one.\n";
  }
  void arguments() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, form);
    QFETCH(QStringList, packages);
    QFETCH(QString, error);
    std::vector<std::string> given;
    for (const QString& argument : arguments) given.push_back(argument.toStdString());
    std::string message;
    const std::optional<Studio::TStudioOptions> options =
        Studio::ParseStudioOptions(given, message);
    // Compared for good rows too, where the message must stay empty.
    QCOMPARE(QString::fromStdString(message), error);
    QCOMPARE(options.has_value(), error.isEmpty());
    // An error row ends here, so the form and packages in its row are never compared.
    if (!options) return;
    QCOMPARE(QString::fromStdString(options->FormFile), form);
    QStringList loaded;
    for (const std::string& package : options->Packages) loaded << QString::fromStdString(package);
    QCOMPARE(loaded, packages);
  }
};

// Parsing needs no application object, so none is created and the test runs without a display.
QTEST_APPLESS_MAIN(StudioOptionsTest)
#include "StudioOptionsTest.moc"
