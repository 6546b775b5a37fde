#pragma once
// The base of the library's own tweens: progress through an easing curve, applied to one
// property of a target, stepped once a frame by the shared ticker (AnimationUIManager).
//
// Progress (`elapsedTime`) is a fraction of the duration and starts at minus `delay`, so the
// delay is counted in runs. Tweens are shared objects: make them with std::make_shared (or the
// factories of AnimationUIExtension); a playing tween is kept alive by its subscription.
#include <functional>
#include <memory>

#include "engine/math/AnimationCurve.h"

namespace UIHelper::UI::Animation {

class AnimationUIBase : public std::enable_shared_from_this<AnimationUIBase> {
 public:
  AnimationUIBase(float delay, float duration, engine::AnimationCurve curve);
  virtual ~AnimationUIBase() = default;
  AnimationUIBase(const AnimationUIBase&) = delete;
  AnimationUIBase& operator=(const AnimationUIBase&) = delete;

  float elapsedTime = 0;
  float duration = 0;
  float delay = 0;
  engine::AnimationCurve curve;
  std::function<void()> completeAction;
  bool isCompleted = false;
  int loop = 0;  // further runs after this one; negative repeats for ever

  std::shared_ptr<AnimationUIBase> SetDuration(float value);
  std::shared_ptr<AnimationUIBase> SetDelay(float value);
  std::shared_ptr<AnimationUIBase> SetLoop(int value);
  std::shared_ptr<AnimationUIBase> onComplete(std::function<void()> action);

  // Starts a run: the kind's first step, then progress to minus the delay and one more
  // subscription to the ticker (a tween played twice advances twice a frame).
  std::shared_ptr<AnimationUIBase> Play();
  // Ends the tween without its complete action; drops one subscription.
  std::shared_ptr<AnimationUIBase> Stop();

  // One frame's step, called by the ticker.
  void UpdateOnBehaviour();
  // Applies the curve's value at `time` at once, outside the timing.
  void UpdateManual(float time);

  // Applies one curve value to the target.
  virtual void UpdateAnimationMethod(float value) = 0;

 protected:
  // What Play does first, before the timing starts.
  virtual void OnPlay() {}
  // True once the target is gone: the step then stops the tween silently.
  virtual bool TargetLost() const { return false; }

  template <class T> std::shared_ptr<T> self() { return std::static_pointer_cast<T>(shared_from_this()); }
};

}  // namespace UIHelper::UI::Animation
