// Composing a form through the designer core: adding, deleting, renaming, copying, cutting,
// pasting, duplicating and reordering components, the default names and the name rules, and
// undo of each step giving back the very form it changed, compared as saved files.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "CoreFixture.h"
#include "Designer.h"
#include "FormFile.h"
#include "ScratchFolder.h"

namespace {

using Designer::EDesignerError;
using Designer::EFormFileError;
using Designer::TDesigner;
using Designer::TEditStatus;
using Designer::TPlacement;

// The order of this list is the drawing order, Shape1 at the bottom and Button1 on top. The tests
// lean on these values: Shape2 is the highest shape number, so the next shape is Shape3, and
// Shape1 at 75, 10 is where the paste offsets are counted from. Shape2 gives no size or caption.
constexpr const char* kForm = R"({
  "form": "ComposeForm",
  "components": [
    {"name": "Shape1", "class": "TShape",
     "properties": {"Left": 75, "Top": 10, "Width": 100, "Height": 64, "Font": {"Size": 12},
                    "Caption": "Dial"}},
    {"name": "Shape2", "class": "TShape", "properties": {"Left": 200, "Top": 10}},
    {"name": "Button1", "class": "TButton", "properties": {"Left": 8, "Top": 90,
                                                           "Caption": "OK"}}
  ]
})";

// Tests compare whole forms by their saved text instead of property by property, so a change to a
// component that a test never mentions still shows up.
class Compose : public CoreTests::CoreOverForm {
 protected:
  Compose() : CoreOverForm(kForm) {}

  // The form as a saved file would hold it, without making it the form's file.
  std::string Saved() {
    // A file apart from FFile, overwritten at each call. Writing to FFile would spoil the starting
    // form for tests that open it again, and going through Core.SaveAs would disturb the Modified
    // state that some tests check around this call.
    const std::string scratch = FScratch.Path("scratch.json");
    Designer::SaveFormFile(Core.Form(), scratch);
    return TestSupport::ReadFile(scratch);
  }
};

TEST_F(Compose, ClassesComeFromTheComponentLibrary) {
  // The order counts as well as the names, because the refusal of an unknown class below lists the
  // classes in the same order.
  EXPECT_EQ(TDesigner::ComponentClassNames(),
            (std::vector<std::string>{"TControl", "TButton", "TShape"}));
  for (const std::string& className : TDesigner::ComponentClassNames()) {
    SCOPED_TRACE(className);
    const std::string name = Core.AddComponent(className);
    // A new component goes to the end of the list, which is the top of the drawing order, and
    // becomes the whole selection.
    EXPECT_EQ(Core.Form().Components.back().Object->ClassName(), className);
    EXPECT_EQ(Selected(), std::vector<std::string>{name});
  }
  // Three components from the form and one for each of the three classes.
  EXPECT_EQ(Order().size(), 6u);
  try {
    Core.AddComponent("TGizmo");
    ADD_FAILURE() << "an unknown class was added";
  } catch (const EDesignerError& error) {
    EXPECT_STREQ(error.what(),
                 "There is no component class 'TGizmo'; the classes are TControl, TButton, "
                 "TShape.");
  }
  EXPECT_EQ(Order().size(), 6u);
}

// Each case starts from a form with these names, all shapes, then runs the steps: "+" adds a
// shape with its default name, "-NAME" deletes that component, "u" undoes the last step.
struct TNamingCase {
  const char* Title;
  std::vector<std::string> Start;
  std::vector<std::string> Steps;
  std::vector<std::string> Added;  // the names the "+" steps gave, in order
};

// A default name is the class's stem with the highest number in use plus one. After "+", "+",
// "-Shape1" only Shape2 is left, so the next is Shape3 although 1 is free; after "-Shape2"
// instead, the highest left is 1 and Shape2 comes again.
TEST_F(Compose, DefaultNamesFollowTheHighestNumberInUse) {
  // In the last case the eighteen nines plus one is exactly the second starting name, a one with
  // eighteen zeros. That is taken, so the name expected is the one after it.
  const TNamingCase cases[] = {
      {"an empty form starts at 1", {}, {"+", "+"}, {"Shape1", "Shape2"}},
      {"a freed number below the highest is not given out again",
       {},
       {"+", "+", "-Shape1", "+"},
       {"Shape1", "Shape2", "Shape3"}},
      {"the highest freed is given out again",
       {},
       {"+", "+", "-Shape2", "+"},
       {"Shape1", "Shape2", "Shape2"}},
      {"all freed starts again at 1",
       {},
       {"+", "+", "-Shape1", "-Shape2", "+"},
       {"Shape1", "Shape2", "Shape1"}},
      {"an undone add frees its number", {}, {"+", "+", "u", "+"}, {"Shape1", "Shape2", "Shape2"}},
      {"numbers count in any letter case", {"shape7"}, {"+"}, {"Shape8"}},
      {"gaps do not matter", {"Shape1", "Shape40"}, {"+"}, {"Shape41"}},
      {"a leading zero is no number", {"Shape05"}, {"+"}, {"Shape1"}},
      {"other stems do not count", {"Shapes9", "XShape9", "Shape"}, {"+"}, {"Shape1"}},
      {"a number too long to count is stepped past",
       {"Shape" + std::string(18, '9'), "Shape1" + std::string(18, '0')},
       {"+"},
       {"Shape1000000000000000001"}},
  };
  for (const TNamingCase& c : cases) {
    SCOPED_TRACE(c.Title);
    // A new form for each case, so that names left by the case before cannot raise the number.
    Core.NewForm("Naming");
    for (const std::string& name : c.Start) Core.AddComponent("TShape", {}, name);
    std::vector<std::string> added;
    for (const std::string& step : c.Steps) {
      if (step == "+") {
        added.push_back(Core.AddComponent("TShape"));
      } else if (step == "u") {
        Core.Undo();
      } else {
        // Whatever is neither "+" nor "u" is taken as a deletion, and substr(1) drops the leading
        // minus. The Select is needed because an add leaves the new component selected, and
        // DeleteSelection would otherwise remove that one.
        Core.Select({step.substr(1)});
        Core.DeleteSelection();
      }
    }
    EXPECT_EQ(added, c.Added);
  }
}

// The class is found in any letter case, yet the name takes the library's spelling: "tbutton"
// gives Button1. Each stem has its own count, so Control1 in between does not push the second
// button past 2.
TEST_F(Compose, EachClassNamesAfterItselfWithoutTheT) {
  Core.NewForm();
  EXPECT_EQ(Core.AddComponent("tbutton"), "Button1");
  EXPECT_EQ(Core.AddComponent("TControl"), "Control1");
  EXPECT_EQ(Core.AddComponent("TButton"), "Button2");
}

struct TNameCase {
  const char* Name;
  const char* Message;
};

// The texts are compared whole, so a change of wording in the core has to be made here too. The
// last two rows depend on kForm having a Button1. In the row with bytes outside ASCII, the hex
// escape ends only because 'n' is no hex digit; a letter from a to f there would be read as part
// of it.
const TNameCase kRefusedNames[] = {
    {"", "The name is empty; a component's name is an identifier such as Shape1."},
    {"1Shape", "'1Shape' is not a name: a name begins with a letter or an underscore."},
    {"My Shape",
     "'My Shape' is not a name: it holds a blank, and a name holds only the letters A to Z and a "
     "to z, digits and underscores."},
    {"Shape-1",
     "'Shape-1' is not a name: it holds '-', and a name holds only the letters A to Z and a to z, "
     "digits and underscores."},
    {"Font.Size",
     "'Font.Size' is not a name: it holds '.', and a name holds only the letters A to Z and a to "
     "z, digits and underscores."},
    {"Sch\xC3\xB6n",
     "'Sch\xC3\xB6n' is not a name: it holds a character outside ASCII, and a name holds only the "
     "letters A to Z and a to z, digits and underscores."},
    {"Tab\tStop",
     "'Tab\tStop' is not a name: it holds a blank, and a name holds only the letters A to Z and a "
     "to z, digits and underscores."},
    {"Button1", "The form already has a component named Button1."},
    {"BUTTON1",
     "The form already has a component named Button1, and names that differ only in letter case "
     "are the same name."},
};

// One name goes by every route that could set it. NameProblem, Rename, Commit and Preview must
// give the same sentence, though Rename throws it and Commit reports it in its outcome.
TEST_F(Compose, RefusedNamesSayWhyAndChangeNothing) {
  // Commit and Preview of "Name" work on the selected component, so Shape1 must be the only one
  // selected for their answers to match those of Rename.
  Core.Select({"Shape1"});
  const std::string before = Saved();
  for (const TNameCase& c : kRefusedNames) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(Core.NameProblem(c.Name, "Shape1"), c.Message);
    try {
      Core.Rename("Shape1", c.Name);
      ADD_FAILURE() << "renamed";
    } catch (const EDesignerError& error) {
      EXPECT_EQ(std::string(error.what()), c.Message);
    }
    const Designer::TEditOutcome commit = Core.Commit("Name", c.Name);
    EXPECT_EQ(commit.Status, TEditStatus::Refused);
    EXPECT_EQ(commit.Message, c.Message);
    EXPECT_EQ(Core.Preview("Name", c.Name).Message, c.Message);
    // An empty name asks an added component for its default name, so only the others apply.
    if (*c.Name != '\0') {
      EXPECT_THROW(Core.AddComponent("TShape", {}, c.Name), EDesignerError);
    }
    EXPECT_EQ(Saved(), before);
    // Nothing has been done to the form before the loop, so a single recorded step here would come
    // from a refused name.
    EXPECT_FALSE(Core.CanUndo());
    EXPECT_EQ(Selected(), std::vector<std::string>{"Shape1"});
  }
}

TEST_F(Compose, RenameTakesAnyFreeIdentifierAndItsOwnNameInAnotherCase) {
  // The rows form a chain: each From is the name the row before gave, so they cannot be reordered
  // or dropped singly. The last changes only the letter case, which would clash with an existing
  // name if the component were compared with itself.
  const struct {
    const char* From;
    const char* To;
  } cases[] = {{"Shape1", "_hidden"}, {"_hidden", "Dial2x"}, {"Dial2x", "DIAL2X"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.To);
    EXPECT_TRUE(Core.Rename(c.From, c.To));
    // Shape1 was first in the drawing order, and a rename must leave it in that place.
    EXPECT_EQ(Order().front(), c.To);
  }
  // The old name is looked up in any letter case, so "dial2x" finds DIAL2X, while the new name is
  // compared exactly.
  EXPECT_FALSE(Core.Rename("dial2x", "DIAL2X"));  // exactly its name already: no step
  EXPECT_EQ(Core.UndoDescription(), "rename Dial2x to DIAL2X");
  EXPECT_THROW(Core.Rename("Nope", "Other"), EDesignerError);
  // The new name is found at once, the old one no longer.
  Core.Select({"dial2x"});
  EXPECT_THROW(Core.Select({"Shape1"}), EDesignerError);
}

TEST_F(Compose, NameIsTheFirstRowOfASingleSelectionAndCommittingItRenames) {
  Core.Select({"Shape1"});
  const std::vector<Designer::TInspectorRow> rows = Core.Rows();
  // An assertion that ends the test, because the lines below index into the rows.
  ASSERT_FALSE(rows.empty());
  EXPECT_EQ(rows[0].Path, "Name");
  EXPECT_EQ(rows[0].Value, "Shape1");
  // The name is not a published property with an editor behind it, so the row has none, yet it
  // must still count as writable.
  EXPECT_EQ(rows[0].Editor, nullptr);
  EXPECT_FALSE(rows[0].HasAttribute(Dsgnintf::paReadOnly));
  EXPECT_EQ(rows[1].Path, "Left");

  // Row paths are matched in any letter case, here by Preview and below by Commit.
  EXPECT_EQ(Core.Preview("name", "Dial").Value, "Dial");
  EXPECT_EQ(Order().front(), "Shape1");  // a preview renames nothing
  const Designer::TEditOutcome outcome = Core.Commit("name", "Dial");
  ASSERT_TRUE(outcome.Accepted()) << outcome.Message;
  EXPECT_EQ(outcome.Value, "Dial");
  EXPECT_EQ(Core.FindRow("Name")->Value, "Dial");
  EXPECT_EQ(Core.UndoDescription(), "rename Shape1 to Dial");
  Core.Undo();
  EXPECT_EQ(Order().front(), "Shape1");
  EXPECT_EQ(Selected(), std::vector<std::string>{"Shape1"});

  // A name cannot be committed together with properties. The batch is turned down as a whole, so
  // Left keeps its 75 even though its own value would have been fine.
  const Designer::TEditOutcome mixed = Core.Commit({{"Name", "Dial"}, {"Left", "1"}});
  EXPECT_EQ(mixed.Status, TEditStatus::NotApplicable);
  EXPECT_EQ(Shown("Shape1", "Left"), "75");

  // Two components have no one name between them.
  Core.Select({"Shape1", "Shape2"});
  EXPECT_FALSE(Core.FindRow("Name"));
  EXPECT_EQ(Core.Commit("Name", "Dial").Status, TEditStatus::NotApplicable);
}

TEST_F(Compose, AddedComponentsGoWhereAskedOrCascadeFromTheTopmost) {
  Core.NewForm();
  // The rows build on one another in a single form. A coordinate left out is that of the topmost
  // component plus 16: after 40, 30 comes 56, 46. Each of the four values is filled in by itself,
  // so the last row keeps its Left of -5 and gets Top 46 + 16 = 62, the class's width of 100 and
  // the height of 0 it asked for.
  const struct {
    TPlacement Placement;
    const char* Left;
    const char* Top;
    const char* Width;
    const char* Height;
  } cases[] = {
      {{}, "8", "8", "100", "50"},  // an empty form: near the corner, the class's own size
      {{}, "24", "24", "100", "50"}, {{40, 30, 20, 10}, "40", "30", "20", "10"},
      {{}, "56", "46", "100", "50"}, {{-5, std::nullopt, std::nullopt, 0}, "-5", "62", "100", "0"},
  };
  for (const auto& c : cases) {
    const std::string name = Core.AddComponent("TShape", c.Placement);
    SCOPED_TRACE(name);
    EXPECT_EQ(Shown(name, "Left"), c.Left);
    EXPECT_EQ(Shown(name, "Top"), c.Top);
    EXPECT_EQ(Shown(name, "Width"), c.Width);
    EXPECT_EQ(Shown(name, "Height"), c.Height);
  }
  const std::size_t count = Order().size();
  // A size of 0 was accepted above, but a negative one is refused, and the refusal must come
  // before the component joins the form.
  EXPECT_THROW(Core.AddComponent("TShape", {0, 0, -1, 5}), EDesignerError);
  EXPECT_EQ(Order().size(), count);
}

TEST_F(Compose, FrontAndBackMoveTheSelectionKeepingItsOwnOrder) {
  Core.AddComponent("TShape");  // Shape3, on top
  // Each row starts from the order the row before left. The selection moves as a block in drawing
  // order, not in the order of selecting: Shape3 and Shape2 brought to front end as Shape2,
  // Shape3. Moved is false when the block already stands at that end, which includes the case
  // where everything is selected.
  const struct {
    std::vector<std::string> Selection;
    bool ToFront;
    bool Moved;
    std::vector<std::string> Order;
  } cases[] = {
      {{"Shape1"}, true, true, {"Shape2", "Button1", "Shape3", "Shape1"}},
      {{"Shape1"}, true, false, {"Shape2", "Button1", "Shape3", "Shape1"}},
      {{"Shape3", "Shape2"}, true, true, {"Button1", "Shape1", "Shape2", "Shape3"}},
      {{"Shape3", "Shape1"}, false, true, {"Shape1", "Shape3", "Button1", "Shape2"}},
      {{"Shape1", "Shape3"}, false, false, {"Shape1", "Shape3", "Button1", "Shape2"}},
      {{"Button1", "Shape2", "Shape1", "Shape3"},
       true,
       false,
       {"Shape1", "Shape3", "Button1", "Shape2"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Selection.front() + (c.ToFront ? " to front" : " to back"));
    Core.Select(c.Selection);
    // The add above is already a step to undo, so CanUndo alone could not show that a move
    // recorded nothing; the state before is kept and compared instead.
    const bool couldUndo = Core.CanUndo();
    const std::string undo = Core.UndoDescription();
    EXPECT_EQ(c.ToFront ? Core.BringToFront() : Core.SendToBack(), c.Moved);
    EXPECT_EQ(Order(), c.Order);
    EXPECT_EQ(Selected(), c.Selection);  // the same components, in the same order
    if (!c.Moved) {
      EXPECT_EQ(Core.CanUndo(), couldUndo);
      EXPECT_EQ(Core.UndoDescription(), undo);
    }
  }
  // The order is the drawing order, and the file keeps it.
  Core.SaveAs(FFile);
  // Reading the file back shows that the order came through the save, and it leaves nothing
  // selected for the refusal below.
  ASSERT_TRUE(Core.Open(FFile));
  EXPECT_EQ(Order(), (std::vector<std::string>{"Shape1", "Shape3", "Button1", "Shape2"}));
  EXPECT_THROW(Core.BringToFront(), EDesignerError);  // nothing selected
}

TEST_F(Compose, CopiedTextIsAFormFileThatPastesIntoAnotherForm) {
  // Button1 is selected first on purpose: the copied text must still put Shape1 first, as it is
  // drawn.
  Core.Select({"Button1", "Shape1"});
  const std::string text = Core.Copy();
  EXPECT_EQ(Core.ClipboardText(), text);
  EXPECT_FALSE(Core.CanUndo());  // copying changes nothing

  // The text is a form file, in drawing order, that opens as a form of its own.
  const std::string file = FScratch.Write("copied.json", text);
  const Designer::TForm copied = Designer::LoadFormFile(file);
  ASSERT_EQ(copied.Components.size(), 2u);
  EXPECT_EQ(copied.Components[0].Name, "Shape1");
  EXPECT_EQ(copied.Components[1].Name, "Button1");

  // Into another form, where the names are free and nothing stands in the way.
  Core.NewForm("Other");
  // The clipboard outlasts the change of form. The control stands at 300, 300, away from both
  // copied places, so the pasted components keep their own positions and are not moved aside.
  EXPECT_EQ(Core.AddComponent("TControl", {300, 300}), "Control1");
  EXPECT_EQ(Core.Paste(), (std::vector<std::string>{"Shape1", "Button1"}));
  EXPECT_EQ(Selected(), (std::vector<std::string>{"Shape1", "Button1"}));
  EXPECT_EQ(Shown("Shape1", "Left"), "75");
  EXPECT_EQ(Shown("Shape1", "Caption"), "Dial");
  EXPECT_EQ(Shown("Shape1", "Font.Size"), "12");
  EXPECT_EQ(Shown("Button1", "Top"), "90");

  // A form file written elsewhere (a text editor, another designer) pastes the same way.
  const std::vector<std::string> foreign = Core.Paste(R"({"form": "Elsewhere", "components": [
      {"name": "Gauge", "class": "TShape", "properties": {"Left": 1, "Opacity": 9}},
      {"name": "shape1", "class": "TControl"}]})");
  // "shape1" clashes with Shape1 because letter case does not tell names apart. It then gets a
  // default name from its class, not from its old name: TControl with Control1 in use gives
  // Control2.
  EXPECT_EQ(foreign, (std::vector<std::string>{"Gauge", "Control2"}));
  EXPECT_EQ(Shown("Gauge", "Opacity"), "9");
}

TEST_F(Compose, PastedComponentsGetFreeNamesAndStepAsideFromWhatIsThere) {
  Core.Select({"Shape1"});
  Core.Copy();
  // Each paste moves on by 16 on both axes until its place is free: 75 + 16 = 91 is taken by the
  // second paste's turn, which goes to 107, and the third to 123. Tops run likewise from 10 to 26,
  // 42 and 58.
  const struct {
    const char* Name;
    const char* Left;
    const char* Top;
  } pastes[] = {{"Shape3", "91", "26"}, {"Shape4", "107", "42"}, {"Shape5", "123", "58"}};
  for (const auto& paste : pastes) {
    SCOPED_TRACE(paste.Name);
    EXPECT_EQ(Core.Paste(), std::vector<std::string>{paste.Name});
    EXPECT_EQ(Shown(paste.Name, "Left"), paste.Left);
    EXPECT_EQ(Shown(paste.Name, "Top"), paste.Top);
    EXPECT_EQ(Shown(paste.Name, "Caption"), "Dial");
  }
  // Several at once move together and are named in their order.
  Core.Select({"Shape2", "Shape1"});
  // Selected as Shape2, Shape1 but named in drawing order, so Shape6 is the copy of Shape1 and
  // Shape7 that of Shape2.
  EXPECT_EQ(Core.Duplicate(), (std::vector<std::string>{"Shape6", "Shape7"}));
  // The first, Shape1's copy, steps past the three pasted before; Shape2's moves with it.
  EXPECT_EQ(Shown("Shape6", "Left"), "139");
  // One offset serves the whole group. Shape1's copy needs four steps, 75 + 64 = 139, so Shape2's
  // copy gets 200 + 64 = 264, though 216 was free for it alone.
  EXPECT_EQ(Shown("Shape7", "Left"), "264");
  EXPECT_EQ(Core.UndoDescription(), "duplicate 2 components");
  EXPECT_EQ(Core.ClipboardText().find("Shape2"), std::string::npos);  // the clipboard stays

  // Cut and paste moves: the originals are gone, so the place is free and the names too.
  Core.Select({"Shape2"});
  Core.Cut();
  // The highest shape number is now 7, yet the pasted shape is Shape2 again: a component keeps its
  // own name when that is free, and a default name is given only on a clash.
  EXPECT_EQ(Core.Paste(), std::vector<std::string>{"Shape2"});
  EXPECT_EQ(Shown("Shape2", "Left"), "200");
  EXPECT_EQ(Order().back(), "Shape2");
}

struct TPasteCase {
  const char* Title;
  // A std::string so that zero bytes inside the text count. Such rows need the s suffix on the
  // literal; without it the text would end at the zero, and the row with a whole form before it
  // would simply paste.
  std::string Text;
  std::string Message;
};

TEST_F(Compose, PasteRefusesTextThatIsNoSetOfComponentsAndChangesNothing) {
  using namespace std::string_literals;
  // The long rows check how a huge token is quoted: its first 64 bytes, an ellipsis and its
  // length. The opening quote stands in column 10 and 1048576 letters follow, so the token has
  // 1048577 bytes and ends in column 1048586. The number row has its first digit in the same
  // column and as many zeros after it, hence the same figures.
  const TPasteCase cases[] = {
      {"empty", "", "The clipboard is empty; copy or cut components first."},
      {"blank", " \n\t", "The clipboard is empty; copy or cut components first."},
      {"prose", "Hello",
       "The pasted text, read as a form file: line 1, column 1: the file is not valid JSON "
       "(syntax error while parsing value - invalid literal; last read: 'H')."},
      {"cut short", "{\"form\": \"F\", \"components\": [",
       "The pasted text, read as a form file: line 1, column 29: the file is not valid JSON "
       "(syntax error while parsing value - unexpected end of input; expected '[', '{', or a "
       "literal)."},
      {"a list, not a form", "[1, 2]",
       "The pasted text, read as a form file: the file must hold one object with \"form\" and "
       "\"components\"."},
      {"no components", "{\"form\": \"F\", \"components\": []}",
       "The pasted text holds no components, so nothing was pasted."},
      {"unknown class", R"({"form": "F", "components": [{"name": "G", "class": "TGizmo"}]})",
       "The pasted text, read as a form file: component 'G' is of class 'TGizmo', which is not a "
       "component class (they are TControl, TButton, TShape)."},
      {"value out of range",
       R"({"form": "F", "components": [{"name": "A", "class": "TShape"},
           {"name": "B", "class": "TShape", "properties": {"Opacity": 256}}]})",
       "The pasted text, read as a form file: component 'B', property 'Opacity': the value 256 "
       "does not fit type Byte, which holds 0 to 255."},
      {"one name twice",
       R"({"form": "F", "components": [{"name": "A", "class": "TShape"},
           {"name": "a", "class": "TButton"}]})",
       "The pasted text, read as a form file: component 'a' is named twice."},
      // The JSON reader would take a zero byte outside a string for the end of the text; it is
      // refused where it stands, in the words used for any byte that JSON does not allow there.
      {"a zero byte after a whole form",
       "{\"form\": \"F\", \"components\": [{\"name\": \"A\", \"class\": \"TShape\"}]}\0"
       "{\"garbage\": [[["s,
       "The pasted text, read as a form file: line 1, column 64: the file is not valid JSON "
       "(syntax error while parsing value - invalid literal; last read: "
       "'\"TShape\"}]}<U+0000>'; expected end of input)."},
      {"a zero byte between tokens", "{\"form\": \"F\",\n \0 \"components\": []}"s,
       "The pasted text, read as a form file: line 2, column 2: the file is not valid JSON "
       "(syntax error while parsing object key - invalid literal; last read: "
       "'\"F\",<U+000A> <U+0000>'; expected string literal)."},
      {"a zero byte in a string", "{\"form\": \"F\0\", \"components\": []}"s,
       "The pasted text, read as a form file: line 1, column 12: the file is not valid JSON "
       "(syntax error while parsing value - invalid string: control character U+0000 (NUL) must "
       "be escaped to \\u0000; last read: '\"F<U+0000>')."},
      // The token the reader stopped in is quoted by its start and its length.
      {"a huge unclosed string", "{\"form\": \"" + std::string(1 << 20, 'x'),
       "The pasted text, read as a form file: line 1, column 1048586: the file is not valid JSON "
       "(syntax error while parsing value - invalid string: missing closing quote; last read: "
       "'\"" +
           std::string(63, 'x') + "\xE2\x80\xA6 (1048577 bytes)')."},
      {"a huge number beyond a double", "{\"form\": 1" + std::string(1 << 20, '0') + "}",
       "The pasted text, read as a form file: line 1, column 1048586: the file is not valid JSON "
       "(number overflow parsing '1" +
           std::string(63, '0') + "\xE2\x80\xA6 (1048577 bytes)')."},
  };
  Core.Select({"Shape2"});
  const std::string before = Saved();
  for (const TPasteCase& c : cases) {
    SCOPED_TRACE(c.Title);
    try {
      Core.Paste(c.Text);
      ADD_FAILURE() << "pasted";
    } catch (const std::exception& error) {
      // Caught by the common base class, because what is compared here is the sentence, whichever
      // exception type carries it.
      EXPECT_EQ(std::string(error.what()), c.Message);
    }
    EXPECT_EQ(Saved(), before);
    EXPECT_FALSE(Core.CanUndo());
    EXPECT_EQ(Selected(), std::vector<std::string>{"Shape2"});
  }
  // This also shows that none of the texts handed to Paste above was left behind on the clipboard.
  EXPECT_THROW(Core.Paste(), EDesignerError);  // the session's clipboard starts empty
}

TEST_F(Compose, ASelectionThatNoFormFileCanCarryIsNeitherCopiedNorCut) {
  Core.Select({"Shape2"});
  // The byte FF never occurs in UTF-8. The property itself takes it, so the trouble arises only
  // when the component has to be written as form text.
  ASSERT_TRUE(Core.Commit("Caption", "\xFF").Accepted());
  // A marker, so that an overwritten or emptied clipboard can be told from an untouched one.
  Core.SetClipboardText("kept");
  const std::function<void()> steps[] = {[this] { Core.Copy(); }, [this] { Core.Cut(); },
                                         [this] { Core.Duplicate(); }};
  for (const auto& step : steps) {
    try {
      step();
      ADD_FAILURE() << "a caption that is not UTF-8 went onto the clipboard";
    } catch (const EFormFileError& error) {
      EXPECT_STREQ(error.what(),
                   "Component 'Shape2', property 'Caption' holds text that is not UTF-8, which a "
                   "form file cannot carry, so nothing was copied.");
    }
    EXPECT_EQ(Core.ClipboardText(), "kept");
    // For Cut this is the important check: the text must be made before anything is deleted, or a
    // failure would lose Shape2 without a copy of it.
    EXPECT_EQ(Order(), (std::vector<std::string>{"Shape1", "Shape2", "Button1"}));
    // The commit is still the latest step, so none of the three recorded one before it failed.
    EXPECT_EQ(Core.UndoDescription(), "set Caption = \xFF");
  }
}

TEST_F(Compose, SelectionCommandsNeedASelection) {
  const std::function<void()> commands[] = {
      [this] { Core.DeleteSelection(); },
      [this] { Core.Copy(); },
      [this] { Core.Cut(); },
      [this] { Core.Duplicate(); },
      [this] { Core.BringToFront(); },
      [this] { Core.SendToBack(); },
  };
  const std::string before = Saved();
  // Each command runs with nothing selected, and one table serves because a refusal changes
  // nothing for the next.
  for (const auto& command : commands) EXPECT_THROW(command(), EDesignerError);
  EXPECT_EQ(Saved(), before);
  EXPECT_FALSE(Core.CanUndo());
  EXPECT_TRUE(Core.ClipboardText().empty());
}

// Every composing step, from the same form and selection: one undo gives back the form exactly
// (as a saved file) and the selection; redo gives back what the step made.
struct TStepCase {
  const char* Title;
  std::vector<std::string> Selection;
  // Takes the designer as an argument, so the table's functions need to capture nothing from the
  // test.
  std::function<void(TDesigner&)> Step;
  const char* Description;
};

TEST_F(Compose, UndoOfEachStepRestoresTheFormExactlyAndRedoDoesItAgain) {
  const TStepCase cases[] = {
      {"add",
       {"Shape2"},
       [](TDesigner& d) {
         d.AddComponent("TButton", {1, 2, 3, 4});
       },
       "add Button2"},
      {"delete one in the middle",
       {"Shape2"},
       [](TDesigner& d) { d.DeleteSelection(); },
       "delete Shape2"},
      {"delete several",
       {"Button1", "Shape1"},
       [](TDesigner& d) { d.DeleteSelection(); },
       "delete 2 components"},
      {"rename",
       {"Shape2"},
       [](TDesigner& d) { d.Rename("Shape2", "Knob"); },
       "rename Shape2 to Knob"},
      {"cut", {"Shape1"}, [](TDesigner& d) { d.Cut(); }, "cut Shape1"},
      {"paste",
       {"Shape1"},
       [](TDesigner& d) {
         // Copying records no step, so the pair counts as one paste and a single undo is enough.
         d.Copy();
         d.Paste();
       },
       "paste Shape3"},
      {"duplicate",
       {"Shape1", "Button1"},
       [](TDesigner& d) { d.Duplicate(); },
       "duplicate 2 components"},
      {"front", {"Shape1"}, [](TDesigner& d) { d.BringToFront(); }, "bring Shape1 to front"},
      {"back",
       {"Button1", "Shape2"},
       [](TDesigner& d) { d.SendToBack(); },
       "send 2 components to back"},
  };
  for (const TStepCase& c : cases) {
    SCOPED_TRACE(c.Title);
    // Opened anew for every case, so that names, order and the empty history are the same whatever
    // the case before did.
    ASSERT_TRUE(Core.Open(FFile, [] { return true; }));
    Core.Select(c.Selection);
    const std::string before = Saved();
    c.Step(Core);
    const std::string after = Saved();
    // Kept now because redo has to bring back this selection too, which for an add or a paste is
    // the new components and not the ones the case selected.
    const std::vector<std::string> selectedAfter = Selected();
    // Without this a step that did nothing would pass the undo checks that follow.
    EXPECT_NE(after, before);
    EXPECT_TRUE(Core.Modified());
    EXPECT_EQ(Core.UndoDescription(), c.Description);

    const Designer::TStepReport undone = Core.Undo();
    EXPECT_EQ(undone.Description, c.Description);
    EXPECT_EQ(Saved(), before);
    EXPECT_EQ(Selected(), c.Selection);
    // Undo must arrive back at the saved state as such, not merely at a form with equal contents
    // that still counts as modified.
    EXPECT_FALSE(Core.Modified());

    Core.Redo();
    EXPECT_EQ(Saved(), after);
    EXPECT_EQ(Selected(), selectedAfter);
    // A second undo, since a redo may restore the form and yet leave the step unable to be taken
    // back again.
    Core.Undo();
    EXPECT_EQ(Saved(), before);
  }
}

TEST_F(Compose, StepsUndoneInTurnReachTheOpenedFormAndEditsOfDeletedComponentsSurvive) {
  const std::string opened = Saved();
  Core.Select({"Shape1"});
  // The value is an expression over the property itself: 100 * 2 gives the 200 checked at the end.
  ASSERT_TRUE(Core.Commit("Width", "Width * 2").Accepted());
  Core.Rename("Shape1", "Dial");
  Core.Select({"Dial", "Button1"});
  Core.Copy();
  Core.DeleteSelection();
  Core.Paste();  // Dial and Button1 again: new objects under the freed names
  // The paste left both components selected, and the height and the move to the back are meant for
  // Dial alone.
  Core.Select({"Dial"});
  ASSERT_TRUE(Core.Commit("Height", "1").Accepted());
  Core.SendToBack();
  Core.AddComponent("TShape");
  // After the delete only Shape2 was left. The paste put Dial and Button1 above it, and Dial then
  // went to the back. Dial carries no number, so the new shape follows Shape2 and is Shape3.
  EXPECT_EQ(Order(), (std::vector<std::string>{"Dial", "Shape2", "Button1", "Shape3"}));

  while (Core.CanUndo()) Core.Undo();
  EXPECT_EQ(Saved(), opened);
  EXPECT_FALSE(Core.Modified());
  // Redone in turn, the deleted-and-restored objects still take the edits recorded on them.
  while (Core.CanRedo()) Core.Redo();
  EXPECT_EQ(Order(), (std::vector<std::string>{"Dial", "Shape2", "Button1", "Shape3"}));
  EXPECT_EQ(Shown("Dial", "Width"), "200");
  // Set on the pasted Dial, which undo removed and redo had to bring back before this edit could
  // be applied again. The width came over in the copied text instead.
  EXPECT_EQ(Shown("Dial", "Height"), "1");
}

// A long mixed run, the same every time: after every undo and every redo the form is exactly
// what it was at that point of the run.
TEST_F(Compose, AnyRunOfStepsUndoesAndRedoesThroughTheSameForms) {
  // The saved file's text without the disk, so that hundreds of states stay quick.
  const auto text = [this] {
    // The pointers lead into the form's own list, so they are gathered afresh at each call and
    // used before anything can change it.
    std::vector<const Designer::TFormComponent*> components;
    for (const auto& component : Core.Form().Components) components.push_back(&component);
    return Designer::FormText(Core.Form().Name, components);
  };
  // The last entry is the present form and there is one entry more than there are steps to undo.
  // Every branch of the loop must keep that: a recorded step adds one, an undo takes one away.
  std::vector<std::string> states{text()};  // the form after each step not undone, in order
  // The fixed seed makes a failure repeatable. The standard fixes this generator's numbers but not
  // how the distribution maps them, so another standard library may give another run.
  std::mt19937 random(15);
  // The count must be at least 1, since 0 - 1 would wrap to the largest size; hence the check for
  // an empty form before names are picked.
  const auto pick = [&random](std::size_t count) {
    return std::uniform_int_distribution<std::size_t>(0, count - 1)(random);
  };
  int renamed = 0;
  for (int i = 0; i < 400; ++i) {
    const std::vector<std::string> names = Order();
    if (names.empty()) {
      Core.ClearSelection();
    } else {
      std::vector<std::string> selection{names[pick(names.size())]};
      // The second pick may be the same component again. Select is outside the try below, so it
      // has to accept a name given twice.
      if (pick(2) == 0) selection.push_back(names[pick(names.size())]);
      Core.Select(selection);
    }
    bool stepped = true;
    try {
      switch (pick(10)) {
        case 0:
          Core.AddComponent(TDesigner::ComponentClassNames()[pick(3)]);
          break;
        case 1:
          Core.DeleteSelection();
          break;
        case 2:
          // The counter makes every new name unused, so a rename never fails on a clash. With
          // nothing selected, at(0) throws and the handler below counts no step.
          stepped = Core.Rename(Selected().at(0), "R" + std::to_string(++renamed));
          break;
        case 3:
          Core.Cut();
          break;
        case 4:
          Core.Copy(), Core.Paste();
          break;
        case 5:
          Core.Duplicate();
          break;
        case 6:
          // False when the selection is already in front; no step is recorded then, and no state
          // may be added.
          stepped = Core.BringToFront();
          break;
        case 7:
          stepped = Core.SendToBack();
          break;
        case 8:
          // Adding 3 changes the value every time, so an accepted commit is a new step and not a
          // repeat of the value already there.
          stepped = Core.Commit("Left", "Left + 3").Accepted();
          break;
        default:
          // An undo is no new state. It drops the last entry itself, and the form must then equal
          // the one before.
          stepped = false;
          if (Core.CanUndo()) {
            Core.Undo();
            states.pop_back();
            ASSERT_EQ(text(), states.back()) << "undo in the run, step " << i;
          }
      }
    } catch (const std::out_of_range&) {
      stepped = false;  // nothing to rename in an empty form
    } catch (const EDesignerError&) {
      stepped = false;  // an empty form has nothing to delete, copy or move
    }
    if (stepped) states.push_back(text());
  }
  // Makes sure the run did not mostly consist of refusals and undos, which would leave little to
  // check below.
  ASSERT_GT(states.size(), 100u);
  std::vector<std::string> undone;
  while (Core.CanUndo()) {
    // Pushed from the latest state to the earliest, so the back of this list is always the state
    // that the next redo must produce.
    undone.push_back(states.back());
    states.pop_back();
    Core.Undo();
    ASSERT_EQ(text(), states.back()) << "undo " << undone.size() << " at the end";
  }
  // Only the opened form is left. A history that had dropped its oldest steps would stop undoing
  // early and leave more.
  EXPECT_EQ(states.size(), 1u);
  while (Core.CanRedo()) {
    Core.Redo();
    ASSERT_EQ(text(), undone.back()) << undone.size() << " redos before the end";
    undone.pop_back();
  }
}

// A step that changes the components and the selection is one notice of both, so that a front
// end rebuilds its view of them once, not once for each.
TEST_F(Compose, ListenersHearTheFormAndTheSelectionChangeAsOne) {
  std::vector<Designer::TChange> heard;
  Core.Subscribe([&heard](Designer::TChange change) {
    // Notices about the file's state are left out, because the claim concerns only those about the
    // form and the selection.
    if (change != Designer::TChange::FileState) heard.push_back(change);
  });
  // Run in this order, each on what the one before left. The redo selects the added shape again,
  // which gives the rename and the delete something to work on.
  const std::function<void()> steps[] = {
      [this] { Core.AddComponent("TShape"); },
      [this] { Core.Undo(); },
      [this] { Core.Redo(); },
      [this] { Core.Rename(Core.FirstSelected()->Name, "Renamed"); },
      [this] { Core.DeleteSelection(); },
  };
  for (const auto& step : steps) {
    heard.clear();
    step();
    // The whole list is compared, so a second notice fails the test just as a missing one does.
    EXPECT_EQ(heard, std::vector<Designer::TChange>{Designer::TChange::FormAndSelection});
  }
}

}  // namespace
