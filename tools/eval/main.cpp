// kestrum-eval's entry point: reads the command line, builds the component, evaluates and prints,
// and turns every failure into one line on standard error and an exit status.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <limits>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "Arguments.h"
#include "EvalComponent.h"
#include "Evaluation.h"
#include "SysUtils.h"
#include "UsageError.h"

namespace {

constexpr int kSuccess = 0;
constexpr int kFailure = 1;
constexpr int kUsageError = 2;

// Every byte as given, a zero byte included; the whole text must fit a stream's 32-bit size.
std::string ReadStandardInput() {
  std::string text;
  char buffer[65536];
  for (;;) {
    const std::size_t count = std::fread(buffer, 1, sizeof buffer, stdin);
    if (text.size() + count > static_cast<std::size_t>(std::numeric_limits<System::Longint>::max()))
      throw SysUtils::EStreamError(
          "The expression on standard input is longer than 2147483647 bytes.");
    text.append(buffer, count);
    if (count < sizeof buffer) break;
  }
  if (std::ferror(stdin)) {
    throw SysUtils::EStreamError(std::string("Standard input could not be read: ") +
                                 std::strerror(errno) + ".");
  }
  return text;
}

// A message may quote text from the command line or the input; escaped, the report stays one
// readable line whatever bytes it quotes.
std::string OneLine(std::string_view message) { return SysUtils::EscapeForDisplay(message); }

int ReportFailure(const char* className, const std::string& message) {
  std::fprintf(stderr, "%s: %s\n", className, OneLine(message).c_str());
  return kFailure;
}

int Run(const KestrumEval::TEvalArguments& arguments) {
  const std::unique_ptr<Classes::TPersistent> component =
      KestrumEval::CreateEvalComponent(arguments.Properties);
  const std::string text = arguments.FromStandardInput ? ReadStandardInput() : arguments.Expression;
  const std::string result = KestrumEval::EvaluateExpression(*component, text, arguments.View);
  if (std::printf("%s\n", result.c_str()) < 0 || std::fflush(stdout) != 0) {
    return ReportFailure("EStreamError", std::string("The result could not be written: ") +
                                             std::strerror(errno) + ".");
  }
  return kSuccess;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    const std::vector<std::string> words(argv + (argc > 0 ? 1 : 0), argv + argc);
    KestrumEval::TEvalArguments arguments;
    try {
      arguments = KestrumEval::ParseArguments(words);
    } catch (const KestrumEval::EUsageError& error) {
      std::fprintf(stderr, "kestrum-eval: %s\n\n%s", OneLine(error.what()).c_str(),
                   KestrumEval::UsageText().c_str());
      return kUsageError;
    }
    if (arguments.Help) {
      std::fputs(KestrumEval::UsageText().c_str(), stdout);
      return std::fflush(stdout) == 0 ? kSuccess : kFailure;
    }
    return Run(arguments);
  } catch (const SysUtils::Exception& error) {
    return ReportFailure(error.ClassName(), error.Message());
  } catch (const std::bad_alloc&) {
    return ReportFailure("EOutOfMemory", "Out of memory.");
  } catch (const std::exception& error) {
    return ReportFailure("Exception", error.what());
  } catch (...) {
    return ReportFailure("Exception", "The evaluation failed with an error of unknown kind.");
  }
}
