// Prints the outcome of every text through the evaluator and both expression editors, one line
// per text, so that two builds of the evaluator can be compared line by line: the result as an
// exact hexadecimal float, the integer views, the error class and message, the token the parse
// stopped at, and what each editor stored or raised, over the fuzz target's component. Built
// against each tree by scripts/evaluator-differential.sh; it uses only interfaces that both
// sides have.
//
//   outcomes [FOLDER...] [--generate COUNT SEED]
#include <dirent.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

#include "EvaluatorProbe.h"
#include "Quorvel.h"
#include "SysUtils.h"

namespace {

using EvaluatorProbe::TProbe;

// Printable ASCII passes through and every other byte becomes \xNN, so a newline turns into \x0a
// and cannot break the one-line report. The backslash is escaped too, which keeps the output
// unambiguous.
std::string Escaped(const std::string& text) {
  std::string out;
  // Unsigned matters here: where char is signed, byte 0xff would reach the format as a negative
  // int and print as ffffffff.
  for (const unsigned char c : text) {
    if (c >= 32 && c < 127 && c != '\\') {
      out += static_cast<char>(c);
    } else {
      char buffer[8];
      std::snprintf(buffer, sizeof buffer, "\\x%02x", c);
      out += buffer;
    }
  }
  return out;
}

// The hexadecimal form shows the binary value without decimal rounding, so a difference in the
// last bit is visible.
std::string Exact(long double value) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%La", value);
  return buffer;
}

// Turns a SysUtils::Exception into text beside the normal results. Exceptions of other types pass
// through and end the run.
template <class Action>
std::string Outcome(Action&& action) {
  try {
    return action();
  } catch (const SysUtils::Exception& error) {
    return std::string("raised ") + error.ClassName() + ": " + Escaped(error.Message());
  }
}

std::string Evaluate(TProbe& probe, const std::string& text) {
  Classes::TStringStream source(text);
  // The parser holds a pointer to the stream, so the stream is declared first and outlives it.
  // Both stay outside the lambda because the token and position are read even after Parse has
  // raised.
  Quorvel::TParseStream parser(&probe, &source);
  std::string line = Outcome([&] {
    return parser.Parse() ? "value " + Exact(parser.FValue) : std::string("no expression");
  });
  line += " | stopped at " + std::to_string(int{parser.FToken.Kind}) + " '" +
          Escaped(parser.FToken.Text) + "' position " + std::to_string(source.GetPosition());
  // The prefix tells success from "raised" and "no expression". Each integer view has its own
  // Outcome, so a raise in the first does not hide the second.
  if (line.rfind("value ", 0) == 0) {
    line += " | integer " + Outcome([&] { return std::to_string(parser.IntegerValue()); });
    line += " | int64 " + Outcome([&] { return std::to_string(parser.Int64Value()); });
  }
  return line;
}

// The editor writes through the property called name and the result is read back through field, so
// both must denote the same member.
template <class TEditor, class TValue>
std::string Commit(TProbe& probe, TValue TProbe::*field, const char* name,
                   const std::string& text) {
  const Dsgnintf::TComponentList selection{&probe};
  TEditor editor(selection, TypInfo::GetPropInfo(TProbe::StaticClassInfo(), name));
  const TValue before = probe.*field;
  std::string line = Outcome([&] {
    editor.SetValue(text);
    if constexpr (std::is_floating_point_v<TValue>)
      return "stored " + Exact(static_cast<long double>(probe.*field));
    else
      return "stored " + std::to_string(probe.*field);
  });
  // The text may read this very property: with "Int+1", a stored Int left in place would change
  // what the later commits evaluate.
  probe.*field = before;
  return std::string(name) + " " + line;
}

// A new probe for each text keeps one report independent of those before it.
void Report(const std::string& text) {
  TProbe probe;
  std::string line = Evaluate(probe, text);
  line += " | " + Commit<Quorvel::TIntegerExpressionProperty>(probe, &TProbe::Int, "Int", text);
  line += " | " + Commit<Quorvel::TIntegerExpressionProperty>(probe, &TProbe::Byt, "Byt", text);
  line += " | " + Commit<Quorvel::TIntegerExpressionProperty>(probe, &TProbe::Card, "Card", text);
  line += " | " + Commit<Quorvel::TFloatExpressionProperty>(probe, &TProbe::Sgl, "Sgl", text);
  line += " | " + Commit<Quorvel::TFloatExpressionProperty>(probe, &TProbe::Ext, "Ext", text);
  std::printf("%s\n", line.c_str());
}

// A small deterministic generator, the same on both sides.
struct TRandom {
  std::uint64_t State;
  std::uint64_t Next() {
    // The state steps by an odd constant modulo 2^64 and only a copy is mixed, so the sequence
    // depends on the seed alone.
    std::uint64_t z = (State += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  // Gives 0 to n - 1; n must not be zero.
  std::size_t Below(std::size_t n) { return static_cast<std::size_t>(Next() % n); }
};

// Pieces are picked by index, so adding, removing or moving an entry changes the texts a given
// seed produces.
const char* const kPieces[] = {
    // numbers of every shape, the malformed ones included
    "0",
    "1",
    "2",
    "7",
    "12",
    "255",
    "2.5",
    "3.5",
    "1.5e+3",
    "1e5",
    "1E-5",
    "7.5e1",
    "0.1",
    "1.",
    "1e",
    "1e+",
    "2east",
    "$FF",
    "$ff",
    "$",
    "$1E5",
    "$FFFFFFFFFFFFFFFF",
    "$10000000000000000",
    "9223372036854775807",
    "9223372036854775808",
    "1e4932",
    "1e-4950",
    "123456789012345678",
    "1234567890123456789012",
    "0.000000000000000000000000001",
    "1e27",
    "1e28",
    "4294967295",
    "2147483648",
    "1..2",
    "00012",
    "1e0005",
    // names, in several cases, and names that are no property
    "Int",
    "int",
    "INT",
    "Byt",
    "Card",
    "Small",
    "Short",
    "Big",
    "Chr",
    "WChr",
    "Flag",
    "Shade",
    "Sgl",
    "Dbl",
    "Ext",
    "Text",
    "Word",
    "ShortText",
    "WideText",
    "Nope",
    "x1_y",
    "_",
    // operators and words
    "+",
    "-",
    "*",
    "/",
    "(",
    ")",
    "div",
    "DIV",
    "mod",
    "and",
    "or",
    "Or",
    "xor",
    "not",
    "shl",
    "shr",
    "divx",
    "di",
    // blanks and bytes that are not the language
    " ",
    "  ",
    "\t",
    "\n",
    "\r",
    ".",
    ",",
    "#",
    "\x7f",
    "\xc3\x9c",
    "\xff",
    "@",
    "[",
    "`",
    "{",
    "~",
    "\"",
};

std::string GeneratedText(TRandom& random) {
  std::string text;
  // The inner draw picks the limit: one time in four up to 40 pieces, otherwise up to 12, and
  // always at least one.
  const std::size_t pieces = 1 + random.Below(random.Below(4) == 0 ? 40 : 12);
  for (std::size_t i = 0; i < pieces; ++i) {
    text += kPieces[random.Below(std::size(kPieces))];
    // Without a blank, neighbours fuse into new tokens: "1e" and "+" give "1e+", "1" and "2" give
    // "12".
    if (random.Below(3) == 0) text += ' ';
  }
  if (random.Below(50) == 0) text.push_back('\0');
  return text;
}

// Texts of a size or depth that short random texts never reach.
std::vector<std::string> LargeTexts() {
  std::vector<std::string> texts;
  for (const int levels : {999, 1000, 1001, 5000}) {
    texts.push_back(std::string(levels, '(') + "1" + std::string(levels, ')'));
    texts.push_back(std::string(levels, '-') + "1");
  }
  // Grows two characters at a time to 200001, which is 100001 ones joined by plus signs.
  std::string sum = "1";
  while (sum.size() < 200000) sum += "+1";
  texts.push_back(sum);
  texts.push_back(std::string(5000, '9'));
  texts.push_back("0." + std::string(5000, '3'));
  texts.push_back("$" + std::string(200, 'F'));
  texts.push_back(std::string(100000, ' ') + "42");
  return texts;
}

void ReportFolder(const std::string& folder) {
  DIR* dir = opendir(folder.c_str());
  if (dir == nullptr) {
    std::fprintf(stderr, "cannot read %s\n", folder.c_str());
    std::exit(2);
  }
  std::vector<std::string> names;
  while (const dirent* entry = readdir(dir)) {
    // The name is copied at once, since the next readdir may overwrite the entry.
    if (entry->d_name[0] != '.') names.push_back(entry->d_name);
  }
  closedir(dir);
  // readdir promises no order; sorting keeps the lines of two runs aligned.
  std::sort(names.begin(), names.end());
  for (const std::string& name : names) {
    std::ifstream in(folder + "/" + name, std::ios::binary);
    // The extra parentheses around the first iterator stop this from being parsed as a function
    // declaration.
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::printf("%s: ", name.c_str());
    Report(text);
  }
}

}  // namespace

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--generate") == 0 && i + 2 < argc) {
      const long count = std::atol(argv[i + 1]);
      // Each --generate starts its own generator, so with the same seed a smaller count yields the
      // first texts of a larger one.
      TRandom random{std::strtoull(argv[i + 2], nullptr, 10)};
      for (long n = 0; n < count; ++n) {
        std::printf("generated %ld: ", n);
        Report(GeneratedText(random));
      }
      // Skips the count and the seed; the loop's own increment passes the option.
      i += 2;
    } else if (std::strcmp(argv[i], "--large") == 0) {
      int n = 0;
      for (const std::string& text : LargeTexts()) {
        std::printf("large %d: ", n++);
        Report(text);
      }
    } else {
      ReportFolder(argv[i]);
    }
  }
  return 0;
}
