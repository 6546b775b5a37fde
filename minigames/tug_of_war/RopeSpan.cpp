/*
 * Each LateUpdate centres, turns and stretches the piece to reach both ends, once Update has moved
 * them.
 */
#include "minigames/tug_of_war/RopeSpan.h"

#include "engine/math/Quaternion.h"

namespace tug_of_war {

void RopeSpan::LateUpdate() {
  if (!from || !to) return;
  const engine::Vector3 a = from->position(), b = to->position();
  const engine::Vector3 d = b - a;
  const float length = d.magnitude();
  if (length < 1e-4f) return;
  engine::Transform* t = transform();
  t->SetPosition((a + b) * 0.5f);
  t->SetRotation(engine::Quaternion::FromToRotation(engine::Vector3(0, 1, 0), d));
  // The cylinder is 2 units tall at scale 1, so a length of 6 needs 3.
  t->SetLocalScale(engine::Vector3(thickness, length / 2, thickness));
}

}  // namespace tug_of_war
