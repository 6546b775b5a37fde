#include "uikit/UIHelper/UI/Animation/AnimationUIBase.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "uikit/UIHelper/UI/Animation/AnimationUIManager.h"

namespace UIHelper::UI::Animation {

AnimationUIBase::AnimationUIBase(float delay_, float duration_, engine::AnimationCurve curve_)
    : duration(duration_), delay(delay_), curve(std::move(curve_)) {}

std::shared_ptr<AnimationUIBase> AnimationUIBase::SetDuration(float value) {
  duration = value;
  return shared_from_this();
}

std::shared_ptr<AnimationUIBase> AnimationUIBase::SetDelay(float value) {
  delay = value;
  return shared_from_this();
}

std::shared_ptr<AnimationUIBase> AnimationUIBase::SetLoop(int value) {
  loop = value;
  return shared_from_this();
}

std::shared_ptr<AnimationUIBase> AnimationUIBase::onComplete(std::function<void()> action) {
  completeAction = std::move(action);
  return shared_from_this();
}

std::shared_ptr<AnimationUIBase> AnimationUIBase::Play() {
  std::shared_ptr<AnimationUIBase> me = weak_from_this().lock();
  if (!me) {
    // Only a shared tween can stay subscribed after its maker lets go of it.
    engine::Log::Error("A tween must be made with std::make_shared to be played.");
    return nullptr;
  }
  OnPlay();
  isCompleted = false;
  elapsedTime = -delay;
  if (AnimationUIManager* manager = AnimationUIManager::Instance()) manager->updateEvent.Add(me);
  return me;
}

std::shared_ptr<AnimationUIBase> AnimationUIBase::Stop() {
  isCompleted = true;
  if (AnimationUIManager::instance) AnimationUIManager::instance->updateEvent.Remove(this);
  return weak_from_this().lock();
}

void AnimationUIBase::UpdateOnBehaviour() {
  if (TargetLost()) {
    Stop();
    return;
  }
  if (elapsedTime < 1) {
    float dt = engine::Time::deltaTime();
    if (duration > 0) {
      elapsedTime += dt / duration;
      if (elapsedTime < 0) return;  // still waiting out the delay
      UpdateAnimationMethod(curve.Evaluate(elapsedTime));
      return;
    }
    // A run of no length: its end value now, and its end handled in this same step, so it
    // neither divides by zero nor waits for ever.
    if (!(dt > 0)) return;
    elapsedTime = 1;
    UpdateAnimationMethod(curve.Evaluate(1));
  }
  // A run has reached its end.
  if (loop < 0) {
    elapsedTime = 0;
  } else if (loop > 0) {
    --loop;
    elapsedTime = 0;
  } else if (!isCompleted) {
    if (completeAction) completeAction();
    Stop();
  }
}

void AnimationUIBase::UpdateManual(float time) { UpdateAnimationMethod(curve.Evaluate(time)); }

}  // namespace UIHelper::UI::Animation
