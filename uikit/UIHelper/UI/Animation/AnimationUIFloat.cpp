/*
 * Maps curve values onto a number range and hands the results to the update action. The setters
 * repeat the base versions to return the derived type, so chained calls keep access to Restart and
 * onUpdate.
 */
#include "uikit/UIHelper/UI/Animation/AnimationUIFloat.h"

#include <utility>

namespace UIHelper::UI::Animation {

AnimationUIFloat::AnimationUIFloat(float delay_, float duration_, engine::AnimationCurve curve_, float startValue_,
                                   float endValue_)
    : AnimationUIUpdate(delay_, duration_, std::move(curve_)), startValue(startValue_), endValue(endValue_) {}

std::shared_ptr<AnimationUIFloat> AnimationUIFloat::SetDelay(float value) {
  AnimationUIBase::SetDelay(value);
  return self<AnimationUIFloat>();
}

std::shared_ptr<AnimationUIFloat> AnimationUIFloat::onComplete(std::function<void()> action) {
  AnimationUIBase::onComplete(std::move(action));
  return self<AnimationUIFloat>();
}

std::shared_ptr<AnimationUIFloat> AnimationUIFloat::onUpdate(std::function<void(float)> action) {
  AnimationUIUpdate::onUpdate(std::move(action));
  return self<AnimationUIFloat>();
}

std::shared_ptr<AnimationUIFloat> AnimationUIFloat::Play() {
  // The base returns null when no shared pointer owns the tween; self() would throw
  // std::bad_weak_ptr in that case.
  return AnimationUIBase::Play() ? self<AnimationUIFloat>() : nullptr;
}

std::shared_ptr<AnimationUIFloat> AnimationUIFloat::Restart(float startValue_, float endValue_, float duration_) {
  // Drops the old subscription first; otherwise Play would add a second one and the number would
  // advance twice a frame.
  Stop();
  startValue = startValue_;
  endValue = endValue_;
  duration = duration_;
  return Play();
}

void AnimationUIFloat::UpdateAnimationMethod(float value) {
  // From 10 to 20, a curve value of 0.5 passes on 15.
  if (updateAction) updateAction(startValue + (endValue - startValue) * value);
}

}  // namespace UIHelper::UI::Animation
