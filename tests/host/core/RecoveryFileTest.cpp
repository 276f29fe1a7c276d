// Recovery files through the core: where one goes beside a linked form file, what a full set of
// names does, and the step that takes a recovered form and gives the saved one back on undo.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "CoreFixture.h"
#include "FileAccess.h"
#include "RecoveryFile.h"

namespace CoreTests {
namespace {

class RecoveryFile : public CoreWithForm {};

// The form file moves into a subfolder and a link takes its old place, so the path the core was
// given and the file's real place differ. Naming, writing and finding must all follow the link: a
// name built from the link's own path would lie in Directory and fail these comparisons.
TEST_F(RecoveryFile, ItStandsBesideTheFileALinkLeadsTo) {
  const std::string folder = Directory + "/real";
  std::filesystem::create_directory(folder);
  std::filesystem::rename(File, folder + "/form.json");
  // The target is relative, so it resolves against the folder that holds the link, not against the
  // working directory.
  std::filesystem::create_symlink("real/form.json", File);
  EXPECT_EQ(Designer::RecoveryFileNames(File).front(), folder + "/form.json.save");
  EXPECT_EQ(Designer::WriteRecoveryFile(Core.Form(), File), folder + "/form.json.save");
  ASSERT_EQ(Designer::FindRecoveryFiles(File).size(), 1u);
  EXPECT_EQ(Designer::FindRecoveryFiles(File).front().FileName, folder + "/form.json.save");
}

TEST_F(RecoveryFile, WithEveryNameTakenNothingIsWrittenAndTheFaultSaysSo) {
  for (const std::string& name : Designer::RecoveryFileNames(File)) WriteText(name, "taken\n");
  // Taken once the names are filled, so a file added by the refused write would show as an extra
  // entry.
  const std::vector<std::string> before = Entries();
  try {
    Designer::WriteRecoveryFile(Core.Form(), File);
    ADD_FAILURE() << "written";
  } catch (const Designer::TFileFault& fault) {
    EXPECT_EQ(
        Designer::Describe(fault),
        "every name a recovery file may have beside it is taken, up to '" + File + ".save.9'");
  }
  EXPECT_EQ(Entries(), before);
  // All the names exist, yet nothing is found: their text is no form, so a matching name alone
  // does not make a recovery file.
  EXPECT_TRUE(Designer::FindRecoveryFiles(File).empty());
}

TEST_F(RecoveryFile, TakingOneIsAStepThatUndoGivesBack) {
  ASSERT_EQ(Core.Commit("Left", "1").Status, Designer::TEditStatus::Accepted);
  const std::string kept = Designer::WriteRecoveryFile(Core.Form(), File);
  // The edit to Left is still unsaved, and the callback's true lets the open go ahead. The form is
  // then the saved one, with Left at 75, while the kept file holds 1.
  ASSERT_TRUE(Core.Open(File, [] { return true; }));
  ASSERT_FALSE(Core.Modified());

  Core.TakeRecovered(Designer::ReadRecoveryFile(kept), "take them");
  EXPECT_TRUE(Core.Modified());
  EXPECT_TRUE(Core.Selection().empty());
  // The take left nothing selected and the row is dereferenced unchecked, so Shape1 has to be
  // selected before it is read.
  Core.Select({"Shape1"});
  EXPECT_EQ(Core.FindRow("Left")->Value, "1");
  EXPECT_EQ(Core.UndoDescription(), "take them");
  Core.Undo();
  EXPECT_FALSE(Core.Modified());
  Core.Select({"Shape1"});
  EXPECT_EQ(Core.FindRow("Left")->Value, "75");
  Core.Redo();
  Core.Select({"Shape1"});
  EXPECT_EQ(Core.FindRow("Left")->Value, "1");
  EXPECT_EQ(Core.Form().Components.size(), 2u);
}

}  // namespace
}  // namespace CoreTests
