// kestrum-eval from the outside: what it prints on each stream and how it exits, for results,
// evaluation failures and usage errors.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "ProcessRunner.h"

namespace {

using TestSupport::RunProcess;
using TestSupport::TProcessResult;

// Runs the kestrum-eval program as a child process and checks the exact bytes on both of its
// output streams, its exit status and, for evaluations, that no signal ended it. Two tables drive
// the parameterised tests: one of runs that evaluate something (status 0 or 1), one of command
// lines refused before evaluation (status 2). Each row goes through RunEval, which wraps the input
// text in process options and returns what the child produced. The usage tests take the expected
// usage text from a "--help" run, so only its first line is spelled out here.
TProcessResult RunEval(const std::vector<std::string>& arguments, const std::string& input = "") {
  TestSupport::TProcessOptions options;
  options.StandardInput = input;
  return RunProcess(KESTRUM_EVAL_PATH, arguments, options);
}

// Brackets each argument so that its borders show in a test report: the one argument "2 3" gives "
// [2 3]", the two arguments "2" and "3" give " [2] [3]", and an empty argument still shows as "
// []".
std::string Joined(const std::vector<std::string>& arguments) {
  std::string text;
  for (const std::string& argument : arguments) text += " [" + argument + "]";
  return text;
}

// ---- Results and evaluation failures ----------------------------------------------------------

struct TEvalCase {
  // The table fills these fields by position, and Input, Output and Error are all strings, so a
  // changed order would still compile and quietly swap what is expected.
  std::vector<std::string> Arguments;
  std::string Input;  // standard input
  // Compared whole, with the closing newline. A row with status 1 leaves this empty, since a
  // failed evaluation must print no partial result.
  std::string Output;
  std::string Error;
  int ExitStatus;
};

// GoogleTest prints a parameter through this operator when a case fails. It is found by argument
// type, so it has to stay in the namespace of TEvalCase. The standard input is not shown, so the
// rows whose only argument is "-" print alike.
std::ostream& operator<<(std::ostream& out, const TEvalCase& c) {
  return out << "kestrum-eval" << Joined(c.Arguments);
}

// Empty because it only carries the row. GoogleTest numbers the cases by their place in the table,
// so a row inserted in the middle shifts the numbers of those after it.
class EvalRuns : public testing::TestWithParam<TEvalCase> {};

TEST_P(EvalRuns, PrintOneLineAndExit) {
  const TEvalCase& c = GetParam();
  const TProcessResult result = RunEval(c.Arguments, c.Input);
  // A child killed by a signal has no exit status of its own, so this check names the signal. All
  // four checks are EXPECT, so one run reports every difference at once.
  EXPECT_EQ(result.Signal, 0);
  EXPECT_EQ(result.StandardOutput, c.Output);
  EXPECT_EQ(result.StandardError, c.Error);
  EXPECT_EQ(result.ExitStatus, c.ExitStatus);
}

// In the first row, 75 div 2 is 37 and $10 is 16, giving 53. "1 + 1e-19 - 1" shows the 80-bit
// format at work: 1e-19 is more than half of the last place of 1, which is 2^-63, so the sum
// rounds up and 2^-63 remains, where a Double would leave 0. "7/4" is 1.75 and its integer view is
// rounded to 2, not cut to 1. The row with a zero byte passes the length 7, because a string made
// from the bare literal would end at "2 *".
INSTANTIATE_TEST_SUITE_P(
    Table, EvalRuns,
    testing::Values(
        // Values: integers plain, fractions and the 80-bit carry in their shortest exact form.
        TEvalCase{{"--prop", "P:Integer=75", "P div 2 + $10"}, "", "53\n", "", 0},
        // An expression may begin with "-", after "--" or without it.
        TEvalCase{{"--", "-2"}, "", "-2\n", "", 0},  // after "--"
        TEvalCase{{"-2"}, "", "-2\n", "", 0},        // without
        TEvalCase{{"7/4"}, "", "1.75\n", "", 0},
        TEvalCase{{"1 shl 40"}, "", "1099511627776\n", "", 0},
        TEvalCase{{"1 + 1e-19 - 1"}, "", "1.084202172485504434E-19\n", "", 0},
        TEvalCase{{"--prop", "E:Extended=0.1", "E"}, "", "0.1\n", "", 0},
        // The integer views.
        TEvalCase{{"--int", "7/4"}, "", "2\n", "", 0},
        TEvalCase{{"--int64", "1 shl 40"}, "", "1099511627776\n", "", 0},
        TEvalCase{{"--int", "1 shl 40"}, "", "", "ERangeError: Range check error\n", 1},
        // Properties of each value form.
        TEvalCase{{"--prop", "C:Cardinal=4294967295", "C"}, "", "4294967295\n", "", 0},
        TEvalCase{{"--prop", "B:Byte=$FF", "b + 1"}, "", "256\n", "", 0},
        TEvalCase{{"--prop", "C:Char=A", "C"}, "", "65\n", "", 0},
        TEvalCase{{"--prop", "S:String=12.5", "S * 2"}, "", "25\n", "", 0},
        // A value that rounds to the largest Single fits Single, as it does in the designer.
        TEvalCase{
            {"--prop", "S:Single=3.40282356e38", "S"}, "", "3.4028234663852885981E+38\n", "", 0},
        TEvalCase{{"--prop", "D:Double=1.797693134862315807e308", "D"},
                  "",
                  "1.7976931348623157081E+308\n",
                  "",
                  0},
        TEvalCase{{"--prop", "S:String=abc", "S"},
                  "",
                  "",
                  "EConvertError: 'abc' is not a valid floating point value in property 'S'\n",
                  1},
        TEvalCase{{"--prop", "F:Boolean=True", "F"},
                  "",
                  "",
                  "Exception: Property 'F' is not numeric\n",
                  1},
        // A message stays on one line whatever text it quotes.
        TEvalCase{{"--prop", "S:String=1\n2", "S"},
                  "",
                  "",
                  "EConvertError: '1\\n2' is not a valid floating point value in property 'S'\n",
                  1},
        TEvalCase{{"-"}, "\xFF", "", "Exception: Unknown character: '\\xFF'\n", 1},
        // Syntax and conversion errors.
        TEvalCase{{"(2"}, "", "", "Exception: Syntax error: unbalanced parentheses\n", 1},
        TEvalCase{{"2 3"}, "", "", "Exception: Syntax error in expression\n", 1},
        TEvalCase{{""}, "", "", "Exception: Syntax error in expression\n", 1},
        TEvalCase{{"$"}, "", "", "EConvertError: '$' is not a valid integer value\n", 1},
        // A huge token is quoted by its start and its length.
        TEvalCase{{"-"},
                  "$" + std::string(1'000'000, '9'),
                  "",
                  "EConvertError: '$" + std::string(63, '9') +
                      "\xE2\x80\xA6 (1000001 bytes)' is not a valid integer value\n",
                  1},
        TEvalCase{{"7 div 0"}, "", "", "EDivByZero: Division by zero\n", 1},
        // After "--" even "--help" is the expression.
        TEvalCase{{"--", "--help"}, "", "", "Exception: No property named 'help'\n", 1},
        // Standard input, every byte as given: the zero byte is a blank, not the end.
        TEvalCase{{"-"}, std::string("2 *\0 3\n", 7), "6\n", "", 0},
        TEvalCase{{"--prop", "X:Word=7", "--", "-"}, "X mod 4", "3\n", "", 0},
        TEvalCase{{"-"}, "", "", "Exception: Syntax error in expression\n", 1}));

// ---- Usage -----------------------------------------------------------------------------------

TEST(EvalUsage, HelpPrintsTheUsageOnStandardOutput) {
  const TProcessResult help = RunEval({"--help"});
  EXPECT_EQ(help.ExitStatus, 0);
  EXPECT_EQ(help.StandardError, "");
  // Only the first line is fixed, so the descriptions below it can be reworded without touching
  // this test.
  EXPECT_TRUE(help.StandardOutput.starts_with(
      "Usage: kestrum-eval [--prop NAME:TYPE=VALUE]... [--int | --int64] [--] EXPRESSION\n"))
      << help.StandardOutput;
  // Asking for help is not judged by the rest of the command line.
  const TProcessResult helpAmongErrors = RunEval({"--prop", "nonsense", "--help", "1", "2"});
  // Without "--help" this line would fail twice over, by a malformed property and by a second
  // expression. ParseArguments looks for "--help" in a pass of its own before it reads anything
  // else, so neither is reached.
  EXPECT_EQ(helpAmongErrors.ExitStatus, 0);
  EXPECT_EQ(helpAmongErrors.StandardOutput, help.StandardOutput);
}

struct TUsageCase {
  std::vector<std::string> Arguments;
  // Only the sentence itself; the test body adds the program name before it, and the blank line
  // and the usage after it.
  std::string Sentence;
};

std::ostream& operator<<(std::ostream& out, const TUsageCase& c) {
  return out << "kestrum-eval" << Joined(c.Arguments);
}

class EvalUsageErrors : public testing::TestWithParam<TUsageCase> {};

TEST_P(EvalUsageErrors, SaySentenceThenUsageAndExitTwo) {
  // The expected usage comes from the program, so this test checks that both ways of printing it
  // agree, not what it says.
  const std::string usage = RunEval({"--help"}).StandardOutput;
  // Stops the test here, because with an empty usage the comparison below would accept an error
  // message that lacks it.
  ASSERT_FALSE(usage.empty());
  const TProcessResult result = RunEval(GetParam().Arguments);
  EXPECT_EQ(result.ExitStatus, 2);
  // Standard output stays empty, so a caller that captures the result cannot mistake an error text
  // for a value.
  EXPECT_EQ(result.StandardOutput, "");
  EXPECT_EQ(result.StandardError, "kestrum-eval: " + GetParam().Sentence + "\n\n" + usage);
}

// The name Table can serve again because the fixture differs. Each row must contain one mistake
// that is met first: with "--int --int64 1" the second option is refused before "1" is read.
// "$FFFFFFFF" counts as 4294967295, which is above 2147483647, and is not taken as the bit pattern
// of -1. The row with 1000 digits expects the first 64 of them and then the full length.
INSTANTIATE_TEST_SUITE_P(
    Table, EvalUsageErrors,
    testing::Values(
        TUsageCase{{}, "No expression was given."},
        TUsageCase{{"1", "2"},
                   "Only one expression may be given, but '2' follows '1'; quote an expression "
                   "that contains blanks."},
        TUsageCase{{"--frobnicate", "1"},
                   "The option '--frobnicate' is unknown; put \"--\" before an expression that "
                   "begins with \"--\"."},
        TUsageCase{{"--int", "--int64", "1"}, "The options --int and --int64 exclude each other."},
        TUsageCase{{"--prop"}, "The option --prop needs a property, written NAME:TYPE=VALUE."},
        TUsageCase{{"--prop", "P:Integer", "P"},
                   "The property 'P:Integer' must be written NAME:TYPE=VALUE, for instance "
                   "Left:Integer=75."},
        TUsageCase{{"--prop", "P:Real=1", "P"},
                   "The property 'P' has the unknown type 'Real'; the type must be Integer, "
                   "Byte, Word, Cardinal, Smallint, Shortint, Int64, Char, WideChar, Boolean, "
                   "Single, Double, Extended or String."},
        TUsageCase{{"--prop", "div:Integer=1", "1"},
                   "The property name 'div' is an operator of the expressions, so no expression "
                   "could read it."},
        TUsageCase{{"--prop", "P:Integer=1", "--prop", "p:Byte=2", "P"},
                   "The property 'p' is declared twice (as 'P'); names are compared without "
                   "regard to case."},
        TUsageCase{{"--prop", "B:Byte=256", "B"},
                   "The value '256' of the Byte property 'B' is not a whole number from 0 to "
                   "255."},
        TUsageCase{{"--prop", "I:Integer=$FFFFFFFF", "I"},
                   "The value '$FFFFFFFF' of the Integer property 'I' is not a whole number from "
                   "-2147483648 to 2147483647."},
        TUsageCase{{"--prop", "S:Single=1e39", "S"},
                   "The value '1e39' of the Single property 'S' is not a decimal number within "
                   "the range of Single."},
        // From the midpoint between the largest Single and 2^128 on, a value rounds to infinity.
        TUsageCase{{"--prop", "S:Single=3.4028235677973367e38", "S"},
                   "The value '3.4028235677973367e38' of the Single property 'S' is not a "
                   "decimal number within the range of Single."},
        TUsageCase{{"--prop", "D:Double=1.797693134862315808e308", "D"},
                   "The value '1.797693134862315808e308' of the Double property 'D' is not a "
                   "decimal number within the range of Double."},
        // A huge token is quoted by its start and its length.
        TUsageCase{{"--prop", "P:Integer=" + std::string(1000, '9'), "P"},
                   "The value '" + std::string(64, '9') +
                       "\xE2\x80\xA6 (1000 bytes)' of the Integer property 'P' is not a whole "
                       "number from -2147483648 to 2147483647."},
        TUsageCase{{"--prop", "C:Char=AB", "C"},
                   "The value 'AB' of the Char property 'C' is not a single character."},
        TUsageCase{{"--prop", "F:Boolean=yes", "F"},
                   "The value 'yes' of the Boolean property 'F' is neither True nor False."}));

}  // namespace
