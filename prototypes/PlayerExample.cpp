/*
 * Reads the stick each frame, slides the object along its own right and forward axes and swings
 * the model child toward that direction. The object itself is not rotated here, so turning the
 * model does not change what the stick's axes mean.
 */
#include "prototypes/PlayerExample.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "minigames/glass_bridge/Joystick.h"

namespace prototypes {

using engine::Vector3;

void PlayerExample::Update() {
  const float h = joystick ? joystick->Horizontal() : 0;
  const float v = joystick ? joystick->Vertical() : 0;
  engine::Transform* t = transform();
  Vector3 dir = (h == 0 && v == 0) ? Vector3::zero : (t->right() * h + t->forward() * v).normalized();
  const float dt = engine::Time::deltaTime();
  // The direction has length 1, so a light push walks as fast as a full one.
  t->Translate(dir * (moveSpeed * dt));
  // With no push there is no way to face: the child keeps its facing.
  if (dir == Vector3::zero || t->childCount() < 3) return;
  engine::Transform* turner = t->GetChild(2);
  // At 60 frames a second the limit is about 1.67 radians a frame, so even a half turn takes two
  // frames.
  Vector3 forward = Vector3::RotateTowards(turner->forward(), dir, kTurnRadiansPerSecond * dt, 0);
  turner->SetRotation(engine::Quaternion::LookRotation(forward));
}

}  // namespace prototypes
