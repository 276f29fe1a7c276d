// What the evaluator's tests share: evaluating a text the way the editors do, the outcome of an
// evaluation as plain data, and a wrapped stream that counts and can fail its calls.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <iomanip>
#include <ostream>
#include <sstream>
#include <string>
#include <typeinfo>
#include <vector>

#include "Classes.h"
#include "Quorvel.h"
#include "SysUtils.h"

namespace EvaluatorTests {

using System::Extended;
using System::Int64;

// ---- Outcomes ---------------------------------------------------------------------------------

// How one evaluation ended: a value, no expression (Parse said false), or an exception.
struct TOutcome {
  enum TKind { kValue, kNoExpression, kRaised } Kind = kNoExpression;
  Extended Value = 0;
  std::string ClassName;  // of the exception, as the class library names it
  std::string Message;

  friend bool operator==(const TOutcome& a, const TOutcome& b) {
    if (a.Kind != b.Kind) return false;
    if (a.Kind == kValue) return a.Value == b.Value;
    return a.ClassName == b.ClassName && a.Message == b.Message;
  }
  friend std::ostream& operator<<(std::ostream& out, const TOutcome& o) {
    switch (o.Kind) {
      case kValue:
        return out << "value " << std::setprecision(21) << o.Value;
      case kNoExpression:
        return out << "no expression (Parse returned false)";
      default:
        return out << o.ClassName << ": " << o.Message;
    }
  }
};

inline TOutcome Value(Extended v) { return {TOutcome::kValue, v, {}, {}}; }
inline TOutcome NoExpression() { return {TOutcome::kNoExpression, 0, {}, {}}; }
inline TOutcome Raised(std::string className, std::string message) {
  return {TOutcome::kRaised, 0, std::move(className), std::move(message)};
}
// The package's own errors are raised as the base class itself.
inline TOutcome Error(std::string message) { return Raised("Exception", std::move(message)); }

// Runs `action`, turning a class-library exception into an outcome; anything else escapes.
template <class Action>
TOutcome Capture(Action&& action) {
  try {
    return action();
  } catch (const SysUtils::Exception& e) {
    return Raised(e.ClassName(), e.Message());
  }
}

// Evaluates `text` over `component` as the editors do: a string stream, a parse stream, Parse.
inline TOutcome Evaluate(const std::string& text, Classes::TPersistent* component) {
  return Capture([&] {
    Classes::TStringStream source(text);
    Quorvel::TParseStream parser(component, &source);
    if (!parser.Parse()) return NoExpression();
    return Value(parser.FValue);
  });
}

inline TOutcome Evaluate(const std::string& text) {
  Classes::TPersistent component;
  return Evaluate(text, &component);
}

// ---- A wrapped stream that watches the tokenizer ------------------------------------------------

// Forwards to a string stream, counting each kind of call; can be told to raise on the n-th Read
// or the n-th Seek.
class TWatchedStream : public Classes::TStream {
 public:
  explicit TWatchedStream(std::string text) : FInner(std::move(text)) {}

  System::Longint Read(void* buffer, System::Longint count) override {
    ++Reads;
    if (count != 1) ++ReadsOfOtherCounts;
    if (Reads == FailReadAt) FFail();
    const System::Longint n = FInner.Read(buffer, count);
    if (n == 1) ++BytesDelivered;
    return n;
  }
  System::Longint Write(const void* buffer, System::Longint count) override {
    ++Writes;
    return FInner.Write(buffer, count);
  }
  System::Longint Seek(System::Longint offset, System::Word origin) override {
    ++Seeks;
    if (offset == -1 && origin == Classes::soFromCurrent) ++StepsBack;
    if (Seeks == FailSeekAt) FFail();
    return FInner.Seek(offset, origin);
  }
  System::Longint GetSize() override { return FInner.GetSize(); }

  // Positions by the inner stream, so that looking does not count as a call of the tokenizer.
  System::Longint InnerPosition() { return FInner.GetPosition(); }
  void SetInnerPosition(System::Longint position) { FInner.SetPosition(position); }

  void FailWith(std::function<void()> fail, int readAt, int seekAt) {
    FFail = std::move(fail);
    FailReadAt = readAt;
    FailSeekAt = seekAt;
  }

  int Reads = 0;
  int ReadsOfOtherCounts = 0;
  int BytesDelivered = 0;
  int Writes = 0;
  int Seeks = 0;
  int StepsBack = 0;

 private:
  Classes::TStringStream FInner;
  std::function<void()> FFail = [] {};
  int FailReadAt = 0;
  int FailSeekAt = 0;
};

}  // namespace EvaluatorTests
