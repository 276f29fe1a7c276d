// The exception family: class names, catching by base class, the formatting constructor and the
// assertion error's fields.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <typeinfo>

#include "SysUtils.h"

namespace {

using namespace SysUtils;

struct ClassCase {
  const char* Expected;
  // Holds the throw back until the test calls it inside its own try block.
  std::function<void()> Raise;
};

// The class is a template parameter, so the thrown object has exactly the type E and the table can
// list a class and its expected name side by side.
template <class E>
ClassCase Raising(const char* name) {
  return {name, [] { throw E("the message"); }};
}

// The exception is caught by reference to std::exception, which keeps the derived object whole.
// ClassName must therefore answer for the class that was thrown, not for the one named in the
// catch.
TEST(Exceptions, EachClassNamesItselfAndCarriesItsMessage) {
  const ClassCase cases[] = {
      Raising<Exception>("Exception"),           Raising<EConvertError>("EConvertError"),
      Raising<EIntError>("EIntError"),           Raising<EDivByZero>("EDivByZero"),
      Raising<ERangeError>("ERangeError"),       Raising<EIntOverflow>("EIntOverflow"),
      Raising<EMathError>("EMathError"),         Raising<EInvalidOp>("EInvalidOp"),
      Raising<EZeroDivide>("EZeroDivide"),       Raising<EOverflow>("EOverflow"),
      Raising<EUnderflow>("EUnderflow"),         Raising<EStreamError>("EStreamError"),
      Raising<EResourceError>("EResourceError"), Raising<EPackageError>("EPackageError"),
      Raising<EPropertyError>("EPropertyError"),
  };
  for (const ClassCase& c : cases) {
    SCOPED_TRACE(c.Expected);
    try {
      c.Raise();
      ADD_FAILURE() << "nothing was raised";
    } catch (const std::exception& error) {
      // The pointer form of the cast gives null for a foreign exception, so the ASSERT can report
      // it before the pointer is used.
      const auto* exception = dynamic_cast<const Exception*>(&error);
      ASSERT_NE(exception, nullptr);
      EXPECT_STREQ(exception->ClassName(), c.Expected);
      EXPECT_STREQ(error.what(), "the message");
      EXPECT_EQ(exception->Message(), "the message");
    }
  }
}

// Returns false both when something else was thrown and when nothing was. A false result therefore
// proves little alone, and the test below also requires that each case can be caught as Exception.
template <class Base>
bool CaughtAs(const std::function<void()>& raise) {
  try {
    raise();
  } catch (const Base&) {
    return true;
  } catch (...) {
  }
  return false;
}

struct FamilyCase {
  const char* Name;
  std::function<void()> Raise;
  // States whether the class must be caught as EIntError. Together with IsMathError it keeps the
  // two families apart, and both are false for a class outside them.
  bool IsIntError;
  bool IsMathError;
};

TEST(Exceptions, FamiliesAreCaughtByTheirBaseClass) {
  const FamilyCase cases[] = {
      {"EDivByZero", [] { throw EDivByZero("x"); }, true, false},
      {"ERangeError", [] { throw ERangeError("x"); }, true, false},
      {"EIntOverflow", [] { throw EIntOverflow("x"); }, true, false},
      {"EInvalidOp", [] { throw EInvalidOp("x"); }, false, true},
      {"EZeroDivide", [] { throw EZeroDivide("x"); }, false, true},
      {"EOverflow", [] { throw EOverflow("x"); }, false, true},
      {"EUnderflow", [] { throw EUnderflow("x"); }, false, true},
      {"EConvertError", [] { throw EConvertError("x"); }, false, false},
      {"EAssertionFailed", [] { throw EAssertionFailed("m", "Unit", 1); }, false, false},
  };
  for (const FamilyCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // Each check calls Raise again, so every catch type is tried against a newly thrown object.
    EXPECT_TRUE(CaughtAs<Exception>(c.Raise));
    EXPECT_TRUE(CaughtAs<std::exception>(c.Raise));
    EXPECT_EQ(CaughtAs<EIntError>(c.Raise), c.IsIntError);
    EXPECT_EQ(CaughtAs<EMathError>(c.Raise), c.IsMathError);
    EXPECT_FALSE(CaughtAs<EPropertyError>(c.Raise));
  }
}

// Arguments fill the placeholders from left to right, and text and integers can be mixed in the
// list.
TEST(Exceptions, FormattingConstructorFillsThePattern) {
  EXPECT_EQ(Exception("No property named '%s'", {"Left"}).Message(), "No property named 'Left'");
  EXPECT_EQ(
      Exception("Expression result %d must be in the range [%d, %d]", {300, 0, 255}).Message(),
      "Expression result 300 must be in the range [0, 255]");
  // Derived classes inherit the constructor, so a conversion error can be built the same way.
  const EConvertError derived("'%s' in property '%s'", {"x", "Top"});
  EXPECT_EQ(derived.Message(), "'x' in property 'Top'");
  EXPECT_STREQ(derived.ClassName(), "EConvertError");
}

// The pattern is filled inside the constructor, so a wrong argument type or a missing argument
// raises EConvertError there and the intended exception never comes into being.
TEST(Exceptions, FormattingConstructorWithAMismatchedPatternRaisesTheFormatError) {
  EXPECT_THROW(Exception("Unknown token type %d", {"not a number"}), EConvertError);
  EXPECT_THROW(Exception("Unknown character: '%s'", {}), EConvertError);
}

// The bare text stays available through AssertMessage, while Message and what both give it with
// the unit and line appended.
TEST(Exceptions, AssertionFailedKeepsItsFieldsAndNamesThePlaceInItsText) {
  const EAssertionFailed failed("Token backed up twice", "Quorvel", 105);
  EXPECT_EQ(failed.AssertMessage(), "Token backed up twice");
  EXPECT_EQ(failed.UnitName(), "Quorvel");
  EXPECT_EQ(failed.LineNumber(), 105);
  EXPECT_EQ(failed.Message(), "Token backed up twice (Quorvel, line 105)");
  EXPECT_STREQ(failed.what(), "Token backed up twice (Quorvel, line 105)");
  EXPECT_STREQ(failed.ClassName(), "EAssertionFailed");

  // With no text of its own, the composed message starts with "Assertion failed", but
  // AssertMessage still returns the empty string it was given.
  const EAssertionFailed silent("", "Classes", 7);
  EXPECT_EQ(silent.AssertMessage(), "");
  EXPECT_EQ(silent.Message(), "Assertion failed (Classes, line 7)");
}

}  // namespace
