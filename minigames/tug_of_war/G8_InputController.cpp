/*
 * Turns taps into pull requests for the match manager. Each Update compares the handle with the
 * zone's edges, both on a 0 to 100 scale, and sets Pulled or IsPulled, with InSafeZone remembering
 * the side so that the swap is made on crossing. canChangeZone lets one zone move run at a time:
 * IE_ChangeZone draws new edges, waits, slides them there, and the end of the slide clears the
 * flag for the next. Taps raise the bar and the drain lowers it.
 */
#include "minigames/tug_of_war/G8_InputController.h"

#include <algorithm>

#include "core/sound/SoundObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/tween/Tweens.h"
#include "minigames/tug_of_war/G8_GameManager.h"
#include "minigames/tug_of_war/G8_MatchManager.h"

namespace tug_of_war {

engine::Ref<G8_InputController> G8_InputController::Ins;

namespace {

void Show(const engine::Ref<engine::GameObject>& go, bool on) {
  if (go) go->SetActive(on);
}

// Tuning whose widths can never be met would redraw for ever: give up after this many.
constexpr int kMaxDraws = 10000;

}  // namespace

void G8_InputController::Awake() { Ins = this; }

void G8_InputController::OnDestroy() {
  if (Ins.get() == this) Ins = nullptr;
}

void G8_InputController::Start() {
  matchManager = G8_MatchManager::Ins;
  gameManager = G8_GameManager::Ins;
  if (statusSlider) {
    statusSlider->SetMaxValue(100);
    statusSlider->SetValue(40);
  }
  InSafeZone = false;
  NormalizedZone();
  if (matchManager) matchManager->IsPulled = true;
  if (topZone) currentTop = topZone->anchoredPosition().y;
  if (botZone) currentBot = botZone->anchoredPosition().y;
}

// Maps an edge's y from the range -maxTop to maxTop onto 0 to max: with maxTop 460 and max 100, y
// = 0 gives 50 and y = 75 gives 535 * 100 / 920, about 58.2.
void G8_InputController::NormalizedZone() {
  const float max = statusSlider ? statusSlider->maxValue() : 100;
  if (topZone) normalizedTop = (topZone->anchoredPosition().y + maxTop) * max / (2 * maxTop);
  if (botZone) normalizedBot = (botZone->anchoredPosition().y + maxTop) * max / (2 * maxTop);
}

void G8_InputController::Update() {
  G8_GameManager* gm = gameManager.get();
  G8_MatchManager* m = matchManager.get();
  if (!gm || !m || !gm->isStartGame || gm->isEndGame) return;
  if (handle) handlePos = handle->anchorMin().y * 100;
  const auto mix = [](engine::Color a, engine::Color b) { return a * 0.9f + b * 0.1f; };
  if (Inside()) {
    if (!InSafeZone) {
      InSafeZone = true;
      if (fill) fill->color = mix(safe, unSafe);
      if (!m->Pulled) {
        m->Pulled = true;
        m->IsPulled = false;
        Show(gm->effectRedLightBlur, false);
      }
    }
    // Both flags have to be up for a new pull. Lowering CanPull here keeps the next frames from
    // asking again until it is raised elsewhere; the outside branch does the same with
    // CanBePulled.
    if (m->CanPull && m->CanBePulled) {
      m->CanPull = false;
      m->Pulled = true;
    }
  } else {
    if (InSafeZone) {
      InSafeZone = false;
      if (fill) fill->color = mix(unSafe, safe);
      if (!m->IsPulled) {
        m->IsPulled = true;
        m->Pulled = false;
        Show(gm->effectRedLightBlur, true);
      }
    }
    if (m->CanBePulled && m->CanPull) {
      m->CanBePulled = false;
      m->IsPulled = true;
    }
  }
  // While a move is pending or sliding, the edges are read again each frame; once the flag is
  // down, the next move is started instead.
  if (canChangeZone) {
    NormalizedZone();
  } else {
    canChangeZone = true;
    StartRoutine(IE_ChangeZone());
  }
  if (engine::Input::GetMouseButtonDown(0)) Tap();
  // At level 0, with 18 a tap against a drain of 60 a second, it takes more than three taps a
  // second to hold the bar.
  if (statusSlider && statusSlider->value() > 0)
    statusSlider->SetValue(statusSlider->value() - decreaseSpeed * engine::Time::deltaTime());
}

// Update has already checked the match manager, so m is used here without a check.
void G8_InputController::Tap() {
  G8_MatchManager* m = matchManager.get();
  // The first tap ends the no-tap distance that ControlLevel set.
  if (notTap) {
    notTap = false;
    m->isPulledDistance = m->isPulledTmp;
  }
  if (Inside()) {
    if (gameManager) gameManager->CheckPushText();
    m->CanPull = false;
  }
  if (statusSlider) statusSlider->SetValue(statusSlider->value() + increaseSpeed);
  if (soundController) soundController->PlaySound(0, -1);
  if (!rippleEffect || !canvas_trans || !canvas_parent) return;
  engine::Vector2 local;
  if (!engine::ui::RectTransformUtility::ScreenPointToLocalPointInRectangle(canvas_parent.get(),
                                                                            engine::Input::mousePosition(), local))
    return;
  engine::GameObject* ripple = engine::Instantiate(rippleEffect, canvas_trans.get());
  if (auto* rect = ripple ? engine::ui::AsRect(ripple->transform()) : nullptr) rect->SetAnchoredPosition(local);
}

engine::Routine G8_InputController::IE_ChangeZone() {
  const auto draw = [this] {
    // With the defaults the lower zone has its top in -310 to 75 and its bottom in -460 to -75;
    // the upper one is the mirror image. A draw of 50 and -250 is 300 wide, which passes for
    // limits of 250 and 400.
    if (switchDistance) {
      randTop = engine::Random::Range(minTop, mean);
      randBot = engine::Random::Range(-maxTop, -mean);
    } else {
      randTop = engine::Random::Range(mean, maxTop);
      randBot = engine::Random::Range(-mean, -minTop);
    }
    zoneDistance = randTop - randBot;
  };
  draw();
  for (int tries = 0; !(zoneDistance > minZoneDistance && zoneDistance < maxZoneDistance); ++tries) {
    if (tries >= kMaxDraws) {
      // Widths this tuning cannot give: keep the nearest width of the last draw's middle.
      const float middle = (randTop + randBot) / 2;
      const float width = std::clamp(zoneDistance, minZoneDistance, maxZoneDistance);
      randTop = middle + width / 2;
      randBot = middle - width / 2;
      zoneDistance = width;
      break;
    }
    draw();
  }
  switchDistance = !switchDistance;
  co_await engine::Wait(timeChangeZone);
  if (topZone) engine::Tweens::AnchorPos(topZone.get(), engine::Vector2(topZone->anchoredPosition().x, randTop), 0.5f);
  // The bottom edge's slide is what clears the flag, so without that edge it is cleared here, or
  // no further move would start.
  if (!botZone) {
    canChangeZone = false;
    co_return;
  }
  engine::Ref<G8_InputController> self(this);
  engine::Tweens::AnchorPos(botZone.get(), engine::Vector2(botZone->anchoredPosition().x, randBot), 0.5f)
      ->OnComplete([self] {
        if (!self) return;
        self->canChangeZone = false;
        if (self->topZone) self->currentTop = self->topZone->anchoredPosition().y;
        if (self->botZone) self->currentBot = self->botZone->anchoredPosition().y;
      });
}

void G8_InputController::RandomZone(bool isSwitch) {
  const float topLo = isSwitch ? minTop : mean, topHi = isSwitch ? mean : maxTop;
  const float botLo = isSwitch ? -maxTop : -mean, botHi = isSwitch ? -mean : -minTop;
  randTop = engine::Random::Range(std::clamp(currentTop - threshold, topLo, topHi),
                                  std::clamp(currentTop + threshold, topLo, topHi));
  randBot = engine::Random::Range(std::clamp(currentBot - threshold, botLo, botHi),
                                  std::clamp(currentBot + threshold, botLo, botHi));
}

}  // namespace tug_of_war
