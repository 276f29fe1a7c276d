// The tokenizer: token kinds and their ordinals, the token shapes of the language, every byte
// value, end of input, the one-token push-back, and how it uses and trusts the wrapped stream.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "EvaluatorSupport.h"
#include "Quorvel.h"
#include "SysUtils.h"
#include "messages/Messages.h"

namespace EvaluatorTests {
namespace {

using namespace Quorvel;

// One step of a scan: a token, or the error that a GetToken raised (Kind ptNone, Text the
// exception's class and message).
struct TStep {
  // A kind of ptNone can mark an error because a successful GetToken is not expected to deliver
  // that kind.
  TParseTokenKind Kind;
  std::string Text;
  // Compares kind and text together, so "DIV" and "div" are different steps even though both are
  // ptDiv.
  friend bool operator==(const TStep&, const TStep&) = default;
  friend std::ostream& operator<<(std::ostream& out, const TStep& s) {
    if (s.Kind == ptNone) return out << "{raised " << s.Text << "}";
    // Widened to a plain number for the bounds check and the index. A kind outside the name table
    // prints as "?" instead of reading past its end.
    const unsigned ordinal = s.Kind;
    out << "{" << (ordinal < std::size(TokenKindNames) ? TokenKindNames[ordinal] : "?") << " '";
    // Taken as unsigned so that bytes from 128 up stay positive and fall into the escaped range
    // below.
    for (unsigned char c : s.Text) {
      // Control bytes and those from 127 up are written as two hexadecimal digits, for example a
      // tab as \x09, which keeps failure output readable in the every-byte tests. The stream is
      // set back to decimal afterwards because std::hex stays in force.
      if (c < 32 || c >= 127)
        out << "\\x" << std::hex << std::setw(2) << std::setfill('0') << unsigned{c} << std::dec;
      else
        out << c;
    }
    return out << "'}";
  }
};

TStep Num(std::string text) { return {ptNumber, std::move(text)}; }
TStep Id(std::string text) { return {ptIdentifier, std::move(text)}; }
TStep Op(TParseTokenKind kind, std::string text) { return {kind, std::move(text)}; }
// Must match the form in which Scan records an exception: class name, colon, blank, message.
TStep Unknown(std::string character) {
  return {ptNone, "Exception: Unknown character: '" + character + "'"};
}

// Every token of `text` up to the end of input. A raised error is recorded and scanning goes on,
// since the character that caused it has been consumed.
std::vector<TStep> Scan(const std::string& text) {
  Classes::TStringStream source(text);
  TParseStream parser(nullptr, &source);
  std::vector<TStep> steps;
  // A scan that advances yields at most one step per byte and then the end, so n bytes need at
  // most n + 1 calls. The loop allows n + 2; a tokenizer that stopped consuming input would end in
  // the failure below and not hang the test.
  for (std::size_t guard = 0; guard <= text.size() + 1; ++guard) {
    try {
      // The end is asked for twice, since callers may call GetToken again after it has returned
      // false.
      if (!parser.GetToken()) {
        EXPECT_EQ(parser.FToken.Kind, ptEOF) << "input: " << text;
        EXPECT_FALSE(parser.GetToken()) << "end of input must be reported again: " << text;
        EXPECT_EQ(parser.FToken.Kind, ptEOF);
        return steps;
      }
      steps.push_back({parser.FToken.Kind, parser.FToken.Text});
    } catch (const SysUtils::Exception& e) {
      // The character that raised the error is already behind the stream's position, so the next
      // turn goes on with the following one. "2 # 3" gives three steps: number, error, number.
      steps.push_back({ptNone, std::string(e.ClassName()) + ": " + e.Message()});
    }
  }
  ADD_FAILURE() << "no end of input after " << text.size() + 2 << " tokens of '" << text << "'";
  return steps;
}

// The fixed interface, written out once here: each kind's ordinal and the name its type
// information gives it.
struct TKindCase {
  // Kind, ordinal and name are held separately so that each can be checked against the others;
  // deriving one from another would make the tests agree with themselves.
  TParseTokenKind Kind;
  int Ordinal;
  const char* Name;
};
constexpr TKindCase kKinds[] = {
    {ptNone, 0, "ptNone"},      {ptEOF, 1, "ptEOF"},        {ptAdd, 2, "ptAdd"},
    {ptSub, 3, "ptSub"},        {ptMul, 4, "ptMul"},        {ptFDiv, 5, "ptFDiv"},
    {ptDiv, 6, "ptDiv"},        {ptMod, 7, "ptMod"},        {ptAnd, 8, "ptAnd"},
    {ptOr, 9, "ptOr"},          {ptXor, 10, "ptXor"},       {ptNot, 11, "ptNot"},
    {ptShr, 12, "ptShr"},       {ptShl, 13, "ptShl"},       {ptLParen, 14, "ptLParen"},
    {ptRParen, 15, "ptRParen"}, {ptNumber, 16, "ptNumber"}, {ptIdentifier, 17, "ptIdentifier"}};

// Reordering or inserting a kind would change the numbers that appear in messages, which is why
// they are pinned here.
TEST(TokenKind, OrdinalsAreThoseThatMessagesPrint) {
  for (const TKindCase& c : kKinds) EXPECT_EQ(static_cast<int>(c.Kind), c.Ordinal) << c.Name;
  static_assert(sizeof(TParseTokenKind) == 1);
}

TEST(TokenKind, TypeInformationNamesTheMembersInOrdinalOrder) {
  const TypInfo::TTypeData* data = TypInfo::GetTypeData(TParseTokenKindTypeInfo());
  // Fatal on purpose: the loop indexes EnumNames by ordinal, and with a shorter list it would read
  // past the end.
  ASSERT_EQ(data->EnumNames.size(), std::size(kKinds));
  for (const TKindCase& c : kKinds)
    EXPECT_EQ(data->EnumNames[static_cast<std::size_t>(c.Ordinal)], c.Name)
        << "ordinal " << c.Ordinal;
}

struct TScanCase {
  std::string Text;
  std::vector<TStep> Expected;
};

// Runs every row even after a mismatch, so one run shows all inputs that went wrong.
void ExpectScans(const std::vector<TScanCase>& table) {
  for (const TScanCase& c : table)
    EXPECT_EQ(Scan(c.Text), c.Expected) << "input: '" << c.Text << "'";
}

TEST(Tokenizer, BlanksAndEndOfInput) {
  // Bytes up to 32 count as blanks, the zero byte included. Strings with a zero byte are built
  // with an explicit length, because construction from a bare literal would stop there. The second
  // literal is split after \0 so that the digit 5 does not become part of the octal escape.
  ExpectScans({
      {"", {}},
      {"     ", {}},
      {std::string("\t\r\n\0 \x01\x1f", 7), {}},
      {"  12  ", {Num("12")}},
      {std::string("1\t2\r3\n4\0"
                   "5 6",
                   11),
       {Num("1"), Num("2"), Num("3"), Num("4"), Num("5"), Num("6")}},
  });
}

// A word is read to its end before it is looked up, so a keyword counts only when it is the whole
// word. In "2div3" the number stops at the d and the word is then "div3", an identifier; with
// blanks around it the same letters are the operator.
TEST(Tokenizer, KeywordsInAnyCaseKeepTheirText) {
  ExpectScans({
      {"div mod and or not xor shr shl",
       {Op(ptDiv, "div"), Op(ptMod, "mod"), Op(ptAnd, "and"), Op(ptOr, "or"), Op(ptNot, "not"),
        Op(ptXor, "xor"), Op(ptShr, "shr"), Op(ptShl, "shl")}},
      {"DIV Div dIv MOD AND Or NOT XOR SHR Shl",
       {Op(ptDiv, "DIV"), Op(ptDiv, "Div"), Op(ptDiv, "dIv"), Op(ptMod, "MOD"), Op(ptAnd, "AND"),
        Op(ptOr, "Or"), Op(ptNot, "NOT"), Op(ptXor, "XOR"), Op(ptShr, "SHR"), Op(ptShl, "Shl")}},
      {"divx div2 _div x1_y d di dived",
       {Id("divx"), Id("div2"), Id("_div"), Id("x1_y"), Id("d"), Id("di"), Id("dived")}},
      {"Left_ _ __9", {Id("Left_"), Id("_"), Id("__9")}},
      {"2div3", {Num("2"), Id("div3")}},
      {"2 div 3", {Num("2"), Op(ptDiv, "div"), Num("3")}},
      {"12abc", {Num("12"), Id("abc")}},
  });
}

// The word lookup that the tokenizer and kestrum-eval's name check share, byte by byte.
TEST(TokenList, OperatorWordsInAnyLetterCase) {
  const struct {
    std::string Text;
    TParseTokenKind Kind;
  } table[] = {
      {"div", ptDiv},
      {"DIV", ptDiv},
      {"dIv", ptDiv},
      {"mod", ptMod},
      {"and", ptAnd},
      {"AND", ptAnd},
      {"or", ptOr},
      {"Or", ptOr},
      {"not", ptNot},
      {"xor", ptXor},
      {"shr", ptShr},
      {"SHL", ptShl},
      {"divx", ptNone},
      {"di", ptNone},
      {"d", ptNone},
      {"", ptNone},
      {"_or", ptNone},
      {"or_", ptNone},
      {"o", ptNone},
      {"dIV2", ptNone},
      {"DIW", ptNone},
      // Bytes one case bit away from a letter without being its capital ('@' and '`', 'D' - 32).
      {"\x04iv", ptNone},
      {"`nd", ptNone},
      {"@ND", ptNone},
      {"$iv", ptNone},
  };
  // Letters may match only their own two cases. '$' is 0x24, exactly 32 below 'D' at 0x44, so
  // folding case by shifting any byte by 32 without a range check would accept "$iv" as "div".
  for (const auto& c : table) EXPECT_EQ(OperatorWordKind(c.Text), c.Kind) << "'" << c.Text << "'";
}

// A sign is a token of its own and not part of the number behind it, so "-5" gives two steps. An
// unknown character costs only itself.
TEST(Tokenizer, OperatorCharacters) {
  ExpectScans({
      {"()*+-/",
       {Op(ptLParen, "("), Op(ptRParen, ")"), Op(ptMul, "*"), Op(ptAdd, "+"), Op(ptSub, "-"),
        Op(ptFDiv, "/")}},
      {"-5", {Op(ptSub, "-"), Num("5")}},
      {"+5", {Op(ptAdd, "+"), Num("5")}},
      {"2 # 3", {Num("2"), Unknown("#"), Num("3")}},
  });
}

// The tokenizer gathers the longest run that fits the shape and does not judge whether it is a
// complete number, so "1.", "2e" and "$" are number tokens. After an exponent letter one sign may
// follow and then digits only: "2e--5" splits into "2e-", "-" and "5". In hexadecimal E is just a
// digit, so the plus in "$1e+5" is an operator.
TEST(Tokenizer, NumberShapes) {
  ExpectScans({
      {"0 007 1234567890", {Num("0"), Num("007"), Num("1234567890")}},
      {"1.5e+3", {Num("1.5e+3")}},
      {"1e5", {Num("1e5")}},
      {"1E-5", {Num("1E-5")}},
      {"1.5E10x", {Num("1.5E10"), Id("x")}},
      {"1.", {Num("1.")}},
      {"1.x", {Num("1."), Id("x")}},
      {"1..2", {Num("1."), Unknown("."), Num("2")}},
      {"1.2.3", {Num("1.2"), Unknown("."), Num("3")}},
      {"1.e5", {Num("1.e5")}},
      {"2east", {Num("2e"), Id("ast")}},
      {"2e-x", {Num("2e-"), Id("x")}},
      {"2e", {Num("2e")}},
      {"2e+", {Num("2e+")}},
      {"2e 5", {Num("2e"), Num("5")}},
      {"2e--5", {Num("2e-"), Op(ptSub, "-"), Num("5")}},
      {"2e5e5", {Num("2e5"), Id("e5")}},
      {"2e5.5", {Num("2e5"), Unknown("."), Num("5")}},
      {".5", {Unknown("."), Num("5")}},
      {"1,5", {Num("1"), Unknown(","), Num("5")}},
      {"$1E5", {Num("$1E5")}},
      {"$ff $FF $0123456789abcdefABCDEF", {Num("$ff"), Num("$FF"), Num("$0123456789abcdefABCDEF")}},
      {"$", {Num("$")}},
      {"$ 1", {Num("$"), Num("1")}},
      {"$G", {Num("$"), Id("G")}},
      {"$$1", {Num("$"), Num("$1")}},
      {"$1.5", {Num("$1"), Unknown("."), Num("5")}},
      {"$1e+5", {Num("$1e"), Op(ptAdd, "+"), Num("5")}},
      {"$fg", {Num("$f"), Id("g")}},
  });
}

// What a byte is on its own, by the character classes of the language.
bool IsIdentStart(int b) { return (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') || b == '_'; }
bool IsDigit(int b) { return b >= '0' && b <= '9'; }
bool IsHexDigit(int b) { return IsDigit(b) || (b >= 'A' && b <= 'F') || (b >= 'a' && b <= 'f'); }
// Expects a byte as 0 to 255. A negative value from a signed char would wrongly count as a blank,
// which is why the loops below run over int.
bool IsBlank(int b) { return b <= 32; }
// ptNone stands for "not an operator character"; the callers test for it before they build a step.
TParseTokenKind OperatorKind(int b) {
  switch (b) {
    case '(':
      return ptLParen;
    case ')':
      return ptRParen;
    case '*':
      return ptMul;
    case '+':
      return ptAdd;
    case '-':
      return ptSub;
    case '/':
      return ptFDiv;
    default:
      return ptNone;
  }
}

// The steps for a token boundary at byte `b`, followed by a scan of `rest` (a digit string).
std::vector<TStep> BoundaryAt(int b, const std::string& rest) {
  // Two conditions hold for callers: `b` must not continue the token in front of it, and it must
  // not be a digit, since digits have no case here. Each caller filters those bytes out first.
  const std::string s(1, static_cast<char>(b));
  if (IsBlank(b)) return {Num(rest)};
  // Since `rest` consists of digits, '$' and identifier letters swallow it into their own token,
  // while an operator or unknown byte leaves it as a separate number.
  if (b == '$') return {Num("$" + rest)};
  if (IsIdentStart(b)) return {Id(s + rest)};
  if (OperatorKind(b) != ptNone) return {Op(OperatorKind(b), s), Num(rest)};
  return {Unknown(s), Num(rest)};
}

// Takes the head by value, so the caller's vector stays unchanged while the copy is extended.
std::vector<TStep> Join(std::vector<TStep> head, const std::vector<TStep>& tail) {
  head.insert(head.end(), tail.begin(), tail.end());
  return head;
}

TEST(Tokenizer, EveryByteAtTheStartOfAToken) {
  for (int b = 0; b < 256; ++b) {
    const std::string text(1, static_cast<char>(b));
    std::vector<TStep> expected;
    // The order of tests mirrors one decision per byte. A lone '$' or digit is already a complete
    // number token.
    if (IsBlank(b)) {
      expected = {};
    } else if (IsIdentStart(b)) {
      expected = {Id(text)};
    } else if (IsDigit(b) || b == '$') {
      expected = {Num(text)};
    } else if (OperatorKind(b) != ptNone) {
      expected = {Op(OperatorKind(b), text)};
    } else {
      expected = {Unknown(text)};
    }
    EXPECT_EQ(Scan(text), expected) << "byte " << b;
    // Followed by more text, the byte behaves the same and the scan goes on behind it.
    EXPECT_EQ(Scan(text + " 7"), Join(expected, {Num("7")})) << "byte " << b << " then ' 7'";
  }
}

TEST(Tokenizer, EveryByteInsideAnIdentifier) {
  for (int b = 0; b < 256; ++b) {
    const std::string s(1, static_cast<char>(b));
    // With '+' the input is "a+9" and gives three steps. With '$' it is "a$9" and gives two,
    // because '$' takes the 9 with it. A letter or digit keeps all three bytes in one identifier.
    const std::vector<TStep> expected = IsIdentStart(b) || IsDigit(b)
                                            ? std::vector<TStep>{Id("a" + s + "9")}
                                            : Join({Id("a")}, BoundaryAt(b, "9"));
    EXPECT_EQ(Scan("a" + s + "9"), expected) << "byte " << b;
  }
}

TEST(Tokenizer, EveryByteInsideADecimalNumber) {
  for (int b = 0; b < 256; ++b) {
    const std::string s(1, static_cast<char>(b));
    std::vector<TStep> expected;
    // The point and the exponent letter continue a number, as in "1.2" and "1e2". Other letters
    // end it: "1x2" becomes the number 1 and the identifier x2.
    if (IsDigit(b) || b == '.' || b == 'e' || b == 'E')
      expected = {Num("1" + s + "2")};
    else
      expected = Join({Num("1")}, BoundaryAt(b, "2"));
    EXPECT_EQ(Scan("1" + s + "2"), expected) << "byte " << b;
  }
}

TEST(Tokenizer, EveryByteInsideAHexadecimalNumber) {
  for (int b = 0; b < 256; ++b) {
    const std::string s(1, static_cast<char>(b));
    // Only hexadecimal digits continue the token: "$f1" is one number, while "$g1" is "$" followed
    // by the identifier g1. A second '$' starts a new number, giving "$" and "$1".
    const std::vector<TStep> expected = IsHexDigit(b) ? std::vector<TStep>{Num("$" + s + "1")}
                                                      : Join({Num("$")}, BoundaryAt(b, "1"));
    EXPECT_EQ(Scan("$" + s + "1"), expected) << "byte " << b;
  }
}

TEST(Tokenizer, EveryByteAfterAnExponentLetter) {
  for (int b = 0; b < 256; ++b) {
    const std::string s(1, static_cast<char>(b));
    std::vector<TStep> expected;
    // Directly behind the letter a sign still belongs to the number, as in "1e+2". A point or a
    // second exponent letter does not: "1e.2" gives "1e", an unknown character and 2.
    if (IsDigit(b) || b == '+' || b == '-')
      expected = {Num("1e" + s + "2")};
    else
      expected = Join({Num("1e")}, BoundaryAt(b, "2"));
    EXPECT_EQ(Scan("1e" + s + "2"), expected) << "byte " << b;
  }
}

TEST(Tokenizer, NewParseStreamHoldsEmptyTokensAndReadsNothing) {
  TWatchedStream source("xx 12");
  // Moves the stream to the '1', past the "xx ", without counting as a seek; the count is expected
  // to be zero further down.
  source.SetInnerPosition(3);
  Classes::TPersistent component;
  TParseStream parser(&component, &source);
  EXPECT_EQ(parser.FComponent, &component);
  EXPECT_EQ(parser.FStream, &source);
  EXPECT_EQ(parser.FValue, 0);
  EXPECT_EQ(parser.FToken.Kind, ptNone);
  EXPECT_EQ(parser.FToken.Text, "");
  EXPECT_EQ(parser.FBackupToken.Kind, ptNone);
  EXPECT_EQ(parser.FBackupToken.Text, "");
  // Neither counter can be negative, so a sum of zero means that construction touched the stream
  // in no way.
  EXPECT_EQ(source.Reads + source.Seeks, 0);
  // Tokenizing starts where the wrapped stream stands.
  ASSERT_TRUE(parser.GetToken());
  EXPECT_EQ(TStep(parser.FToken.Kind, parser.FToken.Text), Num("12"));
}

TEST(Tokenizer, EndOfInputLeavesTheTokenTextAsItWas) {
  Classes::TStringStream source("abc");
  TParseStream parser(nullptr, &source);
  ASSERT_TRUE(parser.GetToken());
  EXPECT_TRUE(parser.IsEof());
  // The end of "abc" was found by trying to read on, which must leave the position at the end of
  // the text.
  EXPECT_EQ(source.GetPosition(), 3);
  // Repeated calls must be stable: the kind stays ptEOF and the last token's text is not cleared.
  for (int i = 0; i < 3; ++i) {
    EXPECT_FALSE(parser.GetToken());
    EXPECT_EQ(parser.FToken.Kind, ptEOF);
    EXPECT_EQ(parser.FToken.Text, "abc");
  }
}

// After each token the wrapped stream stands directly behind the token's last character.
TEST(Tokenizer, StreamStandsBehindEachToken) {
  const struct {
    std::string Text;
    std::vector<int> Positions;  // after each GetToken, the last one reporting the end
  } table[] = {
      {"12 + ab", {2, 4, 7, 7}}, {"  12  ", {4, 6}}, {"1.5e+3x", {6, 7, 7}}, {"2east", {2, 5, 5}},
      {"2e-x", {3, 4, 4}},       {"$1G", {2, 3, 3}}, {"(x)", {1, 2, 3, 3}},  {"1..2", {2, 3, 4, 4}},
  };
  for (const auto& c : table) {
    Classes::TStringStream source(c.Text);
    TParseStream parser(nullptr, &source);
    std::vector<int> positions;
    // One GetToken for each expected position. In "12 + ab" the positions 2, 4 and 7 lie behind
    // "12", "+" and "ab", and the last call finds the end at 7.
    for (std::size_t i = 0; i < c.Positions.size(); ++i) {
      try {
        // An unknown character raises, but the position behind it still counts. In "1..2" the
        // second call raises at the lone point and leaves the stream at 3.
        parser.GetToken();
      } catch (const SysUtils::Exception&) {
      }
      positions.push_back(source.GetPosition());
    }
    EXPECT_EQ(positions, c.Positions) << "input: '" << c.Text << "'";
  }
}

// The tokenizer keeps no buffer: it reads one byte per call and gives a byte back by stepping the
// wrapped stream back one position, so every byte read and not given back is one character.
TEST(Tokenizer, ReadsOneByteAtATimeAndStepsBackByOne) {
  for (const std::string& text :
       std::vector<std::string>{"12 + ab", "1.5e+3 * $FF - (x div 2)", "2east 2e-x $G 1.x", "  ",
                                "", "not Left shl 3"}) {
    TWatchedStream source(text);
    TParseStream parser(nullptr, &source);
    int tokens = 0;
    while (parser.GetToken()) ++tokens;
    EXPECT_EQ(source.ReadsOfOtherCounts, 0) << text;
    // A byte given back is delivered a second time later, so it adds one to both counters and
    // drops out of the difference. What remains is each byte of the text once.
    EXPECT_EQ(source.BytesDelivered - source.StepsBack, static_cast<int>(text.size())) << text;
    EXPECT_EQ(source.Writes, 0) << text;
    EXPECT_EQ(source.InnerPosition(), static_cast<int>(text.size())) << text;
  }
}

// Only the string stream itself is read through its functions by name; a class derived from it
// may override them, and then its overrides are what the tokenizer calls, byte by byte.
TEST(Tokenizer, AStreamDerivedFromTheStringStreamIsReadThroughItsOverrides) {
  class TCountingStringStream : public Classes::TStringStream {
   public:
    using Classes::TStringStream::TStringStream;
    // Counts and then passes the call on, so the stream behaves exactly as its base does and only
    // the route taken is observed.
    System::Longint Read(void* buffer, System::Longint count) override {
      ++Reads;
      return Classes::TStringStream::Read(buffer, count);
    }
    System::Longint Seek(System::Longint offset, System::Word origin) override {
      ++Seeks;
      return Classes::TStringStream::Seek(offset, origin);
    }
    int Reads = 0;
    int Seeks = 0;
  };
  const std::string text = "12 + ab * (3.5e-2)";
  TCountingStringStream source(text);
  TParseStream parser(nullptr, &source);
  std::vector<TStep> steps;
  while (parser.GetToken()) steps.push_back({parser.FToken.Kind, parser.FToken.Text});
  // Scan uses the plain string stream, so this compares the two ways of reading token by token.
  EXPECT_EQ(steps, Scan(text));
  // More reads than bytes are expected because bytes given back, such as the blank after "12", are
  // read again, and the end has to be read for as well.
  EXPECT_GT(source.Reads, static_cast<int>(text.size()));
  EXPECT_GT(source.Seeks, 0);
}

// The wrapped stream is the field FStream: pointed at another stream after construction, the
// tokenizer reads that one.
TEST(Tokenizer, ReadsTheStreamThatFStreamNamesNow) {
  Classes::TStringStream first("1 + 2");
  TWatchedStream second("ab * 3");
  TParseStream parser(nullptr, &first);
  ASSERT_TRUE(parser.GetToken());
  EXPECT_EQ(TStep(parser.FToken.Kind, parser.FToken.Text), Num("1"));
  // The switch happens between two tokens with nothing pushed back, so the next byte must come
  // from the new stream.
  parser.FStream = &second;
  std::vector<TStep> steps;
  while (parser.GetToken()) steps.push_back({parser.FToken.Kind, parser.FToken.Text});
  EXPECT_EQ(steps, (std::vector<TStep>{Id("ab"), Op(ptMul, "*"), Num("3")}));
  EXPECT_GT(second.Reads, 0);
  // The blank behind "1" was read and given back before the switch, and nothing moved the first
  // stream afterwards.
  EXPECT_EQ(first.GetPosition(), 1);
}

// The calls build on each other's position: the read ends at 3, the seek goes back to 1, and
// writing two bytes from there ends at 3 again. The write replaces bytes inside the text, so the
// size stays 6.
TEST(Tokenizer, ForwardingReadWriteAndSeekReachTheWrappedStream) {
  TWatchedStream source("abcdef");
  TParseStream parser(nullptr, &source);
  char buffer[3] = {};
  EXPECT_EQ(parser.Read(buffer, 3), 3);
  EXPECT_EQ(std::string(buffer, 3), "abc");
  EXPECT_EQ(source.Reads, 1);
  EXPECT_EQ(parser.Seek(1, Classes::soFromBeginning), 1);
  EXPECT_EQ(source.InnerPosition(), 1);
  EXPECT_EQ(parser.Write("XY", 2), 2);
  EXPECT_EQ(source.Writes, 1);
  EXPECT_EQ(parser.GetPosition(), 3);
  EXPECT_EQ(parser.Seek(0, Classes::soFromEnd), 6);
  // SetSize is the stream base's and is not forwarded.
  parser.SetSize(0);
  EXPECT_EQ(source.GetSize(), 6);
}

TEST(BackupToken, ReplaysTheTokenWithoutTouchingTheStream) {
  TWatchedStream source("Left + 2");
  TParseStream parser(nullptr, &source);
  ASSERT_TRUE(parser.GetToken());
  ASSERT_TRUE(parser.GetToken());
  parser.BackupToken();
  EXPECT_EQ(TStep(parser.FBackupToken.Kind, parser.FBackupToken.Text), Op(ptAdd, "+"));
  EXPECT_EQ(TStep(parser.FToken.Kind, parser.FToken.Text), Op(ptAdd, "+"));
  // Taken after the push-back, so equal counts later mean that the replay made no stream call.
  const int reads = source.Reads, seeks = source.Seeks;
  // Overwriting the current token shows that the replay copies the slot, text included.
  parser.FToken = {ptNumber, "junk"};
  ASSERT_TRUE(parser.GetToken());
  EXPECT_EQ(TStep(parser.FToken.Kind, parser.FToken.Text), Op(ptAdd, "+"));
  // Replaying empties the slot by setting its kind to ptNone, which makes a further push-back
  // possible.
  EXPECT_EQ(parser.FBackupToken.Kind, ptNone);
  EXPECT_EQ(source.Reads, reads);
  EXPECT_EQ(source.Seeks, seeks);
  // The slot is empty again: the next token comes from the stream.
  ASSERT_TRUE(parser.GetToken());
  EXPECT_EQ(TStep(parser.FToken.Kind, parser.FToken.Text), Num("2"));
  EXPECT_FALSE(parser.GetToken());
}

// The slot counts as full whenever its kind is not ptNone, so ptEOF can be stored as well. The
// replay must then return false just as the original call did.
TEST(BackupToken, APushedBackEndOfInputIsReportedAsTheEnd) {
  Classes::TStringStream source("7");
  TParseStream parser(nullptr, &source);
  ASSERT_TRUE(parser.GetToken());
  ASSERT_FALSE(parser.GetToken());
  parser.BackupToken();
  EXPECT_FALSE(parser.GetToken());
  EXPECT_EQ(parser.FToken.Kind, ptEOF);
  EXPECT_EQ(parser.FBackupToken.Kind, ptNone);
}

TEST(BackupToken, SecondPushBackFailsTheAssertionAndKeepsTheSlot) {
  Classes::TStringStream source("a b");
  TParseStream parser(nullptr, &source);
  ASSERT_TRUE(parser.GetToken());
  parser.BackupToken();
  // Makes the current token differ from the stored one. Had the second push-back overwritten the
  // slot before failing, the checks below would find "other" in place of "a".
  parser.FToken = {ptNumber, "other"};
  try {
    parser.BackupToken();
    FAIL() << "a second push-back must fail";
  } catch (const SysUtils::EAssertionFailed& e) {
    EXPECT_EQ(e.AssertMessage(),
              "Internal error in TParseStream.BackupToken: attempt to push back multiple tokens");
    EXPECT_EQ(e.AssertMessage(), System::LoadResString(SBackupTokenTwice));
    // Unit name and line number are compared as literals, so a change to the tokenizer has to keep
    // reporting these values.
    EXPECT_EQ(e.UnitName(), "Quorvel");
    EXPECT_EQ(e.LineNumber(), 105);
    // The full message may carry more than the assertion's own text, so only containment is
    // checked.
    EXPECT_NE(e.Message().find(e.AssertMessage()), std::string::npos) << e.Message();
  }
  EXPECT_EQ(TStep(parser.FBackupToken.Kind, parser.FBackupToken.Text), Id("a"));
  // The failed call must leave the parser usable: the first pushed-back token is still replayed.
  ASSERT_TRUE(parser.GetToken());
  EXPECT_EQ(TStep(parser.FToken.Kind, parser.FToken.Text), Id("a"));
}

// An exception of the wrapped stream's own reaches the caller as it was raised.
struct TForeignFailure {
  int Code;
};

TEST(WrappedStream, ExceptionsOfReadAndSeekPassUnchanged) {
  const std::string text = "12 + ab * (3.5e-2)";
  // How many calls a whole scan makes, so that every one of them gets its turn to fail.
  TWatchedStream probe(text);
  {
    TParseStream parser(nullptr, &probe);
    while (parser.GetToken()) {
    }
  }
  // Both counts bound the loops below. If the scan made no seeks, the second loop would run zero
  // times and the test would pass without checking anything.
  ASSERT_GT(probe.Reads, static_cast<int>(text.size()));
  ASSERT_GT(probe.Seeks, 0);

  // A position of 0 switches off the failure for that kind of call, so each use makes exactly one
  // read or one seek fail. A new stream each time starts the call count afresh.
  auto scanFailing = [&](int readAt, int seekAt, std::function<void()> fail) {
    TWatchedStream source(text);
    source.FailWith(std::move(fail), readAt, seekAt);
    TParseStream parser(nullptr, &source);
    while (parser.GetToken()) {
    }
  };
  for (int n = 1; n <= probe.Reads; ++n) {
    try {
      scanFailing(n, 0, [] { throw SysUtils::EStreamError("The disk went away."); });
      ADD_FAILURE() << "read " << n << " did not fail";
    } catch (const SysUtils::Exception& e) {
      // The handler takes the base class, so the exact type is compared to notice an exception
      // that was wrapped or replaced on its way.
      EXPECT_EQ(typeid(e), typeid(SysUtils::EStreamError)) << "read " << n;
      EXPECT_EQ(e.Message(), "The disk went away.") << "read " << n;
    }
    try {
      scanFailing(n, 0, [] { throw TForeignFailure{42}; });
      ADD_FAILURE() << "read " << n << " did not fail";
    } catch (const TForeignFailure& e) {
      EXPECT_EQ(e.Code, 42);
    }
  }
  for (int n = 1; n <= probe.Seeks; ++n) {
    try {
      // A conversion error is chosen because that is the class which reading a string property
      // does catch and rewrite; coming from the stream it has to pass.
      scanFailing(0, n, [] { throw SysUtils::EConvertError("Seek refused."); });
      ADD_FAILURE() << "seek " << n << " did not fail";
    } catch (const SysUtils::Exception& e) {
      // Not even a conversion error is caught on the way.
      EXPECT_EQ(typeid(e), typeid(SysUtils::EConvertError)) << "seek " << n;
      EXPECT_EQ(e.Message(), "Seek refused.") << "seek " << n;
    }
    try {
      scanFailing(0, n, [] { throw std::runtime_error("foreign"); });
      ADD_FAILURE() << "seek " << n << " did not fail";
    } catch (const std::runtime_error& e) {
      EXPECT_STREQ(e.what(), "foreign");
    }
  }
}

TEST(WrappedStream, ExceptionsPassThroughParse) {
  TWatchedStream source("1 + 2 * 3");
  // The sixth read falls in the middle of the expression: its nine characters need at least nine
  // reads of one byte. The exception therefore crosses Parse itself and not only GetToken.
  source.FailWith([] { throw SysUtils::EStreamError("Gone."); }, 6, 0);
  Classes::TPersistent component;
  TParseStream parser(&component, &source);
  try {
    parser.Parse();
    FAIL() << "the failing read must end Parse";
  } catch (const SysUtils::EStreamError& e) {
    EXPECT_EQ(e.Message(), "Gone.");
  }
}

}  // namespace
}  // namespace EvaluatorTests
