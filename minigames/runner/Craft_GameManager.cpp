/*
 * Runs the race from course choice to popup. Three flags steer it: isStartGame runs the clock,
 * isGamePlaying lets the bots move, and hasStarted_ keeps StartGame and Game_Start from starting a
 * second run. Update counts down and calls the time-up, while the player reports its death and
 * finish. Those endings stop the clock and go through a delayed routine, ReviveOffer or Endgame,
 * to the hub's popup.
 */
#include "minigames/runner/Craft_GameManager.h"

#include "core/hub/SceneManager.h"
#include "core/root/GameManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "minigames/arena/Move_MapConfig.h"
#include "minigames/arena/Move_SoundController.h"
#include "minigames/runner/Craft_BotControl.h"
#include "minigames/runner/Craft_Camera.h"
#include "minigames/runner/Craft_PlayerController.h"

namespace runner {

namespace {

const engine::Color kRed(1, 0.22f, 0.2f, 1);

void SetAlpha(engine::ui::CanvasGroup* g, float a) {
  if (g) g->alpha = a;
}

}  // namespace

void Craft_GameManager::Awake() {
  Ins = this;
  // Runners pass through each other, so a crowd never jams on the course; the rule is the
  // scene's, and goes with it (the world's collision matrix outlives a scene).
  engine::Physics::IgnoreLayerCollision(Craft_Character::kRunnerLayer, Craft_Character::kRunnerLayer, true);
}

void Craft_GameManager::OnDestroy() {
  engine::Physics::IgnoreLayerCollision(Craft_Character::kRunnerLayer, Craft_Character::kRunnerLayer, false);
}

void Craft_GameManager::Start() {
  SetAlpha(TutObj, 1);
  SetAlpha(TimeObj, 0);
  SetMap();
}

// Fractions are cut, not rounded: 9.7 gives 00:09, and anything below zero gives 00:00.
std::string Craft_GameManager::TimeText(float seconds) {
  // Only seconds: a course is laid out for under a minute.
  const int s = seconds > 0 ? static_cast<int>(seconds) : 0;
  return (s < 10 ? "00:0" : "00:") + std::to_string(s);
}

void Craft_GameManager::SetMap() {
  if (!transMap || lstMaps.empty()) return;
  int level = GameManager::ins ? GameManager::ins->levelMinigame : 0;
  const int n = static_cast<int>(lstMaps.size());
  // Levels past the last course start over: with 5 courses, level 7 takes index 2. Without a shell
  // manager the level is 0.
  if (level >= n) level %= n;
  if (level < 0) level = 0;
  if (transMap->childCount() > 0) engine::Destroy(transMap->GetChild(0)->gameObject());
  engine::GameObject* map = engine::Instantiate(lstMaps[static_cast<std::size_t>(level)], transMap.get());
  if (!map) return;
  map->transform()->SetLocalPosition(engine::Vector3::zero);
  map->transform()->SetLocalScale(engine::Vector3(1, 1, 1));
}

void Craft_GameManager::StartGame() {
  // Only a run not started yet: never a second clock after a death, a finish or a time-up.
  if (isStartGame || hasStarted_) return;
  Game_Start();
  HideTut();
}

void Craft_GameManager::Game_Start() {
  // hasStarted_ is never cleared, so this starts a run once for the life of the object.
  if (hasStarted_) return;
  hasStarted_ = true;
  isStartGame = true;
  isGamePlaying = true;
  SetAlpha(TimeObj, 1);
}

void Craft_GameManager::Anim_Start_Complete() {
  hasStarted_ = true;
  isStartGame = true;
  isGamePlaying = true;
}

void Craft_GameManager::HideTut() { StartRoutine(FadeTut()); }

engine::Routine Craft_GameManager::FadeTut() {
  if (!TutObj) co_return;
  float alpha = 1;
  while (alpha >= 0) {
    // Two units of alpha per second, so the fade takes about half a second. The last step can pass
    // below zero, hence the clamp.
    alpha -= 2 * engine::Time::fixedDeltaTime();
    if (TutObj) TutObj->alpha = alpha < 0 ? 0 : alpha;
    co_await engine::WaitFixed();
  }
}

void Craft_GameManager::Update() {
  if (engine::Input::GetKeyDown(engine::KeyCode::Space)) Game_Start();
  // Starts from the last text shown, so the clock stays frozen on screen while isStartGame is off.
  std::string text = strTime;
  if (isStartGame) {
    timeValue -= engine::Time::deltaTime();
    if (timeValue <= 10) {
      // isRed_ makes the warning sound play once, on the first frame with 10 seconds or less.
      if (!isRed_) arena::Move_SoundController::PlaySoundEffect(arena::Move_SoundController::Instance
                                                                   ? arena::Move_SoundController::Instance->timeDown
                                                                   : arena::SoundInfor{});
      isRed_ = true;
      if (txtTime) txtTime->color = kRed;
    }
    text = TimeText(timeValue);
    strTime = text;
    if (timeValue <= 0) {
      // This clears isStartGame, so the next frame doesn't come back here.
      Game_TimeUp();
      text = "00:00";
    }
  }
  if (txtTime) txtTime->text = text;
}

void Craft_GameManager::Game_Dead(bool revive) {
  engine::Log::Warning("Dead");
  // Only the clock stops: isGamePlaying stays on, so the bots run on while the player lies dead or
  // is offered a revive.
  isStartGame = false;
  if (revive) StartRoutine(ReviveOffer());
  else StartRoutine(Endgame(false));
}

engine::Routine Craft_GameManager::ReviveOffer() {
  co_await engine::Wait(1);
  SetAlpha(TimeObj, 0);
  // The popup may call back much later, so the callback holds a ref and checks it first.
  engine::Ref<Craft_GameManager> self(this);
  if (SceneManager* hub = SceneManager::ins) hub->ShowPopup_Revive([self] {
      if (self) self->Game_Revive();
    }, nullptr);
}

void Craft_GameManager::Game_Revive() {
  if (Craft_PlayerController* p = Craft_PlayerController::Ins.get()) p->Game_Revive();
  SetAlpha(TimeObj, 1);
  isStartGame = true;
  isGamePlaying = true;
  // Three seconds are added to what was left at death: 12 becomes 15.
  timeValue += 3;
}

void Craft_GameManager::Game_Finish() {
  // Freezes the clock at the finish, so a time-up can't follow a win during the wait for the
  // popup.
  isStartGame = false;
  if (Craft_Camera* cam = Craft_Camera::Instance.get()) cam->Set_Play();
  engine::Log::Warning("End game");
  StartRoutine(Endgame(true));
}

void Craft_GameManager::Game_TimeUp() {
  isStartGame = false;
  isGamePlaying = false;
  engine::Log::Warning("Time Up");
  KillAll();
  StartRoutine(Endgame(false));
}

// Bots are gathered from the whole scene before the first is shot, so the walk over the roots is
// finished when deaths begin. Those that reached the finish are spared.
void Craft_GameManager::KillAll() {
  if (Craft_PlayerController* p = Craft_PlayerController::Ins.get()) p->SetDied(false);
  engine::World* world = engine::World::current();
  if (!world) return;
  std::vector<engine::Ref<Craft_BotControl>> bots;
  for (engine::GameObject* root : world->roots())
    if (root) for (Craft_BotControl* b : root->GetComponentsInChildren<Craft_BotControl>()) bots.emplace_back(b);
  for (auto& b : bots) {
    // The dead are not shot again.
    if (!b || b->isWin || b->_isDead) continue;
    if (b->au_Shoot) b->au_Shoot->Play();
    b->SetDied();
  }
}

engine::Routine Craft_GameManager::Endgame(bool isWin) {
  // Sounds are silenced at once, the popup follows half a second later.
  arena::Move_SoundController::StopAll();
  co_await engine::Wait(0.5f);
  SetAlpha(TimeObj, 0);
  ShowPopup_EndGame(isWin);
}

void Craft_GameManager::ShowPopup_EndGame(bool isWin) {
  SetAlpha(TimeObj, 0);
  // Set directly, since SetDied would play the death sound and report a death. It makes the player
  // ignore input and triggers behind the popup, after a win too.
  if (Craft_PlayerController* p = Craft_PlayerController::Ins.get()) p->_isDead = true;
  if (SceneManager* hub = SceneManager::ins) hub->ShowPopup_EndGame(isWin, false);
}

void Craft_GameManager::IE_BotSpawn() {
  if (!transSpawn || !botPrefab) return;
  const int count = engine::Random::RangeInclusive(10, 14);
  // One bot per spawn point, in order, so the points cap the draw: with 8 points there are 8 bots
  // at most.
  for (int i = 0; i < count && i < transSpawn->childCount(); ++i) {
    engine::GameObject* bot = engine::Instantiate(botPrefab);
    if (!bot) continue;
    bot->transform()->SetPosition(transSpawn->GetChild(i)->position());
    bot->transform()->SetEulerAngles(engine::Vector3(0, static_cast<float>(engine::Random::RangeInclusive(0, 359)), 0));
  }
}

// Null without a map or with an empty list, so callers must check. The exclusive upper bound keeps
// the index inside the list.
engine::Transform* Craft_GameManager::GetRandomPos() const {
  arena::Move_MapConfig* map = arena::Move_MapConfig::Ins.get();
  if (!map || map->List_AI.empty()) return nullptr;
  return map->List_AI[static_cast<std::size_t>(engine::Random::RangeExclusive(0, static_cast<int>(map->List_AI.size())))].get();
}

// Copies the list, not what it refers to: both lists point at the same transforms.
std::vector<engine::Ref<engine::Transform>> Craft_GameManager::DeepClone(const std::vector<engine::Ref<engine::Transform>>& list) {
  return list;
}

}  // namespace runner
