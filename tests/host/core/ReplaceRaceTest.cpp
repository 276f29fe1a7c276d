// A save decides on what stands at the target at the very moment it replaces it: another program
// that keeps swapping a pipe into the file's place never has its pipe replaced by a file.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "CoreFixture.h"
#include "FormFile.h"

namespace CoreTests {
namespace {

TEST(ReplaceRace, APipeSwappedInDuringSavesIsNeverReplaced) {
  char pattern[] = "/tmp/designer-core-XXXXXX";
  ASSERT_NE(::mkdtemp(pattern), nullptr);
  const std::string directory = pattern;
  const std::string target = directory + "/form.json";
  const std::string spare = directory + "/spare";
  WriteText(target, kSmallForm);
  ASSERT_EQ(::mkfifo(spare.c_str(), 0644), 0);
  struct stat pipe {};
  ASSERT_EQ(::stat(spare.c_str(), &pipe), 0);
  const Designer::TForm form = Designer::ReadFormText(kSmallForm, "Form text");

  // The other program: the file and the pipe change places again and again.
  std::atomic<bool> done = false;
  std::thread swapper([&] {
    while (!done) ::renameat2(AT_FDCWD, target.c_str(), AT_FDCWD, spare.c_str(), RENAME_EXCHANGE);
  });
  std::vector<std::string> faults;
  for (int save = 0; save < 300; ++save) {
    try {
      Designer::SaveFormFile(form, target);
    } catch (const Designer::EFormFileError& error) {
      const std::string message = error.Message();
      if (message.find("it is a pipe, not a regular file") == std::string::npos)
        faults.push_back(message);
    }
  }
  done = true;
  swapper.join();

  // Every refusal was for the pipe, the pipe is still there under one of the two names, and no
  // temporary file was left beside them.
  EXPECT_EQ(faults, std::vector<std::string>{});
  struct stat atTarget {};
  struct stat atSpare {};
  ASSERT_EQ(::lstat(target.c_str(), &atTarget), 0);
  ASSERT_EQ(::lstat(spare.c_str(), &atSpare), 0);
  const struct stat& survivor = S_ISFIFO(atTarget.st_mode) ? atTarget : atSpare;
  EXPECT_TRUE(S_ISFIFO(survivor.st_mode));
  EXPECT_EQ(survivor.st_ino, pipe.st_ino);
  EXPECT_TRUE(S_ISREG((S_ISFIFO(atTarget.st_mode) ? atSpare : atTarget).st_mode));
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(directory))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"form.json", "spare"}));
  std::filesystem::remove_all(directory);
}

}  // namespace
}  // namespace CoreTests
