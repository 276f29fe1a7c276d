// The two line readers. The terminal one drives the line editor directly, so completion works
// the same whatever the person's editor settings are.
#include "LineReader.h"

#include <histedit.h>
#include <langinfo.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <cwchar>
#include <iostream>

#include "SysUtils.h"

namespace Designer {

TLineReader::~TLineReader() = default;

namespace {

class TPlainReader final : public TLineReader {
 public:
  TInput ReadLine(const std::string&, bool) override {
    std::string line;
    if (!std::getline(std::cin, line)) return {};
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return {TInputKind::Line, std::move(line)};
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

// The line editor decodes typed bytes by the character set of LC_CTYPE, and drops what does not
// decode; the designer's text is UTF-8 whatever the environment says, so for as long as the
// reader exists LC_CTYPE is a UTF-8 one. C.UTF-8 first: its letter cases are plain ASCII, as
// the commands expect. Only LC_CTYPE changes; numbers are written and read as before.
class TUtf8CharacterSet {
 public:
  TUtf8CharacterSet() {
    const char* current = std::setlocale(LC_CTYPE, nullptr);
    FSaved = current != nullptr ? current : "C";
    for (const char* name : {"C.UTF-8", "C.utf8", ""}) {
      if (std::setlocale(LC_CTYPE, name) != nullptr &&
          std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0)
        return;
    }
    std::setlocale(LC_CTYPE, FSaved.c_str());
  }
  ~TUtf8CharacterSet() { std::setlocale(LC_CTYPE, FSaved.c_str()); }
  TUtf8CharacterSet(const TUtf8CharacterSet&) = delete;
  TUtf8CharacterSet& operator=(const TUtf8CharacterSet&) = delete;

 private:
  std::string FSaved;
};

// While a session runs on a terminal, Control-C never ends the designer: at the prompt the line
// editor reads it as a key (see TTerminalReader), and during a command the interrupt it raises
// is ignored, as commands are short and stopping one half-way could lose the form.
class TInterruptIgnored {
 public:
  TInterruptIgnored() {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    ::sigaction(SIGINT, &ignore, &FSaved);
  }
  ~TInterruptIgnored() { ::sigaction(SIGINT, &FSaved, nullptr); }
  TInterruptIgnored(const TInterruptIgnored&) = delete;
  TInterruptIgnored& operator=(const TInterruptIgnored&) = delete;

 private:
  struct sigaction FSaved {};
};

class TTerminalReader final : public TLineReader {
 public:
  TTerminalReader(const char* programName, TCompleter completer, int wakeDescriptor)
      : FCompleter(std::move(completer)),
        FEditLine(el_init(programName, stdin, stdout, stderr)),
        FHistory(history_init()),
        FWake(wakeDescriptor) {
    HistEvent event;
    history(FHistory, &event, H_SETSIZE, 500);
    history(FHistory, &event, H_SETUNIQUE, 1);
    // The key map in which Control-P and Control-N walk the history and Control-U clears the
    // line, whatever the person's own settings would choose.
    el_set(FEditLine, EL_BIND, "-e", nullptr);
    el_set(FEditLine, EL_SIGNAL, 1);
    el_set(FEditLine, EL_GETCFN, &TTerminalReader::ReadCharacter);
    el_set(FEditLine, EL_CLIENTDATA, this);
    el_set(FEditLine, EL_PROMPT, &TTerminalReader::Prompt);
    el_set(FEditLine, EL_HIST, history, FHistory);
    // The wide form keeps the static names as they are; the narrow one copies them and never
    // frees the copies.
    el_wset(FEditLine, EL_ADDFN, L"kestrum-complete", L"Complete a command, component or property",
            &TTerminalReader::Complete);
    el_set(FEditLine, EL_BIND, "^I", "kestrum-complete", nullptr);
    // While a line is edited the terminal sends Control-C, Control-Z and Control-\ as keys, not
    // signals: Control-C cancels the line as shells do, Control-Z still suspends, and
    // Control-\ does nothing, so no key at the prompt ends the session without its question.
    el_set(FEditLine, EL_SETTY, "-d", "-isig", nullptr);
    el_wset(FEditLine, EL_ADDFN, L"kestrum-cancel", L"Cancel the line being typed",
            &TTerminalReader::Cancel);
    el_set(FEditLine, EL_BIND, "^C", "kestrum-cancel", nullptr);
    el_wset(FEditLine, EL_ADDFN, L"kestrum-suspend", L"Suspend the designer",
            &TTerminalReader::Suspend);
    el_set(FEditLine, EL_BIND, "^Z", "kestrum-suspend", nullptr);
  }
  ~TTerminalReader() override {
    el_end(FEditLine);
    history_end(FHistory);
  }

  TInput ReadLine(const std::string& prompt, bool remember) override {
    FPrompt = prompt;
    FCancelled = false;
    // The editor would show the prompt first and take the terminal only when it reads the first
    // key; a person who types at once, as soon as the prompt shows, would meet the terminal's own
    // line handling in between: the keys echoed twice, and Control-C a signal that drops the
    // line. So the terminal is the editor's before the prompt shows.
    el_set(FEditLine, EL_PREP_TERM, 1);
    int count = 0;
    const char* line = FTerminated ? nullptr : el_gets(FEditLine, &count);
    if (FTerminated) {
      std::fputs("\n", stdout);
      return {TInputKind::Terminated, {}};
    }
    if (FCancelled) return {TInputKind::Cancelled, {}};
    if (line == nullptr || count <= 0) {
      // The end of input leaves the cursor after the prompt; the next output starts afresh.
      std::fputs("\n", stdout);
      return {};
    }
    std::string text(line, static_cast<std::size_t>(count));
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    if (remember && text.find_first_not_of(" \t") != std::string::npos) {
      HistEvent event;
      history(FHistory, &event, H_ENTER, text.c_str());
    }
    return {TInputKind::Line, std::move(text)};
  }

 private:
  static TTerminalReader* Self(EditLine* editLine) {
    void* data = nullptr;
    el_get(editLine, EL_CLIENTDATA, &data);
    return static_cast<TTerminalReader*>(data);
  }

  static char* Prompt(EditLine* editLine) { return Self(editLine)->FPrompt.data(); }

  // The editor's wait for a key, which also ends when the wake descriptor becomes readable: a
  // signal noted just before the wait began still ends it. Typed bytes are decoded as the
  // editor's own reading does, by LC_CTYPE (UTF-8 here), and bytes that do not decode are
  // dropped. A terminal that has gone (nothing more to read, or an error) ends the session too.
  static int ReadCharacter(EditLine* editLine, wchar_t* character) {
    TTerminalReader* self = Self(editLine);
    *character = L'\0';
    std::mbstate_t state{};
    for (;;) {
      pollfd waits[2] = {{STDIN_FILENO, POLLIN, 0}, {self->FWake, POLLIN, 0}};
      if (::poll(waits, self->FWake >= 0 ? 2 : 1, -1) < 0) {
        // Another signal (a resize, a continue): the editor's own handlers have dealt with it.
        if (errno == EINTR) continue;
        self->FTerminated = true;
        return -1;
      }
      if (self->FWake >= 0 && waits[1].revents != 0) {
        self->FTerminated = true;
        return -1;
      }
      char byte = 0;
      const ssize_t got = ::read(STDIN_FILENO, &byte, 1);
      if (got < 0 && (errno == EINTR || errno == EAGAIN)) continue;
      if (got <= 0) {
        self->FTerminated = true;
        return -1;
      }
      const std::size_t used = std::mbrtowc(character, &byte, 1, &state);
      if (used == static_cast<std::size_t>(-2)) continue;
      if (used == static_cast<std::size_t>(-1)) {
        state = {};
        continue;
      }
      return 1;
    }
  }

  // Shown as shells show it: the line as typed, "^C", and the next prompt below. The line ends
  // through the editor's own newline, which moves the cursor past it; ReadLine then drops it.
  static unsigned char Cancel(EditLine* editLine, int) {
    Self(editLine)->FCancelled = true;
    const LineInfo* info = el_line(editLine);
    el_cursor(editLine, static_cast<int>(info->lastchar - info->cursor));
    el_insertstr(editLine, "^C");
    el_push(editLine, "\n");
    return CC_REFRESH;
  }

  // The terminal stops the designer as Control-Z would outside the prompt; the line editor puts
  // the terminal back in order on the way out and again when the designer is continued.
  static unsigned char Suspend(EditLine*, int) {
    ::kill(::getpid(), SIGTSTP);
    return CC_REDISPLAY;
  }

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

  // Declared first: the character set must be in place before the editor reads it at its start.
  TUtf8CharacterSet FCharacterSet;
  TInterruptIgnored FInterruptIgnored;
  TCompleter FCompleter;
  EditLine* FEditLine;
  History* FHistory;
  std::string FPrompt;
  bool FCancelled = false;
  int FWake;
  bool FTerminated = false;
};

}  // namespace

std::unique_ptr<TLineReader> CreateTerminalReader(const char* programName, TCompleter completer,
                                                  int wakeDescriptor) {
  return std::make_unique<TTerminalReader>(programName, std::move(completer), wakeDescriptor);
}

std::unique_ptr<TLineReader> CreatePlainReader() { return std::make_unique<TPlainReader>(); }

}  // namespace Designer
