#pragma once
// The arena's thirteen weapons, made of primitives: the held model (its first child holds the
// "DieBox" hitbox), the thrown form (trigger, body, flight and its sound) and the icon.
#include <string>

#include "engine/core/Prefab.h"
#include "engine/math/Color.h"
#include "engine/ui/Sprite.h"

namespace arena {

inline constexpr int kWeaponCount = 13;

struct WeaponInfo {
  std::string name;
  engine::Color blade;
  engine::Color handle;
  std::string glyph;
};

const WeaponInfo& WeaponInfoOf(int id);
engine::Prefab HeldWeapon(int id);
engine::Prefab ThrownWeapon(int id);
const engine::Sprite* WeaponIcon(int id);
// Builds weapon `id`'s model under parent: blade along +z, flat in the ground plane, grip at the origin.
void BuildWeaponModel(engine::Transform* parent, int id);

}  // namespace arena
