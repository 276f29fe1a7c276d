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
// the end of input (Control-D on a terminal), or, on a terminal only, the end of the session:
// a signal asked for it or the terminal went away, and no line will come again.
enum class TInputKind { Line, Cancelled, End, Terminated };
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
// whatever the locale of the environment. Once `wakeDescriptor` is readable, or the terminal
// has gone, every read ends at once as TInputKind::Terminated.
std::unique_ptr<TLineReader> CreateTerminalReader(const char* programName, TCompleter completer,
                                                  int wakeDescriptor);
// Lines of standard input, without prompts.
std::unique_ptr<TLineReader> CreatePlainReader();

}  // namespace Designer
