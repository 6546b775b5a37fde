#pragma once
// The first scene, "Form_Loading": the persistent root with the game's catalogues, the hub
// and the loading form with its first-open character choice.
namespace shell {

void BuildLoadingScene();

}  // namespace shell
