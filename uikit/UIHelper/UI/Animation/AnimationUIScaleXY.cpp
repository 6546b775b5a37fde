/*
 * Squashes and stretches a transform by driving width and height in opposite directions from one
 * curve value.
 */
#include "uikit/UIHelper/UI/Animation/AnimationUIScaleXY.h"

#include <utility>

namespace UIHelper::UI::Animation {

AnimationUIScaleXY::AnimationUIScaleXY(float delay_, float duration_, engine::AnimationCurve curve_,
                                       engine::Transform* m_transform_)
    : AnimationUIBase(delay_, duration_, std::move(curve_)), m_transform(m_transform_) {
  // Only the depth read here survives, as each step overwrites x and y before writing the scale
  // back.
  if (m_transform) _scale = m_transform->localScale();
}

void AnimationUIScaleXY::UpdateAnimationMethod(float value) {
  if (!m_transform) return;
  _scale.x = defScale.x * value;
  _scale.y = 2 * defScale.y - value;
  m_transform->SetLocalScale(_scale);
}

}  // namespace UIHelper::UI::Animation
