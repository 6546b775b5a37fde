/*
 * Works out the numbers of a wave, lays out its circles and settles who survives it. SetUpGame
 * turns wave and aliveCount into circle count, places and scale, which SpawnCircle and the circles
 * then read, so it has to run before a wave's circles are spawned. KillBotAndPlayerIfHasnotTeam
 * judges by the hasTeam flags and ResetStatusBotAndPlayer clears the player's, so the killing must
 * come first. Bots are reached through the spawner's alivePlayer list, where a dead bot's slot
 * becomes null.
 */
#include "minigames/team_up/TeamUp_GameManager.h"

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Button.h"
#include "minigames/team_up/TeamUp_Bot.h"
#include "minigames/team_up/TeamUp_Circle.h"
#include "minigames/team_up/TeamUp_DynamicJoystick.h"
#include "minigames/team_up/TeamUp_Player.h"
#include "minigames/team_up/TeamUp_SpawnPlayer.h"
#include "minigames/team_up/TeamUp_UIManager.h"

namespace team_up {

using engine::Vector3;

namespace {

Vector3 RandomPoint() {
  return Vector3(engine::Random::Range(TeamUp_GameManager::kMinX, TeamUp_GameManager::kMaxX), 0,
                 engine::Random::Range(TeamUp_GameManager::kMinZ, TeamUp_GameManager::kMaxZ));
}

}  // namespace

void TeamUp_GameManager::Awake() {
  instance = this;
  // SetUpGame reads both wave and aliveCount, so they are set before the call.
  wave = 4;
  aliveCount = kBodies;
  SetUpGame();
}

void TeamUp_GameManager::SetUpGame() {
  numOfCircle = wave < 2 ? 2 : engine::Random::RangeInclusive(3, 5);
  // Two bodies are held back and the division drops its remainder, so at least two find no place:
  // 25 alive with 3 circles gives 23 / 3 = 7 places each, 21 in all, and 4 are left out.
  numPerCircle = (aliveCount - 2) / numOfCircle;
  // Fewer places make a smaller circle: 8 would give full size, 7 give 0.9 and 5 give 0.9^3 =
  // 0.729.
  scaleStat = std::pow(0.9f, static_cast<float>(8 - numPerCircle));
  circles.assign(static_cast<size_t>(numOfCircle), nullptr);
}

void TeamUp_GameManager::Onclick_TapToReady() {
  // Once the panel is hidden a further tap stops here, so a double tap does not spawn a second set
  // of circles.
  if (tutorialPanel && !tutorialPanel->activeSelf()) return;
  SpawnCircle();
  if (TeamUp_UIManager* ui = TeamUp_UIManager::instance.get()) ui->StartRoutine(ui->WaitToStartGame());
  if (tutorialPanel) tutorialPanel->SetActive(false);
}

std::vector<Vector3> TeamUp_GameManager::EndPosCircle() const {
  std::vector<Vector3> placed;
  int failed = 0;
  while (static_cast<int>(placed.size()) < numOfCircle) {
    const Vector3 p = RandomPoint();
    bool roomy = true;
    for (const Vector3& q : placed)
      if (q != Vector3::zero && Vector3::Distance(p, q) < kSpacing) roomy = false;
    // A centre that fits resets the failure count, so only an unbroken run of misses throws the
    // layout away.
    if (roomy) {
      placed.push_back(p);
      failed = 0;
    } else if (++failed >= kMaxFailedDraws) {
      // The first centres left no room for the rest: start over.
      placed.clear();
      failed = 0;
    }
  }
  return placed;
}

void TeamUp_GameManager::SpawnCircle() {
  const std::vector<Vector3> ends = EndPosCircle();
  circles.assign(static_cast<size_t>(numOfCircle), nullptr);
  for (int i = 0; i < numOfCircle; ++i) {
    engine::GameObject* go = engine::Instantiate(cirlePrefab);
    if (!go) return;
    // The circle appears at a random point and its own Update slides it to posToMove. Only the end
    // points are spaced, so circles may overlap at first.
    go->transform()->SetPositionAndRotation(RandomPoint(), engine::Quaternion::identity);
    auto* circle = go->GetComponent<TeamUp_Circle>();
    circle->posToMove = ends[static_cast<size_t>(i)];
    circle->color = colors[static_cast<size_t>(i) % colors.size()];
    // Entry 0 is the no-team material, so circle 0 takes entry 1. If the list is too short the
    // circle is left without a material.
    if (static_cast<size_t>(i + 1) < materials.size()) circle->material = materials[static_cast<size_t>(i + 1)];
    circles[static_cast<size_t>(i)] = circle;
  }
}

const std::shared_ptr<engine::Material>& TeamUp_GameManager::NoTeamMaterial() const {
  // The function returns a reference, so the empty case needs an object that outlives the call.
  static const std::shared_ptr<engine::Material> none;
  return materials.empty() ? none : materials[0];
}

void TeamUp_GameManager::WearTeamColour(engine::MeshRenderer* body, const TeamUp_Circle* circle) const {
  if (!body) return;
  // A circle with no material leaves the body dressed as it was; the no-team colour is put on only
  // when there is no circle.
  if (circle && circle->material) body->SetSharedMaterial(circle->material);
  else if (!circle && NoTeamMaterial()) body->SetSharedMaterial(NoTeamMaterial());
}

void TeamUp_GameManager::ResetStatusBotAndPlayer() {
  if (TeamUp_Player* p = TeamUp_Player::instance.get()) p->LeaveTeamSilently();
  if (TeamUp_SpawnPlayer* spawner = TeamUp_SpawnPlayer::instance.get()) {
    for (auto& slot : spawner->alivePlayer) {
      if (!slot) continue;
      if (auto* bot = slot->GetComponent<TeamUp_Bot>()) {
        bot->LeaveTeamSilently();
        if (bot->animator) bot->animator->SetBool("isRun", false);
      }
    }
  }
}

void TeamUp_GameManager::KillBotAndPlayerIfHasnotTeam() {
  TeamUp_Player* player = TeamUp_Player::instance.get();
  if (player && !player->hasTeam) {
    if (player->animator) player->animator->Play("Die", -1, 0);
    player->ShowDeathMark();
    // aliveCount is not lowered for the player, and RevivePlayer does not raise it either.
    playerAlive = false;
  }
  TeamUp_SpawnPlayer* spawner = TeamUp_SpawnPlayer::instance.get();
  if (!spawner) return;
  for (auto& slot : spawner->alivePlayer) {
    if (!slot) continue;
    auto* bot = slot->GetComponent<TeamUp_Bot>();
    if (!bot || bot->hasTeam) continue;
    engine::GameObject* body = slot.get();
    if (body->transform()->childCount() > 2) body->transform()->GetChild(2)->gameObject()->SetActive(true);
    if (auto* agent = body->GetComponent<engine::NavMeshAgent>()) engine::Destroy(agent);
    if (bot->animator) bot->animator->Play("Die", -1, 0);
    if (auto* capsule = body->GetComponent<engine::CapsuleCollider>()) capsule->SetEnabled(false);
    // Without its capsule the body would drop through the floor: it stays where it fell.
    if (auto* rb = body->GetComponent<engine::Rigidbody>()) rb->SetIsKinematic(true);
    // Only the bot component is destroyed, so the body stays lying in the arena. Clearing the slot
    // below keeps later passes from killing or counting it again.
    engine::Destroy(bot);
    --aliveCount;
    slot = nullptr;
  }
}

void TeamUp_GameManager::RevivePlayer() {
  TeamUp_Player* player = TeamUp_Player::instance.get();
  if (player && player->animator) player->animator->Play("Idle");
  engine::Log::Info("Hồi sinh");
  // While this is false the stick drops new presses and the camera stands still, so it is set
  // before the next wave starts.
  playerAlive = true;
  TeamUp_UIManager* ui = TeamUp_UIManager::instance.get();
  if (ui) ui->end = false;
  if (AttackBtn) AttackBtn->gameObject()->SetActive(true);
  if (ui) {
    if (ui->fakeJoystick) ui->fakeJoystick->SetActive(true);
    if (ui->realJoystick) ui->realJoystick->gameObject()->SetActive(true);
  }
  StartRoutine(TeamUp_UIManager::StartNextWave());
}

}  // namespace team_up
