#include "uikit/UIHelper/UI/Animation/AnimationUIUpdate.h"

#include <utility>

namespace UIHelper::UI::Animation {

std::shared_ptr<AnimationUIUpdate> AnimationUIUpdate::onUpdate(std::function<void(float)> action) {
  updateAction = std::move(action);
  return self<AnimationUIUpdate>();
}

std::shared_ptr<AnimationUIUpdate> AnimationUIUpdate::Play() {
  return AnimationUIBase::Play() ? self<AnimationUIUpdate>() : nullptr;
}

// The caller sets the action right after the factory returns; a step before that does nothing.
void AnimationUIUpdate::UpdateAnimationMethod(float value) {
  if (updateAction) updateAction(value);
}

}  // namespace UIHelper::UI::Animation
