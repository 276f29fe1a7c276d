// Form files that are not forms however they are shaped: names that are not regular files, files
// past the size limit, nesting of any depth, keys given twice. Each is refused with a sentence
// that says where, without hanging or crashing, and a session keeps the form it had open.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "DesignerRunner.h"

namespace HostTests {
namespace {

using ::testing::HasSubstr;

// A designer that waits on a pipe or reads a device forever is ended by the alarm, so such a
// fault fails the test at once instead of holding up the suite.
void EndIfStuck() { ::alarm(20); }

std::string Repeated(const std::string& piece, std::size_t count) {
  std::string text;
  text.reserve(piece.size() * count);
  for (std::size_t i = 0; i < count; ++i) text += piece;
  return text;
}

// The opening of a form whose one shape's Caption follows: four brackets are open by then.
const std::string kCaptionPrefix =
    R"({"form": "F", "components": [{"name": "S", "class": "TShape", "properties": {"Caption": )";
const std::string kCaptionSuffix = "}}]}";

TEST(FormFileLimits, NamesThatAreNotRegularFilesAreRefusedUnread) {
  TScratchDirectory scratch;
  ASSERT_EQ(::mkfifo(scratch.Path("pipe").c_str(), 0600), 0);
  ASSERT_EQ(::mkdir(scratch.Path("folder").c_str(), 0755), 0);
  // Larger than the limit without taking the space: the size alone refuses it.
  const std::string large = scratch.Path("large.json");
  WriteFile(large, "");
  ASSERT_EQ(::truncate(large.c_str(), (std::int64_t{64} << 20) + 1), 0);
  struct Case {
    const char* What;
    std::string Path;
    const char* Message;
  };
  const Case cases[] = {
      {"missing", scratch.Path("none.json"),
       "the file cannot be opened (No such file or directory)."},
      {"a pipe", scratch.Path("pipe"), "it is a pipe, not a regular file."},
      {"a device", "/dev/zero", "it is a device, not a regular file."},
      {"a folder", scratch.Path("folder"), "it is a folder, not a file."},
      {"past the size limit", large,
       "it holds more than 67108864 bytes, the most a form file may hold."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    const TRunResult run = RunDesigner({c.Path, "-c", "components"}, EndIfStuck);
    EXPECT_EQ(run.ExitStatus, 1);
    EXPECT_EQ(run.Errors, "Form file '" + c.Path + "': " + c.Message + "\n");
    EXPECT_EQ(run.Output, "");

    // Inside a session the edit stays, and the session goes on.
    WriteFile(scratch.Path("form.json"), kTestForm);
    const TRunResult open =
        RunDesigner(Commands(scratch.Path("form.json"),
                             {"select Dial", "set Left = 5", "open " + c.Path, "eval Left"}),
                    EndIfStuck);
    EXPECT_EQ(open.ExitStatus, 1);
    EXPECT_EQ(open.Output,
              "Selected Dial.\nLeft = 5\nForm file '" + c.Path + "': " + c.Message + "\n= 5\n");
  }
}

// A short file can hold a form that saves to more than a form file may hold: shapes that give
// only their names come out with every property, one a line. Such a form is refused when it is
// opened, before any work is done on it, instead of opening and then refusing every save.
TEST(FormFileLimits, AFormThatWouldSaveLargerThanTheLimitIsNotOpened) {
  TScratchDirectory scratch;
  const std::string file = scratch.Path("bare.json");
  // Some 700 bytes each when saved: this many pass 64 MiB from a file of about 3 MB.
  constexpr int kShapes = 96000;
  std::string text = R"({"form": "F", "components": [)";
  for (int i = 0; i < kShapes; ++i)
    text += (i == 0 ? "" : ",") + std::string(R"({"name":"S)") + std::to_string(i) +
            R"(","class":"TShape"})";
  WriteFile(file, text + "]}");
  WriteFile(scratch.Path("form.json"), kTestForm);
  const TRunResult open = RunDesigner(Commands(
      scratch.Path("form.json"), {"select Dial", "set Left = 5", "open " + file, "eval Left"}));
  EXPECT_EQ(open.ExitStatus, 1);
  EXPECT_THAT(open.Output, ::testing::MatchesRegex(
                               "Selected Dial.\nLeft = 5\nForm file '.*bare.json': saved, the "
                               "form's text would hold 6[0-9]{7} bytes, more than the 67108864 "
                               "a form file may hold, so it is not opened.\n= 5\n"));
}

TEST(FormFileLimits, NestingPastTheLimitIsRefusedAtTheBracketThatGoesTooDeep) {
  struct Case {
    const char* What;
    std::string Text;
    const char* Place;
  };
  const Case cases[] = {
      // 4 brackets open before the Caption, so its 97th "[" is the 101st level.
      {"a Caption of lists 100,000 deep",
       kCaptionPrefix + Repeated("[", 100000) + Repeated("]", 100000) + kCaptionSuffix,
       "line 1, column 185"},
      {"a file of nothing but open lists", Repeated("[", 100000), "line 1, column 101"},
      {"objects inside objects", Repeated(R"({"a":)", 100000), "line 1, column 501"},
      {"on a later line", "\n" + Repeated("[", 200), "line 2, column 101"},
      {"brackets inside strings do not count", "[\"[[[[\\\"[[[[\"," + Repeated("[", 200),
       "line 1, column 114"},
  };
  ASSERT_EQ(kCaptionPrefix.size() + 96 + 1, 185u);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    TScratchDirectory scratch;
    const std::string file = scratch.Path("deep.json");
    WriteFile(file, c.Text);
    const TRunResult run = RunDesigner({file, "-c", "components"}, EndIfStuck);
    EXPECT_EQ(run.ExitStatus, 1);
    EXPECT_EQ(run.Errors, "Form file '" + file + "': " + c.Place +
                              ": the file nests lists and objects more than 100 levels deep.\n");

    WriteFile(scratch.Path("form.json"), kTestForm);
    const TRunResult open =
        RunDesigner(Commands(scratch.Path("form.json"),
                             {"select Dial", "set Left = 5", "open " + file, "eval Left"}),
                    EndIfStuck);
    EXPECT_EQ(open.ExitStatus, 1);
    EXPECT_THAT(open.Output,
                HasSubstr("nests lists and objects more than 100 levels deep.\n= 5\n"));
  }
}

TEST(FormFileLimits, NestingUpToTheLimitIsReadAndJudgedByItsContent) {
  TScratchDirectory scratch;
  const std::string file = scratch.Path("deep.json");
  // 96 lists in the Caption make 100 levels in all.
  WriteFile(file, kCaptionPrefix + Repeated("[", 96) + Repeated("]", 96) + kCaptionSuffix);
  const TRunResult run = RunDesigner({file, "-c", "components"});
  EXPECT_EQ(run.ExitStatus, 1);
  EXPECT_EQ(run.Errors, "Form file '" + file +
                            "': component 'S', property 'Caption': a string is needed, not "
                            "[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[...\n");
}

TEST(FormFileLimits, KeysGivenTwiceInOneObjectAreRefusedAtTheSecond) {
  struct Case {
    const char* What;
    std::string Text;
    std::string Second;  // the text of the second key, which the column points at
    const char* Key;
  };
  const Case cases[] = {
      {"a property", R"({"form": "F", "components": [{"name": "S", "class": "TShape",
          "properties": {"Left": 1, "Top": 2, "Left": 3}}]})",
       R"("Left": 3)", "Left"},
      {"the form's name", R"({"form": "F", "components": [], "form": "G"})", R"("form": "G")",
       "form"},
      {"a component's name", R"({"form": "F", "components": [{"name": "S", "name": "T",
          "class": "TShape"}]})",
       R"("name": "T")", "name"},
      {"a sub-object's property", R"({"form": "F", "components": [{"name": "S", "class": "TShape",
          "properties": {"Font": {"Size": 1, "Size": 2}}}]})",
       R"("Size": 2)", "Size"},
      {"the same key written with an escape", R"({"form": "F", "components": [{"name": "S",
          "class": "TShape", "properties": {"Left": 1, "L\u0065ft": 2}}]})",
       R"("L\u0065ft")", "Left"},
      {"a property after a sub-object has closed", R"({"form": "F", "components": [{"name": "S",
          "class": "TShape", "properties": {"Left": 1, "Font": {"Size": 1}, "Left": 2}}]})",
       R"("Left": 2)", "Left"},
      {"the form's name after the components have closed", R"({"form": "F", "components": [
          {"name": "S", "class": "TShape", "properties": {"Font": {"Size": 1}}}], "form": "G"})",
       R"("form": "G")", "form"},
      {"a component's name after its properties have closed", R"({"form": "F", "components": [
          {"name": "S", "class": "TShape", "properties": {"Font": {"Size": 1}}, "name": "T"}]})",
       R"("name": "T")", "name"},
      {"after strings that hold braces and quotes", R"({"form": "F", "components": [{"name": "S",
          "class": "TShape", "properties": {"Caption": "{\"Left\": [", "Left": 1, "Left": 2}}]})",
       R"("Left": 2)", "Left"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    TScratchDirectory scratch;
    const std::string file = scratch.Path("twice.json");
    WriteFile(file, c.Text);
    const std::size_t at = c.Text.find(c.Second);
    ASSERT_NE(at, std::string::npos);
    const std::size_t lineStart = c.Text.rfind('\n', at);
    const std::size_t line =
        1 + static_cast<std::size_t>(std::count(c.Text.begin(), c.Text.begin() + at, '\n'));
    const std::size_t column = lineStart == std::string::npos ? at + 1 : at - lineStart;
    const TRunResult run = RunDesigner({file, "-c", "components"});
    EXPECT_EQ(run.ExitStatus, 1);
    EXPECT_EQ(run.Errors, "Form file '" + file + "': line " + std::to_string(line) + ", column " +
                              std::to_string(column) + ": the key '" + c.Key +
                              "' is given twice in one object.\n");
  }

  // The same key in different objects is no repetition.
  TScratchDirectory scratch;
  WriteFile(scratch.Path("form.json"), R"({"form": "F", "components": [
      {"name": "A", "class": "TShape", "properties": {"Left": 1, "Font": {"Size": 8}}},
      {"name": "B", "class": "TShape", "properties": {"Left": 2, "Font": {"Size": 9}}}]})");
  const TRunResult run =
      RunDesigner(Commands(scratch.Path("form.json"), {"select B", "eval Left"}));
  EXPECT_EQ(run.ExitStatus, 0) << run.Errors;
  EXPECT_EQ(run.Output, "Selected B.\n= 2\n");
}

}  // namespace
}  // namespace HostTests
