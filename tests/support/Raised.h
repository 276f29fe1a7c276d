// What a test's action raised, as text to compare.
#pragma once

#include <exception>
#include <functional>
#include <string>

namespace TestSupport {

// The message of the exception of class E that `action` raises, or a note that it raised one of
// another class or none.
template <class E>
std::string MessageRaised(const std::function<void()>& action) {
  try {
    action();
  } catch (const E& error) {
    return error.what();
  } catch (const std::exception& error) {
    return std::string("wrong class: ") + error.what();
  }
  return "nothing raised";
}

}  // namespace TestSupport
