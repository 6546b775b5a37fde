/*
 * Runs a circle after its spawn: Start copies the manager's place count and lays out the standing
 * spots, two delayed routines bring on the scaling and the label, and Update slides the circle to
 * posToMove and shows how many places are free. currentTeamCount counts bots and the player alike,
 * while daCoNguoiDung marks only the spots given to bots, so joining and leaving must go through
 * the methods here to keep the two in step.
 */
#include "minigames/team_up/TeamUp_Circle.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/WorldText.h"
#include "minigames/team_up/TeamUp_Bot.h"
#include "minigames/team_up/TeamUp_GameManager.h"
#include "minigames/team_up/TeamUp_Player.h"

namespace team_up {

using engine::Vector3;

namespace {

float ScaleStat() {
  TeamUp_GameManager* gm = TeamUp_GameManager::instance.get();
  return gm ? gm->scaleStat : 1.0f;
}

int Places() {
  TeamUp_GameManager* gm = TeamUp_GameManager::instance.get();
  return gm ? gm->numPerCircle : 0;
}

engine::ParticleSystem* Sparkles(engine::Transform* t) {
  return t->childCount() > 1 ? t->GetChild(1)->gameObject()->GetComponent<engine::ParticleSystem>() : nullptr;
}

}  // namespace

void TeamUp_Circle::Start() {
  animator = GetComponent<engine::Animator>();
  StartRoutine(Appear());
  places_ = Places();
  if (textCircle) textCircle->text = std::to_string(places_);
  const float s = ScaleStat();
  viTriDung.clear();
  // Spots are spread evenly, starting on the -z side: 4 places give angles of 0, -90, -180 and
  // -270 degrees. With no places the loop is skipped, so nothing is divided by zero.
  for (int j = 0; j < places_; ++j) {
    const float angle = -360.0f * static_cast<float>(j) / static_cast<float>(places_);
    viTriDung.push_back(engine::Quaternion::AngleAxis(angle, Vector3(0, 1, 0)) * Vector3(0, 0, -kSpotRing * s));
  }
  daCoNguoiDung.assign(static_cast<size_t>(places_), 0);
  if (engine::ParticleSystem* fx = Sparkles(transform())) fx->startColor = engine::Color(color.r, color.g, color.b, 0.2f);
  if (transform()->childCount() > 0)
    if (auto* disc = transform()->GetChild(0)->gameObject()->GetComponent<engine::SpriteRenderer>()) disc->color = color;
  StartRoutine(ShowLabel());
}

engine::Routine TeamUp_Circle::Appear() {
  co_await engine::Wait(3);
  if (animator) animator->SetEnabled(false);
  startToScaleSmall = true;
}

engine::Routine TeamUp_Circle::ShowLabel() {
  co_await engine::Wait(4);
  if (textCircle) textCircle->gameObject()->SetActive(true);
}

void TeamUp_Circle::Update() {
  const float dt = engine::Time::deltaTime();
  engine::Transform* t = transform();
  const float s = ScaleStat();
  // Scaling waits for Appear, which switches the animator off first, so an animation cannot write
  // over these values.
  if (startToScaleSmall) {
    t->SetLocalScale(Vector3::MoveTowards(t->localScale(), Vector3(1.6f, 1, 1.6f) * s, dt));
    if (t->childCount() > 1) {
      engine::Transform* fx = t->GetChild(1);
      fx->SetLocalScale(Vector3::MoveTowards(fx->localScale(), Vector3(400, 100, 400) * s, 100 * dt));
    }
  }
  t->SetPosition(Vector3::MoveTowards(t->position(), posToMove, dt));
  if (textCircle) {
    const int free = places_ - currentTeamCount;
    textCircle->text = free > 0 ? std::to_string(free) : "";
  }
}

bool TeamUp_Circle::AddMemberToTeam(engine::GameObject* member) {
  // A full circle refuses without changing anything, so a caller can simply ask again on a later
  // frame.
  if (currentTeamCount >= places_) return false;
  if (member && member->GetComponent<engine::NavMeshAgent>()) {
    if (auto* bot = member->GetComponent<TeamUp_Bot>()) SetPosInCircle(bot);
  }
  ++currentTeamCount;
  return true;
}

Vector3 TeamUp_Circle::SetPosInCircle(TeamUp_Bot* bot) {
  for (size_t j = 0; j < daCoNguoiDung.size(); ++j) {
    if (daCoNguoiDung[j] != 0) continue;
    daCoNguoiDung[j] = 1;
    vec = viTriDung[j];
    bot->soThuTuTrongVong = static_cast<int>(j);
    // The spot is fixed in world space from where the circle stands at this moment. The index
    // stored just before lets BotOutTeam free the same entry later.
    bot->choDung = transform()->position() + vec;
    return bot->choDung;
  }
  // With no spot free the bot keeps the choDung it already had.
  return bot->choDung;
}

void TeamUp_Circle::BotOutTeam(TeamUp_Bot* bot) {
  // A bot without a team holds no place here, so the count must not drop for it.
  if (!bot || !bot->hasTeam) return;
  --currentTeamCount;
  const int spot = bot->soThuTuTrongVong;
  if (spot >= 0 && spot < static_cast<int>(daCoNguoiDung.size())) daCoNguoiDung[static_cast<size_t>(spot)] = 0;
  bot->soThuTuTrongVong = -1;
  bot->SetTeam(nullptr);
  bot->isRun = true;
}

void TeamUp_Circle::PlayerOutTeam() {
  TeamUp_Player* player = TeamUp_Player::instance.get();
  if (!player || !player->hasTeam) return;
  // The player has no standing spot to free, so only the count goes down. SetTeam then clears
  // hasTeam, which makes a repeated call return early.
  --currentTeamCount;
  player->SetTeam(nullptr);
}

}  // namespace team_up
