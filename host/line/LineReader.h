// Reading the person's command lines: with line editing, history and completion on a terminal,
// plainly from a pipe or file otherwise.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Designer {

// Completion candidates for the word that ends the line, and where that word starts.
using TCompleter =
    std::function<std::vector<std::string>(const std::string& line, std::size_t& wordStart)>;

class TLineReader {
 public:
  virtual ~TLineReader();
  // The next line without its line end, or nothing at the end of input. `remember` puts a
  // non-blank line into the history where there is one.
  virtual std::optional<std::string> ReadLine(const std::string& prompt, bool remember) = 0;
};

// A line editor on the terminal of standard input and output.
std::unique_ptr<TLineReader> CreateTerminalReader(const char* programName, TCompleter completer);
// Lines of standard input, without prompts.
std::unique_ptr<TLineReader> CreatePlainReader();

}  // namespace Designer
