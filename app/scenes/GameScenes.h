#pragma once
// The game's scene table: every scene by name and build index. The shell's scenes come first,
// then one scene per mini-game, built by the game's own builder or, until the game is built,
// by the stand-in.
#include "core/root/GameEnums.h"
#include "engine/core/SceneRegistry.h"

namespace app {

// Whether the loading scene carries the services' persistent objects, as in the game, or not,
// for tests that stand in for the services through the core's hooks themselves.
enum class ServiceObjects { With, Without };

void RegisterGameScenes(ServiceObjects services = ServiceObjects::With);
// The builder of a mini-game's scene: its own, or the stand-in.
engine::SceneBuilder MiniGameSceneBuilder(MiniGame game);

}  // namespace app
