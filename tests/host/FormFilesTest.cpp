// Form files on disk: each kind of bad file is refused with its place and nothing is loaded, and
// a save that cannot complete reports why and leaves the file that was there.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <string>
#include <vector>

#include "DesignerRunner.h"

namespace HostTests {
namespace {

using ::testing::HasSubstr;

// One component of class TShape with these properties, as a form file.
std::string ShapeWith(const std::string& properties) {
  return R"({"form": "F", "components": [{"name": "S", "class": "TShape", "properties": {)" +
         properties + "}}]}";
}

TEST(FormFiles, BadFilesAreRefusedWithTheirPlace) {
  struct Case {
    const char* What;
    std::string Text;
    const char* Message;
  };
  const Case cases[] = {
      {"not JSON", "{\n  \"form\": \"F\",\n  \"components\": [,]\n}\n",
       "': line 3, column 18: the file is not valid JSON (syntax error while parsing value"},
      {"empty file", "", "': line 1, column 1: the file is not valid JSON"},
      // Not the end of the text, as the JSON reader would take it, but a byte JSON refuses.
      {"a zero byte after the form",
       std::string("{\"form\": \"F\", \"components\": []}\0{\"garbage\": [[[", 47),
       "': line 1, column 32: the file is not valid JSON (syntax error while parsing value - "
       "invalid literal; last read: '\"components\": []}<U+0000>'; expected end of input)."},
      {"not an object", "[]", "': the file must hold one object with \"form\" and \"components\"."},
      {"unknown top key", R"({"form": "F", "components": [], "extra": 1})",
       "': the unknown key 'extra' stands at the top"},
      {"form name", R"({"form": "1F", "components": []})",
       "': \"form\" must name the form with an identifier."},
      {"unknown class", R"({"form": "F", "components": [{"name": "S", "class": "TGizmo"}]})",
       "': component 'S' is of class 'TGizmo', which is not a component class (they are "
       "TControl, TButton, TShape)."},
      {"component name twice",
       R"({"form": "F", "components": [{"name": "S", "class": "TShape"},
                                       {"name": "s", "class": "TButton"}]})",
       "': component 's' is named twice."},
      {"unknown property", ShapeWith(R"("Colour": 3)"),
       "': component 'S', property 'Colour': class TShape has no published property of that "
       "name."},
      {"Byte too large", ShapeWith(R"("Opacity": 256)"),
       "': component 'S', property 'Opacity': the value 256 does not fit type Byte, which holds "
       "0 to 255."},
      {"Cardinal negative", ShapeWith(R"("Id": -1)"),
       "': component 'S', property 'Id': the value -1 does not fit type Cardinal, which holds 0 to "
       "4294967295."},
      {"named subrange", ShapeWith(R"("Level": 101)"),
       "': component 'S', property 'Level': the value 101 does not fit type TPercent, which holds "
       "0 to 100."},
      {"fraction in an integer", ShapeWith(R"("Left": 1.5)"),
       "': component 'S', property 'Left': a whole number is needed, not 1.5."},
      {"Single overflow", ShapeWith(R"("Angle": 1e39)"),
       "': component 'S', property 'Angle': the value 1e+39 does not fit type Single."},
      // From the midpoint between the largest Single and 2^128 on, a value rounds to infinity;
      // just below it, it rounds to the largest Single and loads (the core's tests).
      {"Single at the rounding midpoint", ShapeWith(R"("Angle": "3.4028235677973367e38")"),
       "': component 'S', property 'Angle': the value 3.4028235677973367e38 does not fit type "
       "Single."},
      {"float text", ShapeWith(R"("Scale": "1,5")"), "': component 'S', property 'Scale': "},
      {"enumeration name", ShapeWith(R"("Align": "alMiddle")"),
       "': component 'S', property 'Align': \"alMiddle\" is not a value of type TAlign, which has "
       "alNone, alTop, "
       "alBottom, alLeft, alRight, alClient."},
      {"set element", ShapeWith(R"("Anchors": ["akLeft", "akUp"])"),
       "': component 'S', property 'Anchors': \"akUp\" is not a value of type TAnchorKind"},
      {"Boolean", ShapeWith(R"("Enabled": 1)"),
       "': component 'S', property 'Enabled': true or false is needed, not 1."},
      {"character", ShapeWith(R"("Accel": "AB")"),
       "': component 'S', property 'Accel': one single-byte character or a character code is "
       "needed, not "
       "\"AB\"."},
      {"short string", ShapeWith(R"("Hint": ")" + std::string(300, 'x') + "\""),
       "': component 'S', property 'Hint': a text of 300 bytes does not fit type ShortString, "
       "which holds at most 255 bytes."},
      {"handler", ShapeWith(R"("OnClick": "Shape Click")"),
       "': component 'S', property 'OnClick': \"Shape Click\" is not a handler name."},
      {"sub-object property", ShapeWith(R"("Font": {"Size": "big"})"),
       "': component 'S', property 'Font.Size': a whole number is needed, not \"big\"."},
      {"sub-object as a value", ShapeWith(R"("Font": 12)"),
       "': component 'S', property 'Font': the properties of its TFont are needed as an object."},
      {"property twice", ShapeWith(R"("Left": 1, "left": 2)"),
       "': component 'S', property 'left': the property is given twice."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    TScratchDirectory scratch;
    const std::string file = scratch.Path("bad.json");
    WriteFile(file, c.Text);
    const TRunResult run = RunDesigner({file, "-c", "components"});
    EXPECT_EQ(run.ExitStatus, 1);
    EXPECT_THAT(run.Errors, HasSubstr(std::string("Form file '") + file + c.Message));
    // Nothing was loaded, so no command ran, and the file is as it was.
    EXPECT_EQ(run.Output, "");
    EXPECT_EQ(ReadFile(file), c.Text);
    EXPECT_EQ(scratch.Entries(), std::vector<std::string>{"bad.json"});
  }
}

TEST(FormFiles, MissingFileIsReported) {
  TScratchDirectory scratch;
  const TRunResult run = RunDesigner({scratch.Path("none.json"), "-c", "components"});
  EXPECT_EQ(run.ExitStatus, 1);
  EXPECT_THAT(run.Errors, HasSubstr("Form file '" + scratch.Path("none.json") +
                                    "': the file cannot be opened (No such file or directory)."));
}

TEST(FormFiles, OpenOfABadFileKeepsTheOpenForm) {
  TScratchDirectory scratch;
  WriteFile(scratch.Path("form.json"), kTestForm);
  WriteFile(scratch.Path("bad.json"), ShapeWith(R"("Opacity": 999)"));
  const TRunResult run = RunDesigner(
      Commands(scratch.Path("form.json"),
               {"select Dial", "set Left = 5", "open " + scratch.Path("bad.json"), "eval Left"}));
  EXPECT_EQ(run.ExitStatus, 1);
  EXPECT_THAT(run.Output, HasSubstr("property 'Opacity': the value 999 does not fit type Byte"));
  EXPECT_THAT(run.Output, HasSubstr("\n= 5\n"));
}

// Saves that fail at each step: creating the temporary file, writing it, renaming it.
TEST(FormFiles, FailedSaveReportsAndKeepsTheOldFile) {
  struct Case {
    const char* What;
    std::string Target;  // relative to the scratch directory
    const char* Message;
    bool LimitFileSize;
  };
  const Case cases[] = {
      {"parent is a regular file", "plain/form.json",
       "': no temporary file could be created beside it (Not a directory).", false},
      {"target is a directory", "folder", "': it is a folder, not a file.", false},
      {"write fails", "form.json", "': writing the temporary file failed (File too large).", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    TScratchDirectory scratch;
    WriteFile(scratch.Path("form.json"), kTestForm);
    WriteFile(scratch.Path("plain"), "not a directory");
    ASSERT_EQ(::mkdir(scratch.Path("folder").c_str(), 0755), 0);
    const std::string target = scratch.Path(c.Target);
    const auto limit = [&c] {
      if (!c.LimitFileSize) return;
      // Room for less than the form, so the write fails part-way; the signal would end the
      // designer instead of letting it report.
      std::signal(SIGXFSZ, SIG_IGN);
      const rlimit size{200, 200};
      ::setrlimit(RLIMIT_FSIZE, &size);
    };
    const TRunResult run = RunDesigner(
        Commands(scratch.Path("form.json"), {"select Dial", "set Left = 1", "save " + target}),
        limit);
    EXPECT_EQ(run.ExitStatus, 1);
    EXPECT_THAT(run.Output, HasSubstr("The form was not saved to '" + target + c.Message +
                                      " Whatever was there before is unchanged.\n"));
    EXPECT_EQ(ReadFile(scratch.Path("form.json")), kTestForm);
    EXPECT_EQ(ReadFile(scratch.Path("plain")), "not a directory");
    // No temporary file is left behind.
    EXPECT_EQ(scratch.Entries(), (std::vector<std::string>{"folder", "form.json", "plain"}));
  }
}

}  // namespace
}  // namespace HostTests
