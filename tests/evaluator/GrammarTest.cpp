// The grammar and its arithmetic through Parse: precedence, associativity, unary operators, the
// found protocol's syntax errors, the 64-bit integer operators and the errors of the class
// library, and the integer views of the result.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "EvaluatorSupport.h"
#include "Quorvel.h"
#include "SysUtils.h"

namespace EvaluatorTests {
namespace {

using namespace Quorvel;

constexpr Extended kMinInt64 = -0x1p63L;
constexpr Extended kMaxInt64 = 9223372036854775807.0L;

const std::string kMissingOperand = "Syntax error: missing operand in expression";
const std::string kMissingTerm = "Syntax error: missing term at end of expression";
const std::string kUnbalanced = "Syntax error: unbalanced parentheses";

TOutcome DivByZero() { return Raised("EDivByZero", "Division by zero"); }
TOutcome IntOverflow() { return Raised("EIntOverflow", "Integer overflow"); }
TOutcome InvalidOp() { return Raised("EInvalidOp", "Invalid floating point operation"); }
TOutcome ZeroDivide() { return Raised("EZeroDivide", "Floating point division by zero"); }
TOutcome Overflow() { return Raised("EOverflow", "Floating point overflow"); }
TOutcome BadFloat(const std::string& text) {
  return Raised("EConvertError", "'" + text + "' is not a valid floating point value");
}
TOutcome BadInteger(const std::string& text) {
  return Raised("EConvertError", "'" + text + "' is not a valid integer value");
}

struct TCase {
  std::string Text;
  TOutcome Expected;
};

void ExpectEvaluations(const std::vector<TCase>& table) {
  for (const TCase& c : table) {
    const TOutcome outcome = Evaluate(c.Text);
    EXPECT_EQ(outcome, c.Expected) << "expression: '" << c.Text << "'";
    // No expression ever yields an infinity or a NaN.
    if (outcome.Kind == TOutcome::kValue) {
      EXPECT_TRUE(std::isfinite(outcome.Value)) << "expression: '" << c.Text << "'";
    }
  }
}

TEST(Grammar, WhatIsNotOneWholeExpression) {
  ExpectEvaluations({
      {"", NoExpression()},
      {"   \t ", NoExpression()},
      {")", NoExpression()},
      {"-", NoExpression()},
      {"- -", NoExpression()},
      {"+", NoExpression()},
      {"not", NoExpression()},
      {"-)", NoExpression()},
      {"*", NoExpression()},
      {"div", NoExpression()},
      {"and 2", NoExpression()},
      {"2 3", NoExpression()},
      {"(2))", NoExpression()},
      {"2 ( 3", NoExpression()},
      {"2div3", NoExpression()},  // a number followed by the identifier div3, never read
  });
}

TEST(Grammar, SyntaxErrorsWhereAnOperatorOrParenthesisWantsMore) {
  ExpectEvaluations({
      {"2 +", Error(kMissingOperand)},
      {"2 -", Error(kMissingOperand)},
      {"2 or", Error(kMissingOperand)},
      {"2 xor", Error(kMissingOperand)},
      {"2 + -", Error(kMissingOperand)},
      {"2 + * 3", Error(kMissingOperand)},
      {"(2 +)", Error(kMissingOperand)},
      {"2 *", Error(kMissingTerm)},
      {"2 /", Error(kMissingTerm)},
      {"2 div", Error(kMissingTerm)},
      {"2 mod", Error(kMissingTerm)},
      {"2 and", Error(kMissingTerm)},
      {"2 shl", Error(kMissingTerm)},
      {"2 shr", Error(kMissingTerm)},
      {"2 * not", Error(kMissingTerm)},
      {"2 * )", Error(kMissingTerm)},
      {"(2", Error(kUnbalanced)},
      {"()", Error(kUnbalanced)},
      {"(-)", Error(kUnbalanced)},
      {"(2 3)", Error(kUnbalanced)},
      {"2 + (", Error(kUnbalanced)},
      {"((2)", Error(kUnbalanced)},
      {"2 # 3", Error("Unknown character: '#'")},
      {"2 + .5", Error("Unknown character: '.'")},
      {"Left", Error("No property named 'Left'")},
  });
}

TEST(Grammar, PrecedenceAndLeftAssociativityOnEveryLevel) {
  ExpectEvaluations({
      {"-2+3", Value(1)},           {"2*-3+4", Value(-2)},
      {"2*-3", Value(-6)},          {"8-2-1", Value(5)},
      {"2-3-4", Value(-5)},         {"10-2+3", Value(11)},
      {"2+3*4", Value(14)},         {"(2+3)*4", Value(20)},
      {"1 or 2 and 0", Value(1)},   {"1 or 2 xor 3", Value(0)},
      {"6 xor 3 or 8", Value(13)},  {"100/10/2", Value(5)},
      {"1/2*4", Value(2)},          {"8 div 2 * 3", Value(12)},
      {"64 div 4 div 2", Value(8)}, {"7 mod 4 mod 2", Value(1)},
      {"1 shl 2 shl 3", Value(32)}, {"256 shr 2 shr 3", Value(8)},
      {"12 and 6 shl 1", Value(8)}, {"-1 and 3", Value(3)},
      {"not 1 or 2", Value(-2)},    {"-(2+3)", Value(-5)},
      {"not (1 or 2)", Value(-4)},  {"- -2", Value(2)},
      {"2 - - 3", Value(5)},        {"2--3", Value(5)},
      {"2 + + 3", Value(5)},        {"+2", Value(2)},
      {"not not 1", Value(1)},      {"((((2))))", Value(2)},
      {"7 DIV 2 MoD 2", Value(1)},
  });
}

TEST(Grammar, NumbersAndMixedOperators) {
  ExpectEvaluations({
      {"$FF", Value(255)},
      {"$ff", Value(255)},
      {"$7FFFFFFFFFFFFFFF", Value(kMaxInt64)},
      {"$FFFFFFFFFFFFFFFF", Value(-1)},
      {"$8000000000000000", Value(kMinInt64)},
      {"1e3", Value(1000)},
      {"1.5e+3", Value(1500)},
      {"1E-5", Value(1E-5L)},
      {"0.1", Value(0.1L)},  // correctly rounded to 80 bits, not a double widened
      {"7/4", Value(1.75L)},
      {"7.6 div 2", Value(4)},
      {"'", Error("Unknown character: '''")},
  });
}

// A number of digits alone has its value summed while it is scanned; everything past 18 digits,
// a fraction, an exponent or a malformed tail goes through the conversion of its text, whatever
// ends the number.
TEST(Grammar, NumbersOfDigitsAloneAndTheirNeighbours) {
  ExpectEvaluations({
      {"7", Value(7)},
      {"007", Value(7)},
      {"12+34", Value(46)},
      {"12 ", Value(12)},
      {"(12)", Value(12)},
      {"999999999999999999", Value(999999999999999999.0L)},      // 18 digits, summed
      {"1234567890123456789", Value(1234567890123456789.0L)},    // 19, converted
      {"99999999999999999999", Value(99999999999999999999.0L)},  // 20, rounded
      {"000000000000000000000001", Value(1)},
      {"12.5", Value(12.5L)},
      {"12e1", Value(120)},
      {"2 east", NoExpression()},
      {"2east", BadFloat("2e")},
      {"12.", BadFloat("12.")},
      {"12e", BadFloat("12e")},
  });
}

// The sum belongs to the token scanned just now. A token that becomes current in another way
// takes its value from its text, here one that was changed after it was pushed back.
TEST(Grammar, AReplayedNumberIsValuedByItsText) {
  Classes::TStringStream source("12");
  TParseStream parser(nullptr, &source);
  ASSERT_TRUE(parser.GetToken());
  parser.BackupToken();
  parser.FBackupToken.Text = "34";
  Extended value = -1;
  ASSERT_TRUE(parser.GetFactor(value));
  EXPECT_EQ(value, 34);
}

TEST(Grammar, ExtendedPrecisionIsCarriedThroughout) {
  ExpectEvaluations({
      // 1e-19 is just below one unit in the last place of 1 in 80 bits; 64 bits would drop it.
      {"1 + 1e-19 - 1", Value(0x1p-63L)},
      {"(1 + 1e-19) - 1", Value(0x1p-63L)},
      {"0.1 + 0.2", Value(0.1L + 0.2L)},
      {"1e-4000 * 1e-4000", Value(0)},  // underflow is silent
      {"1e-5000", Value(0)},
      {"1e4932", Value(1e4932L)},
  });
}

TEST(Grammar, IntegerViewsRoundHalfToEven) {
  ExpectEvaluations({
      {"2.5 div 1", Value(2)},    {"3.5 div 1", Value(4)},
      {"0.5 div 1", Value(0)},    {"1.5 div 1", Value(2)},
      {"-2.5 div 1", Value(-2)},  {"-3.5 div 1", Value(-4)},
      {"-0.5 div 1", Value(0)},   {"not 2.5", Value(-3)},
      {"not 3.5", Value(-5)},     {"not 2.6", Value(-4)},
      {"not -2.6", Value(2)},     {"not 0", Value(-1)},
      {"not -1", Value(0)},       {"not $7FFFFFFFFFFFFFFF", Value(kMinInt64)},
      {"-1 and $FF", Value(255)}, {"-7 div 2", Value(-3)},
      {"-7 mod 2", Value(-1)},    {"7 mod -2", Value(1)},
      {"-7 mod -2", Value(-1)},   {"-6 or 1", Value(-5)},
      {"-1 xor 5", Value(-6)},
  });
}

TEST(Grammar, ShiftsOfTheSixtyFourBitPattern) {
  ExpectEvaluations({
      {"-1 shr 60", Value(15)},
      {"1 shl 40", Value(1099511627776.0L)},
      {"5 shl 0", Value(5)},
      {"-1 shr 0", Value(-1)},
      {"1 shl 63", Value(kMinInt64)},
      {"3 shl 63", Value(kMinInt64)},
      {"-1 shr 63", Value(1)},
      {"1 shl 64", Value(0)},
      {"-1 shr 64", Value(0)},
      {"1 shl -1", Value(0)},
      {"-1 shr -1", Value(0)},
      {"1 shl 65", Value(0)},
      // The count is the low 32 bits of its integer view.
      {"1 shl 4294967297", Value(2)},
      {"1 shl 4294967296", Value(1)},
      {"$FF shr 4.4", Value(15)},
  });
}

TEST(Grammar, ErrorsOfTheIntegerOperators) {
  ExpectEvaluations({
      {"7 div 0", DivByZero()},
      {"7 mod 0", DivByZero()},
      {"0 div 0", DivByZero()},
      {"7 div 0.4", DivByZero()},  // the divisor's integer view is 0
      {"$8000000000000000 div -1", IntOverflow()},
      {"$8000000000000000 mod -1", IntOverflow()},
      {"-9223372036854775808 div -1", IntOverflow()},
      {"-9223372036854775808 div 1", Value(kMinInt64)},
      {"9223372036854775807 div 1", Value(kMaxInt64)},
      // Beyond the 64-bit range there is no integer view.
      {"9223372036854775808 div 1", InvalidOp()},
      {"1e19 or 0", InvalidOp()},
      {"not 1e19", InvalidOp()},
      {"-1e19 and 1", InvalidOp()},
      {"1e30 shr 1", InvalidOp()},
      {"1 shl 1e19", InvalidOp()},
      {"5 mod 1e19", InvalidOp()},
  });
}

TEST(Grammar, ErrorsOfTheExtendedOperators) {
  ExpectEvaluations({
      {"1/0", ZeroDivide()},
      {"-1/0", ZeroDivide()},
      {"1/(0*-1)", ZeroDivide()},
      {"0/0", InvalidOp()},
      {"0/(1-1)", InvalidOp()},
      {"1e4000 * 1e4000", Overflow()},
      {"1e4932 * -10", Overflow()},
      {"1e4932 + 1e4932", Overflow()},
      {"-1e4932 - 1e4932", Overflow()},
      {"1e4932 / 0.1", Overflow()},
  });
}

TEST(Grammar, NumberTextThatDoesNotConvert) {
  ExpectEvaluations({
      {"1e5000", BadFloat("1e5000")},
      {"1.", BadFloat("1.")},
      {"1e", BadFloat("1e")},
      {"1e+", BadFloat("1e+")},
      {"2east", BadFloat("2e")},
      {"$", BadInteger("$")},
      {"$G", BadInteger("$")},
      {"2 + $", BadInteger("$")},
      {"$10000000000000000", BadInteger("$10000000000000000")},
  });
}

TEST(Grammar, IntegerAndInt64Views) {
  const struct {
    std::string Text;
    TOutcome Integer;
    TOutcome Int64;
  } table[] = {
      {"53", Value(53), Value(53)},
      {"7/4", Value(2), Value(2)},
      {"1 shl 40", Raised("ERangeError", "Range check error"), Value(1099511627776.0L)},
      {"2147483647", Value(2147483647), Value(2147483647)},
      {"2147483648", Raised("ERangeError", "Range check error"), Value(2147483648.0L)},
      {"-2147483648", Value(-2147483648.0L), Value(-2147483648.0L)},
      {"-2147483649", Raised("ERangeError", "Range check error"), Value(-2147483649.0L)},
      {"2147483646.5", Value(2147483646), Value(2147483646)},
      {"2147483647.5", Raised("ERangeError", "Range check error"), Value(2147483648.0L)},
      {"-2147483648.5", Value(-2147483648.0L), Value(-2147483648.0L)},
      {"-1.5", Value(-2), Value(-2)},
      {"9223372036854775807", Raised("ERangeError", "Range check error"), Value(kMaxInt64)},
      {"-9223372036854775808", Raised("ERangeError", "Range check error"), Value(kMinInt64)},
      // Half below 2^63, which rounds to it: out of range, the same as 2^63 itself.
      {"9223372036854775807.5", InvalidOp(), InvalidOp()},
      {"-9223372036854775807.5", Raised("ERangeError", "Range check error"), Value(kMinInt64)},
      {"1e19", InvalidOp(), InvalidOp()},
  };
  for (const auto& c : table) {
    Classes::TStringStream source(c.Text);
    Classes::TPersistent component;
    TParseStream parser(&component, &source);
    ASSERT_TRUE(parser.Parse()) << c.Text;
    EXPECT_EQ(Capture([&] { return Value(parser.IntegerValue()); }), c.Integer) << c.Text;
    EXPECT_EQ(Capture([&] { return Value(static_cast<Extended>(parser.Int64Value())); }), c.Int64)
        << c.Text;
  }
}

// GetTokenValue is only ever called for numbers and identifiers; for any other kind it reports
// the inconsistency with the kind's ordinal.
TEST(Grammar, TokenValueOfAnyOtherKindIsAnInternalError) {
  const std::pair<TParseTokenKind, int> table[] = {
      {ptNone, 0}, {ptEOF, 1},  {ptAdd, 2},     {ptSub, 3},    {ptMul, 4},  {ptFDiv, 5},
      {ptDiv, 6},  {ptMod, 7},  {ptAnd, 8},     {ptOr, 9},     {ptXor, 10}, {ptNot, 11},
      {ptShr, 12}, {ptShl, 13}, {ptLParen, 14}, {ptRParen, 15}};
  for (const auto& [kind, ordinal] : table) {
    Classes::TStringStream source("");
    TParseStream parser(nullptr, &source);
    parser.FToken = {kind, "x"};
    EXPECT_EQ(Capture([&] { return Value(parser.GetTokenValue()); }),
              Error("Internal error in TParseStream.GetTokenValue: Unknown token type (" +
                    std::to_string(ordinal) + ")"))
        << "ordinal " << ordinal;
  }
  Classes::TStringStream source("");
  TParseStream parser(nullptr, &source);
  parser.FToken = {ptNumber, "$1F"};
  EXPECT_EQ(parser.GetTokenValue(), 31);
}

// The value is built in place: the left operand accumulates in the caller's target.
TEST(Grammar, GetExprWritesItsTarget) {
  Classes::TStringStream source("2 * 3 + 4");
  Classes::TPersistent component;
  TParseStream parser(&component, &source);
  Extended target = -1;
  ASSERT_TRUE(parser.GetExpr(target));
  EXPECT_EQ(target, 10);
  EXPECT_EQ(parser.FValue, 0);  // only Parse aims at FValue
  EXPECT_FALSE(parser.GetToken());
}

// Called on their own, the level routines leave the token that ended them pushed back (an end of
// input is consumed, never pushed back), so the caller's next GetToken delivers it.
TEST(Grammar, LevelsCalledDirectlyPushBackTheTokenThatEndedThem) {
  using TLevel = bool (TParseStream::*)(Extended&);
  const struct {
    const char* Name;
    TLevel Level;
    std::string Text;
    bool Found;
    Extended Value;
    TParseTokenKind Waiting;  // the kind in the push-back slot afterwards
    std::string WaitingText;
  } table[] = {
      {"GetExpr", &TParseStream::GetExpr, "2 * 3 + 4 )", true, 10, ptRParen, ")"},
      {"GetExpr", &TParseStream::GetExpr, "2 * 3 + 4", true, 10, ptNone, ""},
      {"GetExpr", &TParseStream::GetExpr, "2 3", true, 2, ptNumber, "3"},
      {"GetExpr", &TParseStream::GetExpr, "* 2", false, -1, ptMul, "*"},
      {"GetExpr", &TParseStream::GetExpr, "", false, -1, ptNone, ""},
      {"GetTerm", &TParseStream::GetTerm, "2 * 3 + 4", true, 6, ptAdd, "+"},
      {"GetTerm", &TParseStream::GetTerm, "2 * 3 xor", true, 6, ptXor, "xor"},
      {"GetTerm", &TParseStream::GetTerm, "(1 + 1) shl 2", true, 8, ptNone, ""},
      {"GetFactor", &TParseStream::GetFactor, "-2 * 3", true, -2, ptNone, ""},
      {"GetFactor", &TParseStream::GetFactor, ")", false, -1, ptRParen, ")"},
  };
  for (const auto& c : table) {
    SCOPED_TRACE(std::string(c.Name) + " of '" + c.Text + "'");
    Classes::TStringStream source(c.Text);
    TParseStream parser(nullptr, &source);
    Extended value = -1;
    EXPECT_EQ((parser.*c.Level)(value), c.Found);
    EXPECT_EQ(value, c.Value);
    EXPECT_EQ(parser.FBackupToken.Kind, c.Waiting);
    if (c.Waiting == ptNone) continue;
    EXPECT_EQ(parser.FBackupToken.Text, c.WaitingText);
    const Longint position = source.GetPosition();
    EXPECT_EQ(parser.GetToken(), true);
    EXPECT_EQ(parser.FToken.Text, c.WaitingText);
    EXPECT_EQ(source.GetPosition(), position);  // delivered from the slot, not read again
  }
}

}  // namespace
}  // namespace EvaluatorTests
