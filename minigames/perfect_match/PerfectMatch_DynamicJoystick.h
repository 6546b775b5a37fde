#pragma once
// The floating stick that moves the player; a revived player takes the one in the scene.
#include "minigames/perfect_match/PerfectMatch_Joystick.h"

namespace perfect_match {

class PerfectMatch_DynamicJoystick : public PerfectMatch_FloatingStickOf<PerfectMatch_AxisOptions> {
 public:
  static engine::Ref<PerfectMatch_DynamicJoystick> ins;

  void Awake() override;
};

}  // namespace perfect_match
