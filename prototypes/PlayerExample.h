#pragma once
// Walks its object with the on-screen stick; its third child turns to face the way it walks.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace Brenvik3 {
class Joystick;
}

namespace prototypes {

class PlayerExample : public engine::Behaviour {
 public:
  static constexpr float kTurnRadiansPerSecond = 100;

  float moveSpeed = 0;
  engine::Ref<Brenvik3::Joystick> joystick;

  void Update() override;
};

}  // namespace prototypes
