#pragma once
// Drag-to-steer: the drag from where the finger went down, read on the physics step and
// published to the whole game as one ground-plane vector.
#include "engine/core/Component.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

class TouchRotateSingle : public engine::Behaviour {
 public:
  bool dragging = false;
  engine::Vector2 center;
  engine::Vector2 direction;
  // (drag.x, 0, drag.y) in pixels; keeps the last drag after the finger lifts.
  static inline engine::Vector3 eulerRotation;

  void FixedUpdate() override;
};
