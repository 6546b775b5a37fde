#pragma once
// Turns its object about its own z axis at 90 degrees a second.
#include "engine/core/Component.h"

namespace perfect_match {

class PerfectMatch_Rotation : public engine::Behaviour {
 public:
  void Update() override;
};

}  // namespace perfect_match
