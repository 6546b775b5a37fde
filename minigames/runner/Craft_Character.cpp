/*
 * Drives a bot in physics steps: while the manager's isGamePlaying is on, the look-ahead sets the
 * heading, then running, gravity and any push move the controller. Triggers launch the bot, kill
 * it or take it out at the finish. ReloadAnimation hands a changed ani to the animator, from
 * LateUpdate while the bot lives and directly on death or finish.
 */
#include "minigames/runner/Craft_Character.h"

#include <cmath>

#include "core/helpers/Timer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "minigames/runner/Craft_GameManager.h"
#include "minigames/runner/Craft_PlayerController.h"

namespace runner {

void Craft_Character::Start() {
  isWin = false;
  _direction = transform()->forward();
  speed = engine::Random::Range(9.0f, 15.0f);
  isCanMove = true;
  isFalled = false;
}

void Craft_Character::FixedUpdate() {
  const float dt = engine::Time::deltaTime();
  if (groundCheck) isInGround = engine::Physics::CheckSphere(groundCheck->position(), 0.4f, groundMask);
  // Only a falling runner lands: just after a jump the sphere can still touch the ground, and the
  // upward speed must survive that.
  if (isInGround && velocity.y < 0) {
    velocity.y = 0;
    _isJump = false;
  }
  if (_isDead) {
    // Kept off while dead: a runner that died stands where it fell.
    if (controller) controller->SetEnabled(false);
    if (au_StepFoot) au_StepFoot->SetEnabled(false);
    velocity.y += gravity * dt;
    if (controller) controller->Move(velocity * dt);
    return;
  }
  Craft_GameManager* gm = Craft_GameManager::Ins.get();
  if (!gm || !gm->isGamePlaying || !isCanMove) return;
  CheckFoward();
  ani = Craft_Ani_State::Run;
  if (controller) {
    controller->SimpleMove(_direction * speed);
    velocity.y += gravity * dt;
    controller->Move(velocity * dt);
    if (impact.magnitude() > 0.2f) controller->Move(impact * dt);
  }
  // Pushes fade by steps: at 0.02 s a step a tenth is lost each time, and below 0.2 the rest no
  // longer moves the runner.
  impact = impact * (1 - engine::Mathf::Clamp01(5 * dt));
  // isFalled lets the fall sound play once, not on every step spent below the line.
  if (!isInGround && !isFalled && gm->fallCheck && transform()->position().y < gm->fallCheck->position().y) {
    isFalled = true;
    if (au_Fall) au_Fall->Play();
  }
}

void Craft_Character::CheckFoward() {
  const engine::Vector3 forward = transform()->forward();
  // Looks 9 units ahead on every layer but the runners' own, so a bot in front hides nothing.
  if (!engine::Physics::Raycast(transform()->position(), forward, hit, 9, ~(1 << kRunnerLayer))) return;
  engine::GameObject* go = hit.collider ? hit.collider->gameObject() : nullptr;
  if (!go) return;
  if (go->CompareTag("JumpBox")) {
    engine::Log::Info("see jumpbox");
    return;
  }
  if (go->CompareTag("DieBox")) {
    engine::Log::Info("see DieBox");
    // One degree per step while the box stays in sight, the sign taken from its side of x = 0: a
    // box at x = 2 turns the runner by -1.
    moveLeft = go->transform()->position().x > 0 ? -1.0f : 1.0f;
    if (tran_Rotate) {
      engine::Vector3 e = tran_Rotate->localEulerAngles();
      e.y += moveLeft;
      tran_Rotate->SetLocalEulerAngles(e);
      _direction = tran_Rotate->forward();
    }
    return;
  }
  const float x = transform()->position().x;
  if ((x <= -2.8f || x >= 2.8f) && tran_Rotate) {
    tran_Rotate->SetLocalEulerAngles(engine::Vector3::zero);
    _direction = tran_Rotate->forward();
  }
}

void Craft_Character::Jump() {
  engine::Log::Info("enemy jump");
  _isJump = true;
  jumpHeight = engine::Random::Range(8.0f, 10.0f);
  // With gravity at -9.8, heights of 8 to 10 add about 17.7 to 19.8 of upward speed.
  velocity.y += std::sqrt(jumpHeight * -4 * gravity);
}

void Craft_Character::AddImpact(engine::Vector3 dir, float force) { impact += PushOf(dir, force); }

void Craft_Character::OnTriggerEnter(engine::Collider* other) {
  if (_isDead || !other) return;
  engine::GameObject* go = other->gameObject();
  if (go->CompareTag("JumpBox")) {
    Jump();
  } else if (go->CompareTag("DieBox")) {
    SetDied();
  } else if (go->CompareTag("Finishs")) {
    isCanMove = false;
    isWin = true;
    if (controller) controller->SetEnabled(false);
    ani = Craft_Ani_State::Win;
    ReloadAnimation();
  }
}

void Craft_Character::SetDied() {
  if (_isDead) return;
  ani = Craft_Ani_State::Dead;
  StartRoutine(ie_turnoff());
  _isDead = true;
  // Applied here because LateUpdate skips the dead.
  ReloadAnimation();
  if (au_StepFoot) au_StepFoot->SetEnabled(false);
  if (au_Die) au_Die->Play();
}

engine::Routine Craft_Character::ie_turnoff() {
  if (controller) controller->SetEnabled(false);
  co_await engine::Wait(1);
  if (controller) controller->SetEnabled(false);
}

void Craft_Character::LateUpdate() {
  if (!_isDead) ReloadAnimation();
}

void Craft_Character::ReloadAnimation() {
  if (ani == ani_Apply) return;
  ani_Apply = ani;
  if (ani_Apply == Craft_Ani_State::Run && !_isDead) {
    if (au_StepFoot) au_StepFoot->SetEnabled(true);
  } else {
    engine::Ref<Craft_Character> self(this);
    // Footsteps stop 0.3 s later, and only if the bot is still not running, so a brief change of
    // state doesn't cut them.
    Timer::Schedule(this, 0.3f, [self] {
      if (self && self->au_StepFoot && (self->ani_Apply != Craft_Ani_State::Run || self->_isDead))
        self->au_StepFoot->SetEnabled(false);
    });
  }
  arena::ApplyAniParameters(anim.get(), ani_Apply);
}

}  // namespace runner
