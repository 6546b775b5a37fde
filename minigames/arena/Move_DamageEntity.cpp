/*
 * Carries a thrown weapon from launch to removal. OnMove fixes the direction once, starts the
 * lifetime countdown and sets _isMove; Update then flies and spins the weapon, and OnTriggerEnter
 * ends the flight at the first collider that counts. While _isMove is false, both movement and
 * hits are ignored.
 */
#include "minigames/arena/Move_DamageEntity.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "minigames/arena/Move_EnemyController.h"
#include "minigames/arena/Move_GameManager.h"
#include "minigames/arena/Move_PlayerController.h"
#include "minigames/arena/Move_SoundController.h"

namespace arena {

using engine::Vector3;

Vector3 Move_DamageEntity::LaunchDirection(const Vector3& from, const Vector3& to, const Vector3& facing) {
  Vector3 d(to.x - from.x, 0, to.z - from.z);
  // Dividing by this sum gives a vector whose length depends on the direction. An offset of (3, 4)
  // becomes (0.43, 0.57), about 0.71 long, so a speed of 14 covers about 10 units a second; along
  // one axis it is the full 14.
  float sum = std::fabs(d.x) + std::fabs(d.z);
  if (sum <= 0) {
    d = Vector3(facing.x, 0, facing.z);
    sum = std::fabs(d.x) + std::fabs(d.z);
    if (sum <= 0) return Vector3(0, 0, 1);
  }
  return Vector3(d.x / sum, 0, d.z / sum);
}

void Move_DamageEntity::OnMove(engine::Transform* attacker, engine::Transform* targeter) {
  Move_GameManager* gm = Move_GameManager::Ins.get();
  if (!gm || gm->listEnemy.size() < 2 || !attacker || !targeter) {
    // Nobody left to hit: a copy that never flies would stay in the arena for good.
    engine::Destroy(gameObject());
    return;
  }
  if (Au) {
    Au->Stop();
    if (Move_SoundController* sc = Move_SoundController::Instance.get()) Au->clip = sc->attack.Clip;
    Au->loop = false;
    Au->Play();
  }
  // Remembered so that OnTriggerEnter can ignore the thrower's own collider, which the weapon may
  // touch as it leaves.
  Origin = attacker->gameObject();
  const Vector3 from = attacker->position();
  const Vector3 to = targeter->position();
  _dir = LaunchDirection(from, to, attacker->forward());
  _isMove = true;
  // Aiming at the weapon's own height keeps it level. If that point coincides with the weapon
  // there is nothing to look at, and the launch direction is used instead.
  Vector3 look(to.x, transform()->position().y, to.z);
  if ((look - transform()->position()).sqrMagnitude() > 1e-8f)
    transform()->LookAt(look);
  else
    transform()->SetRotation(engine::Quaternion::LookRotation(_dir));
  StartRoutine(autoDestroy());
}

engine::Routine Move_DamageEntity::autoDestroy() {
  co_await engine::Wait(lifeTime);
  engine::Destroy(gameObject());
}

void Move_DamageEntity::Update() {
  if (!_isMove) return;
  const float dt = engine::Time::deltaTime();
  engine::Transform* t = transform();
  Vector3 e = t->eulerAngles();
  // The spin does not bend the flight, because _dir is added in world space. At 900 degrees a
  // second, a 1/60 s frame turns the weapon by 15.
  e.y += static_cast<float>(speedRotate) * dt;
  t->SetEulerAngles(e);
  t->SetPosition(t->position() + _dir * dt * speed);
}

void Move_DamageEntity::OnTriggerEnter(engine::Collider* other) {
  if (!other) return;
  engine::GameObject* go = other->gameObject();
  if (go == Origin.get() || !_isMove) return;
  auto* player = go->GetComponent<Move_PlayerController>();
  // The player's weapon passes through the player and flies on. A weapon thrown by an enemy has no
  // such exception for other enemies: it kills them too.
  if (player && playerWeapon) return;
  auto* enemy = go->GetComponent<Move_EnemyController>();
  if (player) player->SetDied();
  else if (enemy) enemy->SetDied();
  if (player || enemy) {
    Move_GameManager* gm = Move_GameManager::Ins.get();
    if (gm && gm->EfxBlood) {
      engine::GameObject* fx = engine::Instantiate(gm->EfxBlood);
      if (fx) fx->transform()->SetPosition(transform()->position());
    }
  }
  // Cleared before the removal, so another contact reported while the object still exists cannot
  // kill a second fighter.
  _isMove = false;
  engine::Destroy(gameObject());
}

}  // namespace arena
