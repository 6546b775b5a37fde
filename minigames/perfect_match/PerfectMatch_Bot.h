#pragma once
// A bot: walks by navigation to a tile of its choice, leans against its run, and falls off
// the board limp when its hips sink below the edge.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector3.h"

class SoundObject;

namespace engine {
class Animator;
class Collider;
class NavMeshAgent;
class Rigidbody;
}  // namespace engine

namespace perfect_match {

class PerfectMatch_Bot : public engine::Behaviour {
 public:
  static constexpr float kFallHeight = -1.0f;
  engine::Ref<engine::Rigidbody> dauNhanVat;
  engine::Ref<SoundObject> soundObject;
  bool died = false;
  engine::Ref<engine::NavMeshAgent> agent;
  engine::Ref<engine::Animator> botAnimator;
  std::vector<engine::Ref<engine::Transform>> options;
  engine::Vector3 targetPosition;
  bool mustChooseCard = true;
  engine::Ref<engine::Rigidbody> botRigidbody;
  engine::Ref<engine::Collider> botCollider;
  engine::Ref<engine::Transform> hipTransform;

  void Start() override;
  void Update() override;

  void ChooseRandomTarget();
  void ChooseCard();

 private:
  engine::Routine Fall();
};

}  // namespace perfect_match
