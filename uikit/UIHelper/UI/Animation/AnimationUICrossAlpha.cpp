/*
 * Fades an alpha group by writing its alpha directly: the start value when Play runs, then a blend
 * of both ends for each curve value the base class passes in.
 */
#include "uikit/UIHelper/UI/Animation/AnimationUICrossAlpha.h"

#include <utility>

namespace UIHelper::UI::Animation {

AnimationUICrossAlpha::AnimationUICrossAlpha(float delay_, float duration_, engine::AnimationCurve curve_,
                                             engine::ui::CanvasGroup* grpCanvas_, float startAlpha_, float endAlpha_)
    : AnimationUIBase(delay_, duration_, std::move(curve_)),
      grpCanvas(grpCanvas_),
      startAlpha(startAlpha_),
      endAlpha(endAlpha_) {}

void AnimationUICrossAlpha::OnPlay() {
  if (grpCanvas) grpCanvas->alpha = startAlpha;
}

void AnimationUICrossAlpha::UpdateAnimationMethod(float value) {
  // No clamping here: fading 0 to 1, a curve value of 1.15 assigns 1.15.
  if (grpCanvas) grpCanvas->alpha = startAlpha + (endAlpha - startAlpha) * value;
}

}  // namespace UIHelper::UI::Animation
