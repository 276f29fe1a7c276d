// A signal that ends the program while a save writes its temporary file removes that file: the
// folder holds the form's file as it was, and nothing else.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <string>

#include "CoreFixture.h"

namespace CoreTests {
namespace {

volatile std::sig_atomic_t gSignalToRaise = 0;

// The write past the file-size limit raises SIGXFSZ in the middle of the save, so this handler
// runs exactly while the temporary file exists and is being written; it raises the signal under
// test, whose action is still the default one that ends the program.
extern "C" void RaiseSignalUnderTest(int) { ::raise(gSignalToRaise); }

class SaveSignals : public CoreWithForm {};

TEST_F(SaveSignals, TheTemporaryFileGoesWithTheProgram) {
  const int signals[] = {SIGTERM, SIGINT, SIGHUP, SIGXFSZ};
  for (const int signal : signals) {
    SCOPED_TRACE(strsignal(signal));
    ASSERT_TRUE(Core.Commit("Tag", "5").Accepted());
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      const rlimit size{64, 64};
      ::setrlimit(RLIMIT_FSIZE, &size);
      const rlimit noCore{0, 0};
      ::setrlimit(RLIMIT_CORE, &noCore);
      if (signal != SIGXFSZ) {
        gSignalToRaise = signal;
        std::signal(SIGXFSZ, RaiseSignalUnderTest);
      }
      try {
        Core.Save();
      } catch (...) {
      }
      ::_exit(0);  // the signal did not end the save: the test fails below
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << "status " << status;
    EXPECT_EQ(Entries(), std::vector<std::string>{"form.json"});
    EXPECT_EQ(ReadText(File), kSmallForm);
  }
}

TEST_F(SaveSignals, SignalsTheProgramHandlesItselfKeepTheirHandlers) {
  static volatile std::sig_atomic_t heard = 0;
  const auto previous = std::signal(SIGUSR1, [](int) { heard = 1; });
  ASSERT_TRUE(Core.Commit("Tag", "6").Accepted());
  Core.Save();
  // The save put back what it found: the program's own handler still answers.
  ::raise(SIGUSR1);
  EXPECT_EQ(heard, 1);
  std::signal(SIGUSR1, previous);
  EXPECT_EQ(std::signal(SIGTERM, SIG_DFL), SIG_DFL);
}

}  // namespace
}  // namespace CoreTests
