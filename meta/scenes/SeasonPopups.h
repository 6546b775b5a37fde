#pragma once
// The season summary and the challenge list as the root's templates, with the card they share.
#include "engine/core/Prefab.h"

namespace shell {

engine::Prefab WinAllPopupTemplate();
engine::Prefab MinigamePopupTemplate();

}  // namespace shell
