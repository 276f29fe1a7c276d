// A signal handler may do next to nothing; it writes the signal's number into a socket, and the
// event loop reads it there and does the rest.
#include "QuitSignals.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <cerrno>
#include <csignal>
#include <iterator>
#include <stdexcept>

namespace Studio {

namespace {

constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP};
volatile sig_atomic_t gWriteEnd = -1;
struct sigaction gPrevious[std::size(kSignals)];

extern "C" void WriteSignal(int signal) {
  const int saved = errno;
  const unsigned char code = static_cast<unsigned char>(signal);
  // A full socket means a signal is already on its way; this one adds nothing.
  [[maybe_unused]] const ssize_t written = ::write(gWriteEnd, &code, 1);
  errno = saved;
}

}  // namespace

QuitSignals::QuitSignals(QObject* parent) : QObject(parent) {
  if (gWriteEnd != -1) throw std::logic_error("Only one QuitSignals may be installed at a time.");
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, FPipe) != 0)
    throw std::runtime_error("The studio could not make the socket its signals go through.");
  gWriteEnd = FPipe[1];
  FNotifier = new QSocketNotifier(FPipe[0], QSocketNotifier::Read, this);
  connect(FNotifier, &QSocketNotifier::activated, this, &QuitSignals::Drain);
  struct sigaction action {};
  action.sa_handler = WriteSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (std::size_t i = 0; i < std::size(kSignals); ++i)
    ::sigaction(kSignals[i], &action, &gPrevious[i]);
}

QuitSignals::~QuitSignals() {
  for (std::size_t i = 0; i < std::size(kSignals); ++i)
    ::sigaction(kSignals[i], &gPrevious[i], nullptr);
  gWriteEnd = -1;
  ::close(FPipe[0]);
  ::close(FPipe[1]);
}

void QuitSignals::Drain() {
  unsigned char code = 0;
  while (::read(FPipe[0], &code, 1) == 1) emit Received(code);
}

}  // namespace Studio
