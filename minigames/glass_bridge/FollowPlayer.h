/*
 * Pairs a player to track with a saved pose and countdown to return to after a revive.
 */
#pragma once
// A rig that keeps to the player's position.
#include "engine/core/Component.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace Brenvik3 {

class FollowPlayer : public engine::Behaviour {
 public:
  // While unset, Update leaves the rig where it is.
  engine::Ref<engine::Transform> player;
  float rotateSpeed = 10;
  float cdRotate = 2;
  bool canRotate = false;
  engine::Quaternion originQuater;
  engine::Vector3 originPos;
  // Start overwrites this with the scene's cdRotate.
  float originCD = 2;

  void Start() override;
  void Update() override;
  void OnPlayerRevive();
  void OnPlayerFall() {}
};

}  // namespace Brenvik3
