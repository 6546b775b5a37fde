#pragma once
// The transit scene, "Form_Loading2": the coming mini-game's preview over a crowd walking
// round the square.
namespace shell {

void BuildTransitScene();

}  // namespace shell
