// The handler does what is safe in one: it keeps the signal's number and writes a byte into a
// pipe. The pipe is never read, so it stays readable, and every later wait on it ends at once.
#include "TerminationSignals.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <iterator>
#include <stdexcept>

namespace Designer {

namespace {

constexpr int kSignals[] = {SIGTERM, SIGHUP};
volatile std::sig_atomic_t gReceived = 0;
volatile std::sig_atomic_t gWriteEnd = -1;
struct sigaction gPrevious[std::size(kSignals)];

extern "C" void NoteSignal(int signal) {
  const int saved = errno;
  if (gReceived == 0) gReceived = signal;
  const unsigned char code = 1;
  // A full pipe is readable already; this byte adds nothing.
  [[maybe_unused]] const ssize_t written = ::write(gWriteEnd, &code, 1);
  errno = saved;
}

}  // namespace

TTerminationSignals::TTerminationSignals() {
  if (gWriteEnd != -1)
    throw std::logic_error("Only one TTerminationSignals may be installed at a time.");
  if (::pipe2(FPipe, O_NONBLOCK | O_CLOEXEC) != 0)
    throw std::runtime_error("The designer could not make the pipe its signals go through.");
  gReceived = 0;
  gWriteEnd = FPipe[1];
  struct sigaction action {};
  action.sa_handler = NoteSignal;
  sigemptyset(&action.sa_mask);
  // No SA_RESTART: a wait on the terminal is interrupted at once; the line editor's own wait
  // watches the pipe as well, for a signal that comes just before it.
  action.sa_flags = 0;
  for (std::size_t i = 0; i < std::size(kSignals); ++i) {
    ::sigaction(kSignals[i], nullptr, &gPrevious[i]);
    // A signal the designer was started to ignore (nohup, a shell's trap) stays ignored.
    const bool ignored =
        (gPrevious[i].sa_flags & SA_SIGINFO) == 0 && gPrevious[i].sa_handler == SIG_IGN;
    if (!ignored) ::sigaction(kSignals[i], &action, nullptr);
  }
}

TTerminationSignals::~TTerminationSignals() {
  for (std::size_t i = 0; i < std::size(kSignals); ++i)
    ::sigaction(kSignals[i], &gPrevious[i], nullptr);
  gWriteEnd = -1;
  ::close(FPipe[0]);
  ::close(FPipe[1]);
}

int TTerminationSignals::Received() const { return gReceived; }

void TTerminationSignals::EndAs(int signal) {
  struct sigaction standard {};
  standard.sa_handler = SIG_DFL;
  sigemptyset(&standard.sa_mask);
  ::sigaction(signal, &standard, nullptr);
  sigset_t only;
  sigemptyset(&only);
  sigaddset(&only, signal);
  ::sigprocmask(SIG_UNBLOCK, &only, nullptr);
  ::raise(signal);
}

const char* SignalName(int signal) {
  switch (signal) {
    case SIGTERM:
      return "SIGTERM";
    case SIGHUP:
      return "SIGHUP";
    default:
      return "a signal";
  }
}

}  // namespace Designer
