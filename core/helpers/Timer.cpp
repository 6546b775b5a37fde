/*
 * Schedule starts Run as a routine on the host; Run waits out the delay and then calls the task,
 * skipping an empty one.
 */
#include "core/helpers/Timer.h"

#include "engine/core/Log.h"

engine::Ref<engine::Behaviour> Timer::behaviour;

void Timer::Schedule(engine::Behaviour* _behaviour, float delay, Task task) {
  behaviour = _behaviour;
  if (!_behaviour) {
    engine::Log::Warning("Timer.Schedule without a host: the task is dropped");
    return;
  }
  _behaviour->StartRoutine(Run(delay, std::move(task)));
}

// Parameters are taken by value because the routine outlives the Schedule call; references would
// dangle after the wait.
engine::Routine Timer::Run(float delay, Task task) {
  co_await engine::Wait(delay);
  if (task) task();
}
