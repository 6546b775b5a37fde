#pragma once
// Scenes that stand in for screens not built yet: the home screen, and one scene per
// mini-game with its game-play form.
#include "core/root/GameEnums.h"

namespace shell {

void BuildHomePlaceholderScene();
void BuildMiniGamePlaceholderScene(MiniGame game);
// The form id of a mini-game's game-play form.
FormUI FormOf(MiniGame game);

}  // namespace shell
