// Classes declared at run time: their records, objects created from them, values kept as a
// typed field would keep them, slots shared along the class chain, and misuse.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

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

// The action is passed on without being run, so the error is raised inside the helper. Callers
// compare the returned text with the whole expected sentence, which pins down the wording as well
// as the error's type.
std::string PropertyErrorOf(const std::function<void()>& action) {
  return TestSupport::MessageRaised<EPropertyError>(action);
}

// A form with a property of every storable kind, and a form derived from it.
struct Forms {
  // Members are initialised in the order of their declaration, and each record below uses earlier
  // ones: Colors needs Color, Base needs both, and Derived needs Base. Moving one up would hand a
  // builder a pointer that is not set yet.
  PTypeInfo Color = MakeEnumerationType("TFormColor", {"fcRed", "fcGreen", "fcBlue"});
  PTypeInfo Colors = MakeSetType("TFormColors", Color);
  // No parent and no unit are given here, so this declaration also covers the defaults,
  // TPersistent and "Runtime", which the first test checks.
  PTypeInfo Base = TRuntimeClassBuilder("TForm1")
                       .Add("Left", &Predefined::Integer)
                       .Add("Opacity", &Predefined::Byte)
                       .Add("Count", &Predefined::Cardinal)
                       .Add("Key", &Predefined::Char)
                       .Add("Visible", &Predefined::Boolean)
                       .Add("Color", Color)
                       .Add("Colors", Colors)
                       .Add("Big", &Predefined::Int64)
                       .Add("Ratio", &Predefined::Single)
                       .Add("Scale", &Predefined::Extended)
                       .Add("Total", &Predefined::Comp)
                       .Add("Price", &Predefined::Currency)
                       .Add("Hint", &Predefined::ShortString)
                       .Add("Caption", &Predefined::AnsiString)
                       .Add("Title", &Predefined::WideString)
                       .Add("Owner", TPersistent::StaticClassInfo())
                       .Add("OnClick", TypeInfo<TMethod>())
                       .Build();
  // "LEFT" matches the inherited "Left" because names are compared without regard to case. It has
  // another type, so the two values need separate slots in one object. The list therefore has 17 +
  // 2 - 1 = 18 entries.
  PTypeInfo Derived = TRuntimeClassBuilder("TForm2", Base, "Unit2")
                          .Add("Top", &Predefined::Integer)
                          .Add("LEFT", &Predefined::Double)
                          .Build();
};

const Forms& TheForms() {
  // Built on the first call and then shared, so the tests can compare records by address. It also
  // does not depend on the order in which globals of different source files are initialised.
  static const Forms forms;
  return forms;
}

std::unique_ptr<TObject> Create(PTypeInfo classInfo) {
  // Create returns a plain pointer, and the unique_ptr takes over deleting the object. The class
  // record must not be null.
  return std::unique_ptr<TObject>(classInfo->Data.Create());
}

TEST(RuntimeClasses, RecordDescribesTheClass) {
  const Forms& f = TheForms();
  EXPECT_EQ(f.Base->Kind, tkClass);
  EXPECT_EQ(f.Base->Name, "TForm1");
  EXPECT_EQ(f.Base->Data.UnitName, "Runtime");
  EXPECT_EQ(f.Base->Data.ParentInfo, TPersistent::StaticClassInfo());
  EXPECT_EQ(f.Derived->Data.ParentInfo, f.Base);
  EXPECT_EQ(f.Derived->Data.UnitName, "Unit2");
  EXPECT_EQ(GetPropList(f.Base).size(), 17u);
  EXPECT_EQ(GetPropList(f.Derived).size(), 18u) << "LEFT hides Left";
  // Each predefined type has one record, so comparing addresses is enough to tell the types apart.
  // The same name gives Double here and Integer through the base, whose own lookup the
  // redeclaration must not change.
  EXPECT_EQ(GetPropInfo(f.Derived, "left")->PropType, &Predefined::Double);
  EXPECT_EQ(GetPropInfo(f.Base, "left")->PropType, &Predefined::Integer);
}

TEST(RuntimeClasses, CreatedObjectsKnowTheirClassAndStartEmpty) {
  const Forms& f = TheForms();
  const auto object = Create(f.Derived);
  EXPECT_EQ(object->ClassInfo(), f.Derived);
  EXPECT_EQ(object->ClassName(), "TForm2");
  // An object of a class declared at run time is still a C++ TPersistent, so ordinary casts work
  // on it.
  EXPECT_NE(dynamic_cast<TPersistent*>(object.get()), nullptr);
  EXPECT_TRUE(InheritsFrom(object->ClassInfo(), TPersistent::StaticClassInfo()));
  // The list of the derived class includes the inherited properties, so this loop checks the slots
  // of both classes in one object.
  for (PPropInfo prop : GetPropList(f.Derived)) {
    SCOPED_TRACE(prop->Name);
    // An accessor refuses properties of another kind, so each kind needs its own call. Integers,
    // characters, enumerations and sets share the default branch, while a 64-bit integer needs a
    // branch of its own.
    switch (prop->PropType->Kind) {
      case tkFloat:
        EXPECT_EQ(GetFloatProp(object.get(), prop), 0);
        break;
      case tkInt64:
        EXPECT_EQ(GetInt64Prop(object.get(), prop), 0);
        break;
      case tkString:
      case tkLString:
      case tkWString:
        EXPECT_EQ(GetStrProp(object.get(), prop), "");
        break;
      case tkClass:
        EXPECT_EQ(GetObjectProp(object.get(), prop), nullptr);
        break;
      case tkMethod:
        // A handler is judged by its name here: an empty name means that none is assigned.
        EXPECT_EQ(GetMethodProp(object.get(), prop).Name, "");
        break;
      default:
        EXPECT_EQ(GetOrdProp(object.get(), prop), 0);
        break;
    }
  }
}

TEST(RuntimeClasses, OrdinalsAreKeptAsTheirTypeHoldsThem) {
  struct Case {
    const char* Prop;
    Longint Stored;
    Longint Ord;
    Int64 Int64V;
  };
  // Opacity keeps the low byte, 300 - 256 = 44. Count holds the pattern of -1, which reads as -1
  // in 32 bits and as 4294967295 in 64. Key stays unsigned, where a signed character would give
  // -56, and Visible turns 7 into 1.
  const Case cases[] = {
      {"Left", -5, -5, -5},
      {"Opacity", 300, 44, 44},
      {"Count", -1, -1, 4294967295LL},
      {"Key", 200, 200, 200},
      {"Visible", 7, 1, 1},
      {"Color", 2, 2, 2},
      {"Colors", 0b101, 0b101, 0b101},
  };
  const auto object = Create(TheForms().Base);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Prop);
    const PPropInfo prop = GetPropInfo(object.get(), c.Prop);
    // Stops the test before a null property reaches the accessors.
    ASSERT_NE(prop, nullptr);
    SetOrdProp(object.get(), prop, c.Stored);
    EXPECT_EQ(GetOrdProp(object.get(), prop), c.Ord);
    EXPECT_EQ(GetInt64Prop(object.get(), prop), c.Int64V);
  }
  const PPropInfo big = GetPropInfo(object.get(), "Big");
  // Only the top bit of this value is set, so storage of 32 bits would read back 0.
  SetInt64Prop(object.get(), big, INT64_MIN);
  EXPECT_EQ(GetInt64Prop(object.get(), big), INT64_MIN);
}

TEST(RuntimeClasses, FloatsAndStringsAreKeptAsTheirTypeHoldsThem) {
  const auto object = Create(TheForms().Base);
  TObject* o = object.get();
  // Each entry gives the value written and the value expected back. Ratio rounds to a float, Total
  // rounds the tie 2.5 to the even 2, and Price keeps four decimals, so 1.23456 becomes 1.2346.
  const std::pair<const char*, std::pair<Extended, Extended>> floats[] = {
      {"Ratio", {0.1L, 0.1f}},
      {"Scale", {0.1L, 0.1L}},
      {"Total", {2.5L, 2.0L}},
      {"Price", {1.23456L, 12346.0L / 10000}},
  };
  for (const auto& [name, values] : floats) {
    SetFloatProp(o, GetPropInfo(o, name), values.first);
    EXPECT_EQ(GetFloatProp(o, GetPropInfo(o, name)), values.second) << name;
  }
  // The largest float is about 3.4e38, so this value does not fit; the next line checks that the
  // earlier value survived the refused write.
  EXPECT_THROW(SetFloatProp(o, GetPropInfo(o, "Ratio"), 1e39L), SysUtils::EOverflow);
  EXPECT_EQ(GetFloatProp(o, GetPropInfo(o, "Ratio")), 0.1f);

  SetStrProp(o, GetPropInfo(o, "Caption"), "12.5");
  EXPECT_EQ(GetStrProp(o, GetPropInfo(o, "caption")), "12.5");
  SetStrProp(o, GetPropInfo(o, "Title"), "\xE2\x82\xAC");
  EXPECT_EQ(GetStrProp(o, GetPropInfo(o, "Title")), "\xE2\x82\xAC");
  // These two bytes are an overlong form, which strict UTF-8 refuses. The text must be converted
  // before the slot is touched, or the old value would be lost.
  EXPECT_THROW(SetStrProp(o, GetPropInfo(o, "Title"), "\xC0\xAF"), SysUtils::EConvertError);
  EXPECT_EQ(GetStrProp(o, GetPropInfo(o, "Title")), "\xE2\x82\xAC");
  EXPECT_EQ(PropertyErrorOf([&] { SetStrProp(o, GetPropInfo(o, "Hint"), std::string(256, 'h')); }),
            "Property 'Hint' holds at most 255 bytes, and the text has 256.");
}

TEST(RuntimeClasses, ObjectAndMethodSlots) {
  const auto object = Create(TheForms().Base);
  TObject* o = object.get();
  // The owner lives on the stack, so the slot has to keep a plain reference and must not delete
  // what it points to.
  TPersistent owner;
  SetObjectProp(o, GetPropInfo(o, "Owner"), &owner);
  EXPECT_EQ(GetObjectProp(o, GetPropInfo(o, "Owner")), &owner);
  // TObject is the ancestor of TPersistent and not a descendant, so an object of exactly this
  // class does not fit the slot.
  TObject plain;
  EXPECT_THROW(SetObjectProp(o, GetPropInfo(o, "Owner"), &plain), EPropertyError);
  EXPECT_EQ(GetObjectProp(o, GetPropInfo(o, "Owner")), &owner);
  SetMethodProp(o, GetPropInfo(o, "OnClick"), TMethod{nullptr, nullptr, "Form1Click"});
  EXPECT_EQ(GetMethodProp(o, GetPropInfo(o, "OnClick")).Name, "Form1Click");
}

TEST(RuntimeClasses, DerivedObjectsKeepInheritedAndOwnValuesApart) {
  const Forms& f = TheForms();
  const auto object = Create(f.Derived);
  TObject* o = object.get();
  // The inherited Integer Left is hidden by name, but its accessor still reads its own slot.
  const PPropInfo inheritedLeft = GetPropInfo(f.Base, "Left");
  SetOrdProp(o, inheritedLeft, 10);
  SetFloatProp(o, GetPropInfo(o, "Left"), 2.5L);
  SetOrdProp(o, GetPropInfo(o, "Top"), 20);
  SetOrdProp(o, GetPropInfo(o, "Visible"), 1);
  SetOrdProp(o, GetPropInfo(o, "Opacity"), 9);
  // The reads come after all the writes, so two properties that shared storage would show up here
  // as a changed value.
  EXPECT_EQ(GetOrdProp(o, inheritedLeft), 10);
  EXPECT_EQ(GetFloatProp(o, GetPropInfo(o, "Left")), 2.5L);
  EXPECT_EQ(GetOrdProp(o, GetPropInfo(o, "Top")), 20);
  EXPECT_EQ(GetOrdProp(o, GetPropInfo(o, "Visible")), 1);
  EXPECT_EQ(GetOrdProp(o, GetPropInfo(o, "Opacity")), 9);
}

TEST(RuntimeClasses, PropertyOfAnotherClassIsRefused) {
  const Forms& f = TheForms();
  const auto base = Create(f.Base);
  // The property comes from the derived class, and an object of the base class has no slot for it.
  // The accessor has to compare the classes before it reads, or it would reach storage the object
  // does not have.
  const PPropInfo top = GetPropInfo(f.Derived, "Top");
  EXPECT_EQ(PropertyErrorOf([&] { GetOrdProp(base.get(), top); }),
            "Property 'Top' of class 'TForm2' does not belong to an object of class 'TForm1'.");
  // A compiled object has no run-time slots at all, and the refusal names its class in the same
  // way.
  TPersistent compiled;
  EXPECT_EQ(PropertyErrorOf([&] { SetOrdProp(&compiled, top, 1); }),
            "Property 'Top' of class 'TForm2' does not belong to an object of class "
            "'TPersistent'.");
}

TEST(RuntimeClasses, DeclarationsThatCannotWorkAreRefused) {
  // Static, so that the lambdas below can use its address without capturing it.
  static const TTypeInfo record{tkRecord, "TPoint", {}};
  const std::pair<std::function<void()>, std::string> cases[] = {
      {[] { TRuntimeClassBuilder("TBad", TObject::StaticClassInfo()); },
       "Class 'TBad' cannot derive from 'TObject': a class declared at run time derives from "
       "TPersistent or from another class declared at run time."},
      {[] { TRuntimeClassBuilder("TBad", &Predefined::Integer); },
       "Class 'TBad' cannot derive from 'Integer': a class declared at run time derives from "
       "TPersistent or from another class declared at run time."},
      {[] { TRuntimeClassBuilder("TBad").Add("Where", &record); },
       "Property 'Where' of class 'TBad' cannot have the type 'TPoint'."},
      {[] { TRuntimeClassBuilder("TBad").Add("Nothing", nullptr); },
       "Property 'Nothing' of class 'TBad' cannot have the type '(none)'."},
      {[] {
         // The names differ only in case and count as the same although their types differ. The
         // message quotes the later spelling.
         TRuntimeClassBuilder("TBad")
             .Add("A", &Predefined::Byte)
             .Add("a", &Predefined::Word)
             .Build();
       },
       "Class 'TBad' declares property 'a' twice."},
      {[] { TRuntimeObject object(TPersistent::StaticClassInfo()); },
       "Class 'TPersistent' was not declared at run time, so it has no run-time objects."},
  };
  for (const auto& [action, message] : cases) EXPECT_EQ(PropertyErrorOf(action), message);
}

}  // namespace
