#pragma once
// The steered fish: swims in the plane z = 0 inside a fixed box, faces the way it swims and
// tilts its body (first child) while swimming diagonally.
#include "engine/core/Object.h"
#include "engine/math/Vector2.h"
#include "prototypes/BaseFish.h"

namespace Brenvik3 {
class Joystick;
}

namespace prototypes {

class PlayerFish : public BaseFish {
 public:
  static constexpr float kTilt = 9;  // degrees
  static constexpr float kMinX = -33, kMaxX = 30, kMinY = -7, kMaxY = 20;

  engine::Ref<Brenvik3::Joystick> myJoystick;
  engine::Vector2 velocity;
  int localScale = 1;  // 1 facing right, -1 facing left
  bool isMove = false;

  void Start() override;
  void Update() override;
  void Move() override;
};

}  // namespace prototypes
