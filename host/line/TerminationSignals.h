// SIGTERM and SIGHUP during a session on a terminal. The line designer cannot ask the person
// anything after either (the terminal may be gone), and must not lose the form, so the handler
// only notes the signal: the session finishes the command it is in, keeps the unsaved form in a
// recovery file outside the handler, and then ends as the signal would have ended it.
#pragma once

namespace Designer {

class TTerminationSignals {
 public:
  // One at a time: it takes the two signals over until it is destroyed, then gives them back.
  TTerminationSignals();
  ~TTerminationSignals();
  TTerminationSignals(const TTerminationSignals&) = delete;
  TTerminationSignals& operator=(const TTerminationSignals&) = delete;

  // The first of the signals that arrived, or 0.
  int Received() const;
  // Readable from the moment one has arrived, for as long as this exists: a wait on the terminal
  // that also waits on this cannot miss a signal that came just before it began.
  int WakeDescriptor() const { return FPipe[0]; }

  // Gives the signal its default action back and raises it, so the program ends with the status
  // that signal gives; for a signal that does not end it, nothing happens.
  static void EndAs(int signal);

 private:
  int FPipe[2] = {-1, -1};
};

// "SIGTERM", "SIGHUP", or the number for another signal.
const char* SignalName(int signal);

}  // namespace Designer
