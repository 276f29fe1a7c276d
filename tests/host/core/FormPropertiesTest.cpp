// The form itself as the selection: its rows, its commits through the registered editors as one
// undo step each, its rename, the commands that take only components, and its values in the
// form file, which a form of the defaults leaves out.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "CoreFixture.h"
#include "FormFile.h"
#include "RecoveryFile.h"

namespace CoreTests {
namespace {

using Designer::TChange;
using Designer::TEditStatus;

// Each test starts from the fixture's SmallForm, 400 by 300, which holds Shape1 and Button1, with
// Shape1 selected until a test selects something else. Rows belong to the current selection, so a
// test calls SelectForm before it reads or commits the form's own values.
class FormProperties : public CoreWithForm {
 protected:
  std::string Value(const std::string& path) const {
    const auto row = Core.FindRow(path);
    // The placeholder turns a missing row into a failed comparison with readable text instead of a
    // dereference of nothing.
    return row ? row->Value : "(no row)";
  }
};

TEST_F(FormProperties, TheFormsNameSelectsTheFormAndItsRowsAreTheFormsOwn) {
  // The lower-case spelling is deliberate: the form's name is matched without regard to letter
  // case, as component names are.
  Core.Select({"smallform"});
  ASSERT_TRUE(Core.FormSelected());
  ASSERT_EQ(Core.Selection().size(), 1u);
  // Self is a component record kept outside Components, so the selection is compared by address,
  // and the loop below checks that no listed component counts as selected along with it.
  EXPECT_EQ(Core.Selection().front(), &Core.Form().Self);
  for (const Designer::TFormComponent& component : Core.Form().Components)
    EXPECT_FALSE(Core.IsSelected(component)) << component.Name;
  std::vector<std::string> paths;
  for (const Designer::TInspectorRow& row : Core.Rows()) paths.push_back(row.Path);
  EXPECT_EQ(paths, (std::vector<std::string>{"Name", "Caption", "Width", "Height"}));
  EXPECT_EQ(Value("Name"), "SmallForm");
  EXPECT_EQ(Value("Width"), "400");
  EXPECT_EQ(Value("Height"), "300");
  EXPECT_TRUE(Core.FindRow("Width")->IsNumeric);
  // The form has no place of its own on the canvas: nothing drags or draws it as a component.
  EXPECT_FALSE(Core.Bounds(Core.Form().Self).has_value());
  // With the form selected, names in an expression read the form's own properties: 400 div 2 + 300
  // gives 500.
  const Designer::TEvaluation evaluation = Core.Evaluate("Width div 2 + Height");
  EXPECT_TRUE(evaluation.Succeeded);
  EXPECT_EQ(static_cast<double>(evaluation.Value), 500.0);
}

TEST_F(FormProperties, AnExpressionIsStoredAsOneStepWithOneNoticeAndUndoneWhole) {
  Core.SelectForm();
  std::vector<TChange> heard;
  Core.Subscribe([&heard](TChange change) { heard.push_back(change); });
  // $10 is hexadecimal 16, so the result is 300 * 2 + 16 = 616. The undo description keeps the
  // typed text, while the row shows the number.
  const Designer::TEditOutcome outcome = Core.Commit("Width", "Height * 2 + $10");
  ASSERT_TRUE(outcome.Accepted()) << outcome.Message;
  EXPECT_EQ(Value("Width"), "616");
  // Comparing the whole list proves there was exactly one notice. It must come before Undo, which
  // may add notices of its own.
  EXPECT_EQ(heard, std::vector<TChange>{TChange::Form});
  EXPECT_TRUE(Core.Modified());
  EXPECT_EQ(Core.UndoDescription(), "set Width = Height * 2 + $10");
  const Designer::TStepReport undone = Core.Undo();
  // The report names the form among the changed components, although it is not in the Components
  // list.
  EXPECT_EQ(undone.Components, std::vector<std::string>{"SmallForm"});
  EXPECT_EQ(Value("Width"), "400");
  EXPECT_FALSE(Core.Modified());
  EXPECT_TRUE(Core.FormSelected());
}

TEST_F(FormProperties, ARefusedTextStoresNothingAndRecordsNoStep) {
  Core.SelectForm();
  struct Case {
    const char* Path;
    const char* Text;
  };
  // Three kinds of refusal: a result of 2147483648, one past the largest Integer; an expression
  // that breaks off after its operator; and a name that no property has.
  const Case cases[] = {{"Width", "2147483647 + 1"}, {"Height", "Width +"}, {"Width", "Nope * 2"}};
  for (const Case& c : cases) {
    const Designer::TEditOutcome outcome = Core.Commit(c.Path, c.Text);
    EXPECT_EQ(outcome.Status, TEditStatus::Refused) << c.Text;
    EXPECT_FALSE(outcome.Message.empty()) << c.Text;
  }
  EXPECT_EQ(Value("Width"), "400");
  EXPECT_EQ(Value("Height"), "300");
  EXPECT_FALSE(Core.CanUndo());
  EXPECT_EQ(Core.Commit("Left", "1").Message, "Form SmallForm has no property 'Left'.");
}

TEST_F(FormProperties, TheNameRowRenamesTheFormAsOneStepThatUndoKeepsSelected) {
  Core.SelectForm();
  ASSERT_TRUE(Core.Commit("Name", "MainForm").Accepted());
  EXPECT_EQ(Core.Form().Name, "MainForm");
  EXPECT_EQ(Value("Name"), "MainForm");
  EXPECT_EQ(Core.UndoDescription(), "rename SmallForm to MainForm");
  Core.Undo();
  EXPECT_EQ(Core.Form().Name, "SmallForm");
  EXPECT_TRUE(Core.FormSelected());
  EXPECT_EQ(Value("Name"), "SmallForm");
  Core.Redo();
  // The earlier checks read Form().Name and this one reads Self.Name; a rename, its undo and its
  // redo must leave the two in agreement.
  EXPECT_EQ(Core.Form().Self.Name, "MainForm");

  struct Case {
    const char* Text;
    const char* Message;
  };
  // A clash that differs only in case gets the longer message explaining why the names are the
  // same; an exact clash such as Button1 gets the short one.
  const Case refused[] = {
      {"shape1",
       "The form already has a component named Shape1, and names that differ only in letter "
       "case are the same name."},
      {"Button1", "The form already has a component named Button1."},
  };
  for (const Case& c : refused) {
    const Designer::TEditOutcome outcome = Core.Commit("Name", c.Text);
    EXPECT_EQ(outcome.Status, TEditStatus::Refused) << c.Text;
    EXPECT_EQ(outcome.Message, c.Message);
    // Preview has to give the same words as Commit, so a user sees the same refusal before and
    // after committing.
    EXPECT_EQ(Core.Preview("Name", c.Text).Message, c.Message);
  }
  EXPECT_EQ(Core.Commit("Name", "9lives").Status, TEditStatus::Refused);
  EXPECT_EQ(Core.Form().Name, "MainForm");
  // The line designer's rename names the form by its name, as it names components.
  EXPECT_TRUE(Core.Rename("mainform", "Dialog"));
  EXPECT_EQ(Core.Form().Name, "Dialog");
}

TEST_F(FormProperties, NoComponentTakesTheFormsName) {
  const std::string message =
      "The form itself is named SmallForm, so no component can take that name.";
  EXPECT_EQ(Core.NameProblem("smallform"), message);
  // The form is not selected here, so this commit tries to rename the selected Shape1. It is
  // refused through the outcome, whereas AddComponent below reports the same clash by throwing.
  EXPECT_EQ(Core.Commit("Name", "SMALLFORM").Message, message);
  EXPECT_THROW(Core.AddComponent("TShape", {}, "SmallForm"), Designer::EDesignerError);
  EXPECT_EQ(Core.Form().Components.front().Name, "Shape1");
  EXPECT_FALSE(Core.CanUndo());
  // A default name or a pasted one that is the form's takes the class's next one instead.
  Core.SelectForm();
  // Shape1 is a component and Shape2 is now the form, so the next free name is Shape3. The pasted
  // shape2 then clashes with the form in spite of its case and becomes Shape4.
  ASSERT_TRUE(Core.Commit("Name", "Shape2").Accepted());
  EXPECT_EQ(Core.AddComponent("TShape"), "Shape3");
  EXPECT_EQ(Core.Paste(R"({"form": "F", "components": [{"name": "shape2", "class": "TShape"}]})"),
            std::vector<std::string>{"Shape4"});
}

TEST_F(FormProperties, TheFormIsSelectedOnItsOwn) {
  Core.SelectForm();
  // A mixed selection is refused as a whole, and the form stays selected.
  EXPECT_THROW(Core.Select({"SmallForm", "Shape1"}), Designer::EDesignerError);
  EXPECT_TRUE(Core.FormSelected());
  // Adding a component replaces the form in the selection instead of joining it, which keeps the
  // form and components from ever being selected together here.
  Core.AddToSelection("Button1");
  EXPECT_FALSE(Core.FormSelected());
  ASSERT_EQ(Core.Selection().size(), 1u);
  EXPECT_EQ(Core.Selection().front()->Name, "Button1");
  Core.SelectForm();
  Core.SelectAll();
  EXPECT_EQ(Core.Selection().size(), Core.Form().Components.size());
}

TEST_F(FormProperties, CommandsForComponentsRefuseTheFormAndChangeNothing) {
  const std::vector<std::pair<const char*, std::function<void()>>> commands = {
      {"delete", [this] { Core.DeleteSelection(); }},
      {"copy", [this] { Core.Copy(); }},
      {"cut", [this] { Core.Cut(); }},
      {"duplicate", [this] { Core.Duplicate(); }},
      {"front", [this] { Core.BringToFront(); }},
      {"back", [this] { Core.SendToBack(); }},
  };
  for (const auto& [name, command] : commands) {
    // The form is selected afresh for each command, so an earlier one cannot hide a failure in a
    // later one.
    Core.SelectForm();
    try {
      command();
      // ADD_FAILURE does not end the test, so the state checks below and the remaining commands
      // still run.
      ADD_FAILURE() << name << " took the form";
    } catch (const Designer::EDesignerError& error) {
      EXPECT_NE(std::string(error.what()).find("The form itself is selected"), std::string::npos)
          << error.what();
    }
    EXPECT_EQ(Core.Form().Components.size(), 2u) << name;
    EXPECT_FALSE(Core.CanUndo()) << name;
    EXPECT_TRUE(Core.FormSelected()) << name;
  }
}

TEST_F(FormProperties, AFormOfTheDefaultsSavesAsBeforeAndItsOwnValuesAreKept) {
  Core.Save();
  const std::string plain = ReadText(File);
  EXPECT_EQ(plain.find("\"properties\": {\n    \"Caption\""), std::string::npos);
  // rfind with position 0 can match only at the start, so a result of 0 means the text begins with
  // this prefix: the components follow the name directly, with no properties between.
  EXPECT_EQ(plain.rfind("{\n  \"form\": \"SmallForm\",\n  \"components\": [", 0), 0u);

  Core.SelectForm();
  ASSERT_TRUE(Core.Commit("Caption", "Settings").Accepted());
  ASSERT_TRUE(Core.Commit("Height", "Height + 20").Accepted());
  Core.Save();
  const std::string own = ReadText(File);
  // Width is still the default 400, yet it is written: once one value differs, the block holds all
  // three. Height + 20 is saved as its result, 320.
  EXPECT_EQ(own.rfind("{\n  \"form\": \"SmallForm\",\n  \"properties\": {\n    \"Caption\": "
                      "\"Settings\",\n    \"Width\": 400,\n    \"Height\": 320\n  },\n",
                      0),
            0u)
      << own;
  EXPECT_EQ(Designer::SavedTextSize(Core.Form()), own.size());

  // The package stays with the first core; the class library's own editors show the values.
  Designer::TDesigner reopened;
  ASSERT_TRUE(reopened.Open(File));
  reopened.SelectForm();
  EXPECT_EQ(reopened.FindRow("Caption")->Value, "Settings");
  EXPECT_EQ(reopened.FindRow("Height")->Value, "320");

  // Back to the defaults, the file is the one a form without them has.
  ASSERT_TRUE(Core.Commit("Caption", "").Accepted());
  ASSERT_TRUE(Core.Commit("Height", "300").Accepted());
  Core.Save();
  // The file depends on the current values alone, not on the edits that led to them, so it matches
  // the first save exactly.
  EXPECT_EQ(ReadText(File), plain);
}

TEST_F(FormProperties, ARecoveredFormBringsBackItsOwnValuesInTheSameStep) {
  Core.SelectForm();
  ASSERT_TRUE(Core.Commit("Width", "640").Accepted());
  ASSERT_TRUE(Core.Commit("Caption", "Unsaved").Accepted());
  // Core is never saved in this test, so File still holds the old values and only the recovery
  // text carries 640 and the caption.
  const std::string recovery = Designer::WriteRecoveryFile(Core.Form(), File);

  Designer::TDesigner later;
  ASSERT_TRUE(later.Open(File));
  later.TakeRecovered(Designer::ReadRecoveryFile(recovery), "recover");
  later.SelectForm();
  EXPECT_EQ(later.FindRow("Width")->Value, "640");
  EXPECT_EQ(later.FindRow("Caption")->Value, "Unsaved");
  EXPECT_EQ(later.Form().Components.size(), 2u);
  // One Undo takes back both values, and CanUndo is false afterwards, so the recovery was a single
  // step. The form then equals the opened file and counts as unmodified.
  later.Undo();
  later.SelectForm();
  EXPECT_EQ(later.FindRow("Width")->Value, "400");
  EXPECT_EQ(later.FindRow("Caption")->Value, "");
  EXPECT_FALSE(later.CanUndo());
  EXPECT_FALSE(later.Modified());
}

TEST(FormFileOwnValues, TheStrictReaderRefusesAWrongValueOfTheFormWithItsPlace) {
  struct Case {
    const char* What;
    const char* Properties;
    const char* Message;
  };
  const Case cases[] = {
      {"text for a whole number", R"({"Width": "wide"})",
       "Form file 'f.json': the form, property 'Width': a whole number is needed, not \"wide\"."},
      {"a number past the type", R"({"Height": 2147483648})",
       "Form file 'f.json': the form, property 'Height': the value 2147483648 does not fit type "
       "Integer, which holds -2147483648 to 2147483647."},
      {"a property forms lack", R"({"Left": 3})",
       "Form file 'f.json': the form, property 'Left': class TDesignedForm has no published "
       "property of that name."},
      {"not an object", R"([1])",
       "Form file 'f.json': \"properties\" must hold the form's as an object."},
  };
  for (const Case& c : cases) {
    // Everything around the spliced value is valid, so only the properties can cause the refusal.
    const std::string text =
        std::string(R"({"form": "F", "properties": )") + c.Properties + R"(, "components": []})";
    try {
      Designer::ReadFormText(text, "Form file 'f.json'");
      ADD_FAILURE() << c.What << " was read";
    } catch (const Designer::EFormFileError& error) {
      EXPECT_EQ(std::string(error.what()), c.Message) << c.What;
    }
  }
  // Property names are read in any letter case, and the properties may come before the form's
  // name. Height is left out and keeps its default of 300.
  const Designer::TForm form =
      Designer::ReadFormText(R"({"properties": {"caption": "Hi", "WIDTH": 7}, "form": "F",
                                 "components": []})",
                             "Form file 'f.json'");
  const auto* own = dynamic_cast<const Components::TDesignedForm*>(form.Self.Object.get());
  ASSERT_NE(own, nullptr);
  EXPECT_EQ(own->FCaption, "Hi");
  EXPECT_EQ(own->FWidth, 7);
  EXPECT_EQ(own->FHeight, 300);
  EXPECT_EQ(form.Self.Name, "F");
}

}  // namespace
}  // namespace CoreTests
