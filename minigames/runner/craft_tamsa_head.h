#pragma once
// The giant doll head at the finish: keeps turning to watch the player.
#include "engine/core/Component.h"

namespace runner {

class craft_tamsa_head : public engine::Behaviour {
 public:
  void FixedUpdate() override;
};

}  // namespace runner
