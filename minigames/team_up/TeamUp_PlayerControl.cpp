/*
 * Walks the carrying object along its own axes by the stick and turns only the player's body.
 * Turning the carrier too would swing the axes the stick is read against. Nothing moves before the
 * start, between waves or while the player punches or is down.
 */
#include "minigames/team_up/TeamUp_PlayerControl.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "minigames/team_up/TeamUp_GameManager.h"
#include "minigames/team_up/TeamUp_Player.h"

namespace team_up {

using engine::Vector3;

void TeamUp_PlayerControl::Update() {
  TeamUp_GameManager* gm = TeamUp_GameManager::instance.get();
  TeamUp_Player* player = TeamUp_Player::instance.get();
  if (!gm || !player || !gm->isStartGame || gm->changeWave || gm->isWaitToChangeWave) return;
  if (player->isPushing || player->biNga) return;
  const float h = joystick ? joystick->Horizontal() : 0;
  const float v = joystick ? joystick->Vertical() : 0;
  engine::Transform* t = transform();
  // Normalizing gives full speed for a slight tilt as well, and diagonals are no faster.
  const Vector3 direction = (t->right() * h + t->forward() * v).normalized();
  t->Translate(direction * (moveSpeed * engine::Time::deltaTime()));
  if (direction != Vector3::zero) {
    player->isRun = true;
    huongQuayMat = direction;
  } else {
    player->isRun = false;
  }
  // huongQuayMat keeps the last direction walked, so the body holds its facing when the stick is
  // let go. It starts as +z and is never set to zero, which LookRotation could not use.
  player->transform()->SetRotation(engine::Quaternion::LookRotation(huongQuayMat));
}

}  // namespace team_up
