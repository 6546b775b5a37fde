#pragma once
// The camera behind and above the player, looking a little over its head.
#include "engine/core/Component.h"
#include "engine/math/Vector3.h"

namespace sut_dat {

class Sut_Dat_SmoothCameraFollow : public engine::Behaviour {
 public:
  engine::Vector3 offset;
  engine::Ref<engine::GameObject> mainCamera;
  engine::Ref<engine::Transform> player;

  void Awake() override;
  void LateUpdate() override;
};

}  // namespace sut_dat
