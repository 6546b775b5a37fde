#pragma once
// The glass bridge's two scenes: a bridge of glass panes over a deep drop, the player, the
// rivals of the free mode, the plush monsters below, and the game's interface.
namespace Brenvik3 {

// "BrenvikAddAsset_reskin": plays choice mode whatever the level.
void BuildChoiceScene();
// "BrenvikBothPlayMode": choice mode or free mode by the level.
void BuildBothScene();

}  // namespace Brenvik3
