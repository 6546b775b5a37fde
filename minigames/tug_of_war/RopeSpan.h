#pragma once
// A rope piece (a unit cylinder along its y axis) kept stretched between two points.
#include "engine/core/Component.h"

namespace tug_of_war {

class RopeSpan : public engine::Behaviour {
 public:
  engine::Ref<engine::Transform> from;
  engine::Ref<engine::Transform> to;
  float thickness = 0.12f;

  void LateUpdate() override;
};

}  // namespace tug_of_war
