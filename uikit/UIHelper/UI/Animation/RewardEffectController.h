#pragma once
// Reward flights on an interface layer: items burst around a start point and fly along a
// curved path to their destination, one effect after another from a queue; and a rising
// "+amount" text.
#include <deque>
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Prefab.h"
#include "engine/core/Routine.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Vector2.h"
#include "engine/ui/RectTransform.h"

namespace UIHelper::UI::Animation {

class RewardEffectController : public engine::Behaviour {
 public:
  engine::Prefab prefabStar, prefabCoin, prefabGoldenTicket, prefabFuel;
  engine::Prefab prefabText;
  engine::AnimationCurve curveText = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
  std::vector<engine::Ref<engine::ui::RectTransform>> objItems;
  std::deque<engine::Routine> queueEffect;
  bool isRunning = false;

  // points: the start first, then the flight's control points, the last the destination.
  void RunEffectStar(int amount, std::vector<engine::Vector2> points, std::function<void()> complete, int radiusPoints);
  void RunEffectCoin(std::vector<engine::Vector2> points, std::function<void()> complete, int radiusPoints);
  void RunEffectGoldenTicket(std::vector<engine::Vector2> points, std::function<void()> complete, int radiusPoints);
  void RunEffectFuel(std::vector<engine::Vector2> points, std::function<void()> complete, int radiusPoints);

  engine::Routine RunCoroutine(engine::Prefab prefab, int amount, std::vector<engine::Vector2> points,
                               engine::AnimationCurve curve, std::function<void()> complete, int radiusPoints);
  void Deployment();
  void ShowRewardAmount(engine::Vector2 position, int amount);

 private:
  void Enqueue(const engine::Prefab& prefab, int amount, std::vector<engine::Vector2> points,
               const engine::AnimationCurve& curve, std::function<void()> complete, int radiusPoints);
};

}  // namespace UIHelper::UI::Animation
