/*
 * Runs the tutorial as a chain in which a drag or click starts a timed routine that swaps one hint
 * for the next. Drag and jump hints lead to the ready prompt; the control-switch branch, opened by
 * ActiveTutSwitchControl, ends at the same prompt. Confirming it calls HideTutAUR, which stores
 * completion and opens the game.
 */
#include "minigames/glass_bridge/ManageCanvasTutorial.h"

#include "engine/core/Log.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "minigames/glass_bridge/BrenvikHandle.h"

namespace Brenvik3 {

namespace {
void Show(const engine::Ref<engine::GameObject>& go, bool on) {
  if (go) go->SetActive(on);
}
}  // namespace

void ManageCanvasTutorial::Start() {
  isStartTutorial = false;
  // Any stored value counts as done, and then only the confirm button is wired.
  if (!engine::PlayerPrefs::HasKey(BrenvikSetting::keyTutorial)) {
    engine::Log::Error("listen hide joystick");
    stepA_ = BrenvikHandle::OnDragJoy.AddListener(this, [this] { StepA(); });
    if (btJump) {
      btJump->onClick.AddListener([this] { StepB(); });
      stepBWired_ = true;
    }
  }
  if (btOK) btOK->onClick.AddListener([this] { HideTutAUR(); });
}

void ManageCanvasTutorial::StepA() {
  engine::Log::Error("+++++++++++++++++++++++");
  // Drag events repeat while the finger moves, so the listener goes first; otherwise each one
  // would start another AfterA.
  BrenvikHandle::OnDragJoy.RemoveListener(stepA_);
  StartRoutine(AfterA());
}

engine::Routine ManageCanvasTutorial::AfterA() {
  co_await engine::Wait(1.5);
  Show(tutJoystick, false);
  co_await engine::NextFrame();
  Show(tutBtJump, true);
}

void ManageCanvasTutorial::StepB() {
  // Presses made before the jump hint is visible are ignored and leave the step armed. The flag
  // stands in for removing the click listener.
  if (!stepBWired_ || !tutBtJump || !tutBtJump->activeInHierarchy()) return;
  stepBWired_ = false;
  StartRoutine(AfterB());
}

engine::Routine ManageCanvasTutorial::AfterB() {
  co_await engine::Wait(1.5);
  Show(tutBtJump, false);
  co_await engine::NextFrame();
  Show(tutUseBoth, true);
  // With the earlier wait, the ready prompt comes about five seconds after the jump press.
  co_await engine::Wait(3.5);
  Show(tutUseBoth, false);
  Show(tutAUR, true);
}

void ManageCanvasTutorial::ActiveTutSwitchControl() {
  if (btSwitchControl) btSwitchControl->gameObject()->SetActive(true);
  Show(tutSwitchControl, true);
  // While the step is armed, calling this again adds no second click listener.
  if (btSwitchControl && !stepCWired_) {
    btSwitchControl->onClick.AddListener([this] { StepC(); });
    stepCWired_ = true;
  }
}

void ManageCanvasTutorial::StepC() {
  if (!stepCWired_) return;
  stepCWired_ = false;
  Show(tutSwitchControl, false);
  if (btJump) btJump->gameObject()->SetActive(false);
  Show(tutSwipeToJump, true);
  // Subscribed only now, so drags made before the switch do not count as the swipe.
  stepD_ = BrenvikHandle::OnDragJoy.AddListener(this, [this] { StepD(); });
}

void ManageCanvasTutorial::StepD() { StartRoutine(AfterD()); }

engine::Routine ManageCanvasTutorial::AfterD() {
  co_await engine::Wait(3.5);
  BrenvikHandle::OnDragJoy.RemoveListener(stepD_);
  Show(tutSwipeToJump, false);
  Show(tutAUR, true);
}

void ManageCanvasTutorial::HideTutAUR() {
  Show(MainCanvas, true);
  if (MainCanvas) {
    if (auto* g = MainCanvas->GetComponent<engine::ui::CanvasGroup>()) {
      g->interactable = true;
      g->alpha = 1;
    }
  }
  // Completion is stored only at this point, so leaving midway brings the tutorial back next time.
  engine::PlayerPrefs::SetString(BrenvikSetting::keyTutorial, "glassTutComplete");
  // The free return to the start ends with the tutorial.
  if (BrenvikHandle* hub = BrenvikHandle::Instance()) hub->isTutorial = false;
  Show(bots, true);
  gameObject()->SetActive(false);
}

}  // namespace Brenvik3
