// Reading the person's command lines: with line editing, history and completion on a terminal,
// plainly from a pipe or file otherwise.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Designer {

// Completion candidates for the word that ends the line, and where that word starts.
using TCompleter =
    std::function<std::vector<std::string>(const std::string& line, std::size_t& wordStart)>;

// What reading a line came to: a line, a line the person cancelled (Control-C on a terminal),
// or the end of input.
enum class TInputKind { Line, Cancelled, End };
struct TInput {
  TInputKind Kind = TInputKind::End;
  std::string Text;  // the line without its line end, for TInputKind::Line
};

class TLineReader {
 public:
  virtual ~TLineReader();
  // The next line. `remember` puts a non-blank line into the history where there is one.
  virtual TInput ReadLine(const std::string& prompt, bool remember) = 0;
};

// A line editor on the terminal of standard input and output. While it exists, Control-C
// cancels the line being typed instead of ending the program, and typed UTF-8 is read as such
// whatever the locale of the environment.
std::unique_ptr<TLineReader> CreateTerminalReader(const char* programName, TCompleter completer);
// Lines of standard input, without prompts.
std::unique_ptr<TLineReader> CreatePlainReader();

}  // namespace Designer
