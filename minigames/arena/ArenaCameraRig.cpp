/*
 * Eases the rig towards the target's ground point in LateUpdate, after the frame's Update
 * movement; height is ignored, so a target that rises does not lift the camera.
 */
#include "minigames/arena/ArenaCameraRig.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace arena {

void ArenaCameraRig::LateUpdate() {
  if (!target) return;
  engine::Vector3 goal = target->position();
  goal.y = 0;
  // The exponential keeps the pace the same at any frame rate: with smooth 6 and a 1/60 s frame, k
  // is about 0.095.
  const float k = 1 - std::exp(-smooth * engine::Time::deltaTime());
  transform()->SetPosition(engine::Vector3::Lerp(transform()->position(), goal, k));
}

}  // namespace arena
