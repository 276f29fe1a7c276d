// The entry point for hosts: the same outcome as Parse over a parse stream of one's own, and the
// token at which reading stopped, reported also when the evaluation raised.
#include <gtest/gtest.h>

#include <string>

#include "EvaluatorSupport.h"

namespace {

using EvaluatorTests::Evaluate;
using EvaluatorTests::TOutcome;

struct TStopCase {
  const char* Text;
  Quorvel::TParseTokenKind StopKind;
  const char* StopText;
  System::Longint StopOffset;
};

TEST(HostEvaluation, AgreesWithParseAndReportsWhereReadingStopped) {
  const TStopCase cases[] = {
      {"75 div 2 + $10", Quorvel::ptEOF, "$10", 14},   // success ends at the end of the text
      {"1 2", Quorvel::ptNumber, "2", 3},              // not one expression
      {"1 + Nope", Quorvel::ptIdentifier, "Nope", 8},  // raised in a property reference
      {"3 *", Quorvel::ptEOF, "*", 3},                 // ran out where a term was needed
      {"(1 # 2", Quorvel::ptNumber, "#", 4},           // the unknown character was read
  };
  for (const TStopCase& c : cases) {
    SCOPED_TRACE(c.Text);
    Classes::TPersistent component;
    Classes::TStringStream source(c.Text);
    System::Extended value = -1;
    Quorvel::TParseTokenKind kind = Quorvel::ptNone;
    std::string text;
    const TOutcome outcome = EvaluatorTests::Capture([&] {
      if (!Quorvel::QuorvelEvaluate(&component, &source, value, kind, text))
        return EvaluatorTests::NoExpression();
      return EvaluatorTests::Value(value);
    });
    EXPECT_EQ(outcome, Evaluate(c.Text));
    EXPECT_EQ(kind, c.StopKind);
    EXPECT_EQ(text, c.StopText);
    EXPECT_EQ(source.GetPosition(), c.StopOffset);
  }
}

}  // namespace
