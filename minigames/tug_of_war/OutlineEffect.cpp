#include "minigames/tug_of_war/OutlineEffect.h"

#include "meta/PlayerSkinManager.h"

namespace tug_of_war {

// The characters wake after this; their outlines are there by the first frame.
void OutlineEffect::Start() { Apply(enabled()); }
void OutlineEffect::OnEnable() { Apply(true); }
void OutlineEffect::OnDisable() { Apply(false); }

void OutlineEffect::Apply(bool on) {
  for (auto& c : characters)
    if (c) c->ReloadOutline(on, colorIndex);
}

}  // namespace tug_of_war
