// A designer core with the package loaded and a form opened from a scratch folder: the small form
// for the tests of saving, the undo history and packages, or a form of the test's own.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "Designer.h"
#include "ScratchFolder.h"

namespace CoreTests {

inline constexpr const char* kSmallForm = R"({
  "form": "SmallForm",
  "components": [
    {"name": "Shape1", "class": "TShape", "properties": {"Left": 75, "Caption": "Dial"}},
    {"name": "Button1", "class": "TButton", "properties": {"Caption": "OK"}}
  ]
})";

inline std::string ReadText(const std::string& fileName) {
  std::ifstream in(fileName, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

inline void WriteText(const std::string& fileName, const std::string& text) {
  std::ofstream(fileName, std::ios::binary) << text;
}

class CoreWithForm : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/designer-core-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    Directory = pattern;
    File = Directory + "/form.json";
    WriteText(File, kSmallForm);
    Core.LoadPackage(KESTRUM_MODULE_PATH);
    ASSERT_TRUE(Core.Open(File));
    Core.Select({"Shape1"});
  }
  void TearDown() override { std::filesystem::remove_all(Directory); }

  // The names in the scratch folder, sorted.
  std::vector<std::string> Entries() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(Directory))
      names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  std::string Directory, File;
  Designer::TDesigner Core;
};

// A designer core with the package loaded over the test's own form, written to a scratch folder
// and opened.
class CoreOverForm : public ::testing::Test {
 protected:
  explicit CoreOverForm(const char* formText) : FFormText(formText) {}
  void SetUp() override {
    FFile = FScratch.Write("form.json", FFormText);
    Core.LoadPackage(KESTRUM_MODULE_PATH);
    ASSERT_TRUE(Core.Open(FFile));
  }

  // The names of the form's components from the bottom of the drawing order up, and of the
  // selection in the order it was chosen.
  std::vector<std::string> Order() const {
    std::vector<std::string> names;
    for (const auto& component : Core.Form().Components) names.push_back(component.Name);
    return names;
  }
  std::vector<std::string> Selected() const {
    std::vector<std::string> names;
    for (const auto* component : Core.Selection()) names.push_back(component->Name);
    return names;
  }
  // A property of one component as its row shows it, leaving the selection as it was.
  std::string Shown(const std::string& component, const std::string& path) {
    const std::vector<std::string> before = Selected();
    Core.Select({component});
    const std::optional<Designer::TInspectorRow> row = Core.FindRow(path);
    Core.Select(before);
    return row ? row->Value : "(no row)";
  }

  TestSupport::TScratchFolder FScratch;
  std::string FFile;
  Designer::TDesigner Core;

 private:
  const char* FFormText;
};

}  // namespace CoreTests
