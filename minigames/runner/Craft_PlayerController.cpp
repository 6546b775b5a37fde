/*
 * Moves the player in physics steps: ground check first, then one of jump, drag or rest, then
 * gravity and any push. Triggers start jumps, store checkpoints, or report death and finish to the
 * manager, which may later call Game_Revive. ani holds the wanted state and ani_Apply the last one
 * sent, so the animator is touched only on a change.
 */
#include "minigames/runner/Craft_PlayerController.h"

#include <cmath>
#include <sstream>

#include "core/helpers/Timer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "minigames/arena/Move_SoundController.h"
#include "minigames/arena/Move_TouchRotateSingle.h"
#include "minigames/runner/Craft_GameManager.h"

namespace runner {

namespace {

std::string Text(const engine::Vector3& v) {
  std::ostringstream s;
  s << "(" << v.x << ", " << v.y << ", " << v.z << ")";
  return s.str();
}

}  // namespace

engine::Vector3 PushOf(engine::Vector3 dir, float force) {
  dir = dir.normalized();
  dir.y = std::fabs(dir.y);
  engine::Log::Info(Text(dir) + " " + std::to_string(force));
  // For example, direction (0, -3, 4) with force 30 becomes (0, 0.6, 0.8) and then a push of (0,
  // 6, 8).
  return dir * force / 3;
}

void Craft_PlayerController::Awake() { Ins = this; }

void Craft_PlayerController::Start() {
  // The starting place serves as checkpoint until the first one is touched.
  checkPoint = transform()->position();
  ani = Craft_Ani_State::Idle;
}

void Craft_PlayerController::Motion(const engine::Vector3& delta) {
  if (controller) controller->Move(delta);
}

void Craft_PlayerController::FixedUpdate() {
  const float dt = engine::Time::deltaTime();
  if (groundCheck)
    isInGround = engine::Physics::CheckSphere(groundCheck->position(), 0.4f, groundMask);
  // The test for falling keeps a fresh jump alive while the sphere still touches the ground.
  if (isInGround && velocity.y < 0) {
    if (TargetObj) TargetObj->SetActive(true);
    // Slightly downward rather than zero, to keep the runner pressed to the ground.
    velocity.y = -2;
    _isJump = false;
  }
  if (_isDead) {
    if (controller) controller->SetEnabled(true);
    velocity.y += 2 * gravity * dt;
    Motion(velocity * dt);
    return;
  }
  if (Hp <= 0) {
    isCanMove = false;
  } else if (_isJump) {
    ani = Craft_Ani_State::Run;
    // In the air the drag is ignored: the runner is carried along the world's forward axis and
    // faces straight ahead.
    Motion(engine::Vector3::forward * speed * dt);
    if (tran_Rotate) tran_Rotate->SetLocalRotation(engine::Quaternion::identity);
  } else if (engine::Input::GetMouseButton(0) && isCanMove) {
    ani = Craft_Ani_State::Run;
    moveDirection = (tran_Rotate ? tran_Rotate->forward() : transform()->forward()) * speed;
    Motion(moveDirection * dt);
    // Used as a direction to look along, not as angles; zero gives no direction and keeps the old
    // heading. The turn comes after the move, so it steers from the next step.
    const engine::Vector3 look = arena::Move_TouchRotateSingle::eulerRotation;
    if (tran_Rotate && look != engine::Vector3::zero) tran_Rotate->SetLocalRotation(engine::Quaternion::LookRotation(look));
  } else if (ani == Craft_Ani_State::Run) {
    ani = Craft_Ani_State::Idle;
  }
  velocity.y += 2 * gravity * dt;
  Motion(velocity * dt);
  if (impact.magnitude() > 0.2f) Motion(impact * dt);
  impact = impact * (1 - engine::Mathf::Clamp01(5 * dt));
}

void Craft_PlayerController::LateUpdate() {
  if (!_isDead) ReloadAnimation();
}

void Craft_PlayerController::ReloadAnimation() {
  if (ani == ani_Apply) return;
  ani_Apply = ani;
  if (ani_Apply == Craft_Ani_State::Run && !_isDead) {
    if (au_StepFoot) au_StepFoot->SetEnabled(true);
  } else {
    // Switched off a moment later unless the runner is running again by then.
    engine::Ref<Craft_PlayerController> self(this);
    Timer::Schedule(this, 0.1f, [self] {
      if (self && self->au_StepFoot && (self->ani_Apply != Craft_Ani_State::Run || self->_isDead))
        self->au_StepFoot->SetEnabled(false);
    });
  }
  arena::ApplyAniParameters(anim.get(), ani_Apply);
}

void Craft_PlayerController::Jump() {
  if (arena::Move_SoundController* s = arena::Move_SoundController::Instance.get())
    arena::Move_SoundController::PlaySoundEffect(s->jump);
  if (TargetObj) TargetObj->SetActive(false);
  _isJump = true;
  // Sets the speed instead of adding to it, so each jump is alike whatever the fall before: the
  // root of 127.4, about 11.3, which under doubled gravity rises about 3.25 units.
  velocity.y = std::sqrt(-13 * gravity);
}

void Craft_PlayerController::AddImpact(engine::Vector3 dir, float force) {
  impact += PushOf(dir, force);
  engine::Log::Info("impact: " + Text(impact));
}

void Craft_PlayerController::OnTriggerEnter(engine::Collider* other) {
  if (_isDead || !other) return;
  engine::GameObject* go = other->gameObject();
  if (go->CompareTag("JumpBox")) {
    Jump();
  } else if (go->CompareTag("DieBox")) {
    SetDied(true);
  } else if (go->CompareTag("Finishs")) {
    isCanMove = false;
    // The finish ends a jump too, so that nothing turns the win back into running.
    _isJump = false;
    if (controller) controller->SetEnabled(false);
    ani = Craft_Ani_State::Win;
    ReloadAnimation();
    if (Craft_GameManager* gm = Craft_GameManager::Ins.get()) gm->Game_Finish();
  } else if (go->CompareTag("Respawn")) {
    checkPoint = go->transform()->position();
    // Each checkpoint counts once, so running back over an old one can't replace a newer one.
    other->SetEnabled(false);
  }
}

// A false revive means the shot at the time-up, with its own sound and blood. _isDead goes up
// before the manager is told, so a repeated call does nothing.
void Craft_PlayerController::SetDied(bool revive) {
  if (_isDead) return;
  if (arena::Move_SoundController* s = arena::Move_SoundController::Instance.get())
    arena::Move_SoundController::PlaySoundEffect(s->pDie);
  Craft_GameManager* gm = Craft_GameManager::Ins.get();
  if (!revive) {
    if (au_Shoot) au_Shoot->Play();
    if (gm && gm->EfxBlood && transHead) {
      engine::GameObject* blood = engine::Instantiate(gm->EfxBlood);
      if (blood) blood->transform()->SetPosition(transHead->position());
    }
  }
  const float left = gm ? gm->timeValue : 0;
  _isDead = true;
  ani = Craft_Ani_State::Dead;
  ReloadAnimation();
  // A revive needs more than 10 seconds on the clock: with 12 left it is offered, with 10 the game
  // is lost.
  if (gm) gm->Game_Dead(revive && left > 10);
  if (au_StepFoot) au_StepFoot->SetEnabled(false);
}

void Craft_PlayerController::TakeDame() { SetDied(true); }

void Craft_PlayerController::Game_Revive() {
  // The object is off while it is moved, so its controller isn't active during the jump back to
  // the checkpoint.
  gameObject()->SetActive(false);
  _isDead = false;
  transform()->SetPosition(checkPoint);
  gameObject()->SetActive(true);
  ani = Craft_Ani_State::Idle;
  // _isDead is already down here, so LateUpdate takes over the animation again from the next
  // frame.
  ReloadAnimation();
}

}  // namespace runner
