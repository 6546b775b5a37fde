/*
 * Turns a transform from the angles it has at Play to fixed end angles, blending the Euler values
 * as plain numbers.
 */
#include "uikit/UIHelper/UI/Animation/AnimationUIRotate.h"

#include <utility>

namespace UIHelper::UI::Animation {

AnimationUIRotate::AnimationUIRotate(float delay_, float duration_, engine::AnimationCurve curve_,
                                     engine::Transform* m_transform_, engine::Vector3 endAngle_)
    : AnimationUIBase(delay_, duration_, std::move(curve_)), m_transform(m_transform_), endAngle(endAngle_) {}

void AnimationUIRotate::OnPlay() {
  if (m_transform) startAngle = m_transform->eulerAngles();
}

void AnimationUIRotate::UpdateAnimationMethod(float value) {
  // There is no shortest-way step: 350 to 10 on one axis passes 180 halfway.
  if (m_transform) m_transform->SetRotation(engine::Quaternion::Euler(startAngle + (endAngle - startAngle) * value));
}

}  // namespace UIHelper::UI::Animation
