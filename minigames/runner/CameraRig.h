#pragma once
// Carries the runner camera behind and above the player's root, which never turns; the
// camera's own poses are local to it.
#include "engine/core/Component.h"
#include "engine/math/Vector3.h"

namespace runner {

class CameraRig : public engine::Behaviour {
 public:
  engine::Ref<engine::Transform> target;
  engine::Vector3 offset{0, 8.6f, -11.5f};
  // How fast the height follows a jump: the view rises with the runner without jolting.
  float heightFollow = 4;

  void Start() override;
  void LateUpdate() override;
};

}  // namespace runner
