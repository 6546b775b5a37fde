#pragma once
// Callbacks never take the frame down: an exception thrown by a component's callback is
// logged as an error naming the object, and the frame goes on.
#include <exception>
#include <string>

namespace engine {

class Component;
void LogCallbackException(const Component* c, const char* what, const char* message);

template <class F>
void CallSafely(const Component* c, const char* what, F&& f) {
  try {
    f();
  } catch (const std::exception& e) {
    LogCallbackException(c, what, e.what());
  } catch (...) {
    LogCallbackException(c, what, nullptr);
  }
}

}  // namespace engine
