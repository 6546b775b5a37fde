/*
 * Holds the start pose until Set_Play picks the play pose and raises isComplete, which lets
 * LateUpdate ease the camera's local pose toward posCur and rotCur.
 */
#include "minigames/runner/Craft_Camera.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"

namespace runner {

void Craft_Camera::Awake() {
  Instance = this;
  trans = transform();
}

void Craft_Camera::Start() { Set_Start(); }

void Craft_Camera::Set_Start() {
  isComplete = false;
  posCur = posStart;
  rotCur = rotStart;
  transform()->SetLocalPosition(posStart);
  transform()->SetLocalEulerAngles(rotStart);
}

void Craft_Camera::Set_Play() {
  isComplete = true;
  posCur = posPlay;
  rotCur = rotPlay;
}

void Craft_Camera::LateUpdate() {
  if (!isComplete) return;
  // A share of the remaining gap, so the glide slows as it nears: at speed 4 and 60 frames a
  // second, about a fifteenth per frame.
  const float t = speed * engine::Time::deltaTime();
  engine::Transform* tr = transform();
  if (tr->localPosition() != posCur) tr->SetLocalPosition(engine::Vector3::Lerp(tr->localPosition(), posCur, t));
  // Angle by angle, without wrapping at 360.
  const engine::Vector3 e = tr->localEulerAngles();
  tr->SetLocalEulerAngles(engine::Vector3(engine::Mathf::Lerp(e.x, rotCur.x, t), engine::Mathf::Lerp(e.y, rotCur.y, t),
                                          engine::Mathf::Lerp(e.z, rotCur.z, t)));
}

}  // namespace runner
