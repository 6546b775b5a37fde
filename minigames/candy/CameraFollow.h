#pragma once
// A camera that eases after the lobby's walker on every physics step.
#include "engine/core/Component.h"
#include "engine/math/Vector3.h"

namespace candy {

class CameraFollow : public engine::Behaviour {
 public:
  engine::Ref<engine::Transform> player;
  float smoothSpeed = 10;
  engine::Vector3 offset;

  void FixedUpdate() override;
};

}  // namespace candy
