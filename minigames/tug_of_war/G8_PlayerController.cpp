/*
 * Turns match events into animator bools and, for dressed pullers, picks a hair style before the
 * model is shown. Several bools can be on at once; the controller built by the scene decides which
 * one shows, so a method here sets or clears its own flag and leaves the others alone. Falling
 * also feeds the match: it counts the fall, changes the team's step length and may start the
 * camera's move.
 */
#include "minigames/tug_of_war/G8_PlayerController.h"

#include <vector>

#include "core/root/GameManager.h"
#include "core/save/DataManager.h"
#include "core/sound/SoundObject.h"
#include "engine/core/Random.h"
#include "meta/PlayerSkinManager.h"
#include "minigames/tug_of_war/G8_CameraMovement.h"
#include "minigames/tug_of_war/G8_GameManager.h"
#include "minigames/tug_of_war/G8_MatchManager.h"

namespace tug_of_war {

namespace {

// An empty list keeps the look the scene gave.
bool PickFrom(const std::vector<int>& list, int& out) {
  if (list.empty()) return false;
  out = list[static_cast<std::size_t>(engine::Random::RangeExclusive(0, static_cast<int>(list.size())))];
  return true;
}

}  // namespace

void G8_PlayerController::Awake() {
  ANIMATION_PULL = "Start";
  ANIMATION_WIN = "Win";
  ANIMATION_SLIP = "Slip";
  ANIMATION_STEP = "Step";
  ANIMATION_DANCE = "Dance";
  ANIMATION_FALL = "Fall";
  ANIMATION_DIE = "Die";
  if (isPlayer) {
    // The skin is picked first, so the model is switched on with its hair id already set.
    SetSkin();
    if (playerSkinManager) playerSkinManager->gameObject()->SetActive(true);
  }
}

void G8_PlayerController::Start() {
  matchManager = G8_MatchManager::Ins;
  if (!isPlayer || !hairContainer) return;
  for (int i = 1; i < hairContainer->childCount(); ++i) {
    engine::Transform* style = hairContainer->GetChild(i);
    if (style->gameObject()->activeSelf()) {
      hairStyleName = style->gameObject()->name;
      break;
    }
  }
}

void G8_PlayerController::SetSkin() {
  const int level = GameManager::ins ? GameManager::ins->levelMinigame : 0;
  if (level <= 0 || !playerSkinManager) return;
  DataManager* data = DataManager::ins;
  int id = playerSkinManager->idSkin_Hair;
  if (isMyTeam) {
    // About 70% of the team draw from the women's list; of the other 30%, 60% get id 16 and 40% id
    // 0, so 18% and 12% overall.
    if (engine::Random::Range(0.0f, 1.0f) > 0.7f) {
      id = engine::Random::Range(0.0f, 1.0f) > 0.6f ? 0 : 16;
    } else if (!data || !PickFrom(data->list_IDHairWoman, id)) {
      return;
    }
  } else if (isEnemyTeam) {
    if (!data || !PickFrom(data->list_IDHairMan, id)) return;
  } else {
    return;
  }
  playerSkinManager->idSkin_Hair = id;
}

void G8_PlayerController::Flag(const std::string& name, bool on) {
  if (anim) anim->SetBool(name, on);
}

void G8_PlayerController::StartPulling() { Flag(ANIMATION_PULL, true); }
// Step ranks above the pull flag in the controller, so clearing it brings the pull pose back.
void G8_PlayerController::MoveBackward() { Flag(ANIMATION_STEP, false); }
void G8_PlayerController::MoveForward() { Flag(ANIMATION_STEP, true); }
void G8_PlayerController::WinAnim() { Flag(ANIMATION_WIN, true); }
void G8_PlayerController::DanceAnim() { Flag(ANIMATION_DANCE, true); }
void G8_PlayerController::Slip() { Flag(ANIMATION_SLIP, true); }
void G8_PlayerController::StandUpPull() { Flag(ANIMATION_SLIP, false); }

void G8_PlayerController::Falling() {
  Flag(ANIMATION_FALL, true);
  isFell = true;
  if (!canScream) return;
  // matchManager is set in Start, so a fall before that goes through Ins.
  G8_MatchManager* match = matchManager ? matchManager.get() : G8_MatchManager::Ins.get();
  if (match) {
    if (isMyTeam) {
      match->MyTeamFall += 1;
      // The first fall changes nothing; the second and each later one take pullPowerOne off the
      // step, so three falls take it off twice.
      if (match->MyTeamFall >= 2) match->pulledDistance -= match->pullPowerOne;
    } else if (isEnemyTeam) {
      match->EnemyTeamFall += 1;
      if (match->EnemyTeamFall >= 2) match->isPulledDistance -= match->isPulledPowerOne;
      // The camera turns to watch the win, unless the play is already lost.
      const bool lost = G8_GameManager::Ins && G8_GameManager::Ins->isLose;
      // An equality test, so falls beyond MaxFaller do not start the camera move again.
      if (match->EnemyTeamFall == match->MaxFaller && !lost)
        if (G8_CameraMovement* cam = G8_CameraMovement::Ins.get()) cam->PreWinMoving();
    }
  }
  canScream = false;
  if (soundController) soundController->PlaySound(engine::Random::Range(0.0f, 1.0f) > 0.5f ? 0 : 1, -1);
}

void G8_PlayerController::Die() { Flag(ANIMATION_DIE, true); }

}  // namespace tug_of_war
