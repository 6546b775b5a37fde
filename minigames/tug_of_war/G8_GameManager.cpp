/*
 * Drives a match from set-up to result. Start sizes the team and hides the panels, then StarGame
 * finds the input controller for the chosen mode, writes the level's tuning into it and the match
 * manager, starts the match and sets the countdown going. Countdown settles the result when time
 * runs out, unless one is already set. Other objects reach the result flags through Ins, which is
 * set in Awake and cleared in OnDestroy.
 */
#include "minigames/tug_of_war/G8_GameManager.h"

#include <string>

#include "core/root/GameManager.h"
#include "core/sound/SoundObject.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "minigames/tug_of_war/G8_CameraMovement.h"
#include "minigames/tug_of_war/G8_InputController.h"
#include "minigames/tug_of_war/G8_InputController_GP2.h"
#include "minigames/tug_of_war/G8_MatchManager.h"

namespace tug_of_war {

engine::Ref<G8_GameManager> G8_GameManager::Ins;

namespace {

void Show(const engine::Ref<engine::GameObject>& go, bool on) {
  if (go) go->SetActive(on);
}

// One row of the level table.
struct LevelRow {
  int maxFaller;
  float pulled;
  float isPulledTmp;
  float pullDuration, isPulledDuration;  // negative: left as the scene has them
  float minZone, maxZone;
  float timeChangeZone;
  float increaseSpeed, decreaseSpeed;
};

// Levels 0 to 4 have their own row; 5, anything above it and negative levels share the last, so
// level 7 plays as 5.
const LevelRow& RowOf(int level) {
  static const LevelRow rows[] = {
      {3, -0.75f, 0.5f, -1, -1, 250, 400, 3.25f, 18, 60},
      {3, -0.75f, 0.75f, 0.75f, 1, 250, 390, 3.15f, 18, 60},
      {3, -0.5f, 0.5f, 0.75f, 0.75f, 250, 380, 3, 17, 55},
      {4, -0.5f, 0.5f, 1, 1, 250, 370, 3, 16, 50},
      {4, -0.25f, 0.5f, 1, 0.75f, 250, 360, 3, 15, 45},
      {4, -0.25f, 0.5f, 1, 0.5f, 250, 350, 3, 14, 40},
  };
  if (level < 0 || level >= 5) return rows[5];
  return rows[level];
}

}  // namespace

int G8_GameManager::Level() { return GameManager::ins ? GameManager::ins->levelMinigame : 0; }

// The leading 0 is fixed, so this suits 0 to 599 seconds: 75 gives m = 1 and s = 15, hence 01:15.
// Countdown skips the call below zero.
std::string G8_GameManager::TimeText(int seconds) {
  const int m = seconds / 60, s = seconds % 60;
  return "0" + std::to_string(m) + (s < 10 ? ":0" : ":") + std::to_string(s);
}

void G8_GameManager::Awake() {
  Ins = this;
  currentPage = 1;
  Method("TurnOffRedEffect", [this] { TurnOffRedEffect(); });
  Method("StarGame", [this] { StarGame(); });
  Method("RestarGame", [this] { RestarGame(); });
  Method("NextBtn", [this] { NextBtn(); });
  Method("BackBtn", [this] { BackBtn(); });
}

void G8_GameManager::OnDestroy() {
  if (Ins.get() == this) Ins = nullptr;
}

void G8_GameManager::Start() {
  matchManager = G8_MatchManager::Ins;
  ControlNumberPlayer();
  Show(startPanel, false);
  Show(backBtn, false);
  Show(nextBtn, false);
  Show(tut2, false);
  Show(tut3, false);
  Show(effectRedLightBlur, false);
  Show(effectRedLight, false);
  Show(gamePlayPanel, false);
  Show(gamePlayPanel_GP2, false);
  Show(winPanel, false);
  Show(losePanel, false);
  currentPage = 1;
}

void G8_GameManager::ControlNumberPlayer() {
  isGameplay1 = true;
  const int level = Level();
  const int n = level == 0 ? 10 : level == 1 ? 7 : level == 2 ? 6 : 5;
  if (matchManager) matchManager->SetNumberPlayer(n);
}

// The page counter moves on each press, so hiding nextBtn on page 3 and backBtn on page 1 is what
// holds it within 1 to 3.
void G8_GameManager::NextBtn() {
  const int leaving = currentPage++;
  if (leaving == 1) {
    Show(tut1, false);
    Show(tut2, true);
    Show(backBtn, true);
  } else if (leaving == 2) {
    Show(tut2, false);
    Show(tut3, true);
    Show(nextBtn, false);
  }
}

void G8_GameManager::BackBtn() {
  const int leaving = currentPage--;
  if (leaving == 3) {
    Show(tut2, true);
    Show(tut3, false);
    Show(nextBtn, true);
  } else if (leaving == 2) {
    Show(tut1, true);
    Show(tut2, false);
    Show(backBtn, false);
    Show(nextBtn, true);
  }
}

void G8_GameManager::StarGame() {
  isStartGame = true;
  Show(startPanel, false);
  if (isGameplay1) {
    inputController = G8_InputController::Ins;
  } else {
    inputController_GP2 = G8_InputController_GP2::Ins;
    if (matchManager) matchManager->EnemyAlwaysPull();
  }
  ControlLevel();
  if (matchManager) matchManager->StartMatch();
  timeCountdown = 30;
  StartRoutine(Countdown());
}

void G8_GameManager::ControlLevel() {
  G8_MatchManager* m = matchManager.get();
  if (!m) return;
  const int level = Level();
  const LevelRow& row = RowOf(level);
  m->MaxFaller = row.maxFaller;
  m->pulledDistance = row.pulled;
  m->defaultPullValue = row.pulled;
  m->isPulledTmp = row.isPulledTmp;
  if (isGameplay1) {
    if (row.pullDuration > 0) m->pullDuration = row.pullDuration;
    if (row.isPulledDuration > 0) m->isPulledDuration = row.isPulledDuration;
    if (G8_InputController* in = inputController.get()) {
      in->minZoneDistance = row.minZone;
      in->maxZoneDistance = row.maxZone;
      in->timeChangeZone = row.timeChangeZone;
      in->increaseSpeed = row.increaseSpeed;
      in->decreaseSpeed = row.decreaseSpeed;
    }
  } else {
    if (row.pullDuration > 0) m->pullDuration = row.pullDuration;
    if (row.isPulledDuration > 0) m->isPulledDuration = row.isPulledDuration;
    // In the second mode these levels swap the row's durations for 0.5: level 1 goes from 0.75 and
    // 1 to 0.5 and 0.5, while level 2 keeps 0.75 and 0.75.
    if (level == 1 || level == 3 || level >= 5 || level < 0) {
      m->pullDuration = 0.5f;
      m->isPulledDuration = 0.5f;
    }
    if (G8_InputController_GP2* gp2 = inputController_GP2.get()) gp2->SetSafeZone(325, 0, 0, 2);
  }
  // The no-tap distance holds until the first tap, when the input controller swaps in isPulledTmp.
  // The power steps are a tenth of the distances set here, so a pull of -0.75 gives -0.075.
  m->isPulledDistance = m->isPulledNoTap;
  m->pullPowerOne = m->pulledDistance / 10;
  m->isPulledPowerOne = m->isPulledDistance / 10;
}

// Each run shows the time, waits a second and starts the next run, so a set isEndGame is noticed
// within about a second. From 30 the text goes down to 00:00, and the result is settled a second
// later, at -1.
engine::Routine G8_GameManager::Countdown() {
  if (!isStartGame || isEndGame) {
    if (countDownSound) countDownSound->Pause();
    co_return;
  }
  if (timeCountdown >= 0) {
    const std::string text = TimeText(timeCountdown);
    if (timerTxt) timerTxt->text = text;
    if (timerTxt_GP2) timerTxt_GP2->text = text;
  }
  co_await engine::Wait(1);
  timeCountdown -= 1;
  if (timeCountdown == 10) {
    const engine::Color red(1, 0.16f, 0.16f, 1);
    if (timerTxt) timerTxt->color = red;
    if (timerTxt_GP2) timerTxt_GP2->color = red;
    if (countDownSound) countDownSound->PlaySound(0, -1);
  }
  // A win keeps the routine going below zero until isEndGame stops it; a loss ends it once time is
  // up.
  if (timeCountdown >= 0 || isWin) {
    StartRoutine(Countdown());
    co_return;
  }
  // Time is up. A match already decided keeps its result.
  if (isLose) co_return;
  // The match position decides: above 17.5 on z is a loss, 17.5 or less a win. Without a match
  // manager z is 17.5, so it counts as a win.
  const float z = matchManager ? matchManager->transform()->position().z : 17.5f;
  if (z > 17.5f) {
    isLose = true;
  } else {
    isWin = true;
    if (!matchManager || matchManager->EnemyTeamFall < matchManager->MaxFaller)
      if (G8_CameraMovement* cam = G8_CameraMovement::Ins.get()) cam->PreWinMoving();
  }
}

void G8_GameManager::RestarGame() {
  if (engine::World* world = engine::World::current()) world->LoadScene(world->activeSceneBuildIndex());
}

void G8_GameManager::CheckPushText() {
  for (auto& label : pushTxts) {
    if (!label || label->activeSelf()) continue;
    label->SetActive(true);
    StartRoutine(ResetPushText(label));
    return;
  }
}

engine::Routine G8_GameManager::ResetPushText(engine::Ref<engine::GameObject> pushTxt) {
  co_await engine::Wait(0.8f);
  if (!pushTxt) co_return;
  // The height goes back to 204 before hiding, so that CheckPushText next shows the label from
  // there; hiding it also marks it as free again.
  if (auto* rect = engine::ui::AsRect(pushTxt->transform())) {
    engine::Vector2 p = rect->anchoredPosition();
    rect->SetAnchoredPosition(engine::Vector2(p.x, 204));
  }
  pushTxt->SetActive(false);
}

void G8_GameManager::BlinkRedEffect() {
  Show(effectRedLightBlur, true);
  Invoke("TurnOffRedEffect", 0.2f);
}

void G8_GameManager::TurnOffRedEffect() { Show(effectRedLightBlur, false); }

}  // namespace tug_of_war
