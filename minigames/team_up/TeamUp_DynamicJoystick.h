#pragma once
// The floating stick that moves the player: shown under the finger, with an idle picture in its
// place while no finger is down; a dead player cannot press it.
#include "engine/core/GameObject.h"
#include "minigames/perfect_match/PerfectMatch_Joystick.h"
#include "minigames/team_up/TeamUp_AxisOptions.h"

namespace team_up {

class TeamUp_DynamicJoystick : public perfect_match::PerfectMatch_FloatingStickOf<TeamUp_AxisOptions> {
  using Base = perfect_match::PerfectMatch_FloatingStickOf<TeamUp_AxisOptions>;

 public:
  engine::Ref<engine::GameObject> fakeJoystick;

  void OnPointerDown(engine::ui::PointerEventData& e) override;
  void OnPointerUp(engine::ui::PointerEventData& e) override;
};

}  // namespace team_up
