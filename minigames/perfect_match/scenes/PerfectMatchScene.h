#pragma once
// The perfect-match scene: a board of picture tiles over a void, the target screen, the player
// and the bots as active ragdolls, the clock, the stick and the tutorial.
namespace perfect_match {

void BuildScene();

}  // namespace perfect_match
