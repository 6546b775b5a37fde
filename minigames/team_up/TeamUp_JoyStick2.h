#pragma once
// The circles game's stick: the perfect-match stick over the game's own axis options.
#include "minigames/perfect_match/PerfectMatch_Joystick.h"
#include "minigames/team_up/TeamUp_AxisOptions.h"

namespace team_up {

using TeamUp_JoyStick2 = perfect_match::PerfectMatch_JoystickOf<TeamUp_AxisOptions>;

}  // namespace team_up
