// The adapter between the designer and the package's exported evaluation entry point: symbol
// lookup by the export list's name, and the record of where an evaluation stopped.
#include "PackageEvaluator.h"

#include <dlfcn.h>

#include <algorithm>
#include <cstring>
#include <exception>
#include <type_traits>

#include "PackageExports.h"
#include "Quorvel.h"

namespace Designer {

namespace {

// The entry point's type is the one its declaration in the package's public header gives.
using TEntry = decltype(&Quorvel::QuorvelEvaluate);

TEntry EntryOf(void* address) {
  TEntry function = nullptr;
  static_assert(sizeof(function) == sizeof(address));
  std::memcpy(&function, &address, sizeof(function));
  return function;
}

// The token's bytes when the text holds them right before the place reading stopped; otherwise
// the byte before that place.
TCaretPlace PlaceOf(const std::string& text, System::Longint stopOffset, bool stoppedAtEnd,
                    const std::string& token) {
  const auto offset = static_cast<std::size_t>(
      std::clamp<System::Longint>(stopOffset, 0, static_cast<System::Longint>(text.size())));
  TCaretPlace place{offset, 1};
  if (stoppedAtEnd) return place;  // nothing more to read where something was still needed
  if (!token.empty() && token.size() <= offset &&
      text.compare(offset - token.size(), token.size(), token) == 0) {
    place.Offset = offset - token.size();
    place.Length = token.size();
  } else if (offset > 0) {
    place.Offset = offset - 1;
  }
  return place;
}

}  // namespace

std::optional<TPackageEvaluator> TPackageEvaluator::Find(
    const std::vector<PackageLoader::TLoadedPackage*>& packages) {
  for (PackageLoader::TLoadedPackage* package : packages) {
    if (package == nullptr || package->Handle == nullptr) continue;
    void* entry = ::dlsym(package->Handle, PackageExports::QuorvelEvaluate);
    if (entry == nullptr) continue;
    TPackageEvaluator evaluator;
    evaluator.FEntry = entry;
    return evaluator;
  }
  return std::nullopt;
}

TEvaluation TPackageEvaluator::Evaluate(Classes::TPersistent* component,
                                        const std::string& text) const {
  TEvaluation result;
  Classes::TStringStream source(text);
  Quorvel::TParseTokenKind stopKind = Quorvel::ptNone;
  std::string stopText;
  try {
    result.Succeeded = EntryOf(FEntry)(component, &source, result.Value, stopKind, stopText);
  } catch (const std::exception& error) {
    result.Raised = true;
    result.Message = error.what();
  } catch (...) {
    result.Raised = true;
    result.Message = "The evaluation failed with an exception of unknown kind.";
  }
  result.Place = PlaceOf(text, source.GetPosition(), stopKind == Quorvel::ptEOF, stopText);
  return result;
}

}  // namespace Designer
