#pragma once
// Squash and stretch: width v, height 2 - v (times the default scale), depth as it was.
#include "engine/core/Transform.h"
#include "uikit/UIHelper/UI/Animation/AnimationUIBase.h"

namespace UIHelper::UI::Animation {

class AnimationUIScaleXY : public AnimationUIBase {
 public:
  AnimationUIScaleXY(float delay, float duration, engine::AnimationCurve curve, engine::Transform* m_transform);

  engine::Ref<engine::Transform> m_transform;
  engine::Vector3 _scale;
  engine::Vector3 defScale{1, 1, 1};

  void UpdateAnimationMethod(float value) override;

 protected:
  bool TargetLost() const override { return !m_transform; }
};

}  // namespace UIHelper::UI::Animation
