// The line designer's arranging commands: align, size and space the selection, and move it one
// place up or down the drawing order. The core works out every box; these read the words and say
// what came of it.
#include <algorithm>
#include <cctype>

#include "Commands.h"
#include "DisplayText.h"

namespace Designer {

namespace {

// One row per word a command takes. Arrange finds its row by command and word together, while
// ArrangeWords gathers the words of one command, so a new arrangement needs a row here and a case
// in the core, with What chosen to fit the sentences Arrange builds.
struct TArrangeWord {
  const char* Command;
  const char* Word;
  TArrangement Arrangement;
  const char* What;  // what the sentences name: "lefts", "width", "across"
};

// "center" is taken as well as "centre": both are typed.
constexpr TArrangeWord kArrangeWords[] = {
    {"align", "left", TArrangement::AlignLefts, "lefts"},
    {"align", "right", TArrangement::AlignRights, "rights"},
    {"align", "top", TArrangement::AlignTops, "tops"},
    {"align", "bottom", TArrangement::AlignBottoms, "bottoms"},
    {"align", "centre", TArrangement::AlignCentres, "centres"},
    {"align", "center", TArrangement::AlignCentres, "centres"},
    {"align", "middle", TArrangement::AlignMiddles, "middles"},
    {"size", "width", TArrangement::SameWidth, "width"},
    {"size", "height", TArrangement::SameHeight, "height"},
    {"space", "across", TArrangement::SpaceAcross, "across"},
    {"space", "down", TArrangement::SpaceDown, "down"},
};

// Arrange needs this because Execute lowers the command word alone and leaves the other words as
// typed. The lambda takes unsigned char since std::tolower is undefined for negative values.
std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

// Shortened first and escaped second, so the cut falls in the name itself and cannot split an
// escape.
std::string ShownName(std::string_view name) { return EscapeForDisplay(ShortenToken(name)); }

}  // namespace

// Serves both the usage line of Arrange and the Tab completion, in table order: "size" gives
// width, height. A command that is not in the table gives an empty list.
std::vector<std::string> TLineCommands::ArrangeWords(const std::string& command) {
  std::vector<std::string> words;
  for (const TArrangeWord& entry : kArrangeWords) {
    // Leaving out "center" keeps one arrangement from being listed under two spellings. The
    // string_view makes this a comparison of characters, not of pointers.
    if (command == entry.Command && std::string_view(entry.Word) != "center")
      words.push_back(entry.Word);
  }
  return words;
}

// Expects the command in lower case, as Execute passes it.
bool TLineCommands::Arrange(const std::string& command, const std::vector<std::string>& words) {
  const TArrangeWord* chosen = nullptr;
  // With no word or several, chosen stays null and the usage line answers, just as for an unknown
  // word.
  if (words.size() == 1) {
    const std::string word = Lower(words[0]);
    for (const TArrangeWord& entry : kArrangeWords)
      if (command == entry.Command && word == entry.Word) chosen = &entry;
  }
  if (chosen == nullptr) {
    std::string usage;
    // For "space" this builds "across|down".
    for (const std::string& word : ArrangeWords(command))
      usage += (usage.empty() ? "" : "|") + word;
    return Fail("Write the command as: " + command + " " + usage + ".");
  }
  const TArrangeOutcome outcome = FDesigner.Arrange(chosen->Arrangement);
  // A refusal has to return here, before FirstSelected is dereferenced for the anchor's name.
  if (!outcome.Edit.Accepted()) return Fail(outcome.Message);
  const std::string anchor = ShownName(FDesigner.FirstSelected()->Name);
  const std::string what = chosen->What;
  // An arrangement that was in place already is reported as such and still counts as success.
  if (command == "align") {
    FOut << (outcome.Changed ? "Aligned the " + what + " of the selection with " + anchor + ".\n"
                             : "The " + what + " of the selection are aligned with " + anchor +
                                   " already; nothing was changed.\n");
  } else if (command == "size") {
    FOut << (outcome.Changed ? "Gave the selection the " + what + " of " + anchor + ".\n"
                             : "The selection has the " + what + " of " + anchor +
                                   " already; nothing was changed.\n");
  } else {
    FOut << (outcome.Changed
                 ? "Spaced the selection evenly " + what + ".\n"
                 : "The selection is spaced evenly " + what + " already; nothing was changed.\n");
  }
  return true;
}

// Forward and backward, one place at a time; Reorder does the same for the whole way.
bool TLineCommands::Step(bool forward) {
  const std::vector<TFormComponent*>& selection = FDesigner.Selection();
  const bool one = selection.size() == 1;
  // Copied before the move, so the sentence does not depend on what reordering does to the
  // selection it refers to.
  const std::string name = one ? ShownName(selection.front()->Name) : std::string();
  const bool moved = forward ? FDesigner.BringForward() : FDesigner.SendBackward();
  if (!moved) {
    FOut << (one ? name : "The selection") << (forward ? " is in front" : " is at the back")
         << " already; nothing was changed.\n";
  } else {
    FOut << (forward ? "Brought " : "Sent ") << (one ? name : "the selection")
         << (forward ? " forward.\n" : " backward.\n");
  }
  return true;
}

}  // namespace Designer
