#pragma once
// Drag-to-steer for the arena and the runner: the drag from where the finger went down, read
// on the physics step and published to the whole game as one ground-plane vector.
#include "engine/core/Component.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace arena {

class Move_TouchRotateSingle : public engine::Behaviour {
 public:
  bool dragging = false;
  engine::Vector2 center;
  // (drag.x, 0, drag.y) in pixels, screen up laid on world +z; kept after the finger lifts
  // and zero again on the next press.
  static inline engine::Vector3 eulerRotation;
  engine::Vector2 direction;

  void FixedUpdate() override;
};

}  // namespace arena
