// The evaluation entry point for hosts: a parse stream that lives inside this call, and the token
// at which it stopped, reported however the evaluation ended.
#include "Quorvel.h"

namespace Quorvel {

extern "C" bool QuorvelEvaluate(Classes::TPersistent* AComponent, Classes::TStream* AStream,
                                Extended& Value, TParseTokenKind& StopKind, std::string& StopText) {
  TParseStream parser(AComponent, AStream);
  const auto report = [&] {
    Value = parser.FValue;
    StopKind = parser.FToken.Kind;
    StopText = parser.FToken.Text;
  };
  try {
    const bool complete = parser.Parse();
    report();
    return complete;
  } catch (...) {
    report();
    throw;
  }
}

}  // namespace Quorvel
