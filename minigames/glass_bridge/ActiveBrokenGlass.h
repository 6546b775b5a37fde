#pragma once
// A glass shard: never rises above the height it started at.
#include "engine/core/Component.h"

namespace Brenvik3 {

class ActiveBrokenGlass : public engine::Behaviour {
 public:
  float maxY = 0;
  void Start() override;
  void Update() override;
};

}  // namespace Brenvik3
