#pragma once
// The popups that close a play, as the root's templates: the end of the game, the revive
// and the rating; and the game's root data with them in place of their stand-ins.
#include "core/scenes/RootObject.h"
#include "engine/core/Prefab.h"

namespace shell {

engine::Prefab EndGamePopupTemplate();
engine::Prefab RevivePopupTemplate();
engine::Prefab RatePopupTemplate();

// The shell's root data with the built popups.
RootObjectData GameRootData();

// The node pictures of the end-of-game progress row.
inline constexpr const char* kNodeBlack = "node_black";
inline constexpr const char* kNodeGreen = "node_green";
inline constexpr const char* kNodeRed = "node_red";
// Registers the node pictures (and the revive button's face) once.
void RegisterNodeSprites();

}  // namespace shell
