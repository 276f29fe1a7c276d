// Type information: the predefined records, host types, property lookup and the Get/Set
// accessors over a compiled class that publishes a property of every kind.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "Classes.h"
#include "Raised.h"
#include "SysUtils.h"
#include "TypInfo.h"

using namespace TypInfo;
using Classes::TObject;
using Classes::TPersistent;
using System::Extended;
using SysUtils::EPropertyError;

namespace {
// The one-byte base type decides the storage recorded for the enumeration, which the host type
// test expects to be otUByte.
enum class TAnchorKind : std::uint8_t { akLeft, akTop, akRight, akBottom };
// It has no named values: it serves as a type distinct from Byte, so that it can have a record and
// bounds of its own.
enum class TPercent : std::uint8_t {};
}  // namespace

// The unnamed namespace is closed here and opened again below; within one source file both parts
// are the same namespace, so its types are visible in between. The names are listed in the order
// of their values, because an element's position is its ordinal: akLeft is 0 and akBottom is 3.
KESTRUM_ENUMERATION(TAnchorKind, "akLeft", "akTop", "akRight", "akBottom");
// The upper bound 100 is lower than the 255 that the storage can hold, so tests can tell declared
// bounds from storage bounds.
KESTRUM_SUBRANGE(TPercent, 0, 100);

namespace {

using TAnchors = TSet<TAnchorKind>;

class TSampleBase : public TPersistent {
  // The macro has to declare StaticClassInfo, since nothing else in the class does; the definition
  // follows after the namespace.
  KESTRUM_CLASS_INFO
 public:
  System::Integer FTag = 0;
};

// Publishes one field of every kind, getter-backed properties and a member that stays unpublished.
class TSample : public TSampleBase {
  KESTRUM_CLASS_INFO
 public:
  System::Integer FInteger = 0;
  System::Byte FByte = 0;
  System::Word FWord = 0;
  System::Cardinal FCardinal = 0;
  System::Smallint FSmallint = 0;
  System::Shortint FShortint = 0;
  System::Int64 FInt64 = 0;
  System::Char FChar = 0;
  System::WideChar FWideChar = 0;
  System::Boolean FBoolean = false;
  System::Single FSingle = 0;
  System::Double FDouble = 0;
  System::Extended FExtended = 0;
  System::Comp FComp;
  System::Currency FCurrency;
  System::ShortString FShortString;
  System::AnsiString FAnsiString;
  System::WideString FWideString;
  TAnchorKind FAnchor = TAnchorKind::akLeft;
  TAnchors FAnchors;
  // The type has no named value to start from, so the empty braces set it to zero.
  TPercent FPercent{};
  TPersistent* FPeer = nullptr;
  TMethod FOnChange;
  // It is left out of the class record on purpose: lookups of "Hidden" and "FHidden" must both
  // find nothing.
  System::Integer FHidden = 0;

  // Counts its calls, so a test can tell whether an accessor reads the property once, twice or
  // from a stored copy.
  System::Integer GetWidth() const {
    ++WidthReads;
    return FWidth;
  }
  void SetWidth(System::Integer value) { FWidth = value; }
  // Computed from the width and without a setter, which makes it the read-only case: a width of 4
  // gives an area of 10.
  Extended GetArea() const { return 2.5L * FWidth; }
  // Returns a reference where the other getters return a value, so the accessors are exercised
  // with both forms.
  const std::string& GetCaption() const { return FCaption; }
  void SetCaption(const std::string& value) { FCaption = value; }

  // Mutable because GetWidth is const and still has to count.
  mutable int WidthReads = 0;
  System::Integer FWidth = 0;
  std::string FCaption;
};

// Redeclares Width with another type and adds a property of its own. These samples are not the
// shared gauge: the lookup cases need that redeclaration and a getter that counts its reads.
class TDerivedSample : public TSample {
  KESTRUM_CLASS_INFO
 public:
  // Published as "WIDTH" beside the inherited FWidth, which stays in the object and can still be
  // reached through the record of TSample.
  System::Double FWideWidth = 0;
  System::Integer FExtra = 0;
};

}  // namespace

const TTypeInfo* TSampleBase::StaticClassInfo() {
  // The record is built on the first call and the same pointer is returned afterwards, so records
  // can be compared by address. Asking for the parent's record inside the expression ensures that
  // the ancestor is complete before this class is built on it.
  static const PTypeInfo info =
      TClassBuilder<TSampleBase>("TSampleBase", TPersistent::StaticClassInfo(), "Samples")
          .Field("Tag", &TSampleBase::FTag)
          .Build();
  return info;
}

const TTypeInfo* TSample::StaticClassInfo() {
  // Field takes a pointer to a member, and the property's type follows from the member's C++ type.
  // Property goes through a getter and a setter, and ReadOnly has no setter, so its accessor
  // reports that it cannot be written. The order of the calls is the order of the entries in the
  // property list.
  static const PTypeInfo info =
      TClassBuilder<TSample>("TSample", TSampleBase::StaticClassInfo(), "Samples")
          .Field("Integer", &TSample::FInteger)
          .Field("Byte", &TSample::FByte)
          .Field("Word", &TSample::FWord)
          .Field("Cardinal", &TSample::FCardinal)
          .Field("Smallint", &TSample::FSmallint)
          .Field("Shortint", &TSample::FShortint)
          .Field("Int64", &TSample::FInt64)
          .Field("Char", &TSample::FChar)
          .Field("WideChar", &TSample::FWideChar)
          .Field("Boolean", &TSample::FBoolean)
          .Field("Single", &TSample::FSingle)
          .Field("Double", &TSample::FDouble)
          .Field("Extended", &TSample::FExtended)
          .Field("Comp", &TSample::FComp)
          .Field("Currency", &TSample::FCurrency)
          .Field("ShortString", &TSample::FShortString)
          .Field("AnsiString", &TSample::FAnsiString)
          .Field("WideString", &TSample::FWideString)
          .Field("Anchor", &TSample::FAnchor)
          .Field("Anchors", &TSample::FAnchors)
          .Field("Percent", &TSample::FPercent)
          .Field("Peer", &TSample::FPeer)
          .Field("OnChange", &TSample::FOnChange)
          .Property("Width", &TSample::GetWidth, &TSample::SetWidth)
          .Property("Caption", &TSample::GetCaption, &TSample::SetCaption)
          .ReadOnly("Area", &TSample::GetArea)
          .Build();
  return info;
}

const TTypeInfo* TDerivedSample::StaticClassInfo() {
  // "WIDTH" takes the place of the inherited "Width", while "Extra" adds an entry. The list tests
  // depend on both: one redeclaration and one new name make the list longer by one.
  static const PTypeInfo info =
      TClassBuilder<TDerivedSample>("TDerivedSample", TSample::StaticClassInfo(), "Samples")
          .Field("WIDTH", &TDerivedSample::FWideWidth)
          .Field("Extra", &TDerivedSample::FExtra)
          .Build();
  return info;
}

namespace {

PPropInfo Prop(const TObject& object, std::string_view name) {
  const PPropInfo prop = GetPropInfo(&object, name);
  // An ASSERT cannot be used in a function that returns a value, so a missing name is recorded and
  // null is returned. An accessor given that null raises its own error, "No property was given to
  // access."
  if (prop == nullptr) ADD_FAILURE() << "no property " << name;
  return prop;
}

// Lets a table hold actions beside their expected sentences; the action runs inside the helper,
// which picks out the property error.
std::string PropertyErrorOf(const std::function<void()>& action) {
  return TestSupport::MessageRaised<EPropertyError>(action);
}

// ---- Predefined records -------------------------------------------------------------------------

struct OrdinalRecordCase {
  PTypeInfo Record;
  const char* Name;
  TTypeKind Kind;
  TOrdType OrdType;
  // The bounds are 32-bit values, so for otULong they have to be read as unsigned patterns: a
  // maximum of -1 stands for 4294967295.
  Longint MinValue;
  Longint MaxValue;
};

TEST(PredefinedTypes, OrdinalRecordsCarryKindStorageAndBounds) {
  const OrdinalRecordCase cases[] = {
      {&Predefined::Integer, "Integer", tkInteger, otSLong, INT32_MIN, INT32_MAX},
      {&Predefined::Byte, "Byte", tkInteger, otUByte, 0, 255},
      {&Predefined::Word, "Word", tkInteger, otUWord, 0, 65535},
      // The unsigned 32-bit maximum is stored as its bit pattern.
      {&Predefined::Cardinal, "Cardinal", tkInteger, otULong, 0, -1},
      {&Predefined::Smallint, "Smallint", tkInteger, otSWord, -32768, 32767},
      {&Predefined::Shortint, "Shortint", tkInteger, otSByte, -128, 127},
      {&Predefined::Char, "Char", tkChar, otUByte, 0, 255},
      {&Predefined::WideChar, "WideChar", tkWChar, otUWord, 0, 65535},
      {&Predefined::Boolean, "Boolean", tkEnumeration, otUByte, 0, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(c.Record->Name, c.Name);
    EXPECT_EQ(c.Record->Kind, c.Kind);
    const TTypeData* data = GetTypeData(c.Record);
    // Fatal, because the lines after it read through the pointer.
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->OrdType, c.OrdType);
    EXPECT_EQ(data->MinValue, c.MinValue);
    EXPECT_EQ(data->MaxValue, c.MaxValue);
  }
  // The parentheses keep the commas of the braced list from splitting it into several macro
  // arguments. A name's position is its ordinal, so False is 0 and True is 1.
  EXPECT_EQ(Predefined::Boolean.Data.EnumNames, (std::vector<std::string>{"False", "True"}));
}

TEST(PredefinedTypes, OtherRecordsCarryTheirKinds) {
  struct Case {
    PTypeInfo Record;
    const char* Name;
    TTypeKind Kind;
  };
  const Case cases[] = {
      {&Predefined::Int64, "Int64", tkInt64},
      {&Predefined::Single, "Single", tkFloat},
      {&Predefined::Double, "Double", tkFloat},
      {&Predefined::Extended, "Extended", tkFloat},
      {&Predefined::Comp, "Comp", tkFloat},
      {&Predefined::Currency, "Currency", tkFloat},
      {&Predefined::ShortString, "ShortString", tkString},
      {&Predefined::AnsiString, "AnsiString", tkLString},
      {&Predefined::WideString, "WideString", tkWString},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(c.Record->Name, c.Name);
    EXPECT_EQ(c.Record->Kind, c.Kind);
  }
  // The 64-bit bounds have fields of their own, because MinValue and MaxValue hold only 32 bits.
  EXPECT_EQ(Predefined::Int64.Data.MinInt64Value, INT64_MIN);
  EXPECT_EQ(Predefined::Int64.Data.MaxInt64Value, INT64_MAX);
  // These records share the kind tkFloat, so FloatType is what tells them apart.
  const std::pair<PTypeInfo, TFloatType> floats[] = {{&Predefined::Single, ftSingle},
                                                     {&Predefined::Double, ftDouble},
                                                     {&Predefined::Extended, ftExtended},
                                                     {&Predefined::Comp, ftComp},
                                                     {&Predefined::Currency, ftCurr}};
  for (const auto& [record, floatType] : floats) {
    EXPECT_EQ(GetTypeData(record)->FloatType, floatType) << record->Name;
  }
  EXPECT_EQ(Predefined::ShortString.Data.MaxLength, 255);
  // A null record gives null back rather than being read.
  EXPECT_EQ(GetTypeData(nullptr), nullptr);
}

TEST(PredefinedTypes, CppTypesMapToTheirRecords) {
  // The left side is found from the C++ type and the right side is the expected record itself.
  // Comparing addresses catches a second record with the same contents, which would break
  // comparisons such as PropType against &Predefined::Double. A pointer to a class maps to the
  // record of that class.
  const std::pair<PTypeInfo, PTypeInfo> cases[] = {
      {TypeInfo<System::Integer>(), &Predefined::Integer},
      {TypeInfo<System::Byte>(), &Predefined::Byte},
      {TypeInfo<System::Word>(), &Predefined::Word},
      {TypeInfo<System::Cardinal>(), &Predefined::Cardinal},
      {TypeInfo<System::Smallint>(), &Predefined::Smallint},
      {TypeInfo<System::Shortint>(), &Predefined::Shortint},
      {TypeInfo<System::Int64>(), &Predefined::Int64},
      {TypeInfo<System::Char>(), &Predefined::Char},
      {TypeInfo<System::WideChar>(), &Predefined::WideChar},
      {TypeInfo<System::Boolean>(), &Predefined::Boolean},
      {TypeInfo<System::Single>(), &Predefined::Single},
      {TypeInfo<System::Double>(), &Predefined::Double},
      {TypeInfo<System::Extended>(), &Predefined::Extended},
      {TypeInfo<System::Comp>(), &Predefined::Comp},
      {TypeInfo<System::Currency>(), &Predefined::Currency},
      {TypeInfo<System::ShortString>(), &Predefined::ShortString},
      {TypeInfo<System::AnsiString>(), &Predefined::AnsiString},
      {TypeInfo<System::WideString>(), &Predefined::WideString},
      {TypeInfo<TPersistent*>(), TPersistent::StaticClassInfo()},
  };
  for (const auto& [actual, expected] : cases) EXPECT_EQ(actual, expected) << expected->Name;
  EXPECT_EQ(TypeInfo<TMethod>()->Kind, tkMethod);
}

// ---- Host types ---------------------------------------------------------------------------------

TEST(HostTypes, EnumerationSetAndSubrangeRecords) {
  const PTypeInfo anchor = TypeInfo<TAnchorKind>();
  EXPECT_EQ(anchor->Kind, tkEnumeration);
  EXPECT_EQ(anchor->Name, "TAnchorKind");
  EXPECT_EQ(anchor->Data.OrdType, otUByte);
  EXPECT_EQ(anchor->Data.MinValue, 0);
  // Four names give the ordinals 0 to 3, so the maximum is the count less one.
  EXPECT_EQ(anchor->Data.MaxValue, 3);
  // Asking again must return the same record, since other code compares types by address.
  EXPECT_EQ(TypeInfo<TAnchorKind>(), anchor) << "one record per type";

  const PTypeInfo anchors = TypeInfo<TAnchors>();
  EXPECT_EQ(anchors->Kind, tkSet);
  EXPECT_EQ(anchors->Data.CompType, anchor);
  // A set needs one bit for each element, and four bits fit in a byte.
  EXPECT_EQ(anchors->Data.OrdType, otUByte);

  const PTypeInfo percent = TypeInfo<TPercent>();
  // Although the C++ type is an enumeration, a subrange counts as an integer because its values
  // have no names.
  EXPECT_EQ(percent->Kind, tkInteger);
  EXPECT_EQ(percent->Name, "TPercent");
  EXPECT_EQ(percent->Data.OrdType, otUByte);
  EXPECT_EQ(percent->Data.MinValue, 0);
  EXPECT_EQ(percent->Data.MaxValue, 100);
  EXPECT_NE(percent, TypeInfo<System::Byte>()) << "a named subrange has a record of its own";
}

TEST(HostTypes, SetStorageGrowsWithTheElementCount) {
  std::vector<std::string> nine, seventeen;
  // The first nine names go to one list and the next eight to the other; the loop below adds nine
  // more there, which makes 8 + 9 = 17.
  for (int i = 0; i < 17; ++i) (i < 9 ? nine : seventeen).push_back("e" + std::to_string(i));
  for (int i = 0; i < 9; ++i) seventeen.push_back("f" + std::to_string(i));
  // Nine elements need one bit more than a byte has, so the set takes 16 bits; seventeen need one
  // more than that and take 32.
  EXPECT_EQ(MakeSetType("TNine", MakeEnumerationType("TNineKind", nine))->Data.OrdType, otUWord);
  EXPECT_EQ(MakeSetType("TMany", MakeEnumerationType("TManyKind", seventeen))->Data.OrdType,
            otULong);
}

TEST(HostTypes, BuildersRejectTypesTheyCannotDescribe) {
  // Thirty-three elements have the ordinals 0 to 32, and the last one is just beyond bit 31, the
  // highest in a 32-bit set.
  std::vector<std::string> thirtyThree;
  for (int i = 0; i < 33; ++i) thirtyThree.push_back("x" + std::to_string(i));
  // The enumeration itself is accepted and only a set of it is refused. It is built outside the
  // lambda, so an error raised here could not be mistaken for the expected one.
  const PTypeInfo wide = MakeEnumerationType("TWide", thirtyThree);
  // The cases cover a list without elements, an element type that is too wide or not ordinal,
  // bounds in reverse order, and an upper bound of 256, one more than an unsigned byte holds.
  const std::pair<std::function<void()>, std::string> cases[] = {
      {[] { MakeEnumerationType("TEmpty", {}); }, "Enumeration 'TEmpty' has no elements."},
      {[wide] { MakeSetType("TWideSet", wide); },
       "Set 'TWideSet' needs an ordinal element type whose values lie between 0 and 31."},
      {[] { MakeSetType("TFloatSet", &Predefined::Double); },
       "Set 'TFloatSet' needs an ordinal element type whose values lie between 0 and 31."},
      {[] { MakeSubrangeType("TBackwards", otSLong, 5, 4); },
       "Subrange 'TBackwards' has bounds 5..4 that are empty or do not fit its storage."},
      {[] { MakeSubrangeType("TTooBig", otUByte, 0, 256); },
       "Subrange 'TTooBig' has bounds 0..256 that are empty or do not fit its storage."},
  };
  for (const auto& [action, message] : cases) EXPECT_EQ(PropertyErrorOf(action), message);
  // Unsigned 32-bit bounds are patterns: 0..$FFFFFFFF is the whole range, not an empty one.
  EXPECT_EQ(MakeSubrangeType("TAllCardinal", otULong, 0, -1)->Data.MaxValue, -1);
}

TEST(HostTypes, EnumerationNamesAndValues) {
  const PTypeInfo anchor = TypeInfo<TAnchorKind>();
  // A value below or above the range gives an empty name and raises no error, so a caller has to
  // test for the empty text.
  const std::pair<Longint, const char*> names[] = {
      {0, "akLeft"}, {3, "akBottom"}, {4, ""}, {-1, ""}};
  for (const auto& [value, name] : names) EXPECT_EQ(GetEnumName(anchor, value), name) << value;
  EXPECT_EQ(GetEnumName(&Predefined::Boolean, 1), "True");
  EXPECT_EQ(GetEnumName(&Predefined::Integer, 1), "") << "integers have no element names";

  // Case is ignored but spaces are not trimmed, so "akTop " is unknown. The result -1 cannot be
  // confused with an element here, as the ordinals start at 0.
  const std::pair<const char*, Longint> values[] = {{"akTop", 1},     {"AKTOP", 1}, {"akbottom", 3},
                                                    {"akMiddle", -1}, {"", -1},     {"akTop ", -1}};
  for (const auto& [name, value] : values) EXPECT_EQ(GetEnumValue(anchor, name), value) << name;
  EXPECT_EQ(GetEnumValue(&Predefined::Boolean, "true"), 1);
  EXPECT_EQ(GetEnumValue(&Predefined::Integer, "True"), -1);
}

TEST(HostTypes, SetsConvertToAndFromText) {
  const PTypeInfo anchors = TypeInfo<TAnchors>();
  // Bit n stands for the element with ordinal n: 0b1010 has bits 1 and 3 set and gives akTop and
  // akBottom. Bits 4 and 5 belong to no element and are left out of the text.
  const std::pair<Longint, const char*> texts[] = {{0, "[]"},
                                                   {0b0001, "[akLeft]"},
                                                   {0b1010, "[akTop,akBottom]"},
                                                   {0b1111, "[akLeft,akTop,akRight,akBottom]"},
                                                   {0b110000, "[]"}};
  for (const auto& [bits, text] : texts) EXPECT_EQ(SetToString(anchors, bits), text) << bits;

  // The brackets may be missing, spaces around a name are ignored, and naming an element twice
  // sets its bit once. StringToSet has to trim the names itself, because GetEnumValue does not.
  const std::pair<const char*, Longint> sets[] = {{"[]", 0},
                                                  {"", 0},
                                                  {"[akLeft]", 1},
                                                  {"[ akTop , akBottom ]", 0b1010},
                                                  {"akRight,akTop", 0b0110},
                                                  {"[AKLEFT,akleft]", 1}};
  for (const auto& [text, bits] : sets) EXPECT_EQ(StringToSet(anchors, text), bits) << text;

  // Long enough to be shortened in messages, which show the first 64 bytes and the full length.
  const std::string huge(1000, 'k');
  const std::string shown = "'" + std::string(64, 'k') + "\xE2\x80\xA6 (1000 bytes)'";
  // An empty text is the empty set, but a trailing comma leaves an empty element, which is
  // refused. A missing closing bracket makes the whole text invalid. In the last case the bracket
  // replaces one letter, so the length stays at 1000 and the quoted start holds the bracket and 63
  // letters.
  const std::pair<std::string, std::string> errors[] = {
      {"[akLeft,akMiddle]", "'akMiddle' is not an element of set of TAnchorKind."},
      {"[akLeft,]", "'' is not an element of set of TAnchorKind."},
      {"[akLeft", "'[akLeft' is not a valid value of set of TAnchorKind."},
      // Huge text is quoted by its start and its length.
      {"[akLeft," + huge + "]", shown + " is not an element of set of TAnchorKind."},
      {"[" + huge.substr(1), "'[" + std::string(63, 'k') +
                                 "\xE2\x80\xA6 (1000 bytes)' is not a valid value of set of "
                                 "TAnchorKind."},
  };
  for (const auto& [text, message] : errors) {
    // The text is captured under a new name, because C++17 does not let a lambda capture a
    // structured binding directly.
    EXPECT_EQ(PropertyErrorOf([&, t = text] { StringToSet(anchors, t); }), message);
  }
  EXPECT_EQ(PropertyErrorOf([] { SetToString(&Predefined::Integer, 1); }),
            "Type 'Integer' is not a set type.");
}

// ---- Classes and lookup -------------------------------------------------------------------------

TEST(ClassRecords, ParentsUnitsAndInheritance) {
  const PTypeInfo sample = TSample::StaticClassInfo();
  EXPECT_EQ(sample->Kind, tkClass);
  EXPECT_EQ(sample->Data.UnitName, "Samples");
  EXPECT_EQ(sample->Data.ParentInfo, TSampleBase::StaticClassInfo());

  struct Case {
    TClass Class, Ancestor;
    bool Expected;
  };
  // A class counts as inheriting from itself, the relation does not hold from ancestor to
  // descendant, and a null class inherits from nothing.
  const Case cases[] = {
      {TDerivedSample::StaticClassInfo(), TSample::StaticClassInfo(), true},
      {TDerivedSample::StaticClassInfo(), TObject::StaticClassInfo(), true},
      {sample, sample, true},
      {TSample::StaticClassInfo(), TDerivedSample::StaticClassInfo(), false},
      {TPersistent::StaticClassInfo(), TSample::StaticClassInfo(), false},
      {nullptr, TObject::StaticClassInfo(), false},
  };
  for (const auto& c : cases) {
    // The class may be null in the last case, so the message tests it before reading its name.
    EXPECT_EQ(InheritsFrom(c.Class, c.Ancestor), c.Expected)
        << (c.Class ? c.Class->Name : "(none)") << " from " << c.Ancestor->Name;
  }
}

TEST(ClassRecords, CreateMakesAnObjectOfTheClass) {
  const PTypeInfo sample = TSample::StaticClassInfo();
  // Checked first, because the next line calls it.
  ASSERT_TRUE(sample->Data.Create);
  // The caller owns the new object, and the unique_ptr deletes it when the test ends.
  std::unique_ptr<TObject> object(sample->Data.Create());
  // The object is seen only as a TObject, so the answer has to come from its actual class. The
  // free function ClassInfo gives the same record and also accepts null.
  EXPECT_EQ(object->ClassInfo(), sample);
  EXPECT_EQ(object->ClassName(), "TSample");
  EXPECT_EQ(ClassInfo(object.get()), sample);
  EXPECT_EQ(ClassInfo(nullptr), nullptr);
}

TEST(PropertyLookup, FindsPublishedPropertiesWithoutRegardToCase) {
  TDerivedSample object;
  // The static type is an ancestor that publishes nothing, so the lookups below succeed only if
  // they ask the object for its actual class.
  const TPersistent& asPersistent = object;
  struct Case {
    const char* Name;
    const char* Declared;  // nullptr: no property of that name
  };
  const Case cases[] = {
      {"Integer", "Integer"},   {"integer", "Integer"}, {"INTEGER", "Integer"},
      {"tag", "Tag"},       // declared by an ancestor
      {"Extra", "Extra"},   // found through the actual class, not the static one
      {"Width", "WIDTH"},   // the redeclaration hides the ancestor's
      {"Hidden", nullptr},  // a member that is not published
      {"FHidden", nullptr},     {"", nullptr},          {" Integer", nullptr},  // no trimming
      {"Integer.Foo", nullptr}, {"Intege", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    const PPropInfo prop = GetPropInfo(&asPersistent, c.Name);
    if (c.Declared == nullptr) {
      EXPECT_EQ(prop, nullptr);
    } else {
      // Fatal, since the next line reads the name through this pointer.
      ASSERT_NE(prop, nullptr);
      EXPECT_EQ(prop->Name, c.Declared);
    }
  }
  EXPECT_EQ(GetPropInfo(&asPersistent, "Width")->PropType, &Predefined::Double);
  // Asking the parent's record directly still finds its own Width, so the derived class must not
  // change what it inherited.
  EXPECT_EQ(GetPropInfo(TSample::StaticClassInfo(), "Width")->PropType, &Predefined::Integer);
  // GetPropInfo takes an object or a class record, and a bare nullptr would fit both; the cast
  // selects the form for objects.
  EXPECT_EQ(GetPropInfo(static_cast<const TObject*>(nullptr), "Tag"), nullptr);
  EXPECT_EQ(GetPropInfo(&Predefined::Integer, "Tag"), nullptr) << "not a class";
}

// The index grows as a class declares properties and copies its ancestor's: every size on the way
// (across each doubling of the table) finds each of its names in any case and no other name, and
// a derived class finds its ancestor's properties and its own redeclarations.
TEST(PropertyLookup, FindsEveryNameAtEverySizeOfTheIndex) {
  // The sizes include an empty index and neighbours of powers of two, such as 3, 4, 5 and 8, 9,
  // where a growing table is most likely to lose an entry.
  for (const int count : {0, 1, 3, 4, 5, 8, 9, 100, 1000}) {
    SCOPED_TRACE(count);
    TRuntimeClassBuilder base("TWide" + std::to_string(count));
    for (int i = 0; i < count; ++i) base.Add("Prop" + std::to_string(i), &Predefined::Integer);
    const PTypeInfo baseInfo = base.Build();
    // For a count of 0 PROP0 is a new property; for the other counts it hides the inherited Prop0.
    const PTypeInfo derivedInfo = TRuntimeClassBuilder("TWider" + std::to_string(count), baseInfo)
                                      .Add("PROP0", &Predefined::Double)
                                      .Add("Own", &Predefined::Integer)
                                      .Build();
    for (int i = 0; i < count; ++i) {
      const std::string name = "prop" + std::to_string(i);
      const PPropInfo found = GetPropInfo(baseInfo, name);
      // Fatal, both to protect the next line and to stop a broken index from reporting hundreds of
      // missing names.
      ASSERT_NE(found, nullptr) << name;
      EXPECT_EQ(found->Name, "Prop" + std::to_string(i));
      const PPropInfo inherited = GetPropInfo(derivedInfo, "PROP" + std::to_string(i));
      ASSERT_NE(inherited, nullptr) << name;
      // Name 0 must give the redeclaration with its own spelling, and the others must come through
      // from the base unchanged.
      EXPECT_EQ(inherited->Name, i == 0 ? "PROP0" : "Prop" + std::to_string(i));
    }
    // This is the first number that was not declared, so it differs from real names as little as
    // possible.
    EXPECT_EQ(GetPropInfo(baseInfo, "Prop" + std::to_string(count)), nullptr);
    // "Own" belongs to the derived class; finding it here would mean that both classes write to
    // one index.
    EXPECT_EQ(GetPropInfo(baseInfo, "Own"), nullptr);
    EXPECT_EQ(GetPropInfo(baseInfo, ""), nullptr);
    ASSERT_NE(GetPropInfo(derivedInfo, "own"), nullptr);
    // Own adds one entry, and PROP0 replaces an inherited one, so the size is count + 1. With an
    // empty base there is nothing to replace and both are new, which gives 2.
    EXPECT_EQ(GetPropList(derivedInfo).size(),
              static_cast<std::size_t>(count == 0 ? 2 : count + 1));
  }
}

TEST(PropertyLookup, ListHasAncestorsFirstAndOneEntryPerName) {
  const auto& list = GetPropList(TDerivedSample::StaticClassInfo());
  const auto& parentList = GetPropList(TSample::StaticClassInfo());
  // Fatal, because the loop below uses the same positions in both lists.
  ASSERT_EQ(list.size(), parentList.size() + 1);
  // The oldest ancestor that publishes anything comes first, and what the class itself adds comes
  // last.
  EXPECT_EQ(list.front()->Name, "Tag");
  EXPECT_EQ(list.back()->Name, "Extra");
  for (std::size_t i = 0; i < parentList.size(); ++i) {
    // The redeclared Width keeps its ancestor's place in the list.
    if (parentList[i]->Name == "Width") {
      EXPECT_EQ(list[i]->Name, "WIDTH");
    } else {
      // This compares addresses: an inherited entry is the ancestor's own record and not a copy of
      // it.
      EXPECT_EQ(list[i], parentList[i]) << parentList[i]->Name;
    }
  }
  EXPECT_TRUE(GetPropList(TPersistent::StaticClassInfo()).empty());
  // A null class gives an empty list, so a caller can loop over the result without testing first.
  EXPECT_TRUE(GetPropList(nullptr).empty());
}

TEST(PropertyLookup, ClassDeclaringANameTwiceIsRejected) {
  struct TTwice : TPersistent {
    System::Integer A = 0, B = 0;
  };
  // The two names differ only in case and refer to different fields. The message quotes the second
  // spelling, the one that was refused.
  EXPECT_EQ(PropertyErrorOf([] {
              TClassBuilder<TTwice>("TTwice", TPersistent::StaticClassInfo(), "Samples")
                  .Field("Value", &TTwice::A)
                  .Field("VALUE", &TTwice::B)
                  .Build();
            }),
            "Class 'TTwice' declares property 'VALUE' twice.");
}

// ---- Reading and writing ------------------------------------------------------------------------

TEST(OrdinalProperties, StoreTheLowBitsAndReadBackWidenedOrWrapped) {
  struct Case {
    const char* Prop;
    Longint Stored;
    Longint Ord;   // GetOrdProp: the 32-bit pattern
    Int64 Int64V;  // GetInt64Prop: the value the field holds
  };
  // A write keeps the low bits that fit. Word turns 65543 into 7 by dropping 65536, Smallint turns
  // 40000 into 40000 - 65536 = -25536, and Shortint turns 200 into 200 - 256 = -56. Boolean does
  // not keep bits: 5 becomes 1. The two read columns differ only for Cardinal, whose upper half is
  // negative as a 32-bit pattern.
  const Case cases[] = {
      {"Integer", -5, -5, -5},
      {"Integer", INT32_MIN, INT32_MIN, INT32_MIN},
      {"Byte", 300, 44, 44},
      {"Byte", -1, 255, 255},
      {"Word", 65543, 7, 7},
      {"Cardinal", -1, -1, 4294967295LL},
      {"Cardinal", INT32_MIN, INT32_MIN, 2147483648LL},
      {"Smallint", 40000, -25536, -25536},
      {"Shortint", 200, -56, -56},
      {"Char", 'A', 65, 65},
      {"Char", 200, 200, 200},  // the unsigned character code
      {"WideChar", 0x1FFFF, 0xFFFF, 0xFFFF},
      {"Boolean", 1, 1, 1},
      {"Boolean", 5, 1, 1},
      {"Anchor", 3, 3, 3},
      {"Anchors", 0b1010, 0b1010, 0b1010},
      {"Percent", 50, 50, 50},
      {"Width", 77, 77, 77},
      {"Tag", -9, -9, -9},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.Prop) + " = " + std::to_string(c.Stored));
    // A new object for each case, so a write that did nothing cannot pass on a value left by an
    // earlier case.
    TSample object;
    const PPropInfo prop = Prop(object, c.Prop);
    SetOrdProp(&object, prop, c.Stored);
    EXPECT_EQ(GetOrdProp(&object, prop), c.Ord);
    EXPECT_EQ(GetInt64Prop(&object, prop), c.Int64V);
  }
}

TEST(OrdinalProperties, WritesReachTheFields) {
  TSample object;
  SetOrdProp(&object, Prop(object, "Cardinal"), -1);
  // The fields are read directly here: if writing and reading were wrong in the same way, a round
  // trip through the accessors would not show it.
  EXPECT_EQ(object.FCardinal, 4294967295u);
  SetOrdProp(&object, Prop(object, "Anchor"), 2);
  EXPECT_EQ(object.FAnchor, TAnchorKind::akRight);
  // Bits 0 and 2 are set, which are akLeft and akRight.
  SetOrdProp(&object, Prop(object, "Anchors"), 0b0101);
  EXPECT_TRUE(object.FAnchors.Contains(TAnchorKind::akLeft));
  EXPECT_TRUE(object.FAnchors.Contains(TAnchorKind::akRight));
  EXPECT_FALSE(object.FAnchors.Contains(TAnchorKind::akTop));
  // The value is 2^32 + 3, and a 32-bit field keeps the 3.
  SetInt64Prop(&object, Prop(object, "Cardinal"), 4294967296LL + 3);
  EXPECT_EQ(object.FCardinal, 3u);
  // The code is greater than 255, so an accessor that went through a single byte would return
  // 0xAC.
  object.FWideChar = u'\u20AC';
  EXPECT_EQ(GetOrdProp(&object, Prop(object, "WideChar")), 0x20AC);
}

TEST(OrdinalProperties, Int64PropertiesKeepAllSixtyFourBits) {
  TSample object;
  const PPropInfo prop = Prop(object, "Int64");
  // The list holds both limits, a value with all bits set, and 2^40, whose low 32 bits are zero
  // and which would read as 0 if the upper half were lost.
  for (Int64 value : {INT64_MIN, Int64{-1}, Int64{1} << 40, INT64_MAX}) {
    SetInt64Prop(&object, prop, value);
    EXPECT_EQ(object.FInt64, value);
    EXPECT_EQ(GetInt64Prop(&object, prop), value);
  }
}

TEST(GetterProperties, EveryReadCallsTheGetterOnce) {
  TSample object;
  object.FWidth = 12;
  const PPropInfo width = Prop(object, "Width");
  EXPECT_EQ(GetOrdProp(&object, width), 12);
  EXPECT_EQ(GetOrdProp(&object, width), 12);
  // Two reads give exactly two calls: the lookup before them calls no getter, and the second read
  // does not reuse the first result.
  EXPECT_EQ(object.WidthReads, 2);
  EXPECT_TRUE(width->Access->IsWritable());

  SetStrProp(&object, Prop(object, "caption"), "Hello");
  EXPECT_EQ(object.FCaption, "Hello");
  EXPECT_EQ(GetStrProp(&object, Prop(object, "Caption")), "Hello");
}

TEST(GetterProperties, ReadOnlyPropertyRefusesWritesAndKeepsItsValue) {
  TSample object;
  object.FWidth = 4;
  const PPropInfo area = Prop(object, "area");
  // The property's type comes from the getter's return type, as there is no field to take it from.
  EXPECT_EQ(area->PropType, &Predefined::Extended);
  EXPECT_FALSE(area->Access->IsWritable());
  EXPECT_EQ(GetFloatProp(&object, area), 10.0L);
  // The refusal has to come before anything is stored, so the width that the area is computed from
  // must still be 4 afterwards.
  EXPECT_EQ(PropertyErrorOf([&] { SetFloatProp(&object, area, 1); }),
            "Property 'Area' is read-only.");
  EXPECT_EQ(object.FWidth, 4);
}

TEST(FloatProperties, ValuesAreNarrowedToThePropertyType) {
  struct Case {
    const char* Prop;
    Extended Stored;
    Extended Read;
  };
  // The last column is what the property's type can hold of the stored value. 1e-50 lies below the
  // smallest float and becomes 0. Comp rounds -3.5 to the even -4. 9007199254740993 is 2^53 + 1,
  // which a double would turn into 9007199254740992, so the conversion must not pass through one.
  const Case cases[] = {
      {"Single", 0.1L, 0.1f},
      {"Double", 0.1L, 0.1},
      {"Extended", 0.1L, 0.1L},
      {"Single", 1e-50L, 0.0L},  // underflow is silent
      {"Double", 1e300L, 1e300},
      {"Comp", 2.5L, 2.0L},  // ties go to the even neighbour
      {"Comp", -3.5L, -4.0L},
      {"Comp", 9007199254740993.0L, 9007199254740993.0L},  // beyond a double's 53 bits
      {"Currency", 1.23456L, 12346.0L / 10000},
      {"Currency", -7.25L, -7.25L},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.Prop) + " = " + std::to_string(static_cast<double>(c.Stored)));
    TSample object;
    const PPropInfo prop = Prop(object, c.Prop);
    SetFloatProp(&object, prop, c.Stored);
    EXPECT_EQ(GetFloatProp(&object, prop), c.Read);
  }
}

TEST(FloatProperties, ValuesBeyondTheTypeRaiseAndLeaveTheFieldAlone) {
  TSample object;
  // The fields start with values other than zero, so a refused write that cleared them would be
  // noticed.
  object.FSingle = 1.5f;
  object.FComp.Value = 7;
  EXPECT_THROW(SetFloatProp(&object, Prop(object, "Single"), 1e39L), SysUtils::EOverflow);
  // An ordinary literal of this size needs the exponent range of long double; it does not fit a
  // double.
  EXPECT_THROW(SetFloatProp(&object, Prop(object, "Double"), -1e309L), SysUtils::EOverflow);
  // Comp is stored as a 64-bit integer with a maximum of about 9.22e18. A value beyond it raises
  // EInvalidOp, not the EOverflow of the binary float types.
  EXPECT_THROW(SetFloatProp(&object, Prop(object, "Comp"), 1e19L), SysUtils::EInvalidOp);
  EXPECT_EQ(object.FSingle, 1.5f);
  EXPECT_EQ(object.FComp.Value, 7);
  // The largest single still fits, though it is not exactly representable in fewer bits.
  SetFloatProp(&object, Prop(object, "Single"), 3.4028235e38L);
  EXPECT_EQ(object.FSingle, std::numeric_limits<float>::max());
}

// One rule for every place that asks whether a float type holds a value: a finite value fits
// when rounding to nearest keeps it finite, so one just above the largest Single fits Single.
TEST(ValueRules, FloatTypesHoldWhatRoundsToAFiniteValue) {
  struct Case {
    TFloatType Type;
    Extended Value;
    bool Holds;
  };
  // The largest float is 2^128 - 2^104 and the next step would be 2^128, so the midpoint between
  // them is 2^128 - 2^103. Anything below it rounds down to a finite value.
  const Extended singleMidpoint = std::ldexp(1.0L, 128) - std::ldexp(1.0L, 103);
  // The same midpoint for a double, whose largest value is 2^1024 - 2^971. The calculation needs
  // long double, because 2^1024 is already infinite as a double.
  const Extended doubleMidpoint = std::ldexp(1.0L, 1024) - std::ldexp(1.0L, 970);
  // The pairs around each midpoint fix the boundary exactly: one step towards zero still fits,
  // while the midpoint itself does not. Infinity and NaN are not finite, so the type does not
  // count as holding them.
  const Case cases[] = {
      {ftSingle, std::numeric_limits<float>::max(), true},
      {ftSingle, 3.40282356e38L, true},  // rounds to the largest Single
      {ftSingle, -3.40282356e38L, true},
      {ftSingle, std::nextafter(singleMidpoint, 0.0L), true},
      {ftSingle, singleMidpoint, false},  // the tie goes to the even neighbour, 2^128
      {ftSingle, -singleMidpoint, false},
      {ftSingle, 1e39L, false},
      {ftSingle, std::numeric_limits<Extended>::infinity(), false},
      {ftSingle, std::numeric_limits<Extended>::quiet_NaN(), false},
      {ftDouble, std::nextafter(doubleMidpoint, 0.0L), true},
      {ftDouble, doubleMidpoint, false},
      {ftDouble, 1e308L, true},
      {ftExtended, std::numeric_limits<Extended>::max(), true},
      {ftComp, 1e18L, true},
  };
  for (const Case& c : cases) {
    // The type is converted to int so that a failure prints it as a plain number.
    EXPECT_EQ(FloatTypeHolds(c.Type, c.Value), c.Holds) << int(c.Type) << " " << c.Value;
  }
}

TEST(ValueRules, SignificandWidthsAndNarrowing) {
  EXPECT_EQ(SignificandBitsOf(ftSingle), 24);
  EXPECT_EQ(SignificandBitsOf(ftDouble), 53);
  // This is the 80-bit extended format, so the test depends on a platform whose long double has 64
  // significant bits.
  EXPECT_EQ(SignificandBitsOf(ftExtended), 64);
  // The right side rounds to a float first and is then widened without change, so an exact
  // comparison is possible.
  EXPECT_EQ(NarrowToFloatType(ftSingle, 0.1L), Extended{0.1f});
  EXPECT_EQ(NarrowToFloatType(ftDouble, 0.1L), Extended{0.1});
  EXPECT_EQ(NarrowToFloatType(ftExtended, 0.1L), 0.1L);
  EXPECT_EQ(NarrowToFloatType(ftCurr, 1.23456L), 1.2346L);
  EXPECT_EQ(NarrowToFloatType(ftComp, 2.5L), 2.0L);
}

TEST(ValueRules, BoundsOfOrdinalTypesAndTheirStorage) {
  struct Case {
    PTypeInfo Type;
    System::Int64 Lower, Upper;
  };
  // These are real values and no longer 32-bit patterns: Cardinal ends at 4294967295, though its
  // record stores -1. TPercent gives its declared 0 to 100 and not the range of its byte.
  const Case cases[] = {
      {&Predefined::Integer, INT32_MIN, INT32_MAX},
      {&Predefined::Byte, 0, 255},
      {&Predefined::Word, 0, 65535},
      {&Predefined::Cardinal, 0, 4294967295LL},
      {&Predefined::Smallint, -32768, 32767},
      {&Predefined::Shortint, -128, 127},
      {&Predefined::Int64, INT64_MIN, INT64_MAX},
      {&Predefined::Char, 0, 255},
      {&Predefined::WideChar, 0, 65535},
      {&Predefined::Boolean, 0, 1},
      {TypInfo::TypeInfo<TPercent>(), 0, 100},
  };
  for (const Case& c : cases) {
    const TOrdinalBounds bounds = GetOrdinalBounds(c.Type);
    EXPECT_EQ(bounds.Lower, c.Lower) << c.Type->Name;
    EXPECT_EQ(bounds.Upper, c.Upper) << c.Type->Name;
  }
  // Storage bounds depend on the storage type alone and need no record.
  EXPECT_EQ(GetStorageBounds(otSByte).Lower, -128);
  EXPECT_EQ(GetStorageBounds(otULong).Upper, 4294967295LL);
}

TEST(ValueRules, EveryKindReadAndWrittenInItsOwnForm) {
  TSample object;
  // The C++ type of the argument selects the form in which the value is passed, so the conversions
  // are written out. std::get throws if the value read back is in another form, which checks the
  // form as well as the value.
  SetPropValue(&object, Prop(object, "Single"), Extended{2.5});
  EXPECT_EQ(std::get<Extended>(GetPropValue(&object, Prop(object, "Single"))), 2.5L);
  SetPropValue(&object, Prop(object, "Int64"), System::Int64{1} << 40);
  EXPECT_EQ(std::get<System::Int64>(GetPropValue(&object, Prop(object, "Int64"))),
            System::Int64{1} << 40);
  SetPropValue(&object, Prop(object, "AnsiString"), std::string("text"));
  EXPECT_EQ(std::get<std::string>(GetPropValue(&object, Prop(object, "AnsiString"))), "text");
  SetPropValue(&object, Prop(object, "Byte"), Longint{200});
  EXPECT_EQ(std::get<Longint>(GetPropValue(&object, Prop(object, "Byte"))), 200);
  // A value of another form is refused and the property keeps its value.
  EXPECT_THROW(SetPropValue(&object, Prop(object, "Byte"), Extended{1}), EPropertyError);
  // The refused value was 1, so reading 200 shows that nothing was written before the form was
  // checked.
  EXPECT_EQ(std::get<Longint>(GetPropValue(&object, Prop(object, "Byte"))), 200);
}

TEST(StringProperties, EveryStringKindRoundTrips) {
  TSample object;
  // The cases include the longest text a ShortString accepts, 255 bytes, and an empty one. The
  // last literal is split because an "e" right after \x9F would be read as one more hexadecimal
  // digit.
  const std::pair<const char*, std::string> cases[] = {
      {"ShortString", "12.5"},
      {"ShortString", std::string(255, 'x')},
      {"AnsiString", ""},
      {"AnsiString", std::string(1000, 'y')},
      {"WideString",
       "Gr\xC3\xBC\xC3\x9F"
       "e \xE2\x82\xAC"},
  };
  for (const auto& [name, text] : cases) {
    const PPropInfo prop = Prop(object, name);
    SetStrProp(&object, prop, text);
    EXPECT_EQ(GetStrProp(&object, prop), text) << name;
  }
  // Reading the field directly shows that it holds UTF-16, which the round trip through UTF-8
  // alone would not prove.
  EXPECT_EQ(object.FWideString, u"Gr\u00FC\u00DFe \u20AC");
}

TEST(StringProperties, TextThatDoesNotFitIsRefusedAndNothingChanges) {
  TSample object;
  // Both fields get a text first, so the test can see whether a refused write cleared or partly
  // replaced it.
  object.FShortString.Text = "old";
  object.FWideString = u"old";
  EXPECT_EQ(PropertyErrorOf(
                [&] { SetStrProp(&object, Prop(object, "shortstring"), std::string(256, 'z')); }),
            "Property 'ShortString' holds at most 255 bytes, and the text has 256.");
  // The text starts well and breaks in the middle, so a conversion that wrote as it went would
  // leave "bad " in the field.
  EXPECT_THROW(SetStrProp(&object, Prop(object, "WideString"), "bad \xFF byte"),
               SysUtils::EConvertError);
  EXPECT_EQ(object.FShortString.Text, "old");
  EXPECT_EQ(object.FWideString, u"old");
}

TEST(ObjectAndMethodProperties, RoundTripAndClassCheck) {
  TSample object;
  // TSampleBase descends from TPersistent, the class of the property, so the check has to accept
  // descendants and not just the exact class.
  TSampleBase peer;
  const PPropInfo peerProp = Prop(object, "Peer");
  EXPECT_EQ(peerProp->PropType, TPersistent::StaticClassInfo());
  SetObjectProp(&object, peerProp, &peer);
  EXPECT_EQ(GetObjectProp(&object, peerProp), &peer);
  EXPECT_EQ(object.FPeer, &peer);

  // TObject is above TPersistent in the hierarchy, so its object is refused and the earlier peer
  // must stay in place.
  TObject plain;
  EXPECT_EQ(PropertyErrorOf([&] { SetObjectProp(&object, peerProp, &plain); }),
            "Property 'Peer' holds objects of class 'TPersistent', and an object of class "
            "'TObject' cannot be stored in it.");
  EXPECT_EQ(object.FPeer, &peer);
  // Null has no class to check and is accepted: it clears the reference.
  SetObjectProp(&object, peerProp, nullptr);
  EXPECT_EQ(object.FPeer, nullptr);

  const PPropInfo onChange = Prop(object, "OnChange");
  // Both pointers are null, so the name alone carries the handler through the round trip.
  SetMethodProp(&object, onChange, TMethod{nullptr, nullptr, "SampleChange"});
  EXPECT_EQ(object.FOnChange.Name, "SampleChange");
  EXPECT_EQ(GetMethodProp(&object, onChange).Name, "SampleChange");
}

TEST(WrongAccess, AccessOfTheWrongKindNamesTheProperty) {
  TSample object;
  // The lambdas refer to the object above, so they must run before it is destroyed. Int64 is
  // refused as an ordinal because GetOrdProp returns 32 bits, although the 64-bit accessor does
  // accept the smaller ordinals. A missing object is reported with the property's name, and a
  // missing property has no name to report.
  const std::pair<std::function<void()>, std::string> cases[] = {
      {[&] { GetOrdProp(&object, Prop(object, "Double")); },
       "Property 'Double' cannot be read as an ordinal value."},
      {[&] { GetOrdProp(&object, Prop(object, "Int64")); },
       "Property 'Int64' cannot be read as an ordinal value."},
      {[&] { SetOrdProp(&object, Prop(object, "AnsiString"), 1); },
       "Property 'AnsiString' cannot be written as an ordinal value."},
      {[&] { GetInt64Prop(&object, Prop(object, "Single")); },
       "Property 'Single' cannot be read as a 64-bit integer."},
      {[&] { GetFloatProp(&object, Prop(object, "Integer")); },
       "Property 'Integer' cannot be read as a floating-point number."},
      {[&] { SetFloatProp(&object, Prop(object, "Char"), 1); },
       "Property 'Char' cannot be written as a floating-point number."},
      {[&] { GetStrProp(&object, Prop(object, "Char")); },
       "Property 'Char' cannot be read as a string."},
      {[&] { SetStrProp(&object, Prop(object, "Boolean"), "True"); },
       "Property 'Boolean' cannot be written as a string."},
      {[&] { GetObjectProp(&object, Prop(object, "OnChange")); },
       "Property 'OnChange' cannot be read as an object reference."},
      {[&] { SetMethodProp(&object, Prop(object, "Peer"), TMethod{}); },
       "Property 'Peer' cannot be written as an event handler."},
      {[&] { GetOrdProp(nullptr, Prop(object, "Integer")); },
       "Property 'Integer' cannot be accessed without an object."},
      {[&] { GetOrdProp(&object, nullptr); }, "No property was given to access."},
  };
  for (const auto& [action, message] : cases) EXPECT_EQ(PropertyErrorOf(action), message);
}

TEST(WrongAccess, DefaultAccessorMembersRaiseThePropertyError) {
  // An accessor used directly, outside the Get/Set functions, still reports a sentence.
  TSample object;
  const PPropInfo integer = Prop(object, "Integer");
  // The accessor itself does not know which property it belongs to, so its sentence begins with
  // "The property"; the Get and Set functions are what add the name.
  EXPECT_EQ(PropertyErrorOf([&] { integer->Access->GetStr(&object); }),
            "The property cannot be read as a string.");
}

// ---- Conversions --------------------------------------------------------------------------------

TEST(Conversions, CompAndCurrency) {
  // The value is -2^63, a power of two, so it converts without rounding.
  EXPECT_EQ(detail::CompToExtended(System::Comp{INT64_MIN}), -9223372036854775808.0L);
  EXPECT_EQ(detail::ExtendedToComp(-2.5L).Value, -2);
  // 2^63 - 1 needs 63 significant bits. Through a double it would round up to 2^63, which no
  // longer fits.
  EXPECT_EQ(detail::ExtendedToComp(9223372036854775807.0L).Value, INT64_MAX);
  EXPECT_THROW(detail::ExtendedToComp(NAN), SysUtils::EInvalidOp);
  // Currency keeps a count of ten-thousandths, so -15 means -0.0015 and -0.5 is kept as -5000.
  EXPECT_EQ(detail::CurrencyToExtended(System::Currency{-15}), -0.0015L);
  EXPECT_EQ(detail::ExtendedToCurrency(1.23456L).Scaled, 12346);
  EXPECT_EQ(detail::ExtendedToCurrency(-0.5L).Scaled, -5000);
  // The scaled value would be 1e16 * 10000 = 1e20, which is more than a 64-bit integer holds.
  EXPECT_THROW(detail::ExtendedToCurrency(1e16L), SysUtils::EInvalidOp);
}

TEST(Conversions, WideAndNarrowText) {
  // The characters need one, two, three and four bytes in UTF-8, which covers each length; both
  // directions are checked with the same pairs.
  const std::pair<std::u16string, std::string> pairs[] = {
      {u"", ""},
      {u"plain", "plain"},
      {u"\u00E9", "\xC3\xA9"},
      {u"\u20AC", "\xE2\x82\xAC"},
      {u"\U0001D11E", "\xF0\x9D\x84\x9E"},  // needs a surrogate pair
  };
  for (const auto& [wide, narrow] : pairs) {
    EXPECT_EQ(detail::WideToNarrow(wide), narrow);
    EXPECT_EQ(detail::NarrowToWide(narrow), wide) << narrow;
  }
  // A lone surrogate has no UTF-8 form; it reads as the replacement character.
  EXPECT_EQ(detail::WideToNarrow(std::u16string(1, char16_t{0xD800}) + u"a"),
            "\xEF\xBF\xBD"
            "a");

  // The list has a byte that begins no character, a sequence cut off, an overlong form, an encoded
  // surrogate and a code beyond U+10FFFF. The last text starts with a valid letter, so the check
  // has to run to the end.
  const char* invalid[] = {"\xFF", "\xC3", "\xC0\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80", "a\x80"};
  for (const char* text : invalid) {
    EXPECT_THROW(detail::NarrowToWide(text), SysUtils::EConvertError) << text;
  }
}

TEST(Conversions, ShortStringLimit) {
  // 255 bytes are still accepted, and the text comes back unchanged.
  EXPECT_EQ(detail::CheckShortString(std::string(255, 'a')), std::string(255, 'a'));
  // This check is called without a property, so the message describes short strings in general.
  EXPECT_EQ(PropertyErrorOf([] { detail::CheckShortString(std::string(300, 'a')); }),
            "A short string holds at most 255 bytes, and the text has 300.");
}

TEST(TextComparison, HashAndEqualityIgnoreAsciiCaseOnly) {
  // Only the case differs, so the texts are equal, while the next pair differs in length and must
  // not match as a prefix.
  EXPECT_TRUE(TextEqual{}("Left", "lEFT"));
  EXPECT_FALSE(TextEqual{}("Left", "Lef"));
  EXPECT_FALSE(TextEqual{}("\xC3\xA9", "\xC3\x89")) << "non-ASCII letters keep their case";
  // Texts that compare equal must have equal hashes, or a hash table would look for a name in the
  // wrong bucket and miss it.
  EXPECT_EQ(TextHash{}("Left"), TextHash{}("LEFT"));
}

}  // namespace
