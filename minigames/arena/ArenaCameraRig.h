#pragma once
// Carries the arena camera after the player; the camera's poses are local to it.
#include "engine/core/Component.h"

namespace arena {

class ArenaCameraRig : public engine::Behaviour {
 public:
  engine::Ref<engine::Transform> target;
  float smooth = 6;  // per second
  void LateUpdate() override;
};

}  // namespace arena
