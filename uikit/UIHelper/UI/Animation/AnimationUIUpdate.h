#pragma once
// A tween that hands each curve value to an action.
#include <functional>
#include <memory>

#include "uikit/UIHelper/UI/Animation/AnimationUIBase.h"

namespace UIHelper::UI::Animation {

class AnimationUIUpdate : public AnimationUIBase {
 public:
  using AnimationUIBase::AnimationUIBase;

  std::function<void(float)> updateAction;

  std::shared_ptr<AnimationUIUpdate> onUpdate(std::function<void(float)> action);
  std::shared_ptr<AnimationUIUpdate> Play();

  void UpdateAnimationMethod(float value) override;
};

}  // namespace UIHelper::UI::Animation
