/*
 * Runs one rival through the waves: it wanders to random tiles, picks a tile once when the
 * manager's demNguocBaGiay phase begins, and dies when its hips drop below kFallHeight. It reads
 * planes and planesAlive from PerfectMatch_GameManager and lowers soBotConSong on death, which is
 * how the manager learns that no bots are left. The manager sets mustChooseCard again for each new
 * wave.
 */
#include "minigames/perfect_match/PerfectMatch_Bot.h"

#include "core/sound/SoundObject.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "minigames/perfect_match/PerfectMatch_GameManager.h"
#include "minigames/perfect_match/PerfectMatch_LevelManager.h"
#include "minigames/perfect_match/PerfectMatch_Player.h"

namespace perfect_match {

void PerfectMatch_Bot::Start() {
  soundObject = GetComponent<SoundObject>();
  agent = GetComponent<engine::NavMeshAgent>();
  botRigidbody = GetComponent<engine::Rigidbody>();
  botCollider = GetComponent<engine::Collider>();
  engine::Transform* t = transform();
  // The hips are found by position, three first children down. If that chain is broken
  // hipTransform stays null, and Update then never sees the bot fall.
  if (t->childCount() > 0 && t->GetChild(0)->childCount() > 0 && t->GetChild(0)->GetChild(0)->childCount() > 0)
    hipTransform = t->GetChild(0)->GetChild(0)->GetChild(0);
  const std::size_t tiles = PerfectMatch_GameManager::ins ? PerfectMatch_GameManager::ins->planes.size() : 0;
  options.assign(tiles, nullptr);
  ChooseRandomTarget();
  if (agent && PerfectMatch_LevelManager::ins) agent->speed = static_cast<float>(PerfectMatch_LevelManager::ins->speed);
}

// Ignores planesAlive, so the tile may be one that is about to drop. The target is put at height
// 0, not at the tile's own height.
void PerfectMatch_Bot::ChooseRandomTarget() {
  PerfectMatch_GameManager* gm = PerfectMatch_GameManager::ins.get();
  if (!gm || gm->planes.empty()) return;
  const auto i = static_cast<std::size_t>(engine::Random::RangeExclusive(0, static_cast<int>(gm->planes.size())));
  engine::Transform* tile = gm->Tile(i);
  if (!tile) return;
  const engine::Vector3 p = tile->position();
  targetPosition = engine::Vector3(p.x, 0, p.z);
  if (agent && agent->isActiveAndEnabled()) agent->SetDestination(targetPosition);
}

void PerfectMatch_Bot::ChooseCard() {
  PerfectMatch_GameManager* gm = PerfectMatch_GameManager::ins.get();
  if (!gm || gm->planes.empty()) return;
  options.assign(gm->planes.size(), nullptr);
  bool any = false;
  for (std::size_t i = 0; i < gm->planes.size(); ++i) {
    const bool alive = i < gm->planesAlive.size() && gm->planesAlive[i];
    // Surviving tiles are all options, and each doomed one slips in with a chance of 1 in 17, so
    // bots sometimes err. With 4 tiles staying and 12 dropping, about 0.7 wrong options join the 4
    // right ones on average.
    if (alive || engine::Random::RangeInclusive(0, 16) == 0) {
      options[i] = gm->Tile(i);
      any = any || options[i];
    }
  }
  // A wave always keeps a tile up; without one (a broken scene) any tile will do.
  if (!any) {
    ChooseRandomTarget();
    return;
  }
  // Empty slots are drawn again until a tile comes up; the check above guarantees there is one, so
  // the loop ends.
  engine::Transform* pick = nullptr;
  while (!pick) pick = options[static_cast<std::size_t>(engine::Random::RangeExclusive(0, static_cast<int>(options.size())))].get();
  targetPosition = pick->position();
  if (agent && agent->isActiveAndEnabled()) agent->SetDestination(targetPosition);
}

void PerfectMatch_Bot::Update() {
  if (died) return;
  PerfectMatch_GameManager* gm = PerfectMatch_GameManager::ins.get();
  if (hipTransform && hipTransform->position().y < kFallHeight) {
    // Set first, so the death below runs once and soBotConSong drops by exactly one for this bot.
    died = true;
    if (soundObject) {
      // The sound may have been paused while the bot stood still, so it is resumed before the fall
      // sound plays.
      soundObject->UnPause();
      soundObject->PlaySound(engine::Random::RangeInclusive(1, 3), -1);
    }
    if (botRigidbody) botRigidbody->SetConstraints(0);
    // As triggers the colliders no longer rest on the board, so the body drops through; Fall makes
    // them solid again.
    for (engine::Collider* c : gameObject()->GetComponentsInChildren<engine::Collider>()) c->SetIsTrigger(true);
    if (botAnimator) {
      botAnimator->SetBool("isRun", false);
      botAnimator->SetBool("isFall", true);
    }
    if (agent) agent->SetEnabled(false);
    engine::Destroy(gameObject(), 2.5f);
    if (gm) --gm->soBotConSong;
    StartRoutine(Fall());
    return;
  }
  if (mustChooseCard && gm && gm->demNguocBaGiay) {
    ChooseCard();
    mustChooseCard = false;
  }
  // The height difference counts too: standing at 0 with a target at -0.3, the bot has arrived
  // within about 0.95 sideways, not 1.
  engine::Vector3 flat = transform()->position() - targetPosition;
  if (flat.magnitude() <= 1) {
    if (botAnimator) botAnimator->SetBool("isRun", false);
    if (soundObject) soundObject->Pause();
  } else {
    if (dauNhanVat && agent) dauNhanVat->AddForce(-agent->desiredVelocity().normalized() * 40, engine::ForceMode::Force);
    if (botAnimator) botAnimator->SetBool("isRun", true);
    if (soundObject) soundObject->UnPause();
  }
}

// The limp phase starts after 0.4 seconds, well inside the 2.5 seconds Update leaves before the
// object is destroyed.
engine::Routine PerfectMatch_Bot::Fall() {
  co_await engine::Wait(0.4f);
  for (engine::Collider* c : gameObject()->GetComponentsInChildren<engine::Collider>()) c->SetIsTrigger(false);
  if (botAnimator) botAnimator->SetEnabled(false);
  if (botRigidbody) botRigidbody->SetIsKinematic(true);
  GoLimpUnder(gameObject());
}

}  // namespace perfect_match
