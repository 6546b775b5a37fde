/*
 * Turns the stick's direction into a velocity each frame, then uses it to mirror the fish, tilt
 * its body and move it. The final clamp runs with or without a push, so the fish is back inside
 * its box and at z = 0 at the end of every Move.
 */
#include "prototypes/PlayerFish.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "minigames/glass_bridge/Joystick.h"
#include "minigames/glass_bridge/Singleton.h"

namespace prototypes {

using engine::Vector2;
using engine::Vector3;

void PlayerFish::Start() {
  fishType = FishType::PLAYER;
  myJoystick = Brenvik3::FindObjectOfTypeInScene<Brenvik3::Joystick>();
}

void PlayerFish::Update() { Move(); }

void PlayerFish::Move() {
  Brenvik3::Joystick* stick = myJoystick.get();
  const Vector2 d = stick ? stick->Direction() : Vector2(0, 0);
  velocity = Vector2(d.x * moveSpeed, d.y * moveSpeed);
  // Both tests are strict, so swimming straight up or down keeps the last facing.
  if (velocity.x > 0) localScale = 1;
  if (velocity.x < 0) localScale = -1;

  engine::Transform* t = transform();
  engine::Transform* body = t->childCount() > 0 ? t->GetChild(0) : nullptr;
  if (velocity != Vector2(0, 0)) {
    if (body) {
      // Only a diagonal push sets a tilt; a purely level or upright one leaves the last angle in
      // place until the stick is released.
      if ((d.x > 0 && d.y > 0) || (d.x < 0 && d.y < 0)) body->SetEulerAngles(Vector3(0, 0, kTilt));
      else if ((d.x > 0 && d.y < 0) || (d.x < 0 && d.y > 0)) body->SetEulerAngles(Vector3(0, 0, -kTilt));
    }
    isMove = true;
    t->SetLocalScale(Vector3(static_cast<float>(localScale), 1, 1));
    // The speed factor counts twice: the fish's speed grows with its square.
    t->SetPosition(t->position() + Vector3(velocity.x, velocity.y, 0) * (engine::Time::deltaTime() * moveSpeed));
  } else if (body) {
    body->SetEulerAngles(Vector3(0, 0, 0));
  }
  const Vector3 p = t->position();
  t->SetPosition(Vector3(engine::Mathf::Clamp(p.x, kMinX, kMaxX), engine::Mathf::Clamp(p.y, kMinY, kMaxY), 0));
}

}  // namespace prototypes
