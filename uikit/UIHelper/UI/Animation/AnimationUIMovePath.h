#pragma once
// A world position along the Bezier curve of `paths` (x and y; z is 0).
#include <vector>

#include "engine/core/Transform.h"
#include "engine/math/Vector2.h"
#include "uikit/UIHelper/UI/Animation/AnimationUIBase.h"

namespace UIHelper::UI::Animation {

class AnimationUIMovePath : public AnimationUIBase {
 public:
  AnimationUIMovePath(float delay, float duration, engine::AnimationCurve curve, engine::Transform* m_transform,
                      std::vector<engine::Vector2> paths);

  engine::Ref<engine::Transform> m_transform;
  std::vector<engine::Vector2> paths;

  void UpdateAnimationMethod(float value) override;

 protected:
  void OnPlay() override;
  bool TargetLost() const override { return !m_transform; }
};

}  // namespace UIHelper::UI::Animation
