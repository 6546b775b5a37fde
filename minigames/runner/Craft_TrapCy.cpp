/*
 * Each frame turns Trans_Rotate and, if Move is set, slides it along its local x, with _dir
 * keeping the heading between frames.
 */
#include "minigames/runner/Craft_TrapCy.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace runner {

void Craft_TrapCy::OnEnable() { _dir = engine::Random::RangeInclusive(0, 1) ? 1 : -1; }

void Craft_TrapCy::Update() {
  const float dt = engine::Time::deltaTime();
  // An endless spin at a constant 360 degrees a second.
  if (Trans_Rotate) Spin(360 * dt);
  if (Move) Slide();
}

void Craft_TrapCy::Spin(float degrees) {
  Trans_Rotate->Rotate(engine::Vector3(0, degrees, 0), engine::Space::World);
}

// The bound is tested before the step, so the part can overshoot by one frame's travel; the next
// frame just flips _dir without moving.
void Craft_TrapCy::Slide() {
  if (!Trans_Rotate) return;
  const float dt = engine::Time::deltaTime();
  engine::Vector3 p = Trans_Rotate->localPosition();
  if (_dir > 0) {
    if (p.x <= OffsetMax) {
      p.x += speed * dt;
      Trans_Rotate->SetLocalPosition(p);
    } else {
      _dir = -1;
    }
  } else {
    if (p.x >= OffsetMin) {
      p.x -= speed * dt;
      Trans_Rotate->SetLocalPosition(p);
    } else {
      _dir = 1;
    }
  }
}

}  // namespace runner
