/*
 * Declares the scale tween; timing and subscription stay in the base class, and the overrides only
 * write the local scale.
 */
#pragma once
// A local scale from startScale to endScale.
#include "engine/core/Transform.h"
#include "uikit/UIHelper/UI/Animation/AnimationUIBase.h"

namespace UIHelper::UI::Animation {

class AnimationUIScale : public AnimationUIBase {
 public:
  AnimationUIScale(float delay, float duration, engine::AnimationCurve curve, engine::Transform* m_transform,
                   engine::Vector3 startScale, engine::Vector3 endScale);

  // When this reads as empty, TargetLost makes the next step stop the tween silently.
  engine::Ref<engine::Transform> m_transform;
  engine::Vector3 startScale;
  engine::Vector3 endScale;

  void UpdateAnimationMethod(float value) override;

 protected:
  void OnPlay() override;
  bool TargetLost() const override { return !m_transform; }
};

}  // namespace UIHelper::UI::Animation
