#pragma once
// Marks a weapon's trigger part; it does nothing itself.
#include "engine/core/Component.h"

namespace arena {

class Move_WeaponTrigger : public engine::Behaviour {};

}  // namespace arena
