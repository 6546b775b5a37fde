/*
 * Covers smoothSpeed times the step's length of the remaining gap on each physics step; does
 * nothing without player.
 */
#include "minigames/candy/CameraFollow.h"

#include "engine/core/Time.h"

namespace candy {

void CameraFollow::FixedUpdate() {
  if (!player) return;
  const engine::Vector3 want = player->position() + offset;
  transform()->SetPosition(engine::Vector3::Lerp(transform()->position(), want, smoothSpeed * engine::Time::fixedDeltaTime()));
}

}  // namespace candy
