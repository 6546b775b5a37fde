#pragma once
// The close-up camera: switched on when the player falls, zooming in while it falls; off and
// back to its start turn after a revive.
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/core/Component.h"

namespace Brenvik3 {

class ManageSubCamFXBrenvik : public engine::Behaviour {
 public:
  bool canActive = false;
  engine::Ref<engine::Transform> player;
  float speedMove = 1;
  float limitDistance = 1;
  float speedZoom = 20;
  engine::Vector3 originPos;
  engine::Quaternion origiRot;

  void Start() override;
  void Update() override;
  void OnPlayerFall();
  void OnPlayerRevive();
};

}  // namespace Brenvik3
