/*
 * Defines three axis choices: both, horizontal only or vertical only.
 */
#pragma once

namespace team_up {

enum class TeamUp_AxisOptions { Both = 0, Horizontal = 1, Vertical = 2 };

}  // namespace team_up
