/*
 * Declares the fade tween; the base class does the timing and calls the overrides, which touch
 * only the group's alpha.
 */
#pragma once
// A fade of an alpha group from startAlpha to endAlpha.
#include "engine/core/Object.h"
#include "engine/ui/CanvasGroup.h"
#include "uikit/UIHelper/UI/Animation/AnimationUIBase.h"

namespace UIHelper::UI::Animation {

class AnimationUICrossAlpha : public AnimationUIBase {
 public:
  AnimationUICrossAlpha(float delay, float duration, engine::AnimationCurve curve, engine::ui::CanvasGroup* grpCanvas,
                        float startAlpha, float endAlpha);

  // TargetLost tests this reference on each step, so a null or vanished group stops the tween
  // without its complete action.
  engine::Ref<engine::ui::CanvasGroup> grpCanvas;
  float startAlpha = 0;
  float endAlpha = 1;

  void UpdateAnimationMethod(float value) override;

 protected:
  void OnPlay() override;
  bool TargetLost() const override { return !grpCanvas; }
};

}  // namespace UIHelper::UI::Animation
