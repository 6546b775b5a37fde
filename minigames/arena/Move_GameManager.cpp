/*
 * Runs one arena fight from set-up to result. Start places the player, offers three weapons and
 * spawns the enemies; GetReadyGo arms the start, and StartGame launches the countdown, the grace
 * period and the choice of hunters. SetWin stops those routines and shows the popup after a pause.
 * The shared roster listEnemy has the player in slot 0 and enemies after it, so loops over enemies
 * begin at 1. isGamePlaying gates the clock, and isWon_ lets the win happen once.
 */
#include "minigames/arena/Move_GameManager.h"

#include "core/hub/SceneManager.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "minigames/arena/Move_CameraFollow.h"
#include "minigames/arena/Move_EnemyController.h"
#include "minigames/arena/Move_MapConfig.h"
#include "minigames/arena/Move_PlayerController.h"
#include "minigames/arena/Move_SelectWeapon_2.h"
#include "minigames/arena/Move_SoundController.h"

namespace arena {

namespace {

void CameraState(int state) {
  if (Move_CameraFollow* cam = Move_CameraFollow::Ins.get()) cam->state = state;
}

// Takes a pointer to member, so a caller can name a sound without first checking that the
// controller exists; the field is read after that check.
void PlayEffect(SoundInfor Move_SoundController::*which) {
  if (Move_SoundController* sc = Move_SoundController::Instance.get()) Move_SoundController::PlaySoundEffect(sc->*which);
}

}  // namespace

void Move_GameManager::Awake() {
  Ins = this;
  if (TutObj) {
    // The input flags go down with the alpha so that the hidden panel takes no touches until
    // GetReadyGo restores all three.
    TutObj->alpha = 0;
    TutObj->interactable = false;
    TutObj->blocksRaycasts = false;
  }
}

void Move_GameManager::OnDestroy() {
  // Clears Ins only while it still points here, so another manager that has claimed it in Awake
  // keeps it.
  if (Ins.get() == this) Ins = nullptr;
}

void Move_GameManager::Start() {
  if (Canvas) Canvas->SetActive(true);
  canReady = false;
  CameraState(2);
  if (Move_MapConfig* map = Move_MapConfig::Ins.get()) {
    List_Start = DeepClone(map->List_Start);
    List_AI = DeepClone(map->List_AI);
    List_PlayerStart = DeepClone(map->List_PlayerStart);
  }
  Move_PlayerController* player = Move_PlayerController::Ins.get();
  if (player && posStart) player->transform()->SetPosition(posStart->position());
  // The ranges do not overlap (0 to 3, 4 to 7, 8 to 12), so the three offered weapons differ.
  const int id1 = engine::Random::RangeExclusive(0, 4);
  const int id2 = engine::Random::RangeExclusive(4, 8);
  const int id3 = engine::Random::RangeExclusive(8, 13);
  // Empty prefabs leave a throwing player unarmed until a weapon is picked; in melee mode the call
  // takes up the hitbox already on the mount.
  if (player) player->SetWeapon({}, {}, 0.5f, 1);
  if (selectWeaponObj2) selectWeaponObj2->Setup(id1, id2, id3);
  OnStart(isFinalGame ? 19 : 15);
}

void Move_GameManager::OnStart(int enemyCount) {
  listEnemy.clear();
  if (Move_PlayerController* player = Move_PlayerController::Ins.get()) listEnemy.push_back(player->gameObject());
  for (int i = 0; i < enemyCount; ++i) SpawnEnemy(i);
}

// indx selects the spawn node directly, so List_Start must have more than indx entries, and
// AILevel must not be empty.
void Move_GameManager::SpawnEnemy(int indx) {
  engine::GameObject* go = engine::Instantiate(EnemyObj);
  if (!go) return;
  auto* enemy = go->GetComponent<Move_EnemyController>();
  if (!enemy) return;
  const int id = engine::Random::RangeExclusive(0, static_cast<int>(Weapon.size()));
  // The id is drawn from Weapon but must fit WeaponThrow too; when it does not, the enemy spawns
  // without a SetWeapon call.
  if (id < static_cast<int>(Weapon.size()) && id < static_cast<int>(WeaponThrow.size()))
    enemy->SetWeapon(Weapon[static_cast<std::size_t>(id)], WeaponThrow[static_cast<std::size_t>(id)]);
  engine::Transform* node = List_Start[static_cast<std::size_t>(indx)].get();
  listPosUsed.push_back(PosRegister{node, go});
  go->transform()->SetPosition(node->position());
  go->transform()->SetEulerAngles(engine::Vector3(0, static_cast<float>(engine::Random::RangeInclusive(0, 359)), 0));
  const auto& profile = AILevel[static_cast<std::size_t>(engine::Random::RangeExclusive(0, static_cast<int>(AILevel.size())))];
  enemy->Init(profile);
  listEnemy.push_back(go);
}

void Move_GameManager::GetReadyGo() {
  canReady = true;
  CameraState(0);
  if (Move_PlayerController* player = Move_PlayerController::Ins.get(); player && !List_PlayerStart.empty()) {
    const int k = engine::Random::RangeExclusive(0, static_cast<int>(List_PlayerStart.size()));
    player->transform()->SetPosition(List_PlayerStart[static_cast<std::size_t>(k)]->position());
  }
  if (TutObj) {
    TutObj->alpha = 1;
    TutObj->interactable = true;
    TutObj->blocksRaycasts = true;
  }
}

// A tap counts once, and not before GetReadyGo has set canReady.
void Move_GameManager::StartGame() {
  if (isStartGame || !canReady) return;
  if (!isFinalGame) CoolDown();
  // With no time on the clock the countdown has already won: the fight stays over.
  if (isWon_) {
    isStartGame = true;
    return;
  }
  isSlient = true;
  StartRoutine(ie_Slient());
  isStartGame = true;
  isGamePlaying = true;
  CameraState(1);
  if (Move_PlayerController* player = Move_PlayerController::Ins.get()) player->ani = Move_Ani_State::Idle;
  HideTut();
  StartRoutine(Ie_RefreshHunterPlayer());
}

// The count is tested before each wait, at 3, 2, 1, 0 and then -1, so the grace period lasts four
// seconds, not three.
engine::Routine Move_GameManager::ie_Slient() {
  int count = 3;
  while (true) {
    if (count < 0) {
      isSlient = false;
      co_return;
    }
    count -= 1;
    co_await engine::Wait(1);
  }
}

void Move_GameManager::CoolDown() {
  // Stopping the previous countdown first keeps two of them from both taking seconds off maxTime.
  StopRoutine(cooldown_);
  cooldown_ = StartRoutine(Ie_Cooldown());
}

void Move_GameManager::SetSlient() { StartRoutine(ie_Slient()); }

void Move_GameManager::RefreshHunterPlayer() { StartRoutine(Ie_RefreshHunterPlayer()); }

engine::Routine Move_GameManager::Ie_Cooldown() {
  // t starts from maxTime, and both fall together, so a countdown stopped with 25 seconds left
  // resumes from 25. While isGamePlaying is false the loop still runs but the time stands still.
  int t = maxTime;
  while (true) {
    if (t <= 0) {
      Move_PlayerController* player = Move_PlayerController::Ins.get();
      // A player who is dead when time runs out does not win here; Revive calls CheckWin, which
      // then finds maxTime at 0.
      if (player && !player->_isDead) SetWin();
      co_return;
    }
    if (isGamePlaying) {
      t -= 1;
      maxTime -= 1;
    }
    if (txtTime) {
      txtTime->text = GetTime(t);
      if (t == 10) {
        txtTime->color = engine::Color(1, 0.2f, 0.2f, 1);
        PlayEffect(&Move_SoundController::timeDown);
      }
    }
    co_await engine::Wait(1);
  }
}

engine::Routine Move_GameManager::Ie_RefreshHunterPlayer() {
  while (true) {
    Move_PlayerController* player = Move_PlayerController::Ins.get();
    // Besides ending the loop, this ensures at least one enemy slot, which the draw from 1 to size
    // - 1 in RefreshPlayerHunter needs.
    if (listEnemy.size() <= 1 || !player || player->_isDead) co_return;
    RefreshPlayerHunter();
    co_await engine::Wait(5);
  }
}

void Move_GameManager::RefreshPlayerHunter() {
  for (std::size_t i = 1; i < listEnemy.size(); ++i)
    if (listEnemy[i])
      if (auto* e = listEnemy[i]->GetComponent<Move_EnemyController>()) e->playerHunter = false;
  // Draws may repeat, so this is an upper bound: with four in the roster, draws of 2, 2 and 3 mark
  // two hunters.
  const int n = listEnemy.size() < 3 ? static_cast<int>(listEnemy.size()) : 3;
  for (int k = 0; k < n; ++k) {
    const int i = engine::Random::RangeInclusive(1, static_cast<int>(listEnemy.size()) - 1);
    if (engine::GameObject* go = listEnemy[static_cast<std::size_t>(i)].get())
      if (auto* e = go->GetComponent<Move_EnemyController>()) e->playerHunter = true;
  }
}

void Move_GameManager::CheckWin() {
  Move_PlayerController* player = Move_PlayerController::Ins.get();
  const bool alive = player && !player->_isDead;
  // A roster of one means that no enemy is left. The clock is ignored in the final game, which
  // runs no countdown.
  if ((listEnemy.size() == 1 && alive) || (!isFinalGame && maxTime <= 0)) SetWin();
}

void Move_GameManager::SetWin() {
  if (isWon_) return;
  isWon_ = true;
  CameraState(0);
  // Must come before Endgame is started, or that routine would be stopped along with the others.
  StopAllRoutines();
  isGamePlaying = false;
  if (Move_PlayerController* player = Move_PlayerController::Ins.get()) {
    player->StopAllRoutines();
    // The stopped attack routine cannot clear its own handle any more, so it is cleared here.
    player->AttackCoroutine = {};
    player->ani = Move_Ani_State::Win;
    player->ReloadAnimation();
  }
  PlayEffect(&Move_SoundController::victory);
  StartRoutine(Endgame(true));
}

engine::Routine Move_GameManager::Endgame(bool isWin) {
  co_await engine::Wait(2);
  ShowPopup_EndGame(isWin);
  if (Canvas) Canvas->SetActive(false);
}

void Move_GameManager::SetEnable(bool isShow) {
  if (Canvas) Canvas->SetActive(isShow);
  if (isShow) {
    if (!isFinalGame) CoolDown();
  } else {
    // Stops the countdown alone; maxTime keeps the remaining seconds for the next CoolDown.
    StopRoutine(cooldown_);
  }
}

void Move_GameManager::ShowPopup_EndGame(bool isWin) {
  if (SceneManager* hub = SceneManager::ins.get()) hub->ShowPopup_EndGame(isWin, false);
}

void Move_GameManager::ShowPopup_Revive(std::function<void()> c) {
  if (SceneManager* hub = SceneManager::ins.get()) hub->ShowPopup_Revive(std::move(c), nullptr);
}

// Draws from the map's own list, not from the copy in List_AI. Returns null when there is no map
// or no node, so callers must check.
engine::Transform* Move_GameManager::GetRandomPos() {
  Move_MapConfig* map = Move_MapConfig::Ins.get();
  if (!map || map->List_AI.empty()) return nullptr;
  return map->List_AI[static_cast<std::size_t>(engine::Random::RangeExclusive(0, static_cast<int>(map->List_AI.size())))].get();
}

// Pads minutes and seconds to two digits: 65 gives "01:05" and 600 gives "10:00". Expects t to be
// zero or more.
std::string Move_GameManager::GetTime(int t) {
  std::string s = t < 600 ? "0" : "";
  s += std::to_string(t / 60) + ":";
  if (t % 60 < 10) s += "0";
  s += std::to_string(t % 60);
  return s;
}

void Move_GameManager::HideTut() {
  PlayEffect(&Move_SoundController::btnClick);
  StartRoutine(FadeTut());
}

engine::Routine Move_GameManager::FadeTut() {
  if (!TutObj) co_return;
  TutObj->interactable = false;
  TutObj->blocksRaycasts = false;
  // Alpha drops by 2 per second, so a full fade takes about half a second. TutObj is tested again
  // after each wait because it may be destroyed meanwhile.
  while (TutObj && TutObj->alpha >= 0) {
    TutObj->alpha -= 2 * engine::Time::fixedDeltaTime();
    co_await engine::WaitFixed();
  }
  if (TutObj) TutObj->alpha = 0;
}

// Copies the list but not the transforms: both lists refer to the same nodes, and adding or
// removing entries in one leaves the other alone.
std::vector<engine::Ref<engine::Transform>> Move_GameManager::DeepClone(const std::vector<engine::Ref<engine::Transform>>& list) {
  return list;
}

void Move_GameManager::FreePos(engine::GameObject* target) {
  for (auto it = listPosUsed.begin(); it != listPosUsed.end(); ++it)
    if (it->target.get() == target) {
      listPosUsed.erase(it);
      // Returns at once because erase has invalidated the iterator; one call frees one entry.
      return;
    }
}

void Move_GameManager::RefreshPos() {
  // A ref that tests false has lost its fighter, so its node is released.
  std::erase_if(listPosUsed, [](const PosRegister& r) { return !r.target; });
}

}  // namespace arena
