#pragma once
// One action after a delay of game time, run by a routine on the host: it waits while the
// game clock stands and is dropped when the host is deactivated or destroyed. There is no
// handle and no cancelling; choose as host the component whose lifetime bounds the action.
#include <functional>

#include "engine/core/Component.h"

class Timer {
 public:
  using Task = std::function<void()>;

  // The task runs in the frame loop, never before the next frame, even with a delay of 0.
  static void Schedule(engine::Behaviour* _behaviour, float delay, Task task);

 private:
  static engine::Routine Run(float delay, Task task);
  static engine::Ref<engine::Behaviour> behaviour;  // host of the latest call
};
