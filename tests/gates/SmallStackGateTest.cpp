// Texts of a million terms, levels or characters, committed through both expression editors on a
// thread with a 256 KiB stack: each ends with the value stored, or with an error and the property
// as it was. The designer runs the editors on its user-interface thread, so no text may exhaust
// that thread's stack or escape as anything but an error the designer can show.
#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Quorvel.h"
#include "StackThread.h"
#include "SysUtils.h"
#include "TestComponents.h"

namespace GateTests {
namespace {

// The designer's thread stack. A sanitizer build pads every frame with red zones, roughly
// doubling to quadrupling the stack a level of nesting takes, so there the same frames get four
// times the room; the release build holds the gate at the true size.
#if defined(__SANITIZE_ADDRESS__)
constexpr std::size_t kDesignerStack = 4 * 256 * 1024;
#else
constexpr std::size_t kDesignerStack = 256 * 1024;
#endif
constexpr int kMillion = 1000000;

std::string Repeat(const std::string& piece, int times) {
  std::string out;
  out.reserve(piece.size() * static_cast<std::size_t>(times));
  for (int i = 0; i < times; ++i) out += piece;
  return out;
}

// What a commit ended with: the error's class and message, or nothing when it stored.
struct TCommit {
  bool Raised = false;
  std::string ClassName;
  std::string Message;
};

// Runs `job` on a thread whose stack is the designer's, and hands back what it raised.
TCommit OnDesignerThread(const std::function<void()>& job) {
  try {
    TestSupport::RunWithStack(job, kDesignerStack);
  } catch (const SysUtils::Exception& error) {
    return {true, error.ClassName(), error.Message()};
  } catch (const std::exception& error) {
    // Anything else is a fault: the designer shows only the class library's errors.
    return {true, "foreign exception", error.what()};
  }
  return {};
}

enum class TEditor { Integer, Float };

struct TGateCase {
  const char* Name;
  std::string Text;
  TEditor Editor;
  bool Stores;               // the commit stores a value ...
  System::Extended Stored;   // ... this one
  const char* ErrorClass;    // ... or raises this class
  const char* MessageStart;  // whose message begins so
};

std::vector<TGateCase> GateTable() {
  const char* kTooDeep = "Expression nested too deeply";
  return {
      {"a flat sum of a million terms, integer", "1" + Repeat("+1", kMillion - 1), TEditor::Integer,
       true, kMillion, "", ""},
      {"a flat sum of a million terms, float", "1" + Repeat("+1", kMillion - 1), TEditor::Float,
       true, kMillion, "", ""},
      {"a flat product of a million factors", "1" + Repeat("*1", kMillion - 1), TEditor::Integer,
       true, 1, "", ""},
      {"a million groups side by side", "0" + Repeat("+(1)", kMillion - 1), TEditor::Integer, true,
       kMillion - 1, "", ""},
      {"a million levels of parentheses", Repeat("(", kMillion) + "1" + Repeat(")", kMillion),
       TEditor::Integer, false, 0, "Exception", kTooDeep},
      {"a million unclosed parentheses", Repeat("(", kMillion), TEditor::Float, false, 0,
       "Exception", kTooDeep},
      {"a million minus signs", Repeat("-", kMillion) + "1", TEditor::Float, false, 0, "Exception",
       kTooDeep},
      {"a million nots", Repeat("not ", kMillion) + "1", TEditor::Integer, false, 0, "Exception",
       kTooDeep},
      {"a million minus-parenthesis pairs",
       Repeat("-(", kMillion / 2) + "1" + Repeat(")", kMillion / 2), TEditor::Integer, false, 0,
       "Exception", kTooDeep},
      {"a million blanks before a number", std::string(kMillion, ' ') + "42", TEditor::Integer,
       true, 42, "", ""},
      {"an identifier of a million characters", std::string(kMillion, 'x'), TEditor::Integer, false,
       0, "Exception", "No property named 'xxxx"},
      {"a number of a million digits", "1" + std::string(kMillion - 1, '0'), TEditor::Float, false,
       0, "EConvertError", ""},
      {"a fraction of a million digits", "0." + std::string(kMillion, '0') + "1", TEditor::Float,
       true, 0, "", ""},
      {"a million-digit fraction of one", "1." + std::string(kMillion, '0'), TEditor::Integer, true,
       1, "", ""},
  };
}

void PrintTo(const TGateCase& c, std::ostream* out) { *out << c.Name; }

class SmallStackGate : public ::testing::TestWithParam<TGateCase> {};

TEST_P(SmallStackGate, EndsWithAValueOrAnErrorAndNeverHalfway) {
  const TGateCase& c = GetParam();
  // Values of their own, so that a failed commit that stored anything shows.
  TGauge component;
  component.FValue = 7;
  component.FPrecise = 0.5L;
  const Dsgnintf::TComponentList selection{&component};
  std::unique_ptr<Dsgnintf::TPropertyEditor> editor;
  if (c.Editor == TEditor::Integer) {
    editor = std::make_unique<Quorvel::TIntegerExpressionProperty>(selection, GaugeProp("Value"));
  } else {
    editor = std::make_unique<Quorvel::TFloatExpressionProperty>(selection, GaugeProp("Precise"));
  }
  const TCommit commit = OnDesignerThread([&] { editor->SetValue(c.Text); });

  if (c.Stores) {
    EXPECT_FALSE(commit.Raised) << commit.ClassName << ": " << commit.Message.substr(0, 200);
    if (c.Editor == TEditor::Integer) {
      EXPECT_EQ(component.FValue, static_cast<System::Integer>(c.Stored));
    } else {
      EXPECT_EQ(component.FPrecise, c.Stored);
    }
    return;
  }
  ASSERT_TRUE(commit.Raised);
  EXPECT_EQ(commit.ClassName, c.ErrorClass) << commit.Message.substr(0, 200);
  EXPECT_EQ(commit.Message.rfind(c.MessageStart, 0), 0u) << commit.Message.substr(0, 200);
  EXPECT_EQ(component.FValue, 7) << "a failed commit changed the property";
  EXPECT_EQ(component.FPrecise, 0.5L) << "a failed commit changed the property";
}

INSTANTIATE_TEST_SUITE_P(MillionSizedTexts, SmallStackGate, ::testing::ValuesIn(GateTable()),
                         [](const ::testing::TestParamInfo<TGateCase>& param) {
                           std::string name;
                           for (const char* p = param.param.Name; *p != '\0'; ++p)
                             name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                           return name;
                         });

}  // namespace
}  // namespace GateTests
