#pragma once
// The settings popup's template, which the root hands to every scene's hub.
#include "engine/core/Prefab.h"

namespace shell {

// The popup card (music, sound, vibration) and under it the cheat panel, which the popup
// shows only in marketing builds. In a marketing build the card stands higher to make room.
engine::Prefab SettingsPopupTemplate();

}  // namespace shell
