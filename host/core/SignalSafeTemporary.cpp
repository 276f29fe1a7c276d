// The temporary file's removal on signals. While a temporary exists, each signal whose action is
// still the default one that ends the program gets a handler that removes the file and then lets
// the signal end the program as it would have. Signals that the program ignores or handles itself
// do not end it, so they are left alone.
#include "SignalSafeTemporary.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <iterator>

namespace Designer {

namespace {

// The signals whose default action ends the program.
constexpr int kEndingSignals[] = {SIGHUP,  SIGINT,  SIGQUIT, SIGTERM, SIGPIPE,   SIGALRM,
                                  SIGUSR1, SIGUSR2, SIGXCPU, SIGXFSZ, SIGVTALRM, SIGPROF};

std::mutex gTemporaryLock;

// What the handler reads. mkstemp fills in the name right here, so from the moment the file
// exists the handler knows its name.
char gTemporaryPath[PATH_MAX];
volatile std::sig_atomic_t gTemporaryArmed = 0;

struct sigaction gPreviousActions[std::size(kEndingSignals)];
bool gInstalled[std::size(kEndingSignals)];

extern "C" void RemoveTemporaryAndEnd(int signal) {
  if (gTemporaryArmed != 0) ::unlink(gTemporaryPath);
  // Installed with SA_RESETHAND and SA_NODEFER: the default action is back and the signal is not
  // blocked, so raising it again ends the program at once, with the status the signal gives.
  ::raise(signal);
}

void InstallHandlers() {
  for (std::size_t i = 0; i < std::size(kEndingSignals); ++i) {
    gInstalled[i] = false;
    struct sigaction current {};
    if (::sigaction(kEndingSignals[i], nullptr, &current) != 0) continue;
    const bool isDefault = (current.sa_flags & SA_SIGINFO) == 0 && current.sa_handler == SIG_DFL;
    if (!isDefault) continue;
    struct sigaction handler {};
    handler.sa_handler = RemoveTemporaryAndEnd;
    handler.sa_flags = SA_RESETHAND | SA_NODEFER;
    sigemptyset(&handler.sa_mask);
    if (::sigaction(kEndingSignals[i], &handler, &gPreviousActions[i]) == 0) gInstalled[i] = true;
  }
}

void RestoreHandlers() {
  for (std::size_t i = 0; i < std::size(kEndingSignals); ++i) {
    if (gInstalled[i]) ::sigaction(kEndingSignals[i], &gPreviousActions[i], nullptr);
    gInstalled[i] = false;
  }
}

}  // namespace

TSignalSafeTemporary::TSignalSafeTemporary(const std::string& pattern) : FLock(gTemporaryLock) {
  if (pattern.size() >= sizeof gTemporaryPath) {
    FError = ENAMETOOLONG;
    return;
  }
  InstallHandlers();
  std::memcpy(gTemporaryPath, pattern.c_str(), pattern.size() + 1);
  gTemporaryArmed = 1;
  FArmed = true;
  FDescriptor = ::mkostemp(gTemporaryPath, O_CLOEXEC);
  if (FDescriptor < 0) {
    FError = errno;
    Disarm();
    return;
  }
  FPath = gTemporaryPath;
}

TSignalSafeTemporary::~TSignalSafeTemporary() {
  Close();
  // Removed before the handlers go, so no signal in between can leave it behind.
  if (FArmed) ::unlink(FPath.c_str());
  Disarm();
}

int TSignalSafeTemporary::Close() {
  if (FDescriptor < 0) return 0;
  const int result = ::close(FDescriptor);
  FDescriptor = -1;
  return result == 0 ? 0 : errno;
}

void TSignalSafeTemporary::Forget() { Disarm(); }

void TSignalSafeTemporary::Disarm() {
  if (!FArmed) return;
  gTemporaryArmed = 0;
  FArmed = false;
  RestoreHandlers();
}

}  // namespace Designer
