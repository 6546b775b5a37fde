/*
 * Runs the play clock and answers the game's events with interface changes. Start finds the
 * widgets by name and subscribes to BrenvikHandle; the first touch then leads through StartGame to
 * the clock, which Update runs down while canGlobalCD is set. A fall, a goal or a game over hides
 * the HUD and starts ActivePanel, which waits and then asks SceneManager for a popup. Accepting
 * the revive popup comes back through Revive, which refills the clock, and the revive-complete
 * event shows the HUD again.
 */
#include "minigames/glass_bridge/ManageUIGlass.h"

#include <cmath>
#include <cstdio>

#include "core/hub/SceneManager.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "minigames/glass_bridge/BrenvikHandle.h"
#include "minigames/glass_bridge/ManagePlayerGlass.h"
#include "minigames/glass_bridge/ManageSoundBrenvik.h"
#include "minigames/glass_bridge/TransformUtils.h"

namespace Brenvik3 {

// Fractions are dropped from both parts: 65.4 gives one whole minute and 5.4 left over, so the
// text is "01:05".
std::string ManageUIGlass::ClockText(float t) {
  const int minutes = static_cast<int>(std::floor(t / 60));
  const int seconds = static_cast<int>(std::floor(std::fmod(t, 60.0f)));
  char buf[32];
  std::snprintf(buf, sizeof buf, "%02d:%02d", minutes, seconds);
  return buf;
}

engine::ui::CanvasGroup* ManageUIGlass::Group() const { return GetComponent<engine::ui::CanvasGroup>(); }

void ManageUIGlass::SetHudAlpha(float a) {
  if (auto* g = Group()) g->alpha = a;
}

void ManageUIGlass::SetHintAlpha(float a) {
  if (!btHint) return;
  if (auto* g = btHint->GetComponent<engine::ui::CanvasGroup>()) g->alpha = a;
}

void ManageUIGlass::Start() {
  canCd = true;
  // Kept so that Revive can refill the clock; it must be taken before Update starts to lower
  // globalCountDown.
  originGlobalCountDown = globalCountDown;
  engine::Transform* me = transform();
  tmp_textCountdown = TransformUtils::GetTextRecursive(me, "tmp_countDown");
  if (btStart) tmpMessStart = TransformUtils::GetTextRecursive(btStart->transform(), "tmpMess");
  btReviveByAds = TransformUtils::GetButtonRecursive(panelRevive, "ButtonFreeAds");
  btNoThank = TransformUtils::GetButtonRecursive(panelRevive, "ButtonNoThank");
  btContinueFromWin = TransformUtils::GetButtonRecursive(panelWin, "ButtonContinue");
  btContinueFromLost = TransformUtils::GetButtonRecursive(panelLost, "ButtonContinuefromLost");
  btHint = TransformUtils::GetButtonRecursive(me, "ButtonHint");
  // The glow is searched for below the hint button, so the button has to be found first.
  if (btHint) fxHint = TransformUtils::GetImageRecursive(btHint->transform(), "imgHintGlow");
  if (btReviveByAds) btReviveByAds->onClick.AddListener([this] { OnClickReviveByAds(); });
  if (btContinueFromWin) btContinueFromWin->onClick.AddListener([this] { OnClickContinueFromWin(); });
  if (btContinueFromLost) btContinueFromLost->onClick.AddListener([this] { OnClickContinueFromLost(); });
  if (btNoThank) btNoThank->onClick.AddListener([this] { OnClickContinueFromLost(); });

  BrenvikHandle::OnPlayerFall.AddListener(this, [this] { OnPlayerFall(); });
  BrenvikHandle::OnGoal.AddListener(this, [this] { OnGoal(); });
  BrenvikHandle::OnGameOver.AddListener(this, [this] { OnLost(); });
  BrenvikHandle::OnOverLimitTimeStay.AddListener(this, [this] { ActiveFocusButtonHint(); });
  BrenvikHandle::OnPlayerReviveComplete.AddListener(this, [this] { UiReshowOnPlayerReviveComplete(); });

  // The hint stays invisible until StartGame raises its alpha; this needs btHint, so it comes
  // after the lookups.
  SetHintAlpha(0);
  canAlertCD = true;
  BrenvikHandle* hub = BrenvikHandle::Instance();
  if (hub && hub->isNewGamePlay) {
    if (tmpMessStart) tmpMessStart->text = "Choose left or right to jump";
    if (panelTutNewPlayMode) panelTutNewPlayMode->SetActive(true);
    // Both values change together, otherwise a revive in this mode would refill the clock to the
    // normal length instead of 30 s.
    originGlobalCountDown = globalCountDown = 30;
    canGlobalCD = false;
  }
}

void ManageUIGlass::On1stTouch() {
  // Hiding the button also closes this branch, so later touches do not start the game again.
  if (btStart && btStart->activeInHierarchy()) {
    btStart->SetActive(false);
    StartGame();
  }
}

void ManageUIGlass::StartGame() {
  BrenvikHandle* hub = BrenvikHandle::Instance();
  const bool choice = hub && hub->isNewGamePlay;
  if (choice && tmpMessBeforeHint) {
    tmpMessBeforeHint->SetActive(true);
    engine::Destroy(tmpMessBeforeHint.get(), 1.5);
  }
  if (engine::ui::Button* hint = TransformUtils::GetButtonRecursive(transform(), "ButtonHint"))
    hint->SetInteractable(true);
  // In the choice mode the clock stays stopped here; PlayerGlassNewMod::ActiveHint sets the flag
  // for it later.
  if (!choice) canGlobalCD = true;
  if (ManageSoundBrenvik* sound = ManageSoundBrenvik::Instance()) sound->PlaySoundStart();
  if (hub) hub->StartGame();
  SetHintAlpha(1);
}

void ManageUIGlass::Update() {
  if (!canGlobalCD) return;
  const float dt = engine::Time::deltaTime();
  // A one-time hold before the clock moves: with 0.5 s, nothing is counted until it is used up. It
  // is not refilled, so a clock restarted by a revive runs at once.
  if (delayCountdown > 0) {
    delayCountdown -= dt;
    if (delayCountdown > 0) return;
  }
  if (globalCountDown > 0) {
    globalCountDown -= dt;
    // One second is added because ClockText rounds down: 39.4 s left shows 00:40, and 0.3 s left
    // still shows 00:01.
    if (tmp_textCountdown) tmp_textCountdown->text = ClockText(globalCountDown + 1);
    // The flag makes the alarm fire once per run of the clock; without it the event would repeat
    // each frame below ten seconds. A completed revive arms it again.
    if (globalCountDown <= 10 && canAlertCD) {
      canAlertCD = false;
      BrenvikHandle::On10secLeft.Invoke();
    }
  }
  if (globalCountDown <= 0) {
    // Stopping the clock first keeps the game-over event from being raised again on the next
    // frame.
    canGlobalCD = false;
    if (tmp_textCountdown) {
      tmp_textCountdown->text = "Game Over";
      engine::Destroy(tmp_textCountdown->gameObject(), 0.5);
    }
    BrenvikHandle* hub = BrenvikHandle::Instance();
    // Time running out after the goal has been reached does not count as a loss.
    if (!(hub && hub->isGoal)) BrenvikHandle::OnGameOver.Invoke();
  }
}

void ManageUIGlass::OnPlayerFall() {
  SetHudAlpha(0);
  StartRoutine(ActivePanel(PanelType::REVIVE));
}

void ManageUIGlass::OnGoal() {
  StartRoutine(ActivePanel(PanelType::WIN));
  canGlobalCD = false;
  SetHintAlpha(0);
  SetHudAlpha(0);
}

void ManageUIGlass::OnLost() {
  StartRoutine(ActivePanel(PanelType::LOST));
  SetHudAlpha(0);
}

// Undoes the pause set when the revive popup opened, and gives back the full starting time, not
// what was left at the fall.
void ManageUIGlass::Revive() {
  if (SceneManager* hub = SceneManager::ins) hub->isPause = false;
  canGlobalCD = true;
  if (ManagePlayerGlass* player = ManagePlayerGlass::Instance()) player->Revive();
  globalCountDown = originGlobalCountDown;
}

void ManageUIGlass::UiReshowOnPlayerReviveComplete() {
  SetHudAlpha(1);
  canAlertCD = true;
}

void ManageUIGlass::ActiveFocusButtonHint() {
  if (fxHint) fxHint->SetEnabled(true);
  engine::Log::Error("replay tween");
  if (!btHint) return;
  engine::Transform* t = btHint->transform();
  // The tween is built on the first call and kept, since auto-kill is off; later calls just replay
  // it. Five loops of 0.5 s make a pulse of 2.5 s, after which the glow goes off and the scale
  // returns to 1.
  if (!hintTween) {
    // The callback outlives this call, so it captures references and tests them before use instead
    // of relying on the members.
    engine::Ref<engine::ui::Image> glow = fxHint;
    engine::Ref<engine::Transform> target(t);
    hintTween = engine::Tweens::Scale(t, 1.3f, 0.5f);
    hintTween->SetLoops(5, engine::LoopType::Restart).SetAutoKill(false).OnComplete([glow, target] {
      if (glow) glow->SetEnabled(false);
      if (target) target->SetLocalScale(engine::Vector3(1, 1, 1));
    });
  }
  hintTween->Restart();
}

void ManageUIGlass::OnClickReviveByAds() { canGlobalCD = false; }

void ManageUIGlass::OnClickContinueFromLost() {
  // Two buttons share this handler, so it looks for whichever of the two panels is showing; a
  // hidden panel brings up no popup.
  for (engine::Transform* panel : {panelRevive.get(), panelLost.get()}) {
    if (panel && panel->gameObject()->activeSelf()) {
      if (SceneManager* hub = SceneManager::ins) hub->ShowPopup_EndGame(false, false);
      panel->gameObject()->SetActive(false);
    }
  }
}

void ManageUIGlass::OnClickContinueFromWin() {
  if (panelWin) panelWin->gameObject()->SetActive(false);
}

void ManageUIGlass::OnClickReviveByCoin() {
  Revive();
  if (panelRevive) panelRevive->gameObject()->SetActive(false);
}

void ManageUIGlass::CountDownToStart() {
  countdownToStart -= engine::Time::deltaTime();
  if (tmpMessStart) {
    char buf[16];
    // Rounds up for display in the same way as the play clock: 2.4 s left becomes 3.4 and shows 3.
    std::snprintf(buf, sizeof buf, "%d", static_cast<int>(std::floor(std::fmod(countdownToStart + 1, 60.0f))));
    tmpMessStart->text = buf;
  }
  if (countdownToStart <= 0) {
    if (tmpMessStart) tmpMessStart->text = "GO!";
    canCd = false;
    canGlobalCD = true;
    if (BrenvikHandle* hub = BrenvikHandle::Instance()) hub->StartGame();
  }
}

void ManageUIGlass::CountDownReviveClaim() {
  cdReviveClaim -= engine::Time::deltaTime();
  if (tmp_textCountDownRevive) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%d", static_cast<int>(std::floor(std::fmod(cdReviveClaim + 1, 60.0f))));
    tmp_textCountDownRevive->text = buf;
  }
}

// All three cases wait delayEach first. With the defaults, the revive popup comes 2.5 s after the
// fall, the win popup 2.5 s after the goal, and the lost popup after 1 s.
engine::Routine ManageUIGlass::ActivePanel(PanelType pn) {
  co_await engine::Wait(delayEach);
  SceneManager* hub = SceneManager::ins;
  switch (pn) {
    case PanelType::REVIVE: {
      co_await engine::Wait(1.5);
      BrenvikHandle* glass = BrenvikHandle::Instance();
      // Read again because the scene manager may have changed while the routine was suspended.
      hub = SceneManager::ins;
      // The clock can run out during the wait; a game that is already over gets no revive offer.
      if (!(glass && glass->isGameOver) && hub) {
        // The popup may answer much later, so its callback holds a reference that can be tested
        // rather than a bare this.
        engine::Ref<ManageUIGlass> self(this);
        hub->ShowPopup_Revive(
            [self] {
              if (self) self->Revive();
            },
            [] {
              if (ManagePlayerGlass* player = ManagePlayerGlass::Instance()) player->Fail();
            });
        hub->isPause = true;
      }
      break;
    }
    case PanelType::WIN:
      co_await engine::Wait(addForWin);
      hub = SceneManager::ins;
      if (hub) hub->ShowPopup_EndGame(true, false);
      break;
    case PanelType::LOST:
      if (hub) hub->ShowPopup_EndGame(false, false);
      break;
  }
}

}  // namespace Brenvik3
