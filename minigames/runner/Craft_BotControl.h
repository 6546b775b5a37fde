#pragma once
// What the bots carry; the controller finds them by it at the time-up.
#include "minigames/runner/Craft_Character.h"

namespace runner {

class Craft_BotControl : public Craft_Character {};

}  // namespace runner
