#pragma once
// Scenes that stand in for screens not built yet: the home screen, and one scene per
// mini-game (built with the mini-game kit) for a game not built yet.
#include "core/root/GameEnums.h"

namespace shell {

void BuildHomePlaceholderScene();
void BuildMiniGamePlaceholderScene(MiniGame game);

}  // namespace shell
