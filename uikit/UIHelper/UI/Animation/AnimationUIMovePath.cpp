/*
 * Carries a transform along a Bezier curve in world space, starting on the first control point at
 * Play.
 */
#include "uikit/UIHelper/UI/Animation/AnimationUIMovePath.h"

#include <utility>

#include "uikit/UIHelper/UI/Animation/PresetCurves.h"

namespace UIHelper::UI::Animation {

AnimationUIMovePath::AnimationUIMovePath(float delay_, float duration_, engine::AnimationCurve curve_,
                                         engine::Transform* m_transform_, std::vector<engine::Vector2> paths_)
    : AnimationUIBase(delay_, duration_, std::move(curve_)), m_transform(m_transform_), paths(std::move(paths_)) {}

void AnimationUIMovePath::OnPlay() {
  if (m_transform && !paths.empty()) m_transform->SetPosition(engine::Vector3(paths[0].x, paths[0].y, 0));
}

void AnimationUIMovePath::UpdateAnimationMethod(float value) {
  if (!m_transform || paths.empty()) return;
  // Inner points pull the curve without lying on it: (0, 0), (1, 2), (2, 0) at 0.5 give (1, 1).
  engine::Vector2 p = PresetCurves::GetBrizerRecusive(value, paths);
  m_transform->SetPosition(engine::Vector3(p.x, p.y, 0));
}

}  // namespace UIHelper::UI::Animation
