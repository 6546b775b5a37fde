#pragma once
// Small drawn pictures of each hair and body skin, for the shop's cards: a face with that
// hair, or a shirt of that body's cloth and pattern.
#include "engine/core/Transform.h"

namespace shell {

// Draws the picture under `parent` (a square of `size` reference pixels), behind nothing and
// taking no taps.
void DrawHairPortrait(engine::Transform* parent, int idHair, float size);
void DrawBodyPortrait(engine::Transform* parent, int idBody, float size);

}  // namespace shell
