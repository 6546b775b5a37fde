/*
 * Turns a held finger into movement and a release into an attack, as long as the manager's
 * isGamePlaying is set. FixedUpdate either moves, cancelling a running attack, or picks a victim
 * and starts AttackRoutine, which keeps isPlayingAttackAnim_ raised until its pause is over. The
 * methods write the wanted animation into ani, and LateUpdate passes it on while the player lives.
 * Death halts the fight and offers a revive, and Revive sets it going again.
 */
#include "minigames/arena/Move_PlayerController.h"

#include "core/helpers/Timer.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "minigames/arena/Move_DamageEntity.h"
#include "minigames/arena/Move_GameManager.h"
#include "minigames/arena/Move_SoundController.h"
#include "minigames/arena/Move_TouchRotateSingle.h"

namespace arena {

using engine::Vector3;

void Move_PlayerController::Awake() { Ins = this; }

void Move_PlayerController::OnDestroy() {
  if (Ins.get() == this) Ins = nullptr;
}

bool Move_PlayerController::isMelee() const {
  Move_GameManager* gm = Move_GameManager::Ins.get();
  return gm && gm->modeId != 0;
}

void Move_PlayerController::Start() {
  if (Cycle && isMelee()) Cycle->SetLocalScale(Vector3(1, 1, 1));
}

// Melee mode ignores both prefabs and uses the mount's first child as its hitbox. Throw mode hangs
// a copy of weap on the mount and keeps weapThrow for SpawnBullet. scale matters only for throws,
// speedScale only for melee.
void Move_PlayerController::SetWeapon(const engine::Prefab& weap, const engine::Prefab& weapThrow, float scale,
                                      float speedScale) {
  engine::Transform* mount = transWeapon ? transWeapon->transform() : nullptr;
  if (isMelee()) {
    _curWeapon = mount && mount->childCount() > 0 ? mount->GetChild(0) : nullptr;
    range = 3.375f;
    speed = 6 * speedScale;
    if (Cycle) Cycle->SetLocalScale(Vector3(1.95f, 1.95f, 1.95f));
    if (_curWeapon) _curWeapon->gameObject()->SetActive(false);
    return;
  }
  weaponScale = scale;
  _weapon = weap;
  if (!mount) return;
  // Child 0 is the slot that lends its pose to each new weapon, so it stays. Going backwards keeps
  // the remaining indices valid while children are destroyed.
  for (int i = mount->childCount() - 1; i >= 1; --i) engine::DestroyImmediate(mount->GetChild(i)->gameObject());
  engine::Transform* slot = mount->childCount() > 0 ? mount->GetChild(0) : nullptr;
  if (slot) slot->gameObject()->SetActive(false);
  // Reset before the early return, so that empty prefabs leave the player with nothing to throw.
  _curWeapon = nullptr;
  knife = {};
  if (!weap || !weapThrow || !slot) return;
  engine::GameObject* copy = engine::Instantiate(weap, mount);
  if (!copy) return;
  engine::Transform* t = copy->transform();
  t->SetLocalPosition(slot->localPosition());
  t->SetLocalScale(slot->localScale() * scale);
  t->SetRotation(slot->rotation());
  if (t->childCount() > 0) t->GetChild(0)->gameObject()->SetActive(false);
  knife = weapThrow;
  _curWeapon = t;
}

// The melee hitbox is switched as a whole; for a throwing weapon only its first child is switched,
// and the model itself stays.
void Move_PlayerController::ActivateWeapon(bool isEnable) {
  if (!_curWeapon) return;
  if (isMelee()) {
    _curWeapon->gameObject()->SetActive(isEnable);
    return;
  }
  if (_curWeapon->childCount() > 0) _curWeapon->GetChild(0)->gameObject()->SetActive(isEnable);
}

void Move_PlayerController::GroundHeight() {
  Vector3 p = transform()->position();
  // Small offsets are tolerated: a height of 0.05 stays, while 0.3 is put back to 0.
  if (p.y > 0.1f) {
    p.y = 0;
    transform()->SetPosition(p);
  }
}

void Move_PlayerController::FixedUpdate() {
  Move_GameManager* gm = Move_GameManager::Ins.get();
  if (_isDead || !gm || !gm->isGamePlaying) return;
  if (Hp <= 0) {
    isCanMove = false;
    return;
  }
  if (engine::Input::GetMouseButton(0) && isCanMove) {
    ani = Move_Ani_State::Run;
    // A stopped routine does not reach its own closing lines, so the handle and the flag are reset
    // here; a flag left raised would block later attacks.
    if (AttackCoroutine.state()) StopRoutine(AttackCoroutine);
    AttackCoroutine = {};
    isPlayingAttackAnim_ = false;
    engine::Transform* turn = tran_Rotate ? tran_Rotate.get() : transform();
    moveDirection = turn->forward() * speed;
    ActivateWeapon(false);
    if (controller) controller->Move(moveDirection * engine::Time::deltaTime());
    const Vector3 drag = Move_TouchRotateSingle::eulerRotation;
    // A zero drag has no direction to look along, so the old facing stays. The turn comes after
    // the move and steers the next step.
    if (drag != Vector3::zero && tran_Rotate) tran_Rotate->SetLocalRotation(engine::Quaternion::LookRotation(drag));
    GroundHeight();
    return;
  }
  if (isPlayingAttackAnim_) return;
  if (ani == Move_Ani_State::Run) ani = Move_Ani_State::Idle;
  victim = nullptr;
  const Vector3 me = transform()->position();
  for (std::size_t i = 1; i < gm->listEnemy.size(); ++i) {
    engine::GameObject* e = gm->listEnemy[i].get();
    // Takes the first enemy in roster order that is within range, which need not be the nearest.
    if (e && Vector3::Distance(e->transform()->position(), me) < range) {
      victim = e->transform();
      break;
    }
  }
  // The mount is hidden for a moment after a throw, and no new attack starts until EnableWeapon
  // shows it again.
  if (transWeapon && transWeapon->activeSelf() && !isPlayingAttackAnim_ && victim) {
    if (tran_Rotate) {
      Vector3 at = victim->position();
      // Levelling the target to the player's own height keeps the body from tilting. The distance
      // test below skips LookAt when the two points coincide and give no direction.
      at.y = tran_Rotate->position().y;
      if ((at - tran_Rotate->position()).sqrMagnitude() > 1e-8f) tran_Rotate->LookAt(at);
    }
    AttackCoroutine = StartRoutine(AttackRoutine());
  }
  GroundHeight();
}

// A throw takes 0.23 + 0.26 + 1 = 1.49 seconds before the next attack can start, a melee swing
// 0.15 + 1.1 + 1 = 2.25, with its hitbox on for 1.1 of them.
engine::Routine Move_PlayerController::AttackRoutine() {
  isPlayingAttackAnim_ = true;
  ani = Move_Ani_State::Attack;
  if (!isMelee()) {
    co_await engine::Wait(0.23);
    SpawnBullet(victim.get());
    if (transWeapon) transWeapon->SetActive(false);
    // Runs as a routine of its own, so moving away, which cancels the attack, does not leave the
    // weapon hidden.
    StartRoutine(EnableWeapon());
    co_await engine::Wait(0.26);
    ActivateWeapon(false);
  } else {
    co_await engine::Wait(0.15);
    ActivateWeapon(true);
    co_await engine::Wait(1.1);
    ActivateWeapon(false);
  }
  ani = Move_Ani_State::Idle;
  co_await engine::Wait(1);
  isPlayingAttackAnim_ = false;
  AttackCoroutine = {};
}

engine::Routine Move_PlayerController::EnableWeapon() {
  co_await engine::Wait(0.4);
  if (transWeapon) transWeapon->SetActive(true);
}

void Move_PlayerController::SpawnBullet(engine::Transform* target) {
  if (Move_SoundController* sc = Move_SoundController::Instance.get()) Move_SoundController::PlaySoundEffect(sc->attack);
  if (!knife || !transWeapon) return;
  engine::GameObject* copy = engine::Instantiate(knife);
  if (!copy) return;
  copy->transform()->SetPosition(transWeapon->transform()->position());
  copy->transform()->SetEulerAngles(Vector3(0, 0, 90));
  copy->transform()->SetLocalScale(Vector3(weaponScale, weaponScale, weaponScale));
  auto* dmg = copy->GetComponent<Move_DamageEntity>();
  if (!dmg) return;
  dmg->playerWeapon = true;
  dmg->enemyWeapon = false;
  dmg->OnMove(tran_Rotate ? tran_Rotate.get() : transform(), target);
}

void Move_PlayerController::SpawnSplashBood(const Vector3& pos) {
  Move_GameManager* gm = Move_GameManager::Ins.get();
  if (!gm || !gm->EfxBloodSplash) return;
  engine::GameObject* fx = engine::Instantiate(gm->EfxBloodSplash);
  if (!fx) return;
  fx->transform()->SetPosition(pos);
  engine::Destroy(fx, 2);
}

void Move_PlayerController::OnTriggerEnter(engine::Collider* other) {
  if (_isDead || !other) return;
  engine::GameObject* go = other->gameObject();
  // The second test ignores the player's own weapon, which could otherwise kill its holder if it
  // carries the tag.
  if (!go->CompareTag("DieBox") || (_curWeapon && go == _curWeapon->gameObject())) return;
  engine::Log::Info(go->name);
  SpawnSplashBood(txt_front ? txt_front->position() : transform()->position());
  SetDied();
}

void Move_PlayerController::SetDied() {
  Move_GameManager* gm = Move_GameManager::Ins.get();
  // Death is refused outside a running fight and when no enemy is left, so a player who has won
  // cannot die afterwards.
  if (_isDead || !gm || !gm->isGamePlaying || gm->listEnemy.size() <= 1) return;
  ActivateWeapon(false);
  gm->isGamePlaying = false;
  if (Die) Die->Play();
  _isDead = true;
  ani = Move_Ani_State::Dead;
  // LateUpdate skips a dead player, so the death pose has to be applied here.
  ReloadAnimation();
  StartRoutine(ie_Die());
}

void Move_PlayerController::Kill() {
  if (!_isDead) SetDied();
}

engine::Routine Move_PlayerController::ie_Die() {
  co_await engine::Wait(2);
  Move_GameManager* gm = Move_GameManager::Ins.get();
  if (!gm) co_return;
  gm->SetEnable(false);
  // The popup may outlast the player, so the callback holds a ref and tests it before reviving.
  engine::Ref<Move_PlayerController> self(this);
  gm->ShowPopup_Revive([self] {
    if (self) self->Revive();
  });
}

void Move_PlayerController::Revive() {
  Move_GameManager* gm = Move_GameManager::Ins.get();
  if (!gm) return;
  // Comes before isGamePlaying is set, so the countdown's first pass, which runs at once, shows
  // the remaining time without taking a second off it.
  gm->SetEnable(true);
  gm->isGamePlaying = true;
  _isDead = false;
  ani = Move_Ani_State::Idle;
  ReloadAnimation();
  gm->isSlient = true;
  gm->SetSlient();
  // Catches a win that came due during the death, such as a clock already at zero.
  gm->CheckWin();
}

void Move_PlayerController::ReloadAnimation() { arena::ReloadAnimation(anim.get(), ani, ani_Apply); }

void Move_PlayerController::LateUpdate() {
  if (ani == Move_Ani_State::Run) {
    if (Run) Run->SetEnabled(true);
  } else {
    // The delayed callback works on its own copy of the ref and tests it, so it does not have to
    // reach back into the player.
    engine::Ref<engine::AudioSource> run = Run;
    Timer::Schedule(this, 0.5f, [run] {
      if (run) run->SetEnabled(false);
    });
  }
  if (!_isDead) ReloadAnimation();
}

}  // namespace arena
