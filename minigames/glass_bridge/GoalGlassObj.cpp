/*
 * Starting the goal fetches the hub's instance and ignores the result.
 */
#include "minigames/glass_bridge/GoalGlassObj.h"

#include "minigames/glass_bridge/BrenvikHandle.h"

namespace Brenvik3 {

void GoalGlassObj::Start() { BrenvikHandle::Instance(); }

}  // namespace Brenvik3
