// Loaded into the designer for a test: each change of the terminal's settings waits a tenth of a
// second first, as a loaded machine may make it wait. What the designer shows before such a
// change then stays on the screen under the old settings long enough for a test to see it.
#include <dlfcn.h>
#include <termios.h>

#include <ctime>

extern "C" int tcsetattr(int descriptor, int when, const termios* modes) {
  using TSetAttributes = int (*)(int, int, const termios*);
  static const auto real = reinterpret_cast<TSetAttributes>(::dlsym(RTLD_NEXT, "tcsetattr"));
  const timespec pause{0, 100'000'000};
  ::nanosleep(&pause, nullptr);
  return real(descriptor, when, modes);
}
