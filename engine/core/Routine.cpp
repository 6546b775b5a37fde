/*
 * Links a coroutine to its shared RoutineState and turns a co_await into fields of that state.
 * get_return_object joins the two when a routine is called; await_suspend later records what is
 * waited for, which the world's stepping goes by.
 */
#include "engine/core/Routine.h"

#include "engine/core/Component.h"
#include "engine/core/SafeCall.h"
#include "engine/core/World.h"

namespace engine {

RoutineState::~RoutineState() {
  // Final suspension keeps a finished frame alive, so the frame is freed here, with the last
  // holder of the state.
  if (handle) handle.destroy();
}

Routine Routine::promise_type::get_return_object() {
  auto s = std::make_shared<RoutineState>();
  s->handle = Handle::from_promise(*this);
  // A raw pointer back: the state owns the frame, so a shared one would keep both alive forever.
  state = s.get();
  return Routine(std::move(s));
}

void Routine::promise_type::unhandled_exception() {
  CallSafely("a routine", [] { throw; });
}

bool Routine::done() const { return !state_ || state_->done; }
bool Routine::running() const { return state_ && state_->running; }

bool Routine::await_suspend(Handle h) {
  RoutineState* parent = h.promise().state;
  World* w = World::current();
  if (!w || !state_) return false;
  w->StartRoutineState(state_, parent->host);
  // A child that ended during its start needs no wait; false resumes the parent at once.
  if (state_->done) return false;
  parent->wait = WaitKind::Child;
  parent->child = state_;
  parent->afterFrame = w->time.frameCount - 1;  // a finished child resumes its parent in the same pass
  return true;
}

bool WaitAwaiter::await_suspend(Routine::Handle h) {
  RoutineState* s = h.promise().state;
  World* w = World::current();
  if (!w) return true;
  s->wait = kind;
  s->afterFrame = w->time.frameCount;
  s->pred = std::move(pred);
  // Timed waits store an absolute end: 0.5 s begun at game time 10 ends at 10.5.
  if (kind == WaitKind::GameSeconds) s->until = w->time.time + seconds;
  if (kind == WaitKind::RealSeconds) s->until = w->time.realtimeSinceStartup + seconds;
  if (kind == WaitKind::FixedStep) s->fixedStep = w->FixedStepTarget();
  return true;
}

}  // namespace engine
