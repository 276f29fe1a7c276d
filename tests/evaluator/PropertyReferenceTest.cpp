// Property references: every kind of published property read by name through a field and
// through a getter, the kinds that are refused, names as typed, conversion of string properties,
// exceptions of getters, and a fresh read at every occurrence.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <vector>

#include "EvaluatorSupport.h"
#include "LocaleScope.h"
#include "Quorvel.h"
#include "SysUtils.h"
#include "TypInfo.h"

// An enumeration with names but no numeric reading. It backs both a plain property and a set
// property, and the evaluator must refuse each of them as not numeric.
enum class TProbeColour : std::uint8_t { pcRed, pcGreen, pcBlue };
KESTRUM_ENUMERATION(TProbeColour, "pcRed", "pcGreen", "pcBlue");
enum class TProbePercent : std::uint8_t {};
// A subrange has no enumerators of its own, so a test makes its values with a cast, such as 42.
// Unlike the enumeration above, it must read as a number.
KESTRUM_SUBRANGE(TProbePercent, 0, 100);

namespace EvaluatorTests {
namespace {

using System::Extended;

// A conversion error of a class of its own, to show that the handler takes derived classes too.
class EProbeConvertError : public SysUtils::EConvertError {
 public:
  using SysUtils::EConvertError::EConvertError;
};

// A component with one published property of every kind, each numeric one also behind a getter.
// Not the shared gauge: every kind twice, through a field and a getter, and getters that count
// their reads or raise on demand.
class TProbe : public Classes::TPersistent {
  // Has to declare StaticClassInfo, because that function is defined outside the class further
  // down.
  KESTRUM_CLASS_INFO
 public:
  System::Integer FInt = 0;
  System::Byte FByte = 0;
  System::Word FWord = 0;
  System::Cardinal FCardinal = 0;
  System::Smallint FSmallint = 0;
  System::Shortint FShortint = 0;
  System::Char FChar = 0;
  System::WideChar FWideChar = 0;
  System::Single FSingle = 0;
  System::Double FDouble = 0;
  System::Extended FExtended = 0;
  System::Comp FComp;
  System::Currency FCurrency;
  TProbePercent FPercent{};
  std::string FStr;
  System::ShortString FShort;
  System::WideString FWide;
  TProbeColour FColour = TProbeColour::pcRed;
  bool FFlag = false;
  TypInfo::TSet<TProbeColour> FColours;
  Classes::TPersistent* FLink = nullptr;
  TypInfo::TMethod FOnChange;
  System::Int64 FBig = 0;
  System::Integer FHidden = 7;  // not published
  // Published under the name "Shl", which is also an operator word. The value 3 shows that a
  // direct lookup really reached this field.
  System::Integer FKeyword = 3;

  System::Integer GetInt() const { return FInt; }
  System::Byte GetByte() const { return FByte; }
  System::Word GetWord() const { return FWord; }
  System::Cardinal GetCardinal() const { return FCardinal; }
  System::Smallint GetSmallint() const { return FSmallint; }
  System::Shortint GetShortint() const { return FShortint; }
  System::Char GetChar() const { return FChar; }
  System::WideChar GetWideChar() const { return FWideChar; }
  System::Single GetSingle() const { return FSingle; }
  System::Double GetDouble() const { return FDouble; }
  System::Extended GetExtended() const { return FExtended; }
  std::string GetStr() const { return FStr; }

  // Counts its reads, so a test sees every occurrence of the name read afresh.
  mutable int CountedReads = 0;
  // The getter is const, as the registration of the other getters has it, so the counter it raises
  // must be mutable.
  System::Integer GetCounted() const {
    ++CountedReads;
    return FInt;
  }

  // Getters that raise whatever the test asks for.
  std::function<void()> FRaise = [] {};
  // FRaise runs before the return, so a test that installs a throwing function gets its exception
  // from inside the property read. With the default empty function the getter simply yields 0.
  System::Integer GetRaisingInt() const {
    FRaise();
    return 0;
  }
  System::Double GetRaisingFloat() const {
    FRaise();
    return 0;
  }
  // Returns text that converts, so that once FRaise does nothing the whole path through the string
  // conversion succeeds and gives 1.
  std::string GetRaisingStr() const {
    FRaise();
    return "1";
  }
};

// Ties the published names to the members. The evaluator sees only the names listed here: FHidden
// is left out on purpose of the negative tests, and the "Field" and "Getter" endings matter
// because the table test builds names from them.
const TypInfo::TTypeInfo* TProbe::StaticClassInfo() {
  // A function-local static is built on the first call and shared by later ones, so each caller
  // gets the same pointer.
  static const TypInfo::PTypeInfo info =
      TypInfo::TClassBuilder<TProbe>("TProbe", Classes::TPersistent::StaticClassInfo(),
                                     "EvaluatorTests")
          .Field("IntField", &TProbe::FInt)
          .Field("ByteField", &TProbe::FByte)
          .Field("WordField", &TProbe::FWord)
          .Field("CardinalField", &TProbe::FCardinal)
          .Field("SmallintField", &TProbe::FSmallint)
          .Field("ShortintField", &TProbe::FShortint)
          .Field("CharField", &TProbe::FChar)
          .Field("WideCharField", &TProbe::FWideChar)
          .Field("SingleField", &TProbe::FSingle)
          .Field("DoubleField", &TProbe::FDouble)
          .Field("ExtendedField", &TProbe::FExtended)
          .Field("CompField", &TProbe::FComp)
          .Field("CurrencyField", &TProbe::FCurrency)
          .Field("PercentField", &TProbe::FPercent)
          .Field("StrField", &TProbe::FStr)
          .Field("ShortField", &TProbe::FShort)
          .Field("WideField", &TProbe::FWide)
          .Field("Colour", &TProbe::FColour)
          .Field("Flag", &TProbe::FFlag)
          .Field("Colours", &TProbe::FColours)
          .Field("Link", &TProbe::FLink)
          .Field("OnChange", &TProbe::FOnChange)
          .Field("Big", &TProbe::FBig)
          .Field("Shl", &TProbe::FKeyword)
          .ReadOnly("IntGetter", &TProbe::GetInt)
          .ReadOnly("ByteGetter", &TProbe::GetByte)
          .ReadOnly("WordGetter", &TProbe::GetWord)
          .ReadOnly("CardinalGetter", &TProbe::GetCardinal)
          .ReadOnly("SmallintGetter", &TProbe::GetSmallint)
          .ReadOnly("ShortintGetter", &TProbe::GetShortint)
          .ReadOnly("CharGetter", &TProbe::GetChar)
          .ReadOnly("WideCharGetter", &TProbe::GetWideChar)
          .ReadOnly("SingleGetter", &TProbe::GetSingle)
          .ReadOnly("DoubleGetter", &TProbe::GetDouble)
          .ReadOnly("ExtendedGetter", &TProbe::GetExtended)
          .ReadOnly("StrGetter", &TProbe::GetStr)
          .ReadOnly("Counted", &TProbe::GetCounted)
          .ReadOnly("RaisingInt", &TProbe::GetRaisingInt)
          .ReadOnly("RaisingFloat", &TProbe::GetRaisingFloat)
          .ReadOnly("RaisingStr", &TProbe::GetRaisingStr)
          .Build();
  return info;
}

// A descendant: its own property beside everything it inherits.
class TProbeChild : public TProbe {
  KESTRUM_CLASS_INFO
 public:
  System::Integer FChildOnly = 0;
};

const TypInfo::TTypeInfo* TProbeChild::StaticClassInfo() {
  // Passing the parent's class information links the two classes. Without it a lookup on a child
  // object could not reach IntField, which is registered only for TProbe.
  static const TypInfo::PTypeInfo info =
      TypInfo::TClassBuilder<TProbeChild>("TProbeChild", TProbe::StaticClassInfo(),
                                          "EvaluatorTests")
          .Field("ChildOnly", &TProbeChild::FChildOnly)
          .Build();
  return info;
}

// Reads `name` through GetProperty, the way an identifier token reaches it; exceptions escape.
Extended ReadRaw(TProbe& probe, const std::string& name) {
  // The name goes straight to GetProperty, so the stream serves only to construct the parser. This
  // is also why "Shl" can be read here although the tokenizer would take it for an operator.
  Classes::TStringStream source("");
  Quorvel::TParseStream parser(&probe, &source);
  return parser.GetProperty(name);
}

// The same read with its result or exception turned into a TOutcome, so that both can be compared
// with one EXPECT_EQ. Tests that must see the exact exception type call ReadRaw instead.
TOutcome Read(TProbe& probe, const std::string& name) {
  return Capture([&] { return Value(ReadRaw(probe, name)); });
}

// The message that the class library's conversion gives for `text`, with the property suffix.
TOutcome ConversionError(const std::string& text, const std::string& name) {
  // The expected message is taken from StrToFloat itself rather than written out. It therefore
  // depends on the decimal separator in force, and must be computed while the same settings apply
  // as during the read under test.
  try {
    SysUtils::StrToFloat(text);
  } catch (const SysUtils::EConvertError& e) {
    return Raised("EConvertError", e.Message() + " in property '" + name + "'");
  }
  // Reached only when the text does convert. A badly chosen row then fails the test instead of
  // comparing against a meaningless outcome.
  ADD_FAILURE() << "'" << text << "' converts";
  return {};
}

// The name is expected exactly as the caller typed it, not in its published spelling: reading
// "FLAG" must complain about 'FLAG'.
TOutcome NotNumeric(const std::string& name) {
  return Error("Property '" + name + "' is not numeric");
}
TOutcome NoSuchProperty(const std::string& name) {
  return Error("No property named '" + name + "'");
}

// Each row is read twice, through Kind + "Field" and Kind + "Getter", so a new kind needs both
// published names. The rows favour the ends of each range, where a wrong width or sign shows: a
// Shortint of -128 must not come back as 128, nor a Char of 0xFF as -1. Single and Double rows
// expect the stored value widened, so 0.1f is compared with the float's own value and not with
// 0.1L.
TEST(PropertyReference, EveryNumericKindThroughAFieldAndAGetter) {
  const struct {
    std::string Kind;
    std::function<void(TProbe&)> Store;
    Extended Expected;
  } table[] = {
      {"Int", [](TProbe& p) { p.FInt = -5; }, -5},
      {"Int", [](TProbe& p) { p.FInt = -2147483647 - 1; }, -2147483648.0L},
      {"Int", [](TProbe& p) { p.FInt = 2147483647; }, 2147483647},
      {"Byte", [](TProbe& p) { p.FByte = 0; }, 0},
      {"Byte", [](TProbe& p) { p.FByte = 255; }, 255},
      {"Word", [](TProbe& p) { p.FWord = 65535; }, 65535},
      {"Smallint", [](TProbe& p) { p.FSmallint = -32768; }, -32768},
      {"Smallint", [](TProbe& p) { p.FSmallint = 32767; }, 32767},
      {"Shortint", [](TProbe& p) { p.FShortint = -128; }, -128},
      {"Shortint", [](TProbe& p) { p.FShortint = 127; }, 127},
      {"Cardinal", [](TProbe& p) { p.FCardinal = 2147483647; }, 2147483647},
      // Read as its true unsigned value, not wrapped to a negative number.
      {"Cardinal", [](TProbe& p) { p.FCardinal = 2147483648u; }, 2147483648.0L},
      {"Cardinal", [](TProbe& p) { p.FCardinal = 4294967295u; }, 4294967295.0L},
      {"Char", [](TProbe& p) { p.FChar = 'A'; }, 65},
      {"Char", [](TProbe& p) { p.FChar = '\xFF'; }, 255},
      {"WideChar", [](TProbe& p) { p.FWideChar = u'\u20AC'; }, 8364},
      {"WideChar", [](TProbe& p) { p.FWideChar = 0xFFFF; }, 65535},
      {"Single", [](TProbe& p) { p.FSingle = 0.1f; }, static_cast<Extended>(0.1f)},
      {"Double", [](TProbe& p) { p.FDouble = 0.1; }, static_cast<Extended>(0.1)},
      {"Double", [](TProbe& p) { p.FDouble = -1e300; }, static_cast<Extended>(-1e300)},
      {"Extended", [](TProbe& p) { p.FExtended = 0.1L; }, 0.1L},
      // The full 64-bit significand survives the reference.
      {"Extended", [](TProbe& p) { p.FExtended = 1 + 0x1p-63L; }, 1 + 0x1p-63L},
      {"Str", [](TProbe& p) { p.FStr = "12.5"; }, 12.5},
      {"Str", [](TProbe& p) { p.FStr = " 12.5 "; }, 12.5},
      {"Str", [](TProbe& p) { p.FStr = "-5"; }, -5},
      {"Str", [](TProbe& p) { p.FStr = "1e3"; }, 1000},
      {"Str", [](TProbe& p) { p.FStr = "0.1"; }, 0.1L},
  };
  for (const auto& row : table) {
    // A new object for each row keeps a value stored by one row from hiding a failed store in the
    // next.
    TProbe probe;
    row.Store(probe);
    for (const char* via : {"Field", "Getter"}) {
      const std::string name = row.Kind + via;
      EXPECT_EQ(Read(probe, name), Value(row.Expected)) << name;
    }
  }
}

// These kinds are published as fields only, so they have no getter names and cannot join the table
// above.
TEST(PropertyReference, FloatKindsOutsideTheEditorsAndSubrangesAreNumericToo) {
  TProbe probe;
  probe.FComp = System::Comp{-123456789012};
  probe.FCurrency = System::Currency{123456};
  probe.FPercent = static_cast<TProbePercent>(42);
  probe.FShort = System::ShortString{"2.25"};
  probe.FWide = u"-0.5";
  EXPECT_EQ(Read(probe, "CompField"), Value(-123456789012.0L));
  // The property information is checked first because the next line hands it to GetFloatProp. The
  // expected currency value comes from that function, so the test does not depend on how the
  // constructor scales its argument.
  const TypInfo::PPropInfo currency = TypInfo::GetPropInfo(&probe, "CurrencyField");
  ASSERT_NE(currency, nullptr);
  EXPECT_EQ(Read(probe, "CurrencyField"), Value(TypInfo::GetFloatProp(&probe, currency)));
  EXPECT_EQ(Read(probe, "PercentField"), Value(42));
  EXPECT_EQ(Read(probe, "ShortField"), Value(2.25));
  EXPECT_EQ(Read(probe, "WideField"), Value(-0.5));
}

// A string property must hold one complete number; it is not evaluated as an expression, so "1+2"
// fails. The rules also differ from those for tokens: "$10" and "1." are number tokens to the
// tokenizer, yet as property text they are refused.
TEST(PropertyReference, StringTextThatIsNotOneNumberIsAConversionError) {
  for (const std::string text : {"", "abc", "1+2", "$10", "1e5000", "12.5x", "1.", " ", "- 5"}) {
    TProbe probe;
    probe.FStr = text;
    probe.FShort = System::ShortString{text};
    // Widens byte by byte, which is enough because the texts above are plain ASCII.
    probe.FWide = std::u16string(text.begin(), text.end());
    for (const std::string name :
         {"StrField", "strfield", "StrGetter", "ShortField", "WIDEFIELD"}) {
      const TOutcome outcome = Read(probe, name);
      // Names such as "strfield" and "WIDEFIELD" also check that the suffix repeats the spelling
      // used in the read.
      EXPECT_EQ(outcome, ConversionError(text, name)) << name << " = '" << text << "'";
    }
  }
}

TEST(PropertyReference, DecimalSeparatorOfTheSettingsAppliesToStringProperties) {
  // The scope object must outlive the reads and also the calls of ConversionError, which convert
  // under the same setting.
  const TestSupport::TDecimalSeparatorScope comma(',');
  TProbe probe;
  probe.FStr = "12,5";
  EXPECT_EQ(Read(probe, "StrField"), Value(12.5));
  // Number tokens keep the point whatever the settings say.
  EXPECT_EQ(Evaluate("StrField + 1.5", &probe), Value(14));
  // With a comma as separator the point is no longer accepted, so text that converts under the
  // usual setting now raises.
  probe.FStr = "12.5";
  EXPECT_EQ(Read(probe, "StrField"), ConversionError("12.5", "StrField"));
}

// "Big" is refused although it holds an integer, so being a number in C++ does not decide the
// matter; the property's kind does. The differently cased names show that a refused property is
// still found first, since otherwise the error would be the one for a missing name.
TEST(PropertyReference, KindsThatAreNotNumeric) {
  TProbe probe;
  for (const std::string name :
       {"Colour", "Flag", "Colours", "Link", "OnChange", "Big", "FLAG", "big", "onchange"}) {
    EXPECT_EQ(Read(probe, name), NotNumeric(name)) << name;
  }
}

// The names near "IntField" check that a lookup needs the whole name: one is a letter short, one a
// letter long and one has an extra underscore. "FHidden" is a member but not registered, and
// "ChildOnly" belongs to the descendant, which an object of the base class does not have.
TEST(PropertyReference, NamesWithoutAPublishedProperty) {
  TProbe probe;
  for (const std::string name : {"Hidden", "FHidden", "NoSuchThing", "IntFiel", "IntFieldX",
                                 "ChildOnly", "_", "Int_Field"}) {
    EXPECT_EQ(Read(probe, name), NoSuchProperty(name)) << name;
  }
}

TEST(PropertyReference, NamesMatchWithoutRegardToCase) {
  TProbe probe;
  probe.FInt = 75;
  for (const std::string name : {"IntField", "intfield", "INTFIELD", "iNtFiElD"})
    EXPECT_EQ(Read(probe, name), Value(75)) << name;
  // Worked through: 75 div 2 is 37, and $10 is hexadecimal 16, which makes 53.
  EXPECT_EQ(Evaluate("intfield div 2 + $10", &probe), Value(53));
  EXPECT_EQ(Evaluate("2 * intFIELD", &probe), Value(150));
  EXPECT_EQ(Evaluate("intfield + nosuch", &probe), NoSuchProperty("nosuch"));
}

// The pointer has the base type, so only the object's own class information can lead to ChildOnly.
// IntField comes from the ancestor, and 4 * 6 gives 24.
TEST(PropertyReference, TheObjectsActualClassIsSearchedWithItsAncestors) {
  TProbeChild child;
  child.FInt = 4;
  child.FChildOnly = 6;
  Classes::TPersistent* component = &child;
  EXPECT_EQ(Evaluate("IntField * ChildOnly", component), Value(24));
  EXPECT_EQ(Evaluate("ChildOnly", component), Value(6));
}

// Here no C++ member stands behind the properties, so the read has to work from the type
// information alone. The integer 40 times the converted text "2.5" gives 100, while the Boolean is
// refused as it is for a compiled class.
TEST(PropertyReference, ClassesDeclaredAtRunTime) {
  const TypInfo::PTypeInfo info = TypInfo::TRuntimeClassBuilder("TRuntimeProbe")
                                      .Add("Width", &TypInfo::Predefined::Integer)
                                      .Add("Label", &TypInfo::Predefined::AnsiString)
                                      .Add("Visible", &TypInfo::Predefined::Boolean)
                                      .Build();
  TypInfo::TRuntimeObject object(info);
  TypInfo::SetOrdProp(&object, TypInfo::GetPropInfo(info, "Width"), 40);
  TypInfo::SetStrProp(&object, TypInfo::GetPropInfo(info, "Label"), "2.5");
  EXPECT_EQ(Evaluate("width * label", &object), Value(100));
  EXPECT_EQ(Evaluate("Visible", &object), NotNumeric("Visible"));
}

// An operator word is never a property name, even where a property of that name exists.
TEST(PropertyReference, KeywordsAreNotPropertyNames) {
  TProbe probe;
  // The direct read proves that the property exists and is numeric, so the errors below can only
  // come from the tokenizer classing the word as an operator.
  EXPECT_EQ(Read(probe, "Shl"), Value(3));
  EXPECT_EQ(Evaluate("Shl", &probe), NoExpression());
  EXPECT_EQ(Evaluate("shl + 1", &probe), NoExpression());
}

TEST(PropertyReference, ANameUsedTwiceIsReadTwice) {
  TProbe probe;
  probe.FInt = 21;
  EXPECT_EQ(Evaluate("Counted + counted", &probe), Value(42));
  EXPECT_EQ(probe.CountedReads, 2);
  EXPECT_EQ(Evaluate("(Counted) * COUNTED - Counted", &probe), Value(21 * 21 - 21));
  // The counter is not reset in between: two reads from the first expression and three from the
  // second make 5.
  EXPECT_EQ(probe.CountedReads, 5);
}

// Derives from neither the class library's exceptions nor std::exception, so a handler written for
// those families would not match it.
struct TForeignFailure {
  std::string What;
};

TEST(PropertyReference, ExceptionsOfOrdinalAndFloatGettersPassUnchanged) {
  // The lower-case name checks that the spelling makes no difference to how exceptions pass.
  for (const std::string name : {"RaisingInt", "RaisingFloat", "raisingint"}) {
    TProbe probe;
    probe.FRaise = [] { throw EProbeConvertError("not now"); };
    try {
      ReadRaw(probe, name);
      ADD_FAILURE() << name << " did not raise";
    } catch (const SysUtils::EConvertError& e) {
      // Not even a conversion error is caught here: only a string's conversion is guarded.
      EXPECT_EQ(typeid(e), typeid(EProbeConvertError)) << name;
      EXPECT_EQ(e.Message(), "not now") << name;
    }
    // ReadRaw is not needed for this one, since Capture already records the class and message that
    // the comparison uses.
    probe.FRaise = [] { throw SysUtils::ERangeError("out of range"); };
    EXPECT_EQ(Read(probe, name), Raised("ERangeError", "out of range")) << name;
    probe.FRaise = [] { throw TForeignFailure{"foreign"}; };
    try {
      ReadRaw(probe, name);
      ADD_FAILURE() << name << " did not raise";
    } catch (const TForeignFailure& e) {
      EXPECT_EQ(e.What, "foreign");
    }
  }
}

// Covers the other side of the rule: for a string property the guard spans the getter as well as
// the conversion. A conversion error raised inside the getter is therefore replaced, which the
// exact typeid comparison detects, as a catch by base class would accept either type.
TEST(PropertyReference, OnlyConversionErrorsOfAStringGetterAreCaught) {
  TProbe probe;
  probe.FRaise = [] { throw EProbeConvertError("half a number"); };
  try {
    ReadRaw(probe, "RAISINGSTR");
    ADD_FAILURE() << "did not raise";
  } catch (const SysUtils::EConvertError& e) {
    // A new conversion error of the base class, carrying the caught message and the suffix.
    EXPECT_EQ(typeid(e), typeid(SysUtils::EConvertError));
    EXPECT_EQ(e.Message(), "half a number in property 'RAISINGSTR'");
  }
  // Other library errors and foreign exceptions must leave the same getter untouched and without
  // the suffix.
  probe.FRaise = [] { throw SysUtils::EOverflow("too big"); };
  EXPECT_EQ(Read(probe, "RaisingStr"), Raised("EOverflow", "too big"));
  probe.FRaise = [] { throw std::runtime_error("foreign"); };
  // Passing through Read shows that Capture lets an exception from outside the class library
  // escape.
  EXPECT_THROW(Read(probe, "RaisingStr"), std::runtime_error);
  // Back to an empty function, so the getter returns "1" and the same property reads normally
  // after the failures.
  probe.FRaise = [] {};
  EXPECT_EQ(Read(probe, "RaisingStr"), Value(1));
}

// A name is quoted whole up to 256 bytes; a longer one by its first 64 bytes, an ellipsis and its
// length, so that a message stays short whatever was typed. The message's own text is unchanged.
TEST(PropertyReference, ALongNameIsQuotedByItsStartAndItsLength) {
  const std::string ellipsis = "\xE2\x80\xA6";
  // Builds a name of cycling letters, so it is a single identifier, and name(64) is exactly the
  // first 64 bytes of any longer one. The expected quotation can thus be made by the same
  // function.
  const auto name = [](std::size_t length) {
    std::string text;
    for (std::size_t i = 0; i < length; ++i) text += static_cast<char>('a' + i % 26);
    return text;
  };
  const struct {
    std::size_t Length;
    std::string Quoted;
  } table[] = {
      {1, "a"},
      {256, name(256)},
      {257, name(64) + ellipsis + " (257 bytes)"},
      {20000, name(64) + ellipsis + " (20000 bytes)"},
  };
  // The rows 256 and 257 stand on both sides of the limit, where an error of one in the comparison
  // would show.
  for (const auto& c : table) {
    SCOPED_TRACE(c.Length);
    EXPECT_EQ(Evaluate(name(c.Length)), Error("No property named '" + c.Quoted + "'"));
  }
}

}  // namespace
}  // namespace EvaluatorTests
