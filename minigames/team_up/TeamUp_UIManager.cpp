/*
 * Runs the wave loop from Update: it counts the clocks down, raises changeWave on the game manager
 * when time is up, then makes one check that leads to another wave or to the end. Flags on both
 * objects act as the state machine, with changeWave freezing the wave clock and startGame choosing
 * between flickering numbers and real play. Routines cover the timed stretches, and StartNextWave
 * has to put the flags and timers back before play resumes.
 */
#include "minigames/team_up/TeamUp_UIManager.h"

#include <string>

#include "core/hub/SceneManager.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "minigames/team_up/TeamUp_Circle.h"
#include "minigames/team_up/TeamUp_DynamicJoystick.h"
#include "minigames/team_up/TeamUp_GameManager.h"
#include "minigames/team_up/TeamUp_Player.h"

namespace team_up {

namespace {

void SetText(const engine::Ref<engine::ui::Text>& t, const std::string& s) {
  if (t) t->text = s;
}

// Expects n to be zero or more, so the caller clamps first: 7 gives "07" and 12 gives "12".
std::string TwoDigits(int n) { return (n <= 9 ? "0" : "") + std::to_string(n); }

}  // namespace

void TeamUp_UIManager::Update() {
  if (end) return;
  TeamUp_GameManager* gm = TeamUp_GameManager::instance.get();
  if (!gm) return;
  const float dt = engine::Time::deltaTime();
  if (batDauDemNguoc) {
    giayDemNguoc -= dt;
    // The cast drops the fraction, so a count that starts at 4 shows 3, 2, 1, 0.
    SetText(demNguoc, std::to_string(static_cast<int>(giayDemNguoc)));
  }
  if (gm->changeWave) {
    // changeWave stays up for many frames while the banner plays; daCheck lets only the first of
    // them judge the wave. The kill comes first because WaitToCheck reads playerAlive afterwards.
    if (!daCheck) {
      if (TeamUp_Player* p = TeamUp_Player::instance.get(); p && p->animator) p->animator->SetBool("isRun", false);
      gm->KillBotAndPlayerIfHasnotTeam();
      WaitToCheck();
    }
    return;
  }
  if (gm->isStartGame) startGame = true;
  runTime += dt;
  if (!startGame) {
    if (runTime >= 0.1f) {
      SetText(teamCountText, std::to_string(engine::Random::RangeInclusive(0, 19)));
      runTime = 0;
    }
  } else if (batDauDemNguoc) {
    SetText(teamCountText, std::to_string(gm->numPerCircle));
    tt -= dt;
    if (tt <= 3 && !blinking_ && dongHoAnimator) {
      dongHoAnimator->Play("ClockNhapNhay");
      blinking_ = true;
    }
    // Truncation makes 0.99 count as 0, so the wave ends once tt drops below 1.
    const int whole = static_cast<int>(tt);
    SetText(clockText, TwoDigits(whole < 0 ? 0 : whole));
    if (whole <= 0) gm->changeWave = true;
  }
}

engine::Routine TeamUp_UIManager::WaitToStartGame() {
  if (panelDemNguoc) panelDemNguoc->SetActive(true);
  batDauDemNguoc = true;
  co_await engine::Wait(kCountdownSeconds);
  if (TeamUp_GameManager* gm = TeamUp_GameManager::instance.get()) gm->isStartGame = true;
  if (panelDemNguoc) panelDemNguoc->SetActive(false);
}

void TeamUp_UIManager::WaitToCheck() {
  TeamUp_GameManager* gm = TeamUp_GameManager::instance.get();
  daCheck = true;
  if (gm->wave > 1) {
    gm->isWaitToChangeWave = true;
    if (gm->playerAlive) {
      StartRoutine(StartNextWave());
      return;
    }
  }
  StartRoutine(WaitToEnd());
  end = true;
}

engine::Routine TeamUp_UIManager::WaitToEnd() {
  co_await engine::Wait(1.2);
  TeamUp_GameManager* gm = TeamUp_GameManager::instance.get();
  TeamUp_Player* player = TeamUp_Player::instance.get();
  if (gm && gm->AttackBtn) gm->AttackBtn->gameObject()->SetActive(false);
  if (fakeJoystick) fakeJoystick->SetActive(false);
  if (realJoystick) realJoystick->gameObject()->SetActive(false);
  SceneManager* hub = SceneManager::ins.get();
  if (player && player->hasTeam) {
    SetText(textResult, "ALIVE");
    if (hub) hub->ShowPopup_EndGame(true, false);
  } else {
    SetText(textResult, "DIE");
    // The handler holds a Ref and tests it when called, as the manager may be gone by then.
    auto revive = [keeper = engine::Ref<TeamUp_GameManager>(gm)] {
      if (keeper) keeper->RevivePlayer();
    };
    if (hub && gm) hub->ShowPopup_Revive(revive, nullptr);
  }
}

engine::Routine TeamUp_UIManager::StartNextWave() {
  TeamUp_UIManager* ui = instance.get();
  TeamUp_GameManager* gm = TeamUp_GameManager::instance.get();
  if (!ui || !gm) co_return;
  // wave counts down and still has its old value here: 4 gives "Wave 1 - Passed".
  SetText(ui->waveText, "Wave " + std::to_string(5 - gm->wave) + " - Passed");
  if (ui->popupAnimator) ui->popupAnimator->Play("Popup_Down");
  co_await engine::Wait(2);
  if (ui->popupAnimator) ui->popupAnimator->Play("Popup_Up");
  // Both flags must drop, since Update turns a true isStartGame back into startGame.
  gm->isStartGame = false;
  ui->startGame = false;
  gm->ResetStatusBotAndPlayer();
  gm->wave -= 1;
  for (auto& c : gm->circles)
    if (c) engine::Destroy(c->gameObject());
  gm->SetUpGame();
  ui->giayDemNguoc = kCountdownSeconds;
  gm->SpawnCircle();
  gm->changeWave = false;
  ui->tt = kWaveSeconds;
  // Same length as the countdown reset above; tt stands still meanwhile because startGame is
  // false.
  co_await engine::Wait(4);
  if (ui->dongHoAnimator) ui->dongHoAnimator->Play("DongHoDefault");
  ui->blinking_ = false;
  SetText(ui->clockText, "15");
  ui->batDauDemNguoc = true;
  gm->isStartGame = true;
  gm->isWaitToChangeWave = false;
  ui->daCheck = false;
  if (ui->panelDemNguoc) ui->panelDemNguoc->SetActive(false);
  if (TeamUp_Player* p = TeamUp_Player::instance.get()) {
    p->isPushing = false;
    p->biNga = false;
    if (p->animator) p->animator->Play("Run");
  }
}

}  // namespace team_up
