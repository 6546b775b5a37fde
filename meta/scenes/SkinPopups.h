#pragma once
// The skin shop's and the season offer's templates, which the root hands to every scene's hub.
#include "engine/core/Prefab.h"

namespace shell {

// The shop sits in the lower part of the screen, so the dancing home figure stays in view.
engine::Prefab SkinPopupTemplate();
engine::Prefab OfferPopupTemplate();

}  // namespace shell
