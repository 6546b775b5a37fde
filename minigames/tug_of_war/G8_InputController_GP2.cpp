/*
 * Judges timing instead of tapping speed: the handle sweeps back and forth along the bar, and a
 * tap counts by where it finds the handle. Update moves the slider and hands the press to Tap,
 * which raises Pulled inside the zone and IsPulled outside it. SetSafeZone gives the zone its
 * width and the handle its speed. The delayed calls go by the names registered in Awake.
 */
#include "minigames/tug_of_war/G8_InputController_GP2.h"

#include "core/sound/SoundObject.h"
#include "engine/input/Input.h"
#include "minigames/tug_of_war/G8_GameManager.h"
#include "minigames/tug_of_war/G8_MatchManager.h"

namespace tug_of_war {

engine::Ref<G8_InputController_GP2> G8_InputController_GP2::Ins;

void G8_InputController_GP2::Awake() {
  Ins = this;
  Method("ImageResizing", [this] { ImageResizing(); });
  Method("ResetMoveHandle", [this] { ResetMoveHandle(); });
}

void G8_InputController_GP2::OnDestroy() {
  if (Ins.get() == this) Ins = nullptr;
}

void G8_InputController_GP2::Start() {
  gameManager = G8_GameManager::Ins;
  matchManager = G8_MatchManager::Ins;
}

void G8_InputController_GP2::SetSafeZone(float greenWidth, float /*yellowWidth*/, float /*boostWidth*/, float speed) {
  if (greenSafeZone) greenSafeZone->SetSizeDelta(engine::Vector2(greenWidth, greenSafeZone->sizeDelta().y));
  handleSpeed = speed;
  // Half the width on the handle's 0 to 100 scale, where 400 units count as 50: a width of 325
  // gives 162.5 * 50 / 400, about 20.3.
  greenZoneLimit = greenWidth * 0.5f * 50 / 400;
}

void G8_InputController_GP2::Update() {
  G8_GameManager* gm = gameManager.get();
  G8_MatchManager* m = matchManager.get();
  if (!gm || !m || !gm->isStartGame || gm->isEndGame) return;
  if (handle) handlePos = handle->anchorMin().x * 100;
  if (canMoveHandle && statusSlider) {
    if (!reachMax) {
      statusSlider->SetValue(statusSlider->value() + handleSpeed);
      if (statusSlider->value() >= statusSlider->maxValue()) reachMax = true;
    } else {
      statusSlider->SetValue(statusSlider->value() - handleSpeed);
      if (statusSlider->value() <= 0) reachMax = false;
    }
  }
  // After the first tap IsPulled is raised again in any frame that finds it down, whatever the
  // taps hit.
  if (!notTap && !m->IsPulled) m->IsPulled = true;
  if (engine::Input::GetMouseButtonDown(0)) Tap();
}

void G8_InputController_GP2::Tap() {
  G8_MatchManager* m = matchManager.get();
  G8_GameManager* gm = gameManager.get();
  if (soundController) soundController->PlaySound(0, -1);
  if (notTap) {
    notTap = false;
    m->isPulledDistance = m->isPulledTmp;
  }
  // With a limit of 20.3, handle positions between about 29.7 and 70.3 count, edges excluded.
  InSafeZone = 50 - greenZoneLimit < handlePos && handlePos < 50 + greenZoneLimit;
  if (InSafeZone) {
    ImageSizing();
    canMoveHandle = false;
    // A hit halts the sweep for a moment; ResetMoveHandle lets it go on from where it stopped.
    Invoke("ResetMoveHandle", 0.005f);
    gm->CheckPushText();
    if (!m->Pulled) m->Pulled = true;
    if (m->CanPull && m->CanBePulled) {
      m->CanPull = false;
      m->Pulled = true;
    }
  } else {
    if (!m->IsPulled) m->IsPulled = true;
    if (m->CanPull && m->CanBePulled) {
      m->CanBePulled = false;
      m->IsPulled = true;
      gm->BlinkRedEffect();
    }
  }
}

void G8_InputController_GP2::ImageSizing() {
  if (handleAnim) handleAnim->SetBool("canZoom", true);
  Invoke("ImageResizing", 0.05f);
}

void G8_InputController_GP2::ImageResizing() {
  if (handleAnim) handleAnim->SetBool("canZoom", false);
}

void G8_InputController_GP2::ResetMoveHandle() { canMoveHandle = true; }

void G8_InputController_GP2::ResetPullDistance() {
  if (matchManager) matchManager->pulledDistance = matchManager->defaultPullValue;
}

}  // namespace tug_of_war
