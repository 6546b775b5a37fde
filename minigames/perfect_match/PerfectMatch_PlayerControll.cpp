/*
 * Each physics step turns the stick into a direction, moves the player's transform by it and
 * points the ragdoll's hips that way, unless the match has ended. The same step sets isRunning,
 * which the collision callbacks read: a running player shoves the bot it touches, while a standing
 * one is itself pushed back. Awake publishes the instance through ins, and Start takes the speed
 * from the level manager when there is one.
 */
#include "minigames/perfect_match/PerfectMatch_PlayerControll.h"

#include "core/sound/SoundObject.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Collision.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/Tweens.h"
#include "minigames/perfect_match/PerfectMatch_GameManager.h"
#include "minigames/perfect_match/PerfectMatch_LevelManager.h"
#include "minigames/perfect_match/PerfectMatch_UIManager.h"

namespace perfect_match {

engine::Ref<PerfectMatch_PlayerControll> PerfectMatch_PlayerControll::ins;

void PerfectMatch_PlayerControll::Awake() { ins = this; }

void PerfectMatch_PlayerControll::OnDestroy() {
  // Cleared only when it still points here, so a player registered later is not lost.
  if (ins.get() == this) ins = nullptr;
}

void PerfectMatch_PlayerControll::Start() {
  soundPlayer = GetComponent<SoundObject>();
  if (PerfectMatch_LevelManager::ins) moveSpeed = static_cast<float>(PerfectMatch_LevelManager::ins->speed);
}

void PerfectMatch_PlayerControll::FixedUpdate() {
  PerfectMatch_GameManager* gm = PerfectMatch_GameManager::ins.get();
  if (gm && gm->endGame) return;
  engine::Vector3 direction;
  // Normalizing makes a slight tilt run as fast as a full one; without a stick the direction stays
  // zero and the player stands.
  if (joystick)
    direction = (transform()->right() * joystick->Horizontal() + transform()->forward() * joystick->Vertical()).normalized();
  if (direction != engine::Vector3::zero) {
    PerfectMatch_UIManager* ui = PerfectMatch_UIManager::ins.get();
    if (ui && ui->demNguocBatDauGame) {
      // Lowered before the call, so later moving steps do not report a first move again.
      ui->demNguocBatDauGame = false;
      if (gm) gm->OnFirstMove();
    }
    transform()->Translate(direction * moveSpeed * engine::Time::deltaTime(), engine::Space::Self);
    if (playerAnimator) playerAnimator->SetBool("isRun", true);
    huongQuayMat = direction;
    isRunning = true;
    if (soundPlayer) soundPlayer->UnPause();
    if (dauNhanVat) dauNhanVat->AddForce(-direction * 40, engine::ForceMode::Force);
  } else {
    if (playerAnimator) playerAnimator->SetBool("isRun", false);
    isRunning = false;
  }
  const engine::Quaternion facing = engine::Quaternion::LookRotation(huongQuayMat);
  // The joint takes its target the other way round from the bone's own rotation, hence the inverse
  // here and the plain facing on the transform below.
  if (hipJoint) hipJoint->targetRotation = engine::Quaternion::Inverse(facing);
  if (hipTransform) hipTransform->SetRotation(facing);
}

void PerfectMatch_PlayerControll::Shove(engine::Transform* other) {
  const engine::Vector3 from = transform()->position();
  const engine::Vector3 at = other->position();
  // The bot ends 2.2 units beyond where it stood, on the line away from the player: with the
  // player at x 0 and the bot at x 1, it goes to x 3.2.
  engine::Tweens::Move(other, at + (at - from).normalized() * 2.2f, 0.2f);
  if (explodeEffect) {
    engine::GameObject* fx = engine::Instantiate(explodeEffect);
    if (fx) {
      fx->transform()->SetPositionAndRotation(at + engine::Vector3(0, 0.5f, 0), engine::Quaternion::identity);
      engine::Destroy(fx, 0.1f);
    }
  }
  if (soundPush) soundPush->PlaySound(0, -1);
}

void PerfectMatch_PlayerControll::OnCollisionEnter(const engine::Collision& c) {
  // Only layer 24 counts, so touching a bot's ragdoll parts, which are on layer 25, does nothing.
  if (!c.gameObject || c.gameObject->layer != kBotLayer) return;
  if (isRunning) {
    Shove(c.transform);
    return;
  }
  engine::Vector3 away = transform()->position() - c.transform->position();
  // Height is dropped so that the recoil stays level.
  away.y = 0;
  engine::Tweens::Move(transform(), transform()->position() + away.normalized() * 0.7f, 0.4f);
}

void PerfectMatch_PlayerControll::OnCollisionStay(const engine::Collision& c) {
  if (!c.gameObject || c.gameObject->layer != kBotLayer || !isRunning) return;
  Shove(c.transform);
}

}  // namespace perfect_match
