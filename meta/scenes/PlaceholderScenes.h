#pragma once
// The scene that stands in for a mini-game not built yet (built with the mini-game kit):
// its player wins, loses or dies, and a death offers the revive.
#include "core/root/GameEnums.h"

namespace shell {

void BuildMiniGamePlaceholderScene(MiniGame game);

}  // namespace shell
