#pragma once
// Callbacks never take the frame down: an exception of any type thrown by a callback is
// logged as an error ("Exception in <what> of <object>: <message>") and the caller goes on.
// Every place that calls code it does not own goes through CallSafely.
#include <exception>
#include <string_view>

namespace engine {

class Component;
// `c` names the object in the line; null leaves the object out.
void LogCallbackException(const Component* c, std::string_view what, const char* message);

// Runs f; false when it threw (the throw is logged).
template <class F>
bool CallSafely(const Component* c, std::string_view what, F&& f) {
  try {
    f();
    return true;
  } catch (const std::exception& e) {
    LogCallbackException(c, what, e.what());
  } catch (...) {
    LogCallbackException(c, what, nullptr);
  }
  return false;
}

// For callbacks that belong to no component (listeners, hooks, tween setters).
template <class F>
bool CallSafely(std::string_view what, F&& f) {
  return CallSafely(static_cast<const Component*>(nullptr), what, static_cast<F&&>(f));
}

}  // namespace engine
