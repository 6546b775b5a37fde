/*
 * Turns a mouse or one-finger drag into steps of the object that carries TeamUp_PlayerControl.
 * Update records where the drag began and where it is now, and FixedUpdate acts on the latest
 * pair, so the walking speed follows the fixed step and not the frame rate.
 */
#include "minigames/team_up/TeamUp_JoyStick.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/math/Quaternion.h"
#include "minigames/team_up/TeamUp_GameManager.h"
#include "minigames/team_up/TeamUp_Player.h"
#include "minigames/team_up/TeamUp_PlayerControl.h"

namespace team_up {

using engine::Input;
using engine::Vector2;
using engine::Vector3;

void TeamUp_JoyStick::Start() {
  if (TeamUp_PlayerControl* mover = TeamUp_PlayerControl::instance.get()) player = mover->transform();
}

void TeamUp_JoyStick::Update() {
  TeamUp_GameManager* gm = TeamUp_GameManager::instance.get();
  if (!gm || !gm->isStartGame || gm->changeWave) return;
  // More than one finger: no drag.
  if (Input::touchCount() > 1) {
    touchStart = false;
    return;
  }
  if (Input::GetMouseButtonDown(0)) pointA = Input::mousePosition();
  if (Input::GetMouseButton(0)) {
    touchStart = true;
    pointB = Input::mousePosition();
  } else {
    touchStart = false;
  }
}

void TeamUp_JoyStick::FixedUpdate() {
  if (!touchStart) return;
  const Vector2 offset = pointB - pointA;
  // The squared length must pass 100, so a drag of 10 units or less on the screen counts as a
  // finger at rest. Beyond that its length has no effect, because MovePlayer normalizes the
  // direction.
  if (offset.sqrMagnitude() > 100) MovePlayer(Vector2::ClampMagnitude(offset, 1));
}

void TeamUp_JoyStick::MovePlayer(Vector2 direction) {
  TeamUp_GameManager* gm = TeamUp_GameManager::instance.get();
  TeamUp_Player* body = TeamUp_Player::instance.get();
  if (!player || (gm && gm->isWaitToChangeWave) || (body && (body->isPushing || body->biNga))) return;
  const Vector3 d = Vector3(direction.x, 0, direction.y).normalized();
  const Vector3 p = player->position();
  // The target lies up to one unit ahead and is held at the edge being approached: from x = -2
  // heading straight left, -3 becomes -2.28.
  x = d.x < 0 ? std::max(p.x + d.x, kMinX) : std::min(p.x + d.x, kMaxX);
  z = d.z < 0 ? std::max(p.z + d.z, kMinZ) : std::min(p.z + d.z, kMaxZ);
  po = Vector3(x, 0, z);
  player->SetPosition(Vector3::MoveTowards(p, po, speed * engine::Time::fixedDeltaTime()));
  if (d != Vector3::zero) player->SetRotation(engine::Quaternion::LookRotation(d));
}

}  // namespace team_up
