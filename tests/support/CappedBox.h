// A box whose setter keeps its Size within its own Cap and refuses anything past its Limit: the
// same stored text leaves each of several boxes a value of its own, or is refused by some.
#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Classes.h"
#include "Form.h"
#include "SysUtils.h"
#include "TypInfo.h"

namespace TestSupport {

class TCappedBox : public Classes::TPersistent {
 public:
  const TypInfo::TTypeInfo* ClassInfo() const override { return StaticClassInfo(); }
  static const TypInfo::TTypeInfo* StaticClassInfo() {
    static const TypInfo::PTypeInfo info =
        TypInfo::TClassBuilder<TCappedBox>("TCappedBox", Classes::TPersistent::StaticClassInfo(),
                                           "Tests")
            .Property("Size", &TCappedBox::GetSize, &TCappedBox::SetSize)
            .Field("Cap", &TCappedBox::FCap)
            .Field("Limit", &TCappedBox::FLimit)
            .Build();
    return info;
  }
  System::Integer GetSize() const { return FSize; }
  void SetSize(System::Integer size) {
    if (size > FLimit) throw SysUtils::Exception("This box takes no size above its limit.");
    FSize = std::min(size, FCap);
  }

  System::Integer FSize = 10;
  System::Integer FCap = 1000;
  System::Integer FLimit = 1000000;
};

// A form of boxes Box1, Box2, ... with these caps and limits, to take in place of a form's own.
inline Designer::TForm CappedBoxes(const std::vector<std::pair<int, int>>& capsAndLimits) {
  Designer::TForm form;
  form.Name = "Boxes";
  for (std::size_t i = 0; i < capsAndLimits.size(); ++i) {
    auto box = std::make_unique<TCappedBox>();
    box->FCap = capsAndLimits[i].first;
    box->FLimit = capsAndLimits[i].second;
    form.Components.push_back({"Box" + std::to_string(i + 1), std::move(box)});
  }
  return form;
}

// Boxes with these caps, each with a limit no text of a test comes near.
inline Designer::TForm CappedBoxes(const std::vector<int>& caps) {
  std::vector<std::pair<int, int>> capsAndLimits;
  for (const int cap : caps) capsAndLimits.push_back({cap, TCappedBox().FLimit});
  return CappedBoxes(capsAndLimits);
}

}  // namespace TestSupport
