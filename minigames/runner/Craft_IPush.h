#pragma once
// A body a pusher can shove.
#include "engine/math/Vector3.h"

namespace runner {

class Craft_IPush {
 public:
  virtual ~Craft_IPush() = default;
  virtual void AddImpact(engine::Vector3 dir, float force) = 0;
};

}  // namespace runner
