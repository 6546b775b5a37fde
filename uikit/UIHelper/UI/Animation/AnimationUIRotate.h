#pragma once
// A world rotation from the target's own angles at Play to endAngle, each Euler axis on its own.
#include "engine/core/Transform.h"
#include "uikit/UIHelper/UI/Animation/AnimationUIBase.h"

namespace UIHelper::UI::Animation {

class AnimationUIRotate : public AnimationUIBase {
 public:
  AnimationUIRotate(float delay, float duration, engine::AnimationCurve curve, engine::Transform* m_transform,
                    engine::Vector3 endAngle);

  engine::Ref<engine::Transform> m_transform;
  engine::Vector3 startAngle;
  engine::Vector3 endAngle;

  void UpdateAnimationMethod(float value) override;

 protected:
  void OnPlay() override;
  bool TargetLost() const override { return !m_transform; }
};

}  // namespace UIHelper::UI::Animation
