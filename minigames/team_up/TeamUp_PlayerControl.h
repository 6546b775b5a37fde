#pragma once
// Moves the player by the stick: the moving object walks, the player's body turns to face the
// way it goes.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Vector3.h"
#include "minigames/team_up/TeamUp_JoyStick2.h"

namespace team_up {

class TeamUp_PlayerControl : public engine::Behaviour {
 public:
  float moveSpeed = 1.8f;
  engine::Ref<TeamUp_JoyStick2> joystick;
  engine::Vector3 huongQuayMat{0, 0, 1};
  static inline engine::Ref<TeamUp_PlayerControl> instance;

  void Awake() override { instance = this; }
  void Update() override;
};

}  // namespace team_up
