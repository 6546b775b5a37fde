#pragma once
// The glass bridge's own drag-direction input: the drag from where the finger went down, as
// one ground-plane vector of its own.
#include "engine/core/Component.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace Brenvik3 {

class TouchRotateSingle : public engine::Behaviour {
 public:
  bool dragging = false;
  engine::Vector2 center;
  engine::Vector2 direction;
  static inline engine::Vector3 eulerRotation;

  void FixedUpdate() override;
};

}  // namespace Brenvik3
