#include "minigames/red_light/RaceCamera.h"

#include "engine/core/Time.h"
#include "engine/math/Mathf.h"

namespace red_light {

void RaceCamera::Start() { Place(1); }

void RaceCamera::LateUpdate() { Place(engine::Mathf::Clamp01(followSpeed * engine::Time::deltaTime())); }

void RaceCamera::Place(float t) {
  if (!target) return;
  // Only along the field: a ragdoll's fall or a sideways step does not shake the view.
  const engine::Vector3 p = target->position();
  const engine::Vector3 follow(p.x * 0.5f, 0, p.z);
  const engine::Vector3 want = follow + offset;
  transform()->SetPosition(engine::Vector3::Lerp(transform()->position(), want, t));
  transform()->LookAt(transform()->position() - offset + lookAhead);
}

}  // namespace red_light
