#pragma once
// The tap hint: the first tap starts the race; the hint comes back on release while the
// player is still at the start, and is gone for good after the third press.
#include "engine/core/Component.h"

namespace red_light {

class Tutorial : public engine::Behaviour {
 public:
  int amountRelease = 0;
  engine::Ref<engine::GameObject> obj_All;

  void Update() override;
};

}  // namespace red_light
