#pragma once
// Sets up the picker whose weapons lie in the scene, in the scene made to show it.
#include "engine/core/Component.h"

namespace arena {

class Move_SelectWeapon;

class PickerStage : public engine::Behaviour {
 public:
  engine::Ref<Move_SelectWeapon> picker;
  int ids[3] = {0, 4, 8};
  void Start() override;
};

}  // namespace arena
