/*
 * Drives a bot along the way it faces, at a speed that builds up the longer its run lasts.
 */
#include "minigames/red_light/AIPlayer.h"

#include "engine/core/Time.h"
#include "engine/math/Mathf.h"

namespace red_light {

void AIPlayer::Awake() {
  PlayerBase::Awake();
  PlayerBase::AIPlayer = this;
}

void AIPlayer::Move() {
  const float dt = engine::Time::deltaTime();
  timeMove += dt;
  moveDirection = tran_Rotate ? tran_Rotate->forward() : transform()->forward();
  const bool slow = idChar == 3 || idChar == 8;
  // Climbs from 340 to 1000 in about 1.18 s; racers 3 and 8 go from 285 to 855.
  const float factor = slow ? engine::Mathf::Min(timeMove * 470.0f, 570.0f) + 285.0f
                            : engine::Mathf::Min(timeMove * 560.0f, 660.0f) + 340.0f;
  if (rigid) rigid->SetVelocity(moveDirection * dt * factor);
}

}  // namespace red_light
