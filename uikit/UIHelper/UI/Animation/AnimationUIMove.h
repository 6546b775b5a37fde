/*
 * Declares the tween that moves a rectangle within its parent; Play and the base class's steps
 * call its overrides.
 */
#pragma once
// An anchored position from startPosition to endPosition.
#include "engine/math/Vector2.h"
#include "engine/ui/RectTransform.h"
#include "uikit/UIHelper/UI/Animation/AnimationUIBase.h"

namespace UIHelper::UI::Animation {

class AnimationUIMove : public AnimationUIBase {
 public:
  AnimationUIMove(float delay, float duration, engine::AnimationCurve curve, engine::ui::RectTransform* m_transform,
                  engine::Vector2 startPosition, engine::Vector2 endPosition);

  // Read through TargetLost before each step; when empty, the tween unsubscribes itself.
  engine::Ref<engine::ui::RectTransform> m_transform;
  // Read afresh on each step, so changing either end during a run takes effect at once.
  engine::Vector2 startPosition;
  engine::Vector2 endPosition;

  void UpdateAnimationMethod(float value) override;

 protected:
  void OnPlay() override;
  bool TargetLost() const override { return !m_transform; }
};

}  // namespace UIHelper::UI::Animation
