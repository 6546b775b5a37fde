#pragma once
// A bot runner: runs and waits by the timers the doll draws for it.
#include "minigames/red_light/PlayerBase.h"

namespace red_light {

class AIPlayer : public PlayerBase {
 public:
  float timeRun_AI = 0;
  float timeIdle_AI = 0;

  void Awake() override;
  // Sets the running velocity for this physics step.
  void Move();
};

}  // namespace red_light
