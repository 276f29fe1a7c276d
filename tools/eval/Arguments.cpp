// Reads kestrum-eval's command line: the property declarations, the result view and the one
// expression, with a sentence for each way the command line can be wrong.
#include "Arguments.h"

#include "SysUtils.h"
#include "UsageError.h"

namespace KestrumEval {

namespace {

// Turns the argument list into a TEvalArguments in two passes: the first looks only for "--help",
// the second reads left to right and hands each argument to AddProperty, SetView or SetExpression.
// Those helpers fill the shared result and throw EUsageError at the first mistake, so no half-read
// command line is returned. The flags viewGiven and expressionGiven live in ParseArguments and
// tell a value that was given from a default.
void AddProperty(TEvalArguments& result, std::string_view text) {
  TPropertyArgument property = ParsePropertyArgument(text);
  // Expressions find properties without regard to case, so two names that differ only in case
  // would be one property to them.
  for (const TPropertyArgument& earlier : result.Properties) {
    if (SysUtils::SameText(earlier.Name, property.Name)) {
      throw EUsageError(
          "The property " + SysUtils::QuoteToken(property.Name) + " is declared twice" +
          (earlier.Name == property.Name ? ""
                                         : " (as " + SysUtils::QuoteToken(earlier.Name) + ")") +
          "; names are compared without regard to case.");
    }
  }
  // Appended only after the check against all earlier ones, so the names in the list stay unique
  // without regard to case, and command line order is kept.
  result.Properties.push_back(std::move(property));
}

void SetView(TEvalArguments& result, TResultView view, bool& viewGiven) {
  // The flag is needed because View starts as kFloat: without it, the first "--int" would already
  // look like a conflict. Repeating the same option is accepted.
  if (viewGiven && result.View != view) {
    throw EUsageError("The options --int and --int64 exclude each other.");
  }
  result.View = view;
  viewGiven = true;
}

void SetExpression(TEvalArguments& result, const std::string& argument, bool& expressionGiven) {
  // An empty Expression cannot stand for "none yet", because "" is itself a valid argument and "-"
  // leaves the field empty. For the same reason the message below puts "-" back when it quotes the
  // first one.
  if (expressionGiven) {
    throw EUsageError(
        "Only one expression may be given, but " + SysUtils::QuoteToken(argument) + " follows " +
        SysUtils::QuoteToken(result.FromStandardInput ? std::string("-") : result.Expression) +
        "; quote an expression that contains blanks.");
  }
  // This also holds after "--", so "-- -" still reads standard input.
  result.FromStandardInput = argument == "-";
  if (!result.FromStandardInput) result.Expression = argument;
  expressionGiven = true;
}

}  // namespace

TEvalArguments ParseArguments(const std::vector<std::string>& arguments) {
  TEvalArguments result;
  for (const std::string& argument : arguments) {
    // What follows "--" is an expression, so a "--help" there must not count.
    if (argument == "--") break;
    if (argument == "--help") {
      result.Help = true;
      return result;
    }
  }

  bool viewGiven = false;
  bool expressionGiven = false;
  bool optionsEnded = false;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    // After "--", and for any argument not introduced by "--" (so '-2' and '-(1+2)' need no
    // "--"), the argument is the expression.
    if (optionsEnded || argument.rfind("--", 0) != 0) {
      SetExpression(result, argument, expressionGiven);
    } else if (argument == "--") {
      optionsEnded = true;
    } else if (argument == "--prop") {
      if (i + 1 == arguments.size()) {
        throw EUsageError("The option --prop needs a property, written NAME:TYPE=VALUE.");
      }
      // The increment consumes the value, which would otherwise be read as the expression on the
      // next turn. The value is taken whatever it looks like, even if it begins with "--".
      AddProperty(result, arguments[++i]);
    } else if (argument.rfind("--prop=", 0) == 0) {
      // 7 is the length of "--prop=", so "--prop=P:Integer=75" passes on "P:Integer=75".
      AddProperty(result, std::string_view(argument).substr(7));
    } else if (argument == "--int") {
      SetView(result, TResultView::kInteger, viewGiven);
    } else if (argument == "--int64") {
      SetView(result, TResultView::kInt64, viewGiven);
    } else {
      throw EUsageError("The option " + SysUtils::QuoteToken(argument) +
                        " is unknown; put \"--\" before an expression that begins with \"--\".");
    }
  }
  if (!expressionGiven) throw EUsageError("No expression was given.");
  return result;
}

// The type names are written out here as well as in TypeTable and PropertyTypeNames, so a new type
// has to be added in all three places.
std::string UsageText() {
  return "Usage: kestrum-eval [--prop NAME:TYPE=VALUE]... [--int | --int64] [--] EXPRESSION\n"
         "\n"
         "Evaluates EXPRESSION as the property editors do and prints the result.\n"
         "Identifiers in the expression read the properties declared with --prop.\n"
         "\n"
         "  --prop NAME:TYPE=VALUE  declare a property of the component; TYPE is one of\n"
         "                          Integer, Byte, Word, Cardinal, Smallint, Shortint, Int64,\n"
         "                          Char, WideChar, Boolean, Single, Double, Extended, String;\n"
         "                          VALUE is a number, one character for Char and WideChar,\n"
         "                          True or False for Boolean, any text for String\n"
         "  --int                   print the result as a 32-bit integer\n"
         "  --int64                 print the result as a 64-bit integer\n"
         "  --help                  print this text\n"
         "  --                      end the options; the next argument is the expression\n"
         "\n"
         "EXPRESSION \"-\" reads the expression from standard input.\n"
         "Exit status: 0 success, 1 evaluation failed (message on standard error),\n"
         "2 usage error.\n";
}

}  // namespace KestrumEval
