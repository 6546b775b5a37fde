/*
 * Start and update are both empty, so it changes nothing.
 */
#include "minigames/glass_bridge/GrumboAnimManager.h"

namespace Brenvik3 {

void GrumboAnimManager::Start() {}
void GrumboAnimManager::Update() {}

}  // namespace Brenvik3
