/*
 * Slides a rectangle between two anchored positions, placing it at the start in Play and blending
 * on each later step.
 */
#include "uikit/UIHelper/UI/Animation/AnimationUIMove.h"

#include <utility>

namespace UIHelper::UI::Animation {

AnimationUIMove::AnimationUIMove(float delay_, float duration_, engine::AnimationCurve curve_,
                                 engine::ui::RectTransform* m_transform_, engine::Vector2 startPosition_,
                                 engine::Vector2 endPosition_)
    : AnimationUIBase(delay_, duration_, std::move(curve_)),
      m_transform(m_transform_),
      startPosition(startPosition_),
      endPosition(endPosition_) {}

void AnimationUIMove::OnPlay() {
  // Applied before the delay is counted, so the element waits at its start position.
  if (m_transform) m_transform->SetAnchoredPosition(startPosition);
}

void AnimationUIMove::UpdateAnimationMethod(float value) {
  // From (0, 100) to (0, 0), a value of 0.25 gives (0, 75).
  if (m_transform) m_transform->SetAnchoredPosition(startPosition + (endPosition - startPosition) * value);
}

}  // namespace UIHelper::UI::Animation
