#pragma once
// The eight popup templates the root hands to every scene's hub. The popups themselves are
// not built yet: each template makes a plain popup that says so and closes.
#include "core/root/GameEnums.h"
#include "engine/core/Prefab.h"

namespace shell {

engine::Prefab PlaceholderPopupTemplate(PopupUI id);

}  // namespace shell
