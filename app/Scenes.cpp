/*
 * Passes scene registration on and names the default starting scene.
 */
#include "app/Scenes.h"

#include "app/scenes/GameScenes.h"

namespace app {

void RegisterScenes() { RegisterGameScenes(); }

const char* FirstScene() { return "Form_Loading"; }

}  // namespace app
