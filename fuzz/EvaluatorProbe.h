// The component that the evaluator's fuzz target and the differential outcome printer evaluate
// over: a published property of every kind, a getter that raises, values at the types' extremes.
#pragma once

#include <cstdint>

#include "Classes.h"
#include "SysUtils.h"
#include "TypInfo.h"

// Gives the fuzz harness one object whose published properties cover the kinds the evaluator may
// meet. Plain fields hold the values, and StaticClassInfo records each under a published name,
// which is how the fuzz target finds a property for an editor. The defaults are the starting state
// for each input, because the target makes a new TProbe every time.
enum class TShade { shLight, shDark };
KESTRUM_ENUMERATION(TShade, "shLight", "shDark");

namespace EvaluatorProbe {

class TProbe : public Classes::TPersistent {
  KESTRUM_CLASS_INFO
 public:
  // Published read-only below, so an expression that names Failing meets an exception in the
  // middle of its evaluation.
  System::Integer GetFailing() const {
    throw SysUtils::EPropertyError("The probe cannot be read.");
  }
  System::Integer Int = 75;
  System::Byte Byt = 200;
  System::Word Wrd = 65535;
  System::Cardinal Card = 4294967295u;
  System::Smallint Small = -32768;
  System::Shortint Short = -128;
  System::Int64 Big = INT64_MIN;
  System::Char Chr = 'A';
  System::WideChar WChr = u'\u00e9';
  System::Boolean Flag = true;
  TShade Shade = TShade::shDark;
  TypInfo::TSet<TShade> Shades;
  System::Single Sgl = 1.5f;
  System::Double Dbl = -2.25;
  // Far beyond the largest Double, about 1.8e308, so the value survives only while it is handled
  // as Extended.
  System::Extended Ext = 1e4000L;
  System::Comp Cmp{-7};
  System::Currency Cur{12345};
  System::ShortString ShortText{"12.5"};
  // This text and "12.5" and "7" read as numbers, while "abc" does not.
  System::AnsiString Text = "-3e2";
  System::AnsiString Word = "abc";
  System::WideString WideText = u"7";
  Classes::TPersistent* Child = nullptr;
  TypInfo::TMethod OnChange;
};

inline const TypInfo::TTypeInfo* TProbe::StaticClassInfo() {
  // Built on the first call and then shared, so every caller gets the same record.
  static const TypInfo::PTypeInfo info =
      TypInfo::TClassBuilder<TProbe>("TProbe", Classes::TPersistent::StaticClassInfo(), "Fuzz")
          .Field("Int", &TProbe::Int)
          .Field("Byt", &TProbe::Byt)
          .Field("Wrd", &TProbe::Wrd)
          .Field("Card", &TProbe::Card)
          .Field("Small", &TProbe::Small)
          .Field("Short", &TProbe::Short)
          .Field("Big", &TProbe::Big)
          .Field("Chr", &TProbe::Chr)
          .Field("WChr", &TProbe::WChr)
          .Field("Flag", &TProbe::Flag)
          .Field("Shade", &TProbe::Shade)
          .Field("Shades", &TProbe::Shades)
          .Field("Sgl", &TProbe::Sgl)
          .Field("Dbl", &TProbe::Dbl)
          .Field("Ext", &TProbe::Ext)
          .Field("Cmp", &TProbe::Cmp)
          .Field("Cur", &TProbe::Cur)
          .Field("ShortText", &TProbe::ShortText)
          .Field("Text", &TProbe::Text)
          .Field("Word", &TProbe::Word)
          .Field("WideText", &TProbe::WideText)
          .Field("Child", &TProbe::Child)
          .Field("OnChange", &TProbe::OnChange)
          .ReadOnly("Failing", &TProbe::GetFailing)
          .Build();
  return info;
}

}  // namespace EvaluatorProbe
