// The floating-point environment of an evaluation: whatever rounding mode, precision, traps and
// flags the host left, results and errors are the evaluation's own, and the host gets exactly its
// state back afterwards.
#include <fenv.h>
#include <fpu_control.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "EvaluatorSupport.h"
#include "Quorvel.h"

namespace EvaluatorTests {
namespace {

// Puts the default environment back whatever a test did to it, so that a failing expectation
// cannot leave traps enabled for the tests after it.
class FloatEnvironment : public ::testing::Test {
 protected:
  void TearDown() override {
    fedisableexcept(FE_ALL_EXCEPT);
    fesetenv(FE_DFL_ENV);
  }
};

// The host's state as far as an evaluation could disturb it.
struct THostState {
  int Rounding;
  int Traps;
  int Flags;
  fpu_control_t Control;
  friend bool operator==(const THostState&, const THostState&) = default;
};

THostState ReadHostState() {
  fpu_control_t control;
  _FPU_GETCW(control);
  return {fegetround(), fegetexcept(), fetestexcept(FE_ALL_EXCEPT), control};
}

// The integer view of a result as the integer editor takes it.
TOutcome EvaluateInteger(const std::string& text) {
  return Capture([&] {
    Classes::TStringStream source(text);
    Classes::TPersistent component;
    Quorvel::TParseStream parser(&component, &source);
    if (!parser.Parse()) return NoExpression();
    return Value(static_cast<Extended>(parser.IntegerValue()));
  });
}

TEST_F(FloatEnvironment, RoundingIsToNearestWhateverTheHostChose) {
  const struct {
    std::string Text;
    Extended Parsed;   // FValue after Parse
    Extended Integer;  // IntegerValue
  } table[] = {
      {"2.5 div 1", 2, 2}, {"3.5 div 1", 4, 4}, {"-2.5 div 1", -2, -2},
      {"5/2", 2.5L, 2},    {"7/2", 3.5L, 4},    {"not 2.5", -3, -3},
      {"1/3*3", 1, 1},     {"2.5 or 0", 2, 2},  {"-7/2", -3.5L, -4},
  };
  for (const int mode : {FE_UPWARD, FE_DOWNWARD, FE_TOWARDZERO, FE_TONEAREST}) {
    for (const auto& c : table) {
      SCOPED_TRACE("mode " + std::to_string(mode) + ", '" + c.Text + "'");
      ASSERT_EQ(fesetround(mode), 0);
      const THostState before = ReadHostState();
      const TOutcome parsed = Evaluate(c.Text);
      const TOutcome integer = EvaluateInteger(c.Text);
      const THostState after = ReadHostState();
      fesetround(FE_TONEAREST);
      EXPECT_EQ(parsed, Value(c.Parsed));
      EXPECT_EQ(integer, Value(c.Integer));
      EXPECT_EQ(after, before);
    }
  }
}

// Reduced precision would round every intermediate result to a double's 53 bits.
TEST_F(FloatEnvironment, ArithmeticKeepsTheFullSignificandUnderAHostThatReducedPrecision) {
  fpu_control_t control;
  _FPU_GETCW(control);
  const fpu_control_t doublePrecision = (control & ~_FPU_EXTENDED) | _FPU_DOUBLE;
  _FPU_SETCW(doublePrecision);
  const TOutcome outcome = Evaluate("(1 + 1/1152921504606846976) - 1");
  fpu_control_t afterwards;
  _FPU_GETCW(afterwards);
  _FPU_SETCW(control);
  EXPECT_EQ(outcome, Value(std::ldexp(1.0L, -60)));
  EXPECT_EQ(afterwards, doublePrecision);
}

// With traps enabled, an overflow, a division by zero or an invalid operation would end the
// process with SIGFPE; inside the evaluation they are the class library's errors.
TEST_F(FloatEnvironment, ErrorsAreRaisedAsExceptionsWhenTheHostEnabledTraps) {
  const struct {
    std::string Text;
    TOutcome Expected;
  } table[] = {
      {"1e4932 * 10", Raised("EOverflow", "Floating point overflow")},
      {"1e4932 + 1e4932", Raised("EOverflow", "Floating point overflow")},
      {"1 / 0", Raised("EZeroDivide", "Floating point division by zero")},
      {"0 / 0", Raised("EInvalidOp", "Invalid floating point operation")},
      {"1e4932 * 10 div 1", Raised("EOverflow", "Floating point overflow")},
      {"1e-4950 / 1e10", Value(0)},
      {"1 / 3 * 3", Value(1)},
  };
  for (const auto& c : table) {
    SCOPED_TRACE(c.Text);
    feclearexcept(FE_ALL_EXCEPT);
    ASSERT_NE(feenableexcept(FE_OVERFLOW | FE_DIVBYZERO | FE_INVALID | FE_UNDERFLOW), -1);
    const THostState before = ReadHostState();
    const TOutcome outcome = Evaluate(c.Text);
    const THostState after = ReadHostState();
    fedisableexcept(FE_ALL_EXCEPT);
    EXPECT_EQ(outcome, c.Expected);
    EXPECT_EQ(after, before);
  }
}

// Flags the evaluation raises are its own: the host keeps exactly the set it had, none or some,
// and with it the control word it had, whether the flags were cleared or put back with it.
TEST_F(FloatEnvironment, TheHostsFlagsAreUnchanged) {
  const std::string texts[] = {"1/3", "1e4932 * 10", "0/0", "1e-4950 / 1e10", "2.5 div 1", "2+3"};
  fpu_control_t defaultControl;
  _FPU_GETCW(defaultControl);
  const struct {
    const char* Name;
    fpu_control_t Control;
  } controls[] = {
      {"default", defaultControl},
      {"upward", static_cast<fpu_control_t>((defaultControl & ~_FPU_RC_ZERO) | _FPU_RC_UP)},
      {"double precision",
       static_cast<fpu_control_t>((defaultControl & ~_FPU_EXTENDED) | _FPU_DOUBLE)},
  };
  for (const auto& control : controls) {
    for (const int hostFlags : {0, FE_INEXACT, FE_UNDERFLOW | FE_DIVBYZERO, FE_ALL_EXCEPT}) {
      for (const std::string& text : texts) {
        SCOPED_TRACE(std::string(control.Name) + ", flags " + std::to_string(hostFlags) + ", '" +
                     text + "'");
        feclearexcept(FE_ALL_EXCEPT);
        if (hostFlags != 0) feraiseexcept(hostFlags);
        _FPU_SETCW(control.Control);
        const THostState before = ReadHostState();
        Evaluate(text);
        EvaluateInteger(text);
        const THostState after = ReadHostState();
        _FPU_SETCW(defaultControl);
        feclearexcept(FE_ALL_EXCEPT);
        EXPECT_EQ(before.Flags, hostFlags);
        EXPECT_EQ(before.Control, control.Control);
        EXPECT_EQ(after, before);
      }
    }
  }
}

}  // namespace
}  // namespace EvaluatorTests
