// The adapter between the designer and the package's exported parse stream: symbol lookup,
// construction in the designer's memory, and the record of where an evaluation stopped.
#include "PackageEvaluator.h"

#include <dlfcn.h>

#include <algorithm>
#include <cstring>
#include <exception>
#include <new>

#include "Quorvel.h"

namespace Designer {

namespace {

// The decorated names of the two members the designer calls; the destructor is virtual, so it is
// reached through the object itself.
constexpr const char* kConstructorSymbol =
    "_ZN7Quorvel12TParseStreamC1EPN7Classes11TPersistentEPNS1_7TStreamE";
constexpr const char* kParseSymbol = "_ZN7Quorvel12TParseStream5ParseEv";

template <class F>
F Symbol(void* handle, const char* name) {
  void* address = ::dlsym(handle, name);
  F function = nullptr;
  if (address != nullptr) {
    static_assert(sizeof(function) == sizeof(address));
    std::memcpy(&function, &address, sizeof(function));
  }
  return function;
}

}  // namespace

std::optional<TPackageEvaluator> TPackageEvaluator::Find(
    const std::vector<SysUtils::TLoadedPackage*>& packages) {
  for (SysUtils::TLoadedPackage* package : packages) {
    if (package == nullptr || package->Handle == nullptr) continue;
    TPackageEvaluator evaluator;
    evaluator.FConstructor = Symbol<TConstructor>(package->Handle, kConstructorSymbol);
    evaluator.FParse = Symbol<TParse>(package->Handle, kParseSymbol);
    if (evaluator.FConstructor != nullptr && evaluator.FParse != nullptr) {
      evaluator.FPackageFile = package->FileName;
      return evaluator;
    }
  }
  return std::nullopt;
}

// The sanitizer's dynamic type check would need the class's type information at link time, and
// that lives in the module, which the designer opens only at run time.
__attribute__((no_sanitize("vptr"))) TEvaluation TPackageEvaluator::Evaluate(
    Classes::TPersistent* component, const std::string& text) const {
  TEvaluation result;
  Classes::TStringStream source(text);
  void* memory = ::operator new(sizeof(Quorvel::TParseStream));
  try {
    FConstructor(memory, component, &source);
  } catch (...) {
    ::operator delete(memory, sizeof(Quorvel::TParseStream));
    throw;
  }
  auto* stream = static_cast<Quorvel::TParseStream*>(memory);
  try {
    result.Succeeded = FParse(stream);
  } catch (const std::exception& error) {
    result.Raised = true;
    result.Message = error.what();
  } catch (...) {
    result.Raised = true;
    result.Message = "The evaluation failed with an exception of unknown kind.";
  }
  result.Value = stream->FValue;
  result.StopOffset = source.GetPosition();
  result.StoppedAtEnd = stream->FToken.Kind == Quorvel::ptEOF;
  result.LastTokenText = stream->FToken.Text;
  // The deleting destructor is the module's, reached through the object's own table.
  delete stream;
  return result;
}

std::string CaretLine(const std::string& text, const TEvaluation& evaluation) {
  const auto offset = static_cast<std::size_t>(std::clamp<System::Longint>(
      evaluation.StopOffset, 0, static_cast<System::Longint>(text.size())));
  std::size_t start = offset;
  std::size_t length = 1;
  const std::string& token = evaluation.LastTokenText;
  if (evaluation.StoppedAtEnd) {
    // Nothing more to read where something was still needed: mark the place after the text.
    start = offset;
  } else if (!token.empty() && token.size() <= offset &&
             text.compare(offset - token.size(), token.size(), token) == 0) {
    start = offset - token.size();
    length = token.size();
  } else if (offset > 0) {
    start = offset - 1;
  }
  std::string line(start, ' ');
  // Tabs stay tabs, so the caret lines up however the terminal expands them.
  for (std::size_t i = 0; i < start; ++i) {
    if (text[i] == '\t') line[i] = '\t';
  }
  return line + std::string(length, '^');
}

}  // namespace Designer
