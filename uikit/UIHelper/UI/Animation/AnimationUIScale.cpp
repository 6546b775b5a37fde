/*
 * Resizes a transform between two local scales, setting the start in Play and a blend of both for
 * each curve value.
 */
#include "uikit/UIHelper/UI/Animation/AnimationUIScale.h"

#include <utility>

namespace UIHelper::UI::Animation {

AnimationUIScale::AnimationUIScale(float delay_, float duration_, engine::AnimationCurve curve_,
                                   engine::Transform* m_transform_, engine::Vector3 startScale_,
                                   engine::Vector3 endScale_)
    : AnimationUIBase(delay_, duration_, std::move(curve_)),
      m_transform(m_transform_),
      startScale(startScale_),
      endScale(endScale_) {}

void AnimationUIScale::OnPlay() {
  if (m_transform) m_transform->SetLocalScale(startScale);
}

void AnimationUIScale::UpdateAnimationMethod(float value) {
  // Curves that overshoot show here: from 0 to 1, a value of 1.15 gives 1.15 before settling.
  if (m_transform) m_transform->SetLocalScale(startScale + (endScale - startScale) * value);
}

}  // namespace UIHelper::UI::Animation
