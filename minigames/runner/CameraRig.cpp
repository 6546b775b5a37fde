/*
 * Keeps a fixed offset from the target, snapping there at the start; afterwards x and z follow at
 * once and height closes only a share of its gap per frame.
 */
#include "minigames/runner/CameraRig.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"

namespace runner {

void CameraRig::Start() {
  if (target) transform()->SetPosition(target->position() + offset);
}

void CameraRig::LateUpdate() {
  if (!target) return;
  const engine::Vector3 want = target->position() + offset;
  engine::Vector3 p = transform()->position();
  p.x = want.x;
  p.z = want.z;
  p.y = engine::Mathf::Lerp(p.y, want.y, heightFollow * engine::Time::deltaTime());
  transform()->SetPosition(p);
}

}  // namespace runner
