/*
 * Drives a bot that runs to a circle, joins it if there is room and punches others around the
 * contest for places. Update steers towards target until AddMemberToTeam accepts the bot, then
 * towards choDung, its spot while in a team. Collisions and PunchPlayer both start the Punch
 * routine, which takes the agent away from Update for the swing and afterwards may change target.
 * The game manager supplies the circles, the scale and the flags that pause or start movement.
 */
#include "minigames/team_up/TeamUp_Bot.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "minigames/team_up/TeamUp_Circle.h"
#include "minigames/team_up/TeamUp_GameManager.h"
#include "minigames/team_up/TeamUp_Player.h"

namespace team_up {

using engine::Vector3;

namespace {

TeamUp_Circle* RandomCircle() {
  TeamUp_GameManager* gm = TeamUp_GameManager::instance.get();
  if (!gm || gm->circles.empty()) return nullptr;
  return gm->circles[static_cast<size_t>(engine::Random::RangeExclusive(0, static_cast<int>(gm->circles.size())))].get();
}

int FreePlaces(const TeamUp_Circle* c) {
  TeamUp_GameManager* gm = TeamUp_GameManager::instance.get();
  // With numPerCircle 5 and currentTeamCount 3 this gives 2. A missing manager or circle gives 0,
  // which callers read as full.
  return gm && c ? gm->numPerCircle - c->currentTeamCount : 0;
}

}  // namespace

void TeamUp_Bot::Start() {
  TeamUp_GameManager* gm = TeamUp_GameManager::instance.get();
  if (engine::MeshRenderer* mesh = FindBodyMesh(transform())) than = mesh;
  if (than && gm && gm->NoTeamMaterial()) than->SetSharedMaterial(gm->NoTeamMaterial());
  agent = GetComponent<engine::NavMeshAgent>();
  animator = GetComponent<engine::Animator>();
  target = RandomCircle();
  if (animator) animator->Play("Idle");
}

void TeamUp_Bot::SetTeam(TeamUp_Circle* circle) {
  hasTeam = circle != nullptr;
  teamCircle = circle;
  if (TeamUp_GameManager* gm = TeamUp_GameManager::instance.get()) gm->WearTeamColour(than.get(), circle);
  else if (than && circle && circle->material) than->SetSharedMaterial(circle->material);
}

// Clears only the bot's own side of the membership; the circle is not told, so its member count is
// not touched here.
void TeamUp_Bot::LeaveTeamSilently() {
  SetTeam(nullptr);
  soThuTuTrongVong = -1;
}

void TeamUp_Bot::Update() {
  TeamUp_GameManager* gm = TeamUp_GameManager::instance.get();
  if (!gm || gm->isWaitToChangeWave) return;
  const float s = gm->scaleStat;
  const Vector3 at = transform()->position();
  if (!target) target = RandomCircle();
  // Straying too far from the circle, for instance after being shoved, costs the bot its place.
  // The limit grows with scaleStat, as does the joining distance below.
  if (hasTeam && teamCircle && FlatDistance(at, teamCircle->transform()->position()) > TeamUp_Circle::kBotLeave * s)
    teamCircle->BotOutTeam(this);
  if (gm->isStartGame) {
    if (animator) animator->SetBool("isRun", isRun);
    if (agent && agent->isActiveAndEnabled()) {
      if (hasTeam) agent->SetDestination(choDung);
      else if (target) agent->SetDestination(target->transform()->position());
    }
  }
  if (hasTeam) {
    isRun = FlatDistance(at, choDung) >= 0.02f;
    return;
  }
  if (!starting) {
    isRun = true;
    starting = true;
  }
  if (target && FlatDistance(at, target->transform()->position()) < TeamUp_Circle::kBotJoin * s) {
    if (target->AddMemberToTeam(gameObject())) {
      SetTeam(target);
    } else if (!push) {
      // A refused bot has an even chance of leaving at once. Otherwise pushed is set, so the next
      // refusal is certain to send it elsewhere. While push is true this choice is skipped and the
      // bot keeps its target.
      if (engine::Random::RangeInclusive(0, 1) == 0 || pushed) {
        LookForAnotherCircle();
        pushed = false;
      } else {
        pushed = true;
      }
    }
    return;
  }
  isRun = true;
}

void TeamUp_Bot::LookForAnotherCircle() {
  TeamUp_Player* player = TeamUp_Player::instance.get();
  // The draw is 0 to 4, so four times in five the bot heads for the player's closest circle. A
  // null result is replaced by a random circle in the next Update that gets past the wave check.
  if (engine::Random::RangeExclusive(0, 5) < 4) target = player ? player->closestCircle.get() : nullptr;
  else target = RandomCircle();
}

void TeamUp_Bot::OnCollisionEnter(const engine::Collision& c) {
  if (isPushing || !c.gameObject) return;
  playerComponent = c.gameObject->GetComponent<TeamUp_Player>();
  otherBotComponent = c.gameObject->GetComponent<TeamUp_Bot>();
  TeamUp_Player* player = playerComponent.get();
  TeamUp_Bot* other = otherBotComponent.get();
  if (player && !player->hasTeam) return;
  // No need to fight a bot whose target circle still has room.
  if (other && other->target && FreePlaces(other->target.get()) > 0) return;
  if (player && player->hasTeam && hasTeam) return;
  // Between two bots, a punch needs one in a team and the other outside.
  if (other && other->hasTeam == hasTeam) return;
  engine::Rigidbody* rb = player ? player->body() : c.rigidbody;
  if (!rb) return;
  const Vector3 direction = (rb->transform()->position() - transform()->position()).normalized();
  StartRoutine(Punch(rb, direction, other, player != nullptr));
}

void TeamUp_Bot::PunchPlayer() {
  if (isPushing) return;
  TeamUp_Player* player = TeamUp_Player::instance.get();
  engine::Rigidbody* rb = player ? player->body() : nullptr;
  if (!rb) return;
  const Vector3 direction = (rb->transform()->position() - transform()->position()).normalized();
  StartRoutine(Punch(rb, direction, nullptr, true));
}

engine::Routine TeamUp_Bot::Punch(engine::Ref<engine::Rigidbody> victim, Vector3 direction, engine::Ref<TeamUp_Bot> bot,
                                  bool victimIsPlayer) {
  TeamUp_Player* player = victimIsPlayer ? TeamUp_Player::instance.get() : nullptr;
  // Read before the wait, so the force depends on membership when the swing began, even if the
  // victim leaves its team meanwhile.
  const bool inTeam = (bot && bot->hasTeam) || (player && player->hasTeam);
  if (inTeam) {
    if (bot) bot->biNga = true;
    else if (player) player->biNga = true;
  }
  isPushing = true;
  push = true;
  // Update skips SetDestination while the agent is disabled, so the bot does not steer during the
  // punch.
  if (agent) agent->SetEnabled(false);
  isRun = false;
  if (animator) animator->Play("Punch", -1, 0);
  TurnTowards(transform(), direction);
  co_await engine::Wait(TeamUp_Player::kPunchSeconds);
  if (victim) {
    victim->AddForce(direction * (inTeam ? TeamUp_Player::kForceInTeam : TeamUp_Player::kForceOther),
                     engine::ForceMode::Force);
    if (player && player->hasTeam) player->StartRoutine(player->PlayerFalls());
  }
  // Set when another bot's punch catches this one in a team. Recovery then takes 0.5 + 1.2 = 1.7
  // seconds instead of 0.5.
  if (biNga) {
    if (animator) animator->Play("Die", -1, 0);
    co_await engine::Wait(0.5);
    if (animator) animator->Play("StandUp", -1, 0);
    co_await engine::Wait(1.2);
  } else {
    co_await engine::Wait(0.5);
  }
  if (agent) agent->SetEnabled(true);
  isRun = true;
  if (animator) animator->Play("Run");
  biNga = false;
  isPushing = false;
  // Take over the victim's circle as target, to try for a place there.
  if (bot) target = bot->target;
  else if (TeamUp_Player* p = TeamUp_Player::instance.get(); p && victimIsPlayer) target = p->closestCircle;
  // push outlasts isPushing by 1.5 seconds, so refusals in that time do not make the bot give up
  // the circle.
  co_await engine::Wait(1.5);
  push = false;
}

}  // namespace team_up
