#pragma once
// A spinning saw: as the cylinder, but turning about its own forward axis.
#include "minigames/runner/Craft_TrapCy.h"

namespace runner {

class Craft_TrapSaw : public Craft_TrapCy {
 protected:
  void Spin(float degrees) override;
};

}  // namespace runner
