// What a test's action raised, as text to compare.
#pragma once

#include <functional>
#include <string>

namespace TestSupport {

// The message of the exception of class E that `action` raises, or a note that it raised none.
template <class E>
std::string MessageRaised(const std::function<void()>& action) {
  try {
    action();
  } catch (const E& e) {
    return e.Message();
  }
  return "(nothing raised)";
}

}  // namespace TestSupport
