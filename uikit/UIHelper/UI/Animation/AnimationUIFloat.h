#pragma once
// A tween of a number from startValue to endValue, handed to the update action.
#include <functional>
#include <memory>

#include "uikit/UIHelper/UI/Animation/AnimationUIUpdate.h"

namespace UIHelper::UI::Animation {

class AnimationUIFloat : public AnimationUIUpdate {
 public:
  AnimationUIFloat(float delay, float duration, engine::AnimationCurve curve, float startValue, float endValue);

  float startValue = 0;
  float endValue = 1;

  std::shared_ptr<AnimationUIFloat> SetDelay(float value);
  std::shared_ptr<AnimationUIFloat> onComplete(std::function<void()> action);
  std::shared_ptr<AnimationUIFloat> onUpdate(std::function<void(float)> action);
  std::shared_ptr<AnimationUIFloat> Play();
  // Stop, new values, Play again (the delay is waited again).
  std::shared_ptr<AnimationUIFloat> Restart(float startValue, float endValue, float duration);

  void UpdateAnimationMethod(float value) override;
};

}  // namespace UIHelper::UI::Animation
