#pragma once
// A pusher volume: shoves whatever runner enters it.
#include "engine/core/Component.h"
#include "engine/math/Vector3.h"

namespace runner {

class Craft_PushTrap : public engine::Behaviour {
 public:
  engine::Vector3 dir;
  float force = 0;

  void OnTriggerEnter(engine::Collider* other) override;
};

}  // namespace runner
