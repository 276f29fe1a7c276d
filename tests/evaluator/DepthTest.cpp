// Nesting depth: parentheses and unary operators up to the limit give a value, deeper nesting
// the error of its own, on the main thread and on a thread with a small stack; the stack used per
// level is measured so that a change that fattens the recursive frames shows up as a number.
#include <gtest/gtest.h>
#include <sys/mman.h>

#include <cstring>
#include <exception>
#include <iostream>
#include <string>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#define KESTRUM_UNPOISON(address, size) ASAN_UNPOISON_MEMORY_REGION(address, size)
#else
#define KESTRUM_UNPOISON(address, size) ((void)(address), (void)(size))
#endif

#include "EvaluatorSupport.h"
#include "Quorvel.h"
#include "StackThread.h"

namespace EvaluatorTests {
namespace {

const std::string kTooDeep =
    "Expression nested too deeply: more than 1000 levels of parentheses and signs";
constexpr std::size_t kSmallStack = 256 * 1024;

std::string Repeat(const std::string& piece, int times) {
  std::string out;
  out.reserve(piece.size() * static_cast<std::size_t>(times));
  for (int i = 0; i < times; ++i) out += piece;
  return out;
}

std::string Parenthesised(int depth) { return Repeat("(", depth) + "1" + Repeat(")", depth); }
std::string Negated(int depth) { return Repeat("- ", depth) + "1"; }
std::string Complemented(int depth) { return Repeat("not ", depth) + "0"; }
std::string NegatedGroups(int pairs) { return Repeat("-(", pairs) + "1" + Repeat(")", pairs); }
std::string FlatSum(int terms) { return "1" + Repeat("+1", terms - 1); }

struct TDepthCase {
  std::string Name;
  std::string Text;
  TOutcome Expected;
};

std::vector<TDepthCase> DepthTable() {
  std::vector<TDepthCase> table;
  for (int depth : {999, 1000, 1001, 1000000}) {
    const bool fits = depth <= Quorvel::MaxNestingDepth;
    const std::string n = std::to_string(depth);
    table.push_back({"parentheses " + n, Parenthesised(depth), fits ? Value(1) : Error(kTooDeep)});
    table.push_back({"minus signs " + n, Negated(depth),
                     fits ? Value(depth % 2 == 0 ? 1 : -1) : Error(kTooDeep)});
    table.push_back(
        {"plus signs " + n, Repeat("+", depth) + "1", fits ? Value(1) : Error(kTooDeep)});
    table.push_back(
        {"not " + n, Complemented(depth), fits ? Value(depth % 2 == 0 ? 0 : -1) : Error(kTooDeep)});
  }
  // A "(" and a sign each count one level.
  table.push_back({"-( 500 pairs", NegatedGroups(500), Value(1)});
  table.push_back({"-( 501 pairs", NegatedGroups(501), Error(kTooDeep)});
  // A level ends with its construct: siblings never add up.
  table.push_back({"2000 groups side by side", "0" + Repeat("+(((1)))", 2000), Value(2000)});
  table.push_back({"1500 signs side by side", "0" + Repeat("- -1", 1500), Value(1500)});
  return table;
}

void ExpectDepthCases(const std::function<TOutcome(const std::string&)>& evaluate) {
  for (const TDepthCase& c : DepthTable()) EXPECT_EQ(evaluate(c.Text), c.Expected) << c.Name;
}

// Runs `job` on a new thread whose stack is `stackSize` bytes, or the given block of memory.
TOutcome OnThread(const std::function<TOutcome()>& job, std::size_t stackSize,
                  void* stackBase = nullptr) {
  TOutcome result;
  TestSupport::RunWithStack([&] { result = job(); }, stackSize, stackBase);
  return result;
}

TEST(NestingDepth, OnTheMainThread) {
  ExpectDepthCases([](const std::string& text) { return Evaluate(text); });
}

TEST(NestingDepth, OnAThreadWithA256KiBStack) {
  ExpectDepthCases([](const std::string& text) {
    return OnThread([&] { return Evaluate(text); }, kSmallStack);
  });
}

TEST(NestingDepth, AMillionTermsSideBySideOnA256KiBStack) {
  const std::string text = FlatSum(1000000);
  EXPECT_EQ(OnThread([&] { return Evaluate(text); }, kSmallStack), Value(1000000));
}

// ---- Stack use per level ----------------------------------------------------------------------

constexpr unsigned char kPaint = 0xA5;
constexpr std::size_t kMeasuringStack = 16 << 20;

// The bytes of the block, from its low end, that were never written.
__attribute__((no_sanitize_address)) std::size_t UntouchedBytes(const unsigned char* base,
                                                                std::size_t size) {
  std::size_t i = 0;
  while (i < size && base[i] == kPaint) ++i;
  return i;
}

// The deepest stack that evaluating `text` used, on a painted stack of its own.
std::size_t StackUse(const std::string& text, const TOutcome& expected) {
  void* block =
      mmap(nullptr, kMeasuringStack, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (block == MAP_FAILED) {
    ADD_FAILURE() << "no memory for a measuring stack";
    return 0;
  }
  std::memset(block, kPaint, kMeasuringStack);
  EXPECT_EQ(OnThread([&] { return Evaluate(text); }, kMeasuringStack, block), expected);
  const std::size_t used =
      kMeasuringStack - UntouchedBytes(static_cast<unsigned char*>(block), kMeasuringStack);
  KESTRUM_UNPOISON(block, kMeasuringStack);
  munmap(block, kMeasuringStack);
  return used;
}

TEST(NestingDepth, StackUsePerLevelLeavesRoomOnA256KiBThread) {
  const struct {
    std::string Name;
    std::string (*Make)(int);
  } shapes[] = {{"parentheses", Parenthesised},
                {"minus signs", Negated},
                {"not", Complemented},
                {"-( pairs", [](int depth) { return NegatedGroups(depth / 2); }}};
  for (const auto& shape : shapes) {
    const TOutcome shallowValue = Evaluate(shape.Make(100));
    const TOutcome deepValue = Evaluate(shape.Make(1000));
    ASSERT_EQ(shallowValue.Kind, TOutcome::kValue) << shape.Name;
    ASSERT_EQ(deepValue.Kind, TOutcome::kValue) << shape.Name;
    const std::size_t shallow = StackUse(shape.Make(100), shallowValue);
    const std::size_t deep = StackUse(shape.Make(1000), deepValue);
    const std::size_t refused = StackUse(shape.Make(1002), Error(kTooDeep));
    const double perLevel = static_cast<double>(deep - shallow) / 900.0;
    std::cout << "[ stack    ] " << shape.Name << ": " << shallow << " bytes at 100 levels, "
              << deep << " at 1000, " << refused << " refusing 1002; " << perLevel
              << " bytes per level\n";
    ::testing::Test::RecordProperty("stack_per_level_" + std::to_string(&shape - shapes),
                                    std::to_string(perLevel));
    EXPECT_LT(deep, kSmallStack) << shape.Name << ": " << perLevel << " bytes per level";
    EXPECT_LT(refused, kSmallStack) << shape.Name << ": " << perLevel << " bytes per level";
  }
}

}  // namespace
}  // namespace EvaluatorTests
