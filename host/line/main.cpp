// kestrum-designer: loads design-time packages into a designer core, opens a form and runs a line
// session over it; at the end it unloads the packages after everything that came from them is gone.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "Commands.h"
#include "DefaultFiles.h"
#include "Designer.h"
#include "DisplayText.h"
#include "LineReader.h"
#include "RecoveryFile.h"
#include "TerminationSignals.h"

namespace {

using Designer::QuoteToken;

// Messages and names come from files, packages and the command line; shown escaped, none of
// their bytes can act on the terminal.
std::string Shown(std::string_view text) { return Designer::EscapeForDisplay(text); }

struct TOptions {
  std::string FormFile;
  std::vector<std::string> Packages;
  std::vector<std::string> Commands;
};

constexpr const char* kUsage =
    "Usage: kestrum-designer [FORM] [--package PATH]... [-c COMMAND]...\n"
    "  FORM            the form file to open (default: the sample form beside the program)\n"
    "  --package PATH  load this package module instead of the default Kestrum.so; repeatable\n"
    "  -c COMMAND      run the command instead of a session; repeatable; the exit status is 0\n"
    "                  only if every command succeeded\n";

// Reads the options; nothing on a usage error, which has been reported.
std::optional<TOptions> ParseOptions(int argc, char** argv) {
  TOptions options;
  bool formGiven = false;
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    auto value = [&](const char* option) -> std::optional<std::string> {
      if (i + 1 >= argc) {
        std::cerr << "The option " << option << " needs a value.\n" << kUsage;
        return std::nullopt;
      }
      return std::string(argv[++i]);
    };
    if (argument == "-h" || argument == "--help") {
      std::cout << kUsage;
      std::exit(0);
    } else if (argument == "--package") {
      auto path = value("--package");
      if (!path) return std::nullopt;
      options.Packages.push_back(*path);
    } else if (argument.rfind("--package=", 0) == 0) {
      options.Packages.push_back(argument.substr(10));
    } else if (argument == "-c") {
      auto command = value("-c");
      if (!command) return std::nullopt;
      options.Commands.push_back(*command);
    } else if (!argument.empty() && argument[0] == '-') {
      std::cerr << "There is no option " << Shown(QuoteToken(argument)) << ".\n" << kUsage;
      return std::nullopt;
    } else if (formGiven) {
      std::cerr << "Only one form file can be opened; " << Shown(QuoteToken(argument))
                << " is a second one.\n"
                << kUsage;
      return std::nullopt;
    } else {
      options.FormFile = argument;
      formGiven = true;
    }
  }
  return options;
}

// A session that must end without asking (a signal, its terminal gone) keeps the unsaved form
// in a recovery file beside the form's file, and says where on standard error, the one place a
// person may still read.
void KeepUnsavedForm(const Designer::TDesigner& designer, const std::string& why) {
  const std::string form = "form " + Shown(designer.Form().Name);
  try {
    if (designer.FileName().empty())
      throw Designer::TFileFault{"the form has no file to keep them beside", 0};
    const std::string kept = Designer::WriteRecoveryFile(designer.Form(), designer.FileName());
    std::cerr << "The session " << why << " with unsaved changes to " << form
              << "; they are kept in '" << Shown(kept) << "'. Open '" << Shown(designer.FileName())
              << "' again to take them.\n";
  } catch (const Designer::TFileFault& fault) {
    std::cerr << "The session " << why << " with unsaved changes to " << form
              << ", and they could not be kept: " << Shown(Designer::Describe(fault)) << ".\n";
  } catch (const std::exception& error) {
    std::cerr << "The session " << why << " with unsaved changes to " << form
              << ", and they could not be kept: " << Shown(error.what()) << "\n";
  }
}

// The session proper. Everything made from a package's code (editors) lives and dies inside it,
// before any package is unloaded. `endingSignal` gets the signal that ended it, if one did.
int RunSession(const TOptions& options, const std::string& formFile, Designer::TDesigner& designer,
               int& endingSignal) {
  try {
    designer.Open(formFile);
  } catch (const std::exception& error) {
    std::cerr << Shown(error.what()) << "\n";
    return 1;
  }
  const bool interactive = options.Commands.empty() && ::isatty(STDIN_FILENO) != 0;
  Designer::TLineCommands commands(designer, interactive, std::cout, std::cerr);
  bool allSucceeded = true;
  if (!interactive) commands.OfferRecovery();
  if (!options.Commands.empty()) {
    for (const std::string& command : options.Commands) {
      allSucceeded = commands.Execute(command) && allSucceeded;
      std::cout.flush();
      if (commands.QuitRequested()) break;
    }
    return allSucceeded ? 0 : 1;
  }

  // On a terminal, SIGTERM and SIGHUP end the session between commands, with the form kept;
  // a script's commands make their changes again when it runs again.
  std::unique_ptr<Designer::TTerminationSignals> signals;
  std::unique_ptr<Designer::TLineReader> reader;
  if (interactive) {
    signals = std::make_unique<Designer::TTerminationSignals>();
    reader = Designer::CreateTerminalReader(
        "kestrum-designer",
        [&commands](const std::string& line, std::size_t& start) {
          return commands.Completions(line, start);
        },
        signals->WakeDescriptor());
    // Only a typed yes answers yes. Control-C and Control-D are no answer, so the question's
    // default holds: the changes stay, the file on disk stays. The terminal stays too, so the
    // session goes on, and the person can save.
    const auto confirm = [&reader](const std::string& question) {
      const Designer::TInput answer = reader->ReadLine(question, false);
      return answer.Kind == Designer::TInputKind::Line &&
             (answer.Text == "y" || answer.Text == "Y" || answer.Text == "yes");
    };
    commands.Confirm = confirm;
    commands.ConfirmOverwrite = confirm;
    commands.Ask = [&reader](const std::string& question) -> std::optional<std::string> {
      Designer::TInput answer = reader->ReadLine(question, false);
      if (answer.Kind != Designer::TInputKind::Line) return std::nullopt;
      return std::move(answer.Text);
    };
    std::cout << "Kestrum designer: form " << Shown(designer.Form().Name) << " from "
              << Shown(formFile) << ", " << designer.Form().Components.size()
              << " components. Type 'help' for the commands.\n";
    commands.OfferRecovery();
  } else {
    reader = Designer::CreatePlainReader();
  }
  const auto mustEnd = [&signals] { return signals && signals->Received() != 0; };
  bool ended = mustEnd();
  while (!ended && !commands.QuitRequested()) {
    const Designer::TInput line = reader->ReadLine("kestrum> ", true);
    if (line.Kind == Designer::TInputKind::Terminated || mustEnd()) {
      ended = true;
      break;
    }
    if (line.Kind == Designer::TInputKind::Cancelled) continue;
    if (line.Kind == Designer::TInputKind::End) {
      // The end of input quits; on a terminal it asks first, as 'quit' does.
      if (!interactive) break;
      commands.Execute("quit");
      continue;
    }
    allSucceeded = commands.Execute(line.Text) && allSucceeded;
    std::cout.flush();
    // A signal during the command ends the session once the command is done; a terminal that
    // went during it ends the session at the next read, which returns at once.
    ended = mustEnd();
  }
  if (ended) {
    endingSignal = signals->Received();
    if (designer.Modified()) {
      KeepUnsavedForm(designer, endingSignal != 0
                                    ? std::string("ended on ") + Designer::SignalName(endingSignal)
                                    : std::string("lost its terminal"));
    }
    return 1;
  }
  return interactive || allSucceeded ? 0 : 1;
}

// Unloads the packages, last first, reporting those that fail; says whether all went cleanly.
// A package that could not shut down may have left its work undone (a file unwritten, a lock
// held), so the run that ends so does not count as a success.
bool UnloadAll(Designer::TDesigner& designer) {
  const std::vector<std::string> failures = designer.UnloadAllPackages();
  for (const std::string& failure : failures) std::cerr << Shown(failure) << "\n";
  return failures.empty();
}

}  // namespace

int main(int argc, char** argv) {
  const std::optional<TOptions> options = ParseOptions(argc, argv);
  if (!options) return 2;
  // The same defaults as every front end's, from the core's one rule.
  std::vector<std::string> packageFiles = options->Packages;
  if (packageFiles.empty()) packageFiles.push_back(Designer::DefaultPackageFile());
  const std::string formFile =
      options->FormFile.empty() ? Designer::DefaultFormFile() : options->FormFile;

  Designer::TDesigner designer;
  for (const std::string& file : packageFiles) {
    try {
      designer.LoadPackage(file);
    } catch (const std::exception& error) {
      std::cerr << Shown(error.what()) << "\n";
      UnloadAll(designer);
      return 1;
    }
  }
  int status = 1;
  int endingSignal = 0;
  try {
    status = RunSession(*options, formFile, designer, endingSignal);
  } catch (const std::exception& error) {
    std::cerr << Shown(error.what()) << "\n";
  }
  std::cout.flush();
  if (!UnloadAll(designer) && status == 0) status = 1;
  // Ended by a signal, with the form kept: ended as that signal ends a program, so whatever
  // started the designer sees why.
  if (endingSignal != 0) Designer::TTerminationSignals::EndAs(endingSignal);
  return status;
}
