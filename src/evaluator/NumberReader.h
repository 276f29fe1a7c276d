// The number reader's part that the grammar inlines: the sum of a number's leading digits and
// the value of the number token just read.
#pragma once

#include <cstddef>
#include <string>

#include "Quorvel.h"
#include "evaluator/IntegerView.h"

namespace Quorvel {

// The value of a run of decimal digits, summed as they are read. Up to kMostSummedDigits digits
// the sum is below 10^18 < 2^63, so it cannot overflow Int64, and it is an integer that Extended
// holds exactly: what the correctly rounded conversion of the text would give, at a fraction of
// the cost. Past that the sum stops and the text is converted instead.
class TDigitSum {
 public:
  static constexpr std::size_t kMostSummedDigits = 18;

  void Add(char digit) {
    if (++FDigits <= kMostSummedDigits) FWhole = FWhole * 10 + (digit - '0');
  }
  bool Exact() const { return FDigits <= kMostSummedDigits; }
  Int64 Whole() const { return FWhole; }

 private:
  Int64 FWhole = 0;
  std::size_t FDigits = 0;
};

// The value of a number token's text: "$" and hexadecimal digits, decimal digits alone, or a
// decimal number with a fraction or an exponent. The conversions raise for text they reject.
Extended NumberTextValue(const std::string& text);

// The value of the current number token. A token of digits alone that was scanned just now had
// its value summed by the scan; any other (a replayed token among them) is valued by its text.
inline void TParseStream::TakeNumberValue(Extended& Value) {
  if (FScannedDigits)
    StoreInt64(Value, FScannedWhole);
  else
    Value = NumberTextValue(FToken.Text);
}

}  // namespace Quorvel
