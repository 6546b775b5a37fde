#pragma once
// The runners' animation states: the arena fighters' members with the same values, turned
// into animator parameters by the arena's table.
#include "minigames/arena/Move_Ani_State.h"

namespace runner {

#define CRAFT_ANI_STATE_MEMBER(name, value) name = value,
enum class Craft_Ani_State { MOVE_ANI_STATE_MEMBERS(CRAFT_ANI_STATE_MEMBER) };
#undef CRAFT_ANI_STATE_MEMBER

}  // namespace runner
