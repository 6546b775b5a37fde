/*
 * Tracks which circle the player belongs to and plays out the punches given and taken. Update
 * checks leaving before joining, so the player can walk out of one circle and into another in the
 * same frame. Collisions remember the bot last touched in otherObject, and the attack button
 * punches that bot, or the air when there is none. While isPushing is set, no new punch starts and
 * both movers stand still, so each routine here that sets it must also clear it at its end.
 */
#include "minigames/team_up/TeamUp_Player.h"

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Button.h"
#include "minigames/team_up/TeamUp_Bot.h"
#include "minigames/team_up/TeamUp_Circle.h"
#include "minigames/team_up/TeamUp_GameManager.h"

namespace team_up {

using engine::Vector3;

engine::MeshRenderer* FindBodyMesh(engine::Transform* t) {
  // The first four children are passed over. The search ends at the first active one after them,
  // so null also comes back when that child has no MeshRenderer.
  for (int i = 4; i < t->childCount(); ++i) {
    engine::GameObject* go = t->GetChild(i)->gameObject();
    if (go->activeSelf()) return go->GetComponent<engine::MeshRenderer>();
  }
  return nullptr;
}

float FlatDistance(const Vector3& a, const Vector3& b) { return std::hypot(a.x - b.x, a.z - b.z); }

void TurnTowards(engine::Transform* t, const Vector3& direction) {
  const Vector3 flat(direction.x, 0, direction.z);
  if (flat == Vector3::zero) return;
  // At 60 frames a second the step is about 1.67 radians, or 95 degrees, so one call may not
  // complete a turn to the opposite side.
  const float step = 100 * engine::Time::deltaTime();
  const Vector3 forward = Vector3::RotateTowards(t->forward(), flat.normalized(), step, 0);
  t->SetRotation(engine::Quaternion::LookRotation(forward));
}

void TeamUp_Player::Start() {
  TeamUp_GameManager* gm = TeamUp_GameManager::instance.get();
  if (engine::MeshRenderer* mesh = FindBodyMesh(transform())) than = mesh;
  if (than && gm && gm->NoTeamMaterial()) than->SetSharedMaterial(gm->NoTeamMaterial());
  if (gm && gm->AttackBtn) {
    engine::Ref<TeamUp_Player> self(this);
    // The listener holds a Ref instead of a bare pointer and tests it on each click, as the button
    // may outlive the player.
    auto attack = [self] {
      if (self) self->Onclick_btnAttack();
    };
    gm->AttackBtn->onClick.AddListener(attack);
  }
  animator = GetComponent<engine::Animator>();
}

void TeamUp_Player::Update() {
  TeamUp_GameManager* gm = TeamUp_GameManager::instance.get();
  if (!gm || gm->isWaitToChangeWave) return;
  const float s = gm->scaleStat;
  const Vector3 at = transform()->position();
  // The leaving distance is larger than the joining one, so a player standing on the rim does not
  // flicker in and out. At a scale of 0.729 the player joins under about 0.51 and leaves beyond
  // about 0.60.
  if (hasTeam && teamCircle && FlatDistance(at, teamCircle->transform()->position()) > TeamUp_Circle::kPlayerLeave * s) {
    teamCircle->PlayerOutTeam();
    closestCircle = nullptr;
  } else if (closestCircle && FlatDistance(at, closestCircle->transform()->position()) > TeamUp_Circle::kPlayerLeave * s) {
    closestCircle = nullptr;
  }
  if (animator) animator->SetBool("isRun", isRun);
  for (auto& c : gm->circles) {
    if (!c || FlatDistance(at, c->transform()->position()) >= TeamUp_Circle::kPlayerJoin * s) continue;
    closestCircle = c;
    if (!hasTeam && c->AddMemberToTeam(gameObject())) SetTeam(c);
    // The first circle in range ends the search even when it is full, so no other circle is tried
    // in this frame.
    break;
  }
}

void TeamUp_Player::OnCollisionEnter(const engine::Collision& c) {
  // Only bodies count as touched: the floor under the feet never hides the bot in front.
  if (c.gameObject && c.gameObject->GetComponent<TeamUp_Bot>()) otherObject = c.gameObject;
}

void TeamUp_Player::OnCollisionExit(const engine::Collision& c) {
  // Losing contact with some other bot must not clear the one still in front.
  if (c.gameObject && c.gameObject == otherObject.get()) otherObject = nullptr;
}

void TeamUp_Player::SetTeam(TeamUp_Circle* circle) {
  hasTeam = circle != nullptr;
  teamCircle = circle;
  if (TeamUp_GameManager* gm = TeamUp_GameManager::instance.get()) gm->WearTeamColour(than.get(), circle);
  else if (than && circle && circle->material) than->SetSharedMaterial(circle->material);
}

void TeamUp_Player::LeaveTeamSilently() { SetTeam(nullptr); }

void TeamUp_Player::ShowDeathMark() {
  if (transform()->childCount() > 2) transform()->GetChild(2)->gameObject()->SetActive(true);
}

// The Rigidbody may sit on a parent of this object, so the search goes upwards.
engine::Rigidbody* TeamUp_Player::body() const { return gameObject()->GetComponentInParent<engine::Rigidbody>(); }

void TeamUp_Player::Onclick_btnAttack() {
  if (otherObject) {
    if (isPushing) return;
    engine::Rigidbody* rb = otherObject->GetComponent<engine::Rigidbody>();
    // A touched object without a Rigidbody cannot be pushed, and the press then does nothing, not
    // even an air punch.
    if (!rb) return;
    auto* bot = otherObject->GetComponent<TeamUp_Bot>();
    const Vector3 direction = (otherObject->transform()->position() - transform()->position()).normalized();
    StartRoutine(Punch(rb, direction, bot));
    if (bot) {
      engine::Log::Info("Punched " + bot->gameObject()->name);
      bot->PunchPlayer();
    }
    return;
  }
  if (!isPushing) StartRoutine(AirPunch());
}

engine::Routine TeamUp_Player::AirPunch() {
  isPushing = true;
  if (animator) animator->Play("Punch", -1, 0);
  co_await engine::Wait(kPunchSeconds);
  isPushing = false;
  if (animator) animator->Play("Run");
}

// Lasts 1.7 seconds when biNga is set and 0.5 otherwise. The flag is read once at the start, so it
// has to be set before this routine begins.
engine::Routine TeamUp_Player::FallAndRise() {
  if (biNga) {
    if (animator) animator->Play("Die", -1, 0);
    co_await engine::Wait(0.5);
    if (animator) animator->Play("StandUp", -1, 0);
    co_await engine::Wait(1.2);
  } else {
    co_await engine::Wait(0.5);
  }
}

engine::Routine TeamUp_Player::Punch(engine::Ref<engine::Rigidbody> victim, Vector3 direction, engine::Ref<TeamUp_Bot> bot) {
  // The bot's team is noted before the wait, so the force matches the moment of the press even if
  // the bot leaves its circle while the arm swings.
  const bool inTeam = bot && bot->hasTeam;
  if (inTeam) bot->biNga = true;
  isPushing = true;
  if (animator) animator->Play("Punch", -1, 0);
  TurnTowards(transform(), direction);
  co_await engine::Wait(kPunchSeconds);
  if (victim) victim->AddForce(direction * (inTeam ? kForceInTeam : kForceOther), engine::ForceMode::Force);
  // The player's own biNga decides the length here, so a knock taken during the swing still makes
  // the puncher fall. The whole punch then takes 0.44 + 1.7 = 2.14 seconds instead of 0.94.
  co_await FallAndRise();
  if (animator) animator->Play("Run");
  isPushing = false;
  biNga = false;
}

// The fall without a punch: biNga must already be set for the player to go down, otherwise this is
// only a half-second stop.
engine::Routine TeamUp_Player::PlayerFalls() {
  isPushing = true;
  co_await FallAndRise();
  if (animator) animator->Play("Run");
  isPushing = false;
  biNga = false;
}

}  // namespace team_up
