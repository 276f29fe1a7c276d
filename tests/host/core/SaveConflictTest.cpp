// A save never writes over what another program put in the form's file, nor over a read-only
// file, unless asked to: whatever happened to the file on disk, the save either goes through
// because nothing would be lost, or raises ESaveConflict and writes nothing.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <string>

#include "CoreFixture.h"

namespace CoreTests {
namespace {

using Designer::ESaveConflict;

const std::string kOtherForm = R"({"form": "Theirs", "components": []})";

class SaveConflicts : public CoreWithForm {};

TEST_F(SaveConflicts, EachChangeOnDiskIsJudgedByWhatWouldBeLost) {
  struct Case {
    const char* What;
    std::function<void(const std::string& file)> Disturb;
    bool Changed;
    bool ReadOnly;
  };
  const Case cases[] = {
      {"nothing happened", [](const std::string&) {}, false, false},
      {"rewritten with other text", [](const std::string& f) { WriteText(f, kOtherForm); }, true,
       false},
      {"rewritten with the same text", [](const std::string& f) { WriteText(f, kSmallForm); },
       false, false},
      {"removed", [](const std::string& f) { ::unlink(f.c_str()); }, false, false},
      {"replaced by another file renamed over it",
       [](const std::string& f) {
         WriteText(f + ".new", kOtherForm);
         std::rename((f + ".new").c_str(), f.c_str());
       },
       true, false},
      {"grown past the size limit",
       [](const std::string& f) { ASSERT_EQ(::truncate(f.c_str(), (off_t{64} << 20) + 1), 0); },
       true, false},
      {"made read-only", [](const std::string& f) { ::chmod(f.c_str(), 0444); }, false, true},
      {"rewritten and made read-only",
       [](const std::string& f) {
         WriteText(f, kOtherForm);
         ::chmod(f.c_str(), 0400);
       },
       true, true},
  };
  int tag = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    WriteText(File, kSmallForm);
    ::chmod(File.c_str(), 0644);
    ASSERT_TRUE(Core.Open(File));
    Core.Select({"Shape1"});
    const std::string edit = "\"Tag\": " + std::to_string(++tag);
    ASSERT_TRUE(Core.Commit("Tag", std::to_string(tag)).Accepted());
    c.Disturb(File);
    const std::string before = ReadText(File);
    if (!c.Changed && !c.ReadOnly) {
      Core.Save();
    } else {
      try {
        Core.Save();
        ADD_FAILURE() << "the save went through";
      } catch (const ESaveConflict& conflict) {
        EXPECT_EQ(conflict.FileName(), File);
        EXPECT_EQ(conflict.ChangedOnDisk(), c.Changed);
        EXPECT_EQ(conflict.ReadOnly(), c.ReadOnly);
      }
      // Nothing was written and the form still has its unsaved edit.
      EXPECT_EQ(ReadText(File), before);
      EXPECT_TRUE(Core.Modified());
      EXPECT_EQ(Entries(), std::vector<std::string>{"form.json"});
      Core.Save(true);
    }
    EXPECT_FALSE(Core.Modified());
    EXPECT_NE(ReadText(File).find(edit), std::string::npos);
  }
}

TEST_F(SaveConflicts, TheMessageSaysWhatWasFoundAndThatNothingChanged) {
  ASSERT_TRUE(Core.Commit("Tag", "1").Accepted());
  WriteText(File, kOtherForm);
  ::chmod(File.c_str(), 0444);
  try {
    Core.Save();
    ADD_FAILURE() << "the save went through";
  } catch (const ESaveConflict& conflict) {
    EXPECT_STREQ(conflict.what(),
                 ("The form was not saved to '" + File +
                  "': the file has changed on disk since the form was opened or last saved, and "
                  "it is read-only. Whatever was there before is unchanged.")
                     .c_str());
  }
}

TEST_F(SaveConflicts, TheFileAFormWasLastSavedToIsTheOneWatched) {
  const std::string other = Directory + "/other.json";
  // Another existing file has no past with this form: saving to it is the person's choice.
  WriteText(other, kOtherForm);
  ASSERT_TRUE(Core.Commit("Tag", "1").Accepted());
  Core.SaveAs(other);
  EXPECT_EQ(Core.FileName(), other);
  // From now on that file is watched, and the one the form came from is not.
  WriteText(File, kOtherForm);
  ASSERT_TRUE(Core.Commit("Tag", "2").Accepted());
  Core.Save();
  WriteText(other, kOtherForm);
  ASSERT_TRUE(Core.Commit("Tag", "3").Accepted());
  EXPECT_THROW(Core.Save(), ESaveConflict);
  // The same file under another name is still the form's file.
  const std::string link = Directory + "/link.json";
  ASSERT_EQ(::symlink("other.json", link.c_str()), 0);
  EXPECT_THROW(Core.SaveAs(link), ESaveConflict);
  Core.SaveAs(link, true);
  EXPECT_NE(ReadText(other).find("\"Tag\": 3"), std::string::npos);
}

TEST_F(SaveConflicts, ANewFormHasNoFileToWatchUntilItIsSaved) {
  Core.NewForm("Fresh");
  const std::string fresh = Directory + "/fresh.json";
  Core.SaveAs(fresh);
  WriteText(fresh, kOtherForm);
  EXPECT_THROW(Core.Save(), ESaveConflict);
  // Opening reads the file anew: what was opened is what is known.
  ASSERT_TRUE(Core.Open(fresh));
  Core.Save();
  EXPECT_NE(ReadText(fresh).find("Theirs"), std::string::npos);
}

}  // namespace
}  // namespace CoreTests
