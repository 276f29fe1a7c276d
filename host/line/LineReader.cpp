// The two line readers. The terminal one drives the line editor directly, so completion works
// the same whatever the person's editor settings are.
#include "LineReader.h"

#include <histedit.h>

#include <algorithm>
#include <cstdio>
#include <iostream>

#include "SysUtils.h"

namespace Designer {

TLineReader::~TLineReader() = default;

namespace {

class TPlainReader final : public TLineReader {
 public:
  std::optional<std::string> ReadLine(const std::string&, bool) override {
    std::string line;
    if (!std::getline(std::cin, line)) return std::nullopt;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return line;
  }
};

// The longest beginning that all candidates share, compared without regard to case.
std::size_t CommonPrefixLength(const std::vector<std::string>& candidates) {
  std::size_t length = candidates.front().size();
  for (const std::string& candidate : candidates) {
    std::size_t i = 0;
    while (i < length && i < candidate.size() &&
           SysUtils::SameText(candidate.substr(i, 1), candidates.front().substr(i, 1))) {
      ++i;
    }
    length = i;
  }
  return length;
}

class TTerminalReader final : public TLineReader {
 public:
  TTerminalReader(const char* programName, TCompleter completer)
      : FCompleter(std::move(completer)),
        FEditLine(el_init(programName, stdin, stdout, stderr)),
        FHistory(history_init()) {
    HistEvent event;
    history(FHistory, &event, H_SETSIZE, 500);
    history(FHistory, &event, H_SETUNIQUE, 1);
    // The key map in which Control-P and Control-N walk the history and Control-U clears the
    // line, whatever the person's own settings would choose.
    el_set(FEditLine, EL_BIND, "-e", nullptr);
    el_set(FEditLine, EL_SIGNAL, 1);
    el_set(FEditLine, EL_CLIENTDATA, this);
    el_set(FEditLine, EL_PROMPT, &TTerminalReader::Prompt);
    el_set(FEditLine, EL_HIST, history, FHistory);
    // The wide form keeps the static names as they are; the narrow one copies them and never
    // frees the copies.
    el_wset(FEditLine, EL_ADDFN, L"kestrum-complete", L"Complete a command, component or property",
            &TTerminalReader::Complete);
    el_set(FEditLine, EL_BIND, "^I", "kestrum-complete", nullptr);
  }
  ~TTerminalReader() override {
    el_end(FEditLine);
    history_end(FHistory);
  }

  std::optional<std::string> ReadLine(const std::string& prompt, bool remember) override {
    FPrompt = prompt;
    int count = 0;
    const char* line = el_gets(FEditLine, &count);
    if (line == nullptr || count <= 0) {
      // The end of input leaves the cursor after the prompt; the next output starts afresh.
      std::fputs("\n", stdout);
      return std::nullopt;
    }
    std::string text(line, static_cast<std::size_t>(count));
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    if (remember && text.find_first_not_of(" \t") != std::string::npos) {
      HistEvent event;
      history(FHistory, &event, H_ENTER, text.c_str());
    }
    return text;
  }

 private:
  static TTerminalReader* Self(EditLine* editLine) {
    void* data = nullptr;
    el_get(editLine, EL_CLIENTDATA, &data);
    return static_cast<TTerminalReader*>(data);
  }

  static char* Prompt(EditLine* editLine) { return Self(editLine)->FPrompt.data(); }

  static unsigned char Complete(EditLine* editLine, int) {
    TTerminalReader* self = Self(editLine);
    const LineInfo* info = el_line(editLine);
    const std::string line(info->buffer, static_cast<std::size_t>(info->cursor - info->buffer));
    std::size_t wordStart = line.size();
    std::vector<std::string> candidates = self->FCompleter(line, wordStart);
    if (candidates.empty()) return CC_REFRESH_BEEP;
    const std::size_t typed = line.size() - wordStart;
    std::string replacement;
    if (candidates.size() == 1) {
      replacement = candidates.front() + " ";
    } else {
      replacement = candidates.front().substr(0, CommonPrefixLength(candidates));
    }
    // The candidate's own spelling replaces what was typed, so 'shape1' completes to 'Shape1'.
    if (replacement.size() > typed || candidates.size() == 1) {
      el_deletestr(editLine, static_cast<int>(typed));
      el_insertstr(editLine, replacement.c_str());
      return CC_REFRESH;
    }
    std::sort(candidates.begin(), candidates.end());
    std::fputs("\n", stdout);
    for (const std::string& candidate : candidates) std::printf("%s  ", candidate.c_str());
    std::fputs("\n", stdout);
    return CC_REDISPLAY;
  }

  TCompleter FCompleter;
  EditLine* FEditLine;
  History* FHistory;
  std::string FPrompt;
};

}  // namespace

std::unique_ptr<TLineReader> CreateTerminalReader(const char* programName, TCompleter completer) {
  return std::make_unique<TTerminalReader>(programName, std::move(completer));
}

std::unique_ptr<TLineReader> CreatePlainReader() { return std::make_unique<TPlainReader>(); }

}  // namespace Designer
