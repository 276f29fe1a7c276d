// The form file's limit holds for what is read and for what would be saved: a form opens only if
// its saved text fits, so every form that opens can be saved and opened again. The count of the
// saved text that decides it must be the length the writer really writes.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "CoreFixture.h"
#include "FormFile.h"

namespace CoreTests {
namespace {

// The form text with these components, given as the inside of the "components" list.
std::string FormWith(const std::string& components) {
  return R"({"form": "F", "components": [)" + components + "]}";
}

// `count` shapes that give nothing but their names: the shortest text that makes a shape, which
// the writer turns into every property, one a line.
std::string BareShapes(std::size_t count) {
  std::string components;
  for (std::size_t i = 0; i < count; ++i)
    components += (i == 0 ? "" : ",") + std::string(R"({"name":"S)") + std::to_string(i) +
                  R"(","class":"TShape"})";
  return FormWith(components);
}

std::string ShapeWith(const std::string& properties) {
  return FormWith(R"({"name": "S", "class": "TShape", "properties": {)" + properties + "}}");
}

std::size_t WrittenSize(const Designer::TForm& form) {
  std::vector<const Designer::TFormComponent*> components;
  for (const Designer::TFormComponent& component : form.Components)
    components.push_back(&component);
  return Designer::FormText(form.Name, components).size();
}

TEST(SavedSize, IsTheLengthOfTheTextTheWriterWrites) {
  struct Case {
    const char* What;
    std::string Text;
  };
  const Case cases[] = {
      {"a form without components", FormWith("")},
      {"one of each class, all defaults", FormWith(R"({"name": "A", "class": "TShape"},
          {"name": "B", "class": "TButton"}, {"name": "C", "class": "TControl"})")},
      {"every escape a string can need",
       ShapeWith(R"("Caption": "q\" b\\ s/ \b\f\n\r\t \u0001\u001f \u007f", "Hint": "\u00e9")")},
      {"text of many-byte characters", ShapeWith(R"("Caption": "日本語 ✓ 😀")")},
      {"the widest whole numbers",
       ShapeWith(R"("Left": -2147483648, "Top": 2147483647, "Id": 4294967295,
                    "Serial": -9223372036854775808, "Offset": -128, "TabOrder": -32768)")},
      {"floats as numbers and as exact text",
       ShapeWith(R"("Angle": 0.1, "Ratio": -1.7976931348623157e308, "Scale": "1e4932",
                    "Price": 123456789.1234)")},
      {"every element of a set, and characters as codes",
       ShapeWith(R"("Anchors": ["akLeft", "akTop", "akRight", "akBottom"], "Accel": 233)")},
      {"an event handler, a long caption and a sub-object",
       ShapeWith(R"("OnClick": "ShapeClick", "Caption": ")" + std::string(5000, 'x') +
                 R"(", "Font": {"Size": 72, "Name": "Sans \"Bold\""})")},
      {"a thousand bare shapes", BareShapes(1000)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    const Designer::TForm form = Designer::ReadFormText(c.Text, "Form text");
    EXPECT_EQ(Designer::SavedTextSize(form), WrittenSize(form));
  }
}

class FormFileLimit : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/designer-core-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    Directory = pattern;
  }
  void TearDown() override { std::filesystem::remove_all(Directory); }
  std::string Directory;
};

// A small limit reaches the same rules as the real one with small forms: the largest form that
// opens is the one whose saved text is exactly the limit, whatever the size of its file.
TEST_F(FormFileLimit, TheLargestFormThatOpensCanBeSavedAndOpenedAgain) {
  constexpr std::uint64_t kLimit = 64 << 10;
  const auto savedSize = [](const std::string& text) {
    return Designer::SavedTextSize(Designer::ReadFormText(text, "Form text"));
  };
  // The caption's length is what tunes the saved text to the byte: its saved size grows one for
  // one with the caption.
  const std::uint64_t base = savedSize(ShapeWith(R"("Caption": "")"));
  const auto captioned = [](std::uint64_t length) {
    return ShapeWith(R"("Caption": ")" + std::string(length, 'c') + "\"");
  };
  // Bare shapes grow most on saving: this many make a file of a few kilobytes that saves to more
  // than the limit.
  const std::uint64_t perShape = savedSize(BareShapes(2)) - savedSize(BareShapes(1));
  const std::size_t tooMany = kLimit / perShape + 1;
  struct Case {
    const char* What;
    std::string Text;
    bool Opens;
  };
  const Case cases[] = {
      {"saved text exactly at the limit", captioned(kLimit - base), true},
      {"saved text one byte past the limit", captioned(kLimit - base + 1), false},
      {"a short file of bare shapes that saves past the limit", BareShapes(tooMany), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    ASSERT_LE(c.Text.size(), kLimit);  // the file itself is within the limit in every case
    const std::string file = Directory + "/form.json";
    WriteText(file, c.Text);
    if (!c.Opens) {
      try {
        Designer::LoadFormFile(file, nullptr, kLimit);
        ADD_FAILURE() << "The form opened.";
      } catch (const Designer::EFormFileError& error) {
        const Designer::TForm form = Designer::ReadFormText(c.Text, "");
        EXPECT_EQ(error.Message(), "Form file '" + file + "': saved, the form's text would hold " +
                                       std::to_string(WrittenSize(form)) +
                                       " bytes, more than the " + std::to_string(kLimit) +
                                       " a form file may hold, so it is not opened.");
      }
      continue;
    }
    const Designer::TForm form = Designer::LoadFormFile(file, nullptr, kLimit);
    const std::string saved = Directory + "/saved.json";
    Designer::SaveFormFile(form, saved, kLimit);
    EXPECT_EQ(std::filesystem::file_size(saved), kLimit);
    const Designer::TForm again = Designer::LoadFormFile(saved, nullptr, kLimit);
    EXPECT_EQ(WrittenSize(again), kLimit);
  }
}

}  // namespace
}  // namespace CoreTests
