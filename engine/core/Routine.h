#pragma once
// Step routines: C++20 coroutines started on a Behaviour and stepped by the frame loop.
//
//   Routine Blink() { while (true) { Toggle(); co_await Wait(0.5f); } }
//   StartRoutine(Blink());
//
// A routine runs at once up to its first wait. A stopped routine kept as a `Routine` and
// started again goes on at once with the step after the wait in which it was stopped.
#include <coroutine>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

namespace engine {

class Behaviour;
class World;

enum class WaitKind { None, NextFrame, GameSeconds, RealSeconds, FixedStep, EndOfFrame, Until, While, Child };

struct RoutineState;

class Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(std::shared_ptr<RoutineState> s) : state_(std::move(s)) {}

  bool valid() const { return state_ != nullptr; }
  bool done() const;
  bool running() const;
  const std::shared_ptr<RoutineState>& state() const { return state_; }
  bool operator==(const Routine& o) const { return state_ == o.state_; }

  // Awaiting a routine starts it on the awaiting routine's host and waits for its end.
  bool await_ready() const noexcept { return false; }
  bool await_suspend(Handle h);
  void await_resume() const noexcept {}

 private:
  std::shared_ptr<RoutineState> state_;
};

struct RoutineState {
  Routine::Handle handle;
  Behaviour* host = nullptr;
  bool running = false;
  bool done = false;
  bool queued = false;  // held in the world's list
  WaitKind wait = WaitKind::None;
  double until = 0;            // game or real time at which a timed wait ends
  long long afterFrame = 0;    // frame waits end only in a later frame than this
  long long fixedStep = 0;     // fixed waits end after this fixed step
  std::function<bool()> pred;
  std::shared_ptr<RoutineState> child;
  ~RoutineState();
};

struct Routine::promise_type {
  RoutineState* state = nullptr;
  Routine get_return_object();
  std::suspend_always initial_suspend() noexcept { return {}; }
  std::suspend_always final_suspend() noexcept { return {}; }
  void return_void() {}
  void unhandled_exception();
};

// The waits. Each is co_awaited inside a Routine.
struct WaitAwaiter {
  WaitKind kind;
  double seconds = 0;
  std::function<bool()> pred;
  bool await_ready() const noexcept { return false; }
  bool await_suspend(Routine::Handle h);
  void await_resume() const noexcept {}
};

inline WaitAwaiter Wait(double seconds) { return {WaitKind::GameSeconds, seconds, {}}; }
inline WaitAwaiter WaitRealtime(double seconds) { return {WaitKind::RealSeconds, seconds, {}}; }
inline WaitAwaiter NextFrame() { return {WaitKind::NextFrame, 0, {}}; }
inline WaitAwaiter WaitFixed() { return {WaitKind::FixedStep, 0, {}}; }
inline WaitAwaiter WaitEndOfFrame() { return {WaitKind::EndOfFrame, 0, {}}; }
// GCC 12 destroys the members of a lambda or aggregate made inside a co_await expression twice
// (once more as a separate temporary). A condition made in place may therefore only hold what
// needs no destructor (`this`, pointers, plain values); one that owns anything (a shared_ptr, a
// string) is named first and passed by name, and the wait keeps its own copy:
//   auto done = [job] { return job->finished; };
//   co_await WaitUntil(done);
template <class F>
concept WaitCondition = std::is_invocable_r_v<bool, F&> &&
                        (std::is_lvalue_reference_v<F> || std::is_trivially_destructible_v<std::remove_cvref_t<F>>);

template <class F>
  requires WaitCondition<F>
WaitAwaiter WaitUntil(F&& pred) {
  return {WaitKind::Until, 0, std::function<bool()>(std::forward<F>(pred))};
}
template <class F>
  requires WaitCondition<F>
WaitAwaiter WaitWhile(F&& pred) {
  return {WaitKind::While, 0, std::function<bool()>(std::forward<F>(pred))};
}

}  // namespace engine
