/*
 * Drives one enemy through a repeating round: walk to a target, pause, strike or give up, then
 * start again with Reload. FixedUpdate makes the decisions, while routines do the timing and
 * report back through _isMove, canAttack and isPlayingAttackAnim_. Other code only sets the wanted
 * animation in ani, which ReloadAnimation passes to the animator. Death stops the routines and
 * takes the enemy out of the manager's list of fighters.
 */
#include "minigames/arena/Move_EnemyController.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "minigames/arena/Move_DamageEntity.h"
#include "minigames/arena/Move_GameManager.h"
#include "minigames/arena/Move_PlayerController.h"

namespace arena {

using engine::Vector3;

// Mode 0 is the throwing game and other modes are melee. Without a manager the answer is false.
bool Move_EnemyController::isMelee() const {
  Move_GameManager* gm = Move_GameManager::Ins.get();
  return gm && gm->modeId != 0;
}

// Raising or lowering the aim to the object's own height keeps it upright. A point less than
// 0.0001 away gives no direction, so the rotation is then left as it is.
void Move_EnemyController::LookFlat(engine::Transform* t, const Vector3& at) {
  if (!t) return;
  Vector3 p = at;
  p.y = t->position().y;
  if ((p - t->position()).sqrMagnitude() > 1e-8f) t->LookAt(p);
}

void Move_EnemyController::SetWeapon(const engine::Prefab& weap, const engine::Prefab& weapThrow) {
  _weapon = weap;
  engine::Transform* mount = transWeapon ? transWeapon->transform() : nullptr;
  if (!mount) return;
  for (engine::Transform* c : mount->children()) c->gameObject()->SetActive(false);
  range = engine::Random::Range(0.25f, 1.0f);
  // Taken before the copy is made, so child 0 is still the mount's own placeholder. Hidden above,
  // it lends the new weapon its position and rotation, and its scale in the throwing mode.
  engine::Transform* slot = mount->childCount() > 0 ? mount->GetChild(0) : nullptr;
  engine::GameObject* copy = weap ? engine::Instantiate(weap, mount) : nullptr;
  knife = weapThrow;
  if (!copy || !slot) return;
  engine::Transform* t = copy->transform();
  t->SetLocalPosition(slot->localPosition());
  if (isMelee()) {
    // Short weapons make quick enemies. With range 0.25, k is 0.7 and the speed is divided by
    // 0.49, about doubled; with range 1, k is 1.45 and the speed is divided by 2.1, less than
    // half. At range 0.55 it stays unchanged.
    const float k = range + 0.45f;
    if (thisAgent) thisAgent->speed /= k * k;
    t->SetLocalScale(Vector3(range * 1.1f, range * 1.1f, range * 1.1f));
  } else {
    if (t->childCount() > 0) t->GetChild(0)->gameObject()->SetActive(false);
    t->SetLocalScale(slot->localScale());
  }
  t->SetRotation(slot->rotation());
  _curWeapon = t;
  ActivateWeapon(false);
}

// Needs a real profile: Ie_Hunting and Ie_WaitAttack read AILevel without testing it. The object
// is activated last, once target and flags are set.
void Move_EnemyController::Init(std::shared_ptr<const Move_AI_Config> AI) {
  AILevel = std::move(AI);
  Reload();
  gameObject()->SetActive(true);
}

// Begins a new round: a hunter heads for the player, others for a place picked by the manager.
// Clearing lstVictimOther gives fighters passed over in the last round another chance to be
// chased.
void Move_EnemyController::Reload() {
  if (playerHunter && Move_PlayerController::Ins) {
    _target = Move_PlayerController::Ins->transform();
  } else if (Move_GameManager* gm = Move_GameManager::Ins.get()) {
    _target = gm->GetRandomPos();
  }
  if (_target) {
    LookFlat(transform(), _target->position());
    LookFlat(tran_Rotate.get(), _target->position());
  }
  _isMove = true;
  canAttack = false;
  lstVictimOther.clear();
  if (thisAgent) thisAgent->SetEnabled(true);
  ani = Move_Ani_State::Idle;
  ReloadAnimation(anim.get(), ani, ani_Apply);
}

// Switches the weapon's first child rather than the weapon itself, so _curWeapon stays active and
// keeps its place in the hand.
void Move_EnemyController::ActivateWeapon(bool isEnable) {
  if (_curWeapon && _curWeapon->childCount() > 0) _curWeapon->GetChild(0)->gameObject()->SetActive(isEnable);
}

void Move_EnemyController::FixedUpdate() {
  Move_GameManager* gm = Move_GameManager::Ins.get();
  if (_isDead || !gm || !gm->isGamePlaying) {
    ani = Move_Ani_State::Idle;
    if (thisAgent) thisAgent->SetEnabled(false);
    return;
  }
  if (thisAgent) thisAgent->SetEnabled(true);
  // The walking half of the round. Within 0.5 of the target the enemy stops and Ie_WaitAttack
  // takes over; that clears _isMove, which keeps this block closed until Reload.
  if (!canAttack && _isMove) {
    if (_target && Vector3::Distance(transform()->position(), _target->position()) >= 0.5f) {
      ActivateWeapon(false);
      ani = Move_Ani_State::Run;
      if (thisAgent) thisAgent->SetDestination(_target->position());
      if (!gm->isSlient) CheckVictim();
    } else {
      ani = Move_Ani_State::Idle;
      StartRoutine(Ie_WaitAttack());
    }
  }
  if (gm->isSlient || !canAttack || isPlayingAttackAnim_) return;
  if (ani == Move_Ani_State::Run) ani = Move_Ani_State::Idle;
  // Half of the time a new victim is drawn; otherwise the one from an earlier attack, if there is
  // one, stays.
  if (engine::Random::RangeExclusive(0, 100) < 50) victim = FindVictim();
  if (transWeapon && transWeapon->activeSelf() && !isPlayingAttackAnim_ && victim) {
    // Ie_WaitAttack may still be waiting to call Reload, which would break into the attack.
    // AttackRoutine calls Reload itself when it is done.
    StopAllRoutines();
    if (thisAgent) thisAgent->SetEnabled(false);
    LookFlat(tran_Rotate.get(), victim->position());
    StartRoutine(AttackRoutine());
  } else {
    // No strike this time: the pending wait is dropped and the enemy sets off for a new target at
    // once.
    StopAllRoutines();
    Reload();
  }
}

void Move_EnemyController::CheckVictim() {
  Move_GameManager* gm = Move_GameManager::Ins.get();
  if (!gm || !AILevel) return;
  // A melee enemy sees in proportion to its weapon: range 0.5 gives 2 units, or 4 for a hunter. In
  // the throwing mode the profile decides, 8 by default and 10 for a hunter.
  float sight = isMelee() ? 4 * range : AILevel->Ranger;
  if (playerHunter) sight += 2;
  const Vector3 me = transform()->position();
  for (std::size_t i = 0; i < gm->listEnemy.size(); ++i) {
    engine::GameObject* f = gm->listEnemy[i].get();
    if (!f || f == gameObject()) continue;
    if (Vector3::Distance(f->transform()->position(), me) >= sight) continue;
    if (!checkAngle(f->transform())) continue;
    if (std::ranges::any_of(lstVictimOther, [f](const auto& r) { return r.get() == f; })) continue;
    // The first entry of listEnemy is rolled at the player's rate, so the order of that list
    // matters. A rate of 60 succeeds for rolls 0 to 59. Whoever fails the roll goes into
    // lstVictimOther and is not rolled again before the next Reload, although this runs on every
    // physics step of the walk.
    const int rate = i == 0 ? AILevel->rate_MoveToPlayer : AILevel->rate_MoveToEnemy;
    if (engine::Random::RangeExclusive(0, 100) < rate) {
      _target = f->transform();
      StartRoutine(Ie_Hunting());
      return;
    }
    lstVictimOther.push_back(f);
  }
}

bool Move_EnemyController::checkAngle(engine::Transform* target) const {
  if (!target) return false;
  // The second vector points from the target back to this enemy, so a target straight ahead gives
  // 180 and one straight behind gives 0. Requiring more than 60 therefore accepts targets up to
  // 120 degrees off the facing direction on either side.
  const float angle = Vector3::Angle(transform()->forward(), transform()->position() - target->position());
  return angle > 60 && angle < 300;
}

// Goes by distance alone, without the angle test of CheckVictim, and draws one entry at random.
// Null when nobody is within the profile's Ranger.
engine::Transform* Move_EnemyController::FindVictim() {
  Move_GameManager* gm = Move_GameManager::Ins.get();
  if (!gm || !AILevel) return nullptr;
  std::vector<engine::Transform*> list;
  const Vector3 me = transform()->position();
  for (const auto& r : gm->listEnemy) {
    engine::GameObject* f = r.get();
    if (f && f != gameObject() && Vector3::Distance(f->transform()->position(), me) < AILevel->Ranger)
      list.push_back(f->transform());
  }
  if (Move_PlayerController* p = Move_PlayerController::Ins.get())
    if (Vector3::Distance(p->transform()->position(), me) < AILevel->Ranger) list.push_back(p->transform());
  if (list.empty()) return nullptr;
  return list[static_cast<std::size_t>(engine::Random::RangeExclusive(0, static_cast<int>(list.size())))];
}

// Limits the chase: when the time is up the enemy stops to attack, whether or not it has reached
// its target.
engine::Routine Move_EnemyController::Ie_Hunting() {
  co_await engine::Wait(engine::Random::Range(AILevel->time_MoveToEnemy_Min, AILevel->time_MoveToEnemy_Max));
  StartRoutine(Ie_WaitAttack());
}

engine::Routine Move_EnemyController::Ie_WaitAttack() {
  _isMove = false;
  co_await engine::Wait(engine::Random::Range(AILevel->time_DelayAttack_Min, AILevel->time_DelayAttack_Max));
  // Lets FixedUpdate strike or give up, and either way it stops this routine. The wait and Reload
  // below are reached when FixedUpdate holds back, as it does while isSlient is set.
  canAttack = true;
  co_await engine::Wait(engine::Random::Range(AILevel->time_MoveEnemy_Idle_Min, AILevel->time_MoveEnemy_Idle_Max));
  Reload();
}

engine::Routine Move_EnemyController::AttackRoutine() {
  isPlayingAttackAnim_ = true;
  canAttack = false;
  ani = Move_Ani_State::Attack;
  if (!isMelee()) {
    co_await engine::Wait(0.23);
    SpawnBullet();
    if (transWeapon) transWeapon->SetActive(false);
    // Runs alongside, so the empty hand lasts 0.4 s without delaying the steps below.
    StartRoutine(EnableWeapon());
    co_await engine::Wait(0.26);
    ActivateWeapon(false);
  } else {
    co_await engine::Wait(0.15);
    ActivateWeapon(true);
    co_await engine::Wait(0.35);
    ActivateWeapon(false);
  }
  ani = Move_Ani_State::Idle;
  co_await engine::Wait(1);
  isPlayingAttackAnim_ = false;
  co_await engine::Wait(0.5);
  Reload();
}

engine::Routine Move_EnemyController::EnableWeapon() {
  co_await engine::Wait(0.4);
  if (transWeapon) transWeapon->SetActive(true);
}

void Move_EnemyController::SpawnBullet() {
  if (!knife || !transWeapon) return;
  engine::GameObject* copy = engine::Instantiate(knife);
  if (!copy) return;
  // Placed before OnMove, which turns the copy from where it stands. If the victim is gone by now,
  // OnMove destroys the copy instead of launching it.
  copy->transform()->SetPosition(transWeapon->transform()->position());
  copy->transform()->SetEulerAngles(Vector3(0, 0, 90));
  auto* dmg = copy->GetComponent<Move_DamageEntity>();
  if (!dmg) return;
  dmg->playerWeapon = false;
  dmg->enemyWeapon = true;
  dmg->OnMove(transform(), victim.get());
}

void Move_EnemyController::SpawnSplashBood(const Vector3& pos) {
  Move_GameManager* gm = Move_GameManager::Ins.get();
  if (!gm || !gm->EfxBloodSplash) return;
  engine::GameObject* fx = engine::Instantiate(gm->EfxBloodSplash);
  if (!fx) return;
  fx->transform()->SetPosition(pos);
  // Its own removal, so that stopping this enemy's routines never leaves it behind.
  engine::Destroy(fx, 2);
}

void Move_EnemyController::OnTriggerEnter(engine::Collider* other) {
  if (_isDead || !other) return;
  engine::GameObject* go = other->gameObject();
  if (!go->CompareTag("DieBox")) return;
  engine::Transform* parent = go->transform()->parent();
  engine::Transform* grand = parent ? parent->parent() : nullptr;
  // A DieBox two levels below the current weapon belongs to this enemy, which must not die by its
  // own blade.
  if (grand && grand == _curWeapon.get()) return;
  SpawnSplashBood(txt_back ? txt_back->position() : transform()->position());
  SetDied();
}

void Move_EnemyController::SetDied() {
  if (_isDead) return;
  // Stopped first, so that no pending step of an attack or Reload can act on a dead enemy.
  StopAllRoutines();
  ActivateWeapon(false);
  if (Die) Die->Play();
  _isDead = true;
  ani = Move_Ani_State::Dead;
  Move_GameManager* gm = Move_GameManager::Ins.get();
  // Has to come before CheckWin, so that this enemy no longer counts among the fighters in the
  // list.
  if (gm) std::erase_if(gm->listEnemy, [this](const auto& r) { return r.get() == gameObject(); });
  if (TargetImg) TargetImg->SetActive(false);
  // Applied here directly because LateUpdate passes over the dead.
  ReloadAnimation(anim.get(), ani, ani_Apply);
  if (gm) gm->CheckWin();
  if (controller) controller->SetEnabled(false);
  if (thisAgent) thisAgent->SetEnabled(false);
}

void Move_EnemyController::Kill() {
  if (!_isDead) SetDied();
}

void Move_EnemyController::LateUpdate() {
  // FixedUpdate puts ani back to Idle for a dead enemy; without this test that would replace the
  // death pose.
  if (!_isDead) ReloadAnimation(anim.get(), ani, ani_Apply);
}

}  // namespace arena
