// The integer and float expression editors: what each stores for a text, the messages with which
// they refuse one, multi-selection, and that both streams are released on every way out.
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include "Quorvel.h"
#include "TestComponents.h"

namespace {

using Quorvel::TFloatExpressionProperty;
using Quorvel::TIntegerExpressionProperty;

// What a SetValue call raised: the class name and the message, or "" for both when it stored.
struct TOutcome {
  std::string ClassName;
  std::string Message;
};

TOutcome Attempt(const std::function<void()>& action) {
  try {
    action();
  } catch (const SysUtils::Exception& error) {
    return {error.ClassName(), error.what()};
  } catch (const std::exception& error) {
    return {typeid(error).name(), error.what()};
  }
  return {};
}

// The evaluator's own outcome for a text over a component, to prove the editor passes it on.
TOutcome EvaluateDirectly(const std::string& text, TGauge& gauge) {
  return Attempt([&] {
    Classes::TStringStream source(text);
    Quorvel::TParseStream parser(&gauge, &source);
    if (parser.Parse()) parser.IntegerValue();
  });
}

// ---- The typical road ---------------------------------------------------------------------------

TEST(IntegerExpressionProperty, HalfOfPPlusHexTenStoresFiftyThree) {
  TGaugeSelection<TIntegerExpressionProperty> s("Value");
  s[0].FP = 75;
  s.Editor->SetValue("P div 2 + $10");
  EXPECT_EQ(s[0].FValue, 53);
  EXPECT_EQ(s.Editor->GetValue(), "53");
}

// ---- Integer editor -----------------------------------------------------------------------------

struct TIntegerCase {
  const char* Property;
  const char* Text;
  System::Int64 Stored;  // the property's value afterwards, when Message is empty
  const char* ClassName;
  const char* Message;
};

const char* const kSyntax = "Syntax error in expression";

TEST(IntegerExpressionProperty, StoresTheBoundedResultOrRefusesWithTheRightMessage) {
  const TIntegerCase cases[] = {
      {"Value", "", 0, "Exception", kSyntax},
      {"Value", "   ", 0, "Exception", kSyntax},
      {"Value", "1 2", 0, "Exception", kSyntax},
      {"Value", ")", 0, "Exception", kSyntax},
      {"Level", "256", 0, "Exception", "Expression result 256 must be in the range [0, 255]"},
      {"Level", "-1", 0, "Exception", "Expression result -1 must be in the range [0, 255]"},
      {"Level", "255", 255, "", ""},
      {"Level", "$FF", 255, "", ""},
      // A fraction is rounded by IntegerValue before the bounds see it.
      {"Level", "255.4", 255, "", ""},
      {"Level", "255.6", 0, "Exception", "Expression result 256 must be in the range [0, 255]"},
      {"Value", "7/4", 2, "", ""},
      {"Value", " 2 + 3 ", 5, "", ""},
      {"Value", "2147483647", 2147483647, "", ""},
      {"Value", "-2147483648", -2147483648LL, "", ""},
      {"Count", "65535", 65535, "", ""},
      {"Count", "65536", 0, "Exception", "Expression result 65536 must be in the range [0, 65535]"},
      {"Offset", "-32768", -32768, "", ""},
      {"Offset", "-32769", 0, "Exception",
       "Expression result -32769 must be in the range [-32768, 32767]"},
      {"Tilt", "-128", -128, "", ""},
      {"Tilt", "128", 0, "Exception", "Expression result 128 must be in the range [-128, 127]"},
  };
  for (const TIntegerCase& c : cases) {
    SCOPED_TRACE(std::string(c.Property) + " '" + c.Text + "'");
    TGaugeSelection<TIntegerExpressionProperty> s(c.Property);
    const TOutcome outcome = Attempt([&] { s.Editor->SetValue(c.Text); });
    EXPECT_EQ(outcome.ClassName, c.ClassName);
    EXPECT_EQ(outcome.Message, c.Message);
    EXPECT_EQ(s.Editor->GetInt64Value(), c.Stored);
  }
}

TEST(IntegerExpressionProperty, AResultBeyond32BitsFailsInIntegerValueNotInTheBoundsCheck) {
  for (const char* text : {"1 shl 40", "2147483648", "-2147483649"}) {
    SCOPED_TRACE(text);
    TGaugeSelection<TIntegerExpressionProperty> s("Level");
    s[0].FLevel = 7;
    const TOutcome outcome = Attempt([&] { s.Editor->SetValue(text); });
    EXPECT_EQ(outcome.ClassName, "ERangeError");
    EXPECT_EQ(outcome.Message.find("Expression result"), std::string::npos) << outcome.Message;
    EXPECT_EQ(s[0].FLevel, 7);
  }
}

TEST(IntegerExpressionProperty, EvaluatorErrorsReachTheCallerUnchangedAndNothingIsStored) {
  const char* const texts[] = {"Nope + 1", "Caption", "1 # 2", "(2", "2 +",     "2 *",   "()",
                               "7 div 0",  "7 mod 0", "$",     "$G", "1e99999", "Style", "Big"};
  for (const char* text : texts) {
    SCOPED_TRACE(text);
    TGaugeSelection<TIntegerExpressionProperty> s("Value");
    s[0].FValue = 42;
    const TOutcome expected = EvaluateDirectly(text, s[0]);
    ASSERT_FALSE(expected.Message.empty()) << "the evaluator accepted it";
    const TOutcome outcome = Attempt([&] { s.Editor->SetValue(text); });
    EXPECT_EQ(outcome.ClassName, expected.ClassName);
    EXPECT_EQ(outcome.Message, expected.Message);
    EXPECT_EQ(s[0].FValue, 42);
  }
  // Two of them with their texts, so the comparison above is not between two wrong answers.
  TGaugeSelection<TIntegerExpressionProperty> s("Value");
  EXPECT_EQ(Attempt([&] { s.Editor->SetValue("Nope + 1"); }).Message, "No property named 'Nope'");
  EXPECT_EQ(Attempt([&] { s.Editor->SetValue("1 # 2"); }).Message, "Unknown character: '#'");
}

// ---- The unsigned 32-bit type -------------------------------------------------------------------

TEST(IntegerExpressionProperty, CardinalTakesEveryResultFromZeroTo4294967295) {
  const TIntegerCase cases[] = {
      {"Mask", "4294967295", 4294967295LL, "", ""},
      {"Mask", "$FFFFFFFF", 4294967295LL, "", ""},
      {"Mask", "2147483648", 2147483648LL, "", ""},
      {"Mask", "0", 0, "", ""},
      {"Mask", "4294967296", 7, "Exception",
       "Expression result 4294967296 must be in the range [0, 4294967295]"},
      {"Mask", "-1", 7, "Exception", "Expression result -1 must be in the range [0, 4294967295]"},
      {"Mask", "1 shl 40", 7, "Exception",
       "Expression result 1099511627776 must be in the range [0, 4294967295]"},
      {"Mask", "1 2", 7, "Exception", kSyntax},
  };
  for (const TIntegerCase& c : cases) {
    SCOPED_TRACE(c.Text);
    TGaugeSelection<TIntegerExpressionProperty> s(c.Property);
    s[0].FMask = 7;
    const TOutcome outcome = Attempt([&] { s.Editor->SetValue(c.Text); });
    EXPECT_EQ(outcome.ClassName, c.ClassName);
    EXPECT_EQ(outcome.Message, c.Message);
    EXPECT_EQ(s[0].FMask, static_cast<System::Cardinal>(c.Stored));
  }
  TGaugeSelection<TIntegerExpressionProperty> s("Mask");
  s[0].FMask = 4294967295u;
  EXPECT_EQ(s.Editor->GetValue(), "4294967295");
}

// ---- Float editor -------------------------------------------------------------------------------

struct TFloatCase {
  const char* Property;
  const char* Text;
  System::Extended Stored;
  const char* ClassName;  // "" when it stores
};

TEST(FloatExpressionProperty, StoresTheFullResultOrRefuses) {
  const TFloatCase cases[] = {
      {"Precise", "7/4", 1.75L, ""},
      {"Precise", "1/3", 1.0L / 3.0L, ""},
      {"Scale", "1/3", static_cast<System::Double>(1.0L / 3.0L), ""},
      {"Ratio", "1/3", static_cast<System::Single>(1.0L / 3.0L), ""},
      {"Scale", "P * 2.5", 2.5L, ""},
      {"Precise", "", 0, "Exception"},
      {"Precise", "1 2", 0, "Exception"},
      {"Precise", "Nope", 0, "Exception"},
      // Within Extended's range, beyond Double's and Single's: the setter refuses it.
      {"Scale", "1e308 * 10", 0, "EOverflow"},
      {"Ratio", "1e39", 0, "EOverflow"},
      {"Precise", "1e308 * 10", 1e309L, ""},
  };
  for (const TFloatCase& c : cases) {
    SCOPED_TRACE(std::string(c.Property) + " '" + c.Text + "'");
    TGaugeSelection<TFloatExpressionProperty> s(c.Property);
    s[0].FP = 1;
    const TOutcome outcome = Attempt([&] { s.Editor->SetValue(c.Text); });
    EXPECT_EQ(outcome.ClassName, c.ClassName) << outcome.Message;
    EXPECT_EQ(s.Editor->GetFloatValue(), c.Stored);
  }
  TGaugeSelection<TFloatExpressionProperty> s("Precise");
  EXPECT_EQ(Attempt([&] { s.Editor->SetValue("   "); }).Message, kSyntax);
}

// ---- Inherited behaviour ------------------------------------------------------------------------

TEST(ExpressionProperties, KeepTheBaseEditorsDisplayLimitsAndAttributes) {
  TGaugeSelection<TIntegerExpressionProperty> integer("Offset", 2);
  integer[0].FOffset = -12;
  integer[1].FOffset = -12;
  EXPECT_EQ(integer.Editor->GetValue(), "-12");
  EXPECT_TRUE(integer.Editor->AllEqual());
  integer[1].FOffset = 3;
  EXPECT_FALSE(integer.Editor->AllEqual());
  EXPECT_EQ(integer.Editor->GetEditLimit(), 63);
  EXPECT_EQ(integer.Editor->GetAttributes(), Dsgnintf::paMultiSelect | Dsgnintf::paRevertable);

  TGaugeSelection<TFloatExpressionProperty> floating("Ratio");
  floating[0].FRatio = 0.1f;
  EXPECT_EQ(floating.Editor->GetValue(), "0.1");
  EXPECT_EQ(floating.Editor->GetEditLimit(), 255);

  EXPECT_EQ(integer.Editor->ClassName(), "TIntegerExpressionProperty");
  EXPECT_EQ(floating.Editor->ClassName(), "TFloatExpressionProperty");
  EXPECT_EQ(TypInfo::GetTypeData(TIntegerExpressionProperty::StaticClassInfo())->UnitName,
            "Quorvel");
  EXPECT_TRUE(TypInfo::InheritsFrom(TIntegerExpressionProperty::StaticClassInfo(),
                                    Dsgnintf::TIntegerProperty::StaticClassInfo()));
  EXPECT_TRUE(TypInfo::InheritsFrom(TFloatExpressionProperty::StaticClassInfo(),
                                    Dsgnintf::TFloatProperty::StaticClassInfo()));
}

// ---- Multi-selection ----------------------------------------------------------------------------

TEST(ExpressionProperties, IdentifiersComeFromTheFirstComponentAndOneResultGoesToAll) {
  TGaugeSelection<TIntegerExpressionProperty> s("Value", 3);
  s[0].FValue = 10;
  s[1].FValue = 20;
  s[2].FValue = 30;
  s.Editor->SetValue("Value + 5");
  for (int i = 0; i < 3; ++i) EXPECT_EQ(s[i].FValue, 15) << "gauge " << i;

  TGaugeSelection<TFloatExpressionProperty> f("Scale", 3);
  f[0].FP = 4;
  f[1].FP = 8;
  f.Editor->SetValue("P / 8");
  for (int i = 0; i < 3; ++i) EXPECT_EQ(f[i].FScale, 0.5) << "gauge " << i;
}

// Whichever component refuses, those stored before it get their old value back: the first of
// several, one in the middle, the last (whose own old value is never needed), a single one.
TEST(ExpressionProperties, ASetterFailingOnAnyComponentLeavesTheWholeSelectionAsItWas) {
  const struct {
    int Count;
    int Refusing;
  } cases[] = {{4, 2}, {4, 0}, {4, 3}, {2, 1}, {2, 0}, {1, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.Refusing + 1) + " of " + std::to_string(c.Count) + " refuses");
    TGaugeSelection<TIntegerExpressionProperty> s("Guard", c.Count);
    TGaugeSelection<TFloatExpressionProperty> f("GuardFloat", c.Count);
    for (int i = 0; i < c.Count; ++i) {
      s[i].FGuard = i;
      f[i].FGuardFloat = i + 0.5;
    }
    s[c.Refusing].FRefuse = true;
    f[c.Refusing].FRefuse = true;
    EXPECT_EQ(Attempt([&] { s.Editor->SetValue("Guard + 100"); }).Message,
              "This gauge refuses the new value.");
    EXPECT_EQ(Attempt([&] { f.Editor->SetValue("GuardFloat * 2"); }).Message,
              "This gauge refuses the new value.");
    for (int i = 0; i < c.Count; ++i) {
      EXPECT_EQ(s[i].FGuard, i) << "gauge " << i;
      EXPECT_EQ(f[i].FGuardFloat, i + 0.5) << "gauge " << i;
    }
  }
}

// ---- Streams released on every path -------------------------------------------------------------

// What the life watch was told during one SetValue call, in order.
struct TLifeEvent {
  bool Created;
  const Classes::TObject* Object;
  const Classes::TStringStream* Source;  // the object as a string stream, else null
  const Quorvel::TParseStream* Parser;   // the object as a parse stream, else null
  std::string SourceText;                // a string stream's text when it was created
  const char* SourceData;                // where that text was held
  const Classes::TStream* ParserStream;  // what a parse stream reads, when it was created
  const Classes::TPersistent* ParserComponent;
};

// Records every report; installed for the duration of one test step and removed however the step
// ends, so that no later test reports to a dead watch.
class TLifeLog final : public Classes::TLifeWatch {
 public:
  TLifeLog() { FPrevious = Classes::SetLifeWatch(this); }
  ~TLifeLog() { Classes::SetLifeWatch(FPrevious); }
  TLifeLog(const TLifeLog&) = delete;
  TLifeLog& operator=(const TLifeLog&) = delete;

  void Created(const Classes::TObject& object) override { Record(true, object); }
  void Destroyed(const Classes::TObject& object) override { Record(false, object); }

  std::vector<TLifeEvent> Events;

 private:
  void Record(bool created, const Classes::TObject& object) {
    TLifeEvent event{created,
                     &object,
                     dynamic_cast<const Classes::TStringStream*>(&object),
                     dynamic_cast<const Quorvel::TParseStream*>(&object),
                     {},
                     nullptr,
                     nullptr,
                     nullptr};
    if (created && event.Source != nullptr) {
      event.SourceText = event.Source->DataString();
      event.SourceData = event.Source->DataString().data();
    }
    if (created && event.Parser != nullptr) {
      event.ParserStream = event.Parser->FStream;
      event.ParserComponent = event.Parser->FComponent;
    }
    Events.push_back(std::move(event));
  }

  Classes::TLifeWatch* FPrevious;
};

struct TPathCase {
  const char* Name;
  const char* Property;
  const char* Text;
  bool Float;
  bool Stores;
};

// Each value gets a string stream of its own over a copy of the text and a parse stream over that
// string stream and the first component; both are gone when SetValue ends, however it ends, the
// parse stream first; nothing else of either class is made.
TEST(ExpressionProperties, BothStreamsAreReleasedOnEveryPathTheParseStreamFirst) {
  const TPathCase cases[] = {
      {"integer stored", "Value", "P div 2 + $10", false, true},
      {"float stored", "Scale", "P / 3", true, true},
      {"Parse reports false", "Value", "1 2", false, false},
      {"bounds refuse", "Level", "P * 10", false, false},
      {"IntegerValue refuses", "Value", "1 shl 40", false, false},
      {"Cardinal bounds refuse", "Mask", "-P", false, false},
      {"evaluator raises", "Value", "Nope", false, false},
      {"tokenizer raises", "Value", "1 # 2", false, false},
      {"setter refuses", "Guard", "P", false, false},
      {"float setter overflows", "Ratio", "1e39", true, false},
      // Longer than any string's inline buffer, so its copy is a block of its own.
      {"long text stored", "Value", "P + P + P + P + P + P + P + P + P + P", false, true},
  };
  for (const TPathCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TGauge gauge;
    gauge.FP = 75;
    gauge.FRefuse = true;
    const Dsgnintf::TComponentList components{&gauge};
    std::unique_ptr<Dsgnintf::TPropertyEditor> editor;
    if (c.Float) {
      editor = std::make_unique<TFloatExpressionProperty>(components, GaugeProp(c.Property));
    } else {
      editor = std::make_unique<TIntegerExpressionProperty>(components, GaugeProp(c.Property));
    }
    const std::string text = c.Text;

    // Two values in a row: each makes and destroys its own pair.
    for (int value = 0; value < 2; ++value) {
      SCOPED_TRACE("value " + std::to_string(value + 1));
      bool raised = false;
      std::vector<TLifeEvent> events;
      {
        TLifeLog log;
        try {
          editor->SetValue(text);
        } catch (...) {
          raised = true;
        }
        events = std::move(log.Events);
      }
      EXPECT_EQ(raised, !c.Stores);
      ASSERT_EQ(events.size(), 4u) << "two objects made and destroyed, nothing else";
      const TLifeEvent& sourceMade = events[0];
      const TLifeEvent& parserMade = events[1];
      const TLifeEvent& parserGone = events[2];
      const TLifeEvent& sourceGone = events[3];
      ASSERT_TRUE(sourceMade.Created);
      ASSERT_NE(sourceMade.Source, nullptr) << "the string stream is made first";
      EXPECT_EQ(sourceMade.SourceText, text);
      EXPECT_NE(sourceMade.SourceData, text.data()) << "the stream holds a copy of the text";
      ASSERT_TRUE(parserMade.Created);
      ASSERT_NE(parserMade.Parser, nullptr) << "the parse stream is made next";
      EXPECT_EQ(parserMade.ParserStream, sourceMade.Object);
      EXPECT_EQ(parserMade.ParserComponent, &gauge);
      EXPECT_FALSE(parserGone.Created);
      EXPECT_EQ(parserGone.Object, parserMade.Object) << "the parse stream is destroyed first";
      EXPECT_FALSE(sourceGone.Created);
      EXPECT_EQ(sourceGone.Object, sourceMade.Object) << "then the string stream";
    }
  }
}

}  // namespace
