// Saves that must neither fail on a form the designer holds nor write where the person did not
// mean: values past the double range, symbolic links, the longest legal names, a file changed
// behind the designer's back or marked read-only, and a signal that ends the designer mid-save.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <csignal>
#include <functional>
#include <string>
#include <vector>

#include "DesignerRunner.h"

namespace HostTests {
namespace {

using ::testing::HasSubstr;

std::string LinkTarget(const std::string& link) {
  char target[PATH_MAX];
  const ssize_t length = ::readlink(link.c_str(), target, sizeof target);
  return length < 0 ? std::string("(not a link)") : std::string(target, length);
}

TEST(Saves, ExtendedValuesPastTheDoubleRangeSaveAsTheirExactText) {
  struct Case {
    const char* What;
    std::string Properties;  // of the shape Dial in the file that is opened
    std::vector<std::string> Edits;
    const char* Saved;  // how the file holds Scale afterwards
    const char* Value;  // Scale as eval shows it after reopening
  };
  const Case cases[] = {
      {"typed, above the range", "", {"set Scale = 1e4932"}, R"("Scale": "1E+4932")", "= 1E+4932"},
      {"typed, past the range below zero",
       "",
       {"set Scale = -1.5e4000"},
       R"("Scale": "-1.5E+4000")",
       "= -1.5E+4000"},
      {"typed, below the smallest double",
       "",
       {"set Scale = 1e-4000"},
       R"("Scale": "1E-4000")",
       "= 1E-4000"},
      {"read from a file", R"("Scale": "1e400")", {}, R"("Scale": "1E+400")", "= 1E+400"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    TScratchDirectory scratch;
    const std::string form = scratch.Path("form.json");
    WriteFile(form, R"({"form": "F", "components": [{"name": "Dial", "class": "TShape",
                        "properties": {)" +
                        c.Properties + "}}]}");
    std::vector<std::string> commands{"select Dial"};
    commands.insert(commands.end(), c.Edits.begin(), c.Edits.end());
    commands.push_back("save");
    const TRunResult saved = RunDesigner(Commands(form, commands));
    EXPECT_EQ(saved.ExitStatus, 0) << saved.Output << saved.Errors;
    EXPECT_THAT(ReadFile(form), HasSubstr(c.Saved));
    const TRunResult reopened = RunDesigner(Commands(form, {"select Dial", "eval Scale", "save"}));
    EXPECT_EQ(reopened.ExitStatus, 0) << reopened.Output << reopened.Errors;
    EXPECT_EQ(reopened.Output,
              std::string("Selected Dial.\n") + c.Value + "\nSaved form F to " + form + ".\n");
  }
}

// A file name is one word, or the text between a pair of quotes; the quotes are never part of
// it, so an empty pair is an empty name and writes nothing.
TEST(Saves, AFileNameIsOneWordOrQuotedAndNeverEmpty) {
  const struct {
    std::string Command;
    std::string Output;  // after "Selected Dial.\nLeft = 4\n"
    std::vector<std::string> Entries;
  } cases[] = {
      {"save \"\"", "The file name is empty; nothing was saved.\n", {"form.json"}},
      {"save ''", "The file name is empty; nothing was saved.\n", {"form.json"}},
      {"save! \"\"", "The file name is empty; nothing was saved.\n", {"form.json"}},
      {"save \"my form.json\"",
       "Saved form TestForm to my form.json.\n",
       {"form.json", "my form.json"}},
      {"save 'say \"hi\".json'",
       "Saved form TestForm to say \"hi\".json.\n",
       {"form.json", "say \"hi\".json"}},
      {"save \"my form.json",
       "The file name has no closing quote. Write the command as: save [FILE].\n",
       {"form.json"}},
      {"save \"a\" b", "Write the command as: save [FILE].\n", {"form.json"}},
      {"save my form.json", "Write the command as: save [FILE].\n", {"form.json"}},
      {"open ''", "The file name is empty; no form was opened.\n", {"form.json"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Command);
    TScratchDirectory scratch;
    const std::string form = scratch.Path("form.json");
    WriteFile(form, kTestForm);
    // Relative names land in the scratch folder, where the test can see them.
    const std::string folder = scratch.Path("");
    const TRunResult run = RunDesigner(Commands(form, {"select Dial", "set Left = 4", c.Command}),
                                       [&folder] { (void)::chdir(folder.c_str()); });
    EXPECT_EQ(run.Output, "Selected Dial.\nLeft = 4\n" + c.Output);
    EXPECT_EQ(run.ExitStatus, c.Output.starts_with("Saved") ? 0 : 1);
    EXPECT_EQ(scratch.Entries(), c.Entries);
    EXPECT_EQ(ReadFile(form), kTestForm);
  }
  // A quoted name opens too.
  TScratchDirectory scratch;
  const std::string spaced = scratch.Path("my form.json");
  WriteFile(scratch.Path("form.json"), kTestForm);
  WriteFile(spaced, kTestForm);
  const TRunResult opened =
      RunDesigner(Commands(scratch.Path("form.json"), {"open \"" + spaced + "\""}));
  EXPECT_EQ(opened.ExitStatus, 0) << opened.Output;
  EXPECT_EQ(opened.Output, "Opened form TestForm from " + spaced + ", 3 components.\n");
}

TEST(Saves, ASaveThroughASymbolicLinkWritesTheFileItLeadsTo) {
  struct Case {
    const char* What;
    std::vector<std::pair<std::string, std::string>> Links;  // name, what it holds
    const char* Opened;                                      // the name the designer opens
    const char* Target;  // the regular file that the save must write
  };
  const Case cases[] = {
      {"a link in the same folder", {{"link.json", "form.json"}}, "link.json", "form.json"},
      {"a link into another folder",
       {{"link.json", "real/form.json"}},
       "link.json",
       "real/form.json"},
      {"a link to a link",
       {{"outer.json", "inner.json"}, {"inner.json", "real/form.json"}},
       "outer.json",
       "real/form.json"},
      {"a link that climbs out of its folder",
       {{"real/link.json", "../form.json"}},
       "real/link.json",
       "form.json"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    TScratchDirectory scratch;
    ASSERT_EQ(::mkdir(scratch.Path("real").c_str(), 0755), 0);
    WriteFile(scratch.Path(c.Target), kTestForm);
    for (const auto& [name, target] : c.Links)
      ASSERT_EQ(::symlink(target.c_str(), scratch.Path(name).c_str()), 0);
    const std::string opened = scratch.Path(c.Opened);
    const TRunResult run = RunDesigner(Commands(opened, {"select Dial", "set Left = 1", "save"}));
    EXPECT_EQ(run.ExitStatus, 0) << run.Output << run.Errors;
    EXPECT_THAT(run.Output, HasSubstr("Saved form TestForm to " + opened + ".\n"));
    // The links are as they were, and the file at their end has the edit.
    for (const auto& [name, target] : c.Links) EXPECT_EQ(LinkTarget(scratch.Path(name)), target);
    const TRunResult target =
        RunDesigner(Commands(scratch.Path(c.Target), {"select Dial", "eval Left"}));
    EXPECT_EQ(target.Output, "Selected Dial.\n= 1\n");
    // No temporary file stays in either folder.
    std::vector<std::string> expected{"real"};
    for (const auto& [name, _] : c.Links)
      if (name.find('/') == std::string::npos) expected.push_back(name);
    if (std::string(c.Target).find('/') == std::string::npos) expected.push_back(c.Target);
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(scratch.Entries(), expected);
  }
}

TEST(Saves, ASaveAsThroughADanglingLinkCreatesTheFileItNames) {
  TScratchDirectory scratch;
  WriteFile(scratch.Path("form.json"), kTestForm);
  ASSERT_EQ(::symlink("new.json", scratch.Path("link.json").c_str()), 0);
  const TRunResult run =
      RunDesigner(Commands(scratch.Path("form.json"),
                           {"select Dial", "set Left = 2", "save " + scratch.Path("link.json")}));
  EXPECT_EQ(run.ExitStatus, 0) << run.Output;
  EXPECT_EQ(LinkTarget(scratch.Path("link.json")), "new.json");
  EXPECT_EQ(RunDesigner(Commands(scratch.Path("new.json"), {"select Dial", "eval Left"})).Output,
            "Selected Dial.\n= 2\n");
}

TEST(Saves, FilesWithTheLongestLegalNamesCanBeSaved) {
  struct Case {
    const char* What;
    std::string Name;
  };
  const std::string e = "\xC3\xA9";  // é, two bytes
  std::string accented;
  while (accented.size() + e.size() + 5 <= 255) accented += e;
  const Case cases[] = {
      {"243 bytes", std::string(238, 'f') + ".json"},
      {"244 bytes", std::string(239, 'f') + ".json"},
      {"250 bytes", std::string(245, 'f') + ".json"},
      {"255 bytes", std::string(250, 'f') + ".json"},
      {"254 bytes of two-byte characters", accented + ".json"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    TScratchDirectory scratch;
    const std::string form = scratch.Path(c.Name);
    WriteFile(form, kTestForm);
    const TRunResult run = RunDesigner(Commands(form, {"select Dial", "set Left = 3", "save"}));
    EXPECT_EQ(run.ExitStatus, 0) << run.Output;
    EXPECT_EQ(RunDesigner(Commands(form, {"select Dial", "eval Left"})).Output,
              "Selected Dial.\n= 3\n");
    EXPECT_EQ(scratch.Entries(), std::vector<std::string>{c.Name});
  }
}

TEST(Saves, AReadOnlyFileIsOnlyReplacedBySaveBang) {
  TScratchDirectory scratch;
  const std::string form = scratch.Path("form.json");
  WriteFile(form, kTestForm);
  ASSERT_EQ(::chmod(form.c_str(), 0444), 0);
  const TRunResult refused = RunDesigner(Commands(form, {"select Dial", "set Left = 4", "save"}));
  EXPECT_EQ(refused.ExitStatus, 1);
  EXPECT_EQ(refused.Output, "Selected Dial.\nLeft = 4\nThe form was not saved to '" + form +
                                "': the file is read-only. Whatever was there before is "
                                "unchanged. Use 'save!' to save over it anyway.\n");
  EXPECT_EQ(ReadFile(form), kTestForm);

  const TRunResult forced = RunDesigner(Commands(form, {"select Dial", "set Left = 4", "save!"}));
  EXPECT_EQ(forced.ExitStatus, 0) << forced.Output;
  EXPECT_EQ(RunDesigner(Commands(form, {"select Dial", "eval Left"})).Output,
            "Selected Dial.\n= 4\n");
  // Still read-only: the new file keeps the permissions of the one it replaced.
  struct stat status {};
  ASSERT_EQ(::stat(form.c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 0777, 0444u);
  EXPECT_EQ(scratch.Entries(), std::vector<std::string>{"form.json"});
}

TEST(Saves, AFileChangedOnDiskIsNotOverwrittenFromAPipeUnlessForced) {
  TScratchDirectory scratch;
  const std::string form = scratch.Path("form.json");
  WriteFile(form, kTestForm);
  TPipedDesigner designer({form});
  designer.Send("select Dial");
  designer.Send("set Left = 6");
  designer.WaitFor("Left = 6\n");
  // Another program writes the file while the designer has it open.
  const std::string theirs = std::string(kTestForm).replace(
      std::string(kTestForm).find("\"Left\": 75"), 10, "\"Left\": 99");
  WriteFile(form, theirs);
  designer.Send("save");
  EXPECT_EQ(designer.WaitFor("anyway.\n"),
            "The form was not saved to '" + form +
                "': the file has changed on disk since the form was opened or last saved. "
                "Whatever was there before is unchanged. Use 'save!' to save over it anyway.\n");
  EXPECT_EQ(ReadFile(form), theirs);
  designer.Send("save!");
  designer.WaitFor("Saved form TestForm to " + form + ".\n");
  // Once saved, the designer's own text is the one it knows: a plain save goes through again.
  designer.Send("set Left = 7");
  designer.Send("save");
  designer.WaitFor("Saved form TestForm to " + form + ".\n");
  EXPECT_EQ(designer.Finish(), 1);  // the refused save counts as a failed command
  EXPECT_EQ(RunDesigner(Commands(form, {"select Dial", "eval Left"})).Output,
            "Selected Dial.\n= 7\n");
}

TEST(Saves, AFileRewrittenWithTheSameTextIsSavedWithoutAQuestion) {
  TScratchDirectory scratch;
  const std::string form = scratch.Path("form.json");
  WriteFile(form, kTestForm);
  TPipedDesigner designer({form});
  designer.Send("select Dial");
  designer.Send("set Left = 8");
  designer.WaitFor("Left = 8\n");
  // Rewritten by another program (a new file in its place), but with the very same text.
  ASSERT_EQ(::unlink(form.c_str()), 0);
  WriteFile(form, kTestForm);
  designer.Send("save");
  designer.WaitFor("Saved form TestForm to " + form + ".\n");
  EXPECT_EQ(designer.Finish(), 0);
}

// What a name is now, without following a link: "pipe", "device", "socket", "folder", "link",
// "file" or "none".
std::string KindAt(const std::string& path) {
  struct stat status {};
  if (::lstat(path.c_str(), &status) != 0) return "none";
  if (S_ISFIFO(status.st_mode)) return "pipe";
  if (S_ISCHR(status.st_mode) || S_ISBLK(status.st_mode)) return "device";
  if (S_ISSOCK(status.st_mode)) return "socket";
  if (S_ISDIR(status.st_mode)) return "folder";
  if (S_ISLNK(status.st_mode)) return "link";
  return "file";
}

// Makes a socket at the path, as a program listening there would; closed at once, the name stays.
bool MakeSocket(const std::string& path) {
  const int descriptor = ::socket(AF_UNIX, SOCK_STREAM, 0);
  if (descriptor < 0) return false;
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  if (path.size() >= sizeof address.sun_path) return false;
  path.copy(address.sun_path, path.size());
  const bool bound =
      ::bind(descriptor, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
  ::close(descriptor);
  return bound;
}

// A save never puts a file where something else stands, whether the person names it or another
// program puts it in place of the form's own file after it was opened: the thing stays as it
// was, and nothing is left beside it.
TEST(Saves, NamesThatAreNotRegularFilesAreNeverReplaced) {
  struct Case {
    const char* What;
    std::function<bool(const std::string&)> Make;  // makes the thing at the name given
    const char* Kind;                              // what stands there, before and after
    const char* Reason;
    bool RootOnly;
  };
  const auto fifo = [](const std::string& path) { return ::mkfifo(path.c_str(), 0644) == 0; };
  const Case cases[] = {
      {"a pipe", fifo, "pipe", "it is a pipe, not a regular file", false},
      // Refused as what it is, not as a read-only file that save! would write over.
      {"a read-only pipe",
       [](const std::string& path) { return ::mkfifo(path.c_str(), 0444) == 0; }, "pipe",
       "it is a pipe, not a regular file", false},
      {"a link to a pipe",
       [&fifo](const std::string& path) {
         return fifo(path + ".pipe") && ::symlink((path + ".pipe").c_str(), path.c_str()) == 0;
       },
       "link", "it is a pipe, not a regular file", false},
      {"a socket", MakeSocket, "socket", "it is a socket, not a regular file", false},
      {"a folder", [](const std::string& path) { return ::mkdir(path.c_str(), 0755) == 0; },
       "folder", "it is a folder, not a file", false},
      // The null device's own numbers, made in the scratch folder: saving over it is harmless
      // to the system should the save go wrong.
      {"a device",
       [](const std::string& path) {
         return ::mknod(path.c_str(), S_IFCHR | 0666, ::makedev(1, 3)) == 0;
       },
       "device", "it is a device, not a regular file", true},
      {"a link to a device",
       [](const std::string& path) {
         return ::mknod((path + ".dev").c_str(), S_IFCHR | 0666, ::makedev(1, 3)) == 0 &&
                ::symlink((path + ".dev").c_str(), path.c_str()) == 0;
       },
       "link", "it is a device, not a regular file", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    if (c.RootOnly && ::geteuid() != 0) continue;  // only root may make a device node
    const auto entriesBesides = [](TScratchDirectory& scratch, std::vector<std::string> names) {
      std::vector<std::string> entries = scratch.Entries();
      for (const std::string& name : names) std::erase(entries, name);
      return entries;
    };
    {
      // Named in "save FILE".
      TScratchDirectory scratch;
      const std::string form = scratch.Path("form.json");
      WriteFile(form, kTestForm);
      const std::string target = scratch.Path("target");
      ASSERT_TRUE(c.Make(target));
      const TRunResult run = RunDesigner(Commands(form, {"select Dial", "save " + target}));
      EXPECT_EQ(run.ExitStatus, 1);
      EXPECT_EQ(run.Output, "Selected Dial.\nThe form was not saved to '" + target +
                                "': " + c.Reason + ". Whatever was there before is unchanged.\n");
      EXPECT_EQ(KindAt(target), c.Kind);
      EXPECT_EQ(entriesBesides(scratch, {"target", "target.pipe", "target.dev"}),
                std::vector<std::string>{"form.json"});
    }
    {
      // Put in place of the form's own file by another program while the form is open.
      TScratchDirectory scratch;
      const std::string form = scratch.Path("form.json");
      WriteFile(form, kTestForm);
      TPipedDesigner designer({form});
      designer.Send("select Dial");
      designer.Send("set Left = 6");
      designer.WaitFor("Left = 6\n");
      ASSERT_EQ(::unlink(form.c_str()), 0);
      ASSERT_TRUE(c.Make(form));
      designer.Send("save");
      EXPECT_EQ(designer.WaitFor("unchanged.\n"),
                "The form was not saved to '" + form + "': " + c.Reason +
                    ". Whatever was there before is unchanged.\n");
      // save! asks about nothing, but the rule holds for it too.
      designer.Send("save!");
      EXPECT_EQ(designer.WaitFor("unchanged.\n"),
                "The form was not saved to '" + form + "': " + c.Reason +
                    ". Whatever was there before is unchanged.\n");
      EXPECT_EQ(designer.Finish(), 1);
      EXPECT_EQ(KindAt(form), c.Kind);
      EXPECT_EQ(entriesBesides(scratch, {"form.json", "form.json.pipe", "form.json.dev"}),
                std::vector<std::string>{});
    }
  }
}

// A save over a regular file keeps what its owner would expect to keep: the other names it has
// (hard links) and, where the system lets the designer set them, its owner and group.
TEST(Saves, AFileKeepsItsOtherNamesOwnerAndGroup) {
  struct Case {
    const char* What;
    bool HardLink;
    bool GiveAway;  // owned by another user and group beforehand; only root may do that
  };
  const Case cases[] = {
      {"a file with a second name", true, false},
      {"a file with a second name, owned by another user", true, true},
      {"a file owned by another user and group", false, true},
  };
  constexpr uid_t kOwner = 4321;
  constexpr gid_t kGroup = 8765;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    if (c.GiveAway && ::geteuid() != 0) continue;
    TScratchDirectory scratch;
    const std::string form = scratch.Path("form.json");
    const std::string other = scratch.Path("other.json");
    // Longer than the text the save writes, so that a tail left over from writing in place shows.
    WriteFile(form, std::string(kTestForm) + std::string(5000, ' '));
    ASSERT_EQ(::chmod(form.c_str(), 0640), 0);
    if (c.HardLink) {
      ASSERT_EQ(::link(form.c_str(), other.c_str()), 0);
    }
    if (c.GiveAway) {
      ASSERT_EQ(::chown(form.c_str(), kOwner, kGroup), 0);
    }
    struct stat before {};
    ASSERT_EQ(::stat(form.c_str(), &before), 0);

    const std::string fresh = scratch.Path("fresh.json");
    const TRunResult run =
        RunDesigner(Commands(form, {"select Dial", "set Left = 9", "save", "save " + fresh}));
    EXPECT_EQ(run.ExitStatus, 0) << run.Output;
    EXPECT_EQ(ReadFile(form), ReadFile(fresh));
    struct stat after {};
    ASSERT_EQ(::stat(form.c_str(), &after), 0);
    EXPECT_EQ(after.st_mode & 07777, 0640u);
    EXPECT_EQ(after.st_uid, before.st_uid);
    EXPECT_EQ(after.st_gid, before.st_gid);
    EXPECT_EQ(after.st_nlink, before.st_nlink);
    if (c.HardLink) {
      // The same file, written in place: both names show the edit.
      EXPECT_EQ(after.st_ino, before.st_ino);
      EXPECT_EQ(ReadFile(other), ReadFile(form));
    }
    EXPECT_EQ(RunDesigner(Commands(form, {"select Dial", "eval Left"})).Output,
              "Selected Dial.\n= 9\n");
    EXPECT_EQ(scratch.Entries().size(), c.HardLink ? 3u : 2u);
  }
}

TEST(Saves, ASignalThatEndsTheDesignerMidSaveLeavesNoTemporaryFile) {
  TScratchDirectory scratch;
  const std::string form = scratch.Path("form.json");
  WriteFile(form, kTestForm);
  // A file-size limit smaller than the form: the write raises SIGXFSZ, whose default action ends
  // the designer in the middle of writing the temporary file.
  const auto limit = [] {
    const rlimit size{200, 200};
    ::setrlimit(RLIMIT_FSIZE, &size);
    const rlimit noCore{0, 0};
    ::setrlimit(RLIMIT_CORE, &noCore);
  };
  const TRunResult run =
      RunDesigner(Commands(form, {"select Dial", "set Left = 1", "save"}), limit);
  EXPECT_EQ(run.ExitStatus, -1);  // ended by the signal
  EXPECT_EQ(ReadFile(form), kTestForm);
  EXPECT_EQ(scratch.Entries(), std::vector<std::string>{"form.json"});
}

}  // namespace
}  // namespace HostTests
