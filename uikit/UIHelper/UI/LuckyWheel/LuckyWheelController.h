#pragma once
// A prize wheel of eight equal sectors with a flexible arrow: the caller picks the sector
// beforehand; the wheel spins five to seven turns in 10 s and stops at a random angle inside it.
// Pegs at the sector edges knock the arrow aside as they pass, and a wheel that stops with a
// peg under the arrow is nudged on past it before the result is told.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/math/AnimationCurve.h"

namespace UIHelper::UI::LuckyWheel {

class LuckyWheelController : public engine::Behaviour {
 public:
  engine::Ref<engine::Transform> Wheel;
  engine::Ref<engine::Transform> Arrow;
  static constexpr float DISTANCE_ARROW_IMPACT = 16;
  static constexpr int ANGLE_PER_ITEM = 45;
  engine::AnimationCurve rotateCurve = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);

  void OnEnable() override;
  void Update() override;

  void OnSpin(int indexReward, std::function<void(int)> onComplete);
  int GetRandomAngleReward(int indexReward);
  int GetPoint() const;
  int GetIndexReward() const;
  float WheelAngle() const;
};

}  // namespace UIHelper::UI::LuckyWheel
