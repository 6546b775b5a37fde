#pragma once
// Holds the menu's icons, set in scene data; the latest one made is the instance.
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/Sprite.h"

namespace Tarnwick::MenuScripts {

class PreloadHome : public engine::Behaviour {
 public:
  ~PreloadHome() override;

  const engine::Sprite* iconCoin = nullptr;
  const engine::Sprite* iconE99 = nullptr;
  const engine::Sprite* iconPart = nullptr;
  std::vector<const engine::Sprite*> machineGunSprites;
  std::vector<const engine::Sprite*> pistolGunSpirtes;
  std::vector<const engine::Sprite*> berserkerWeaponSprite;
  std::vector<const engine::Sprite*> heavyGunSprites;

  static PreloadHome* Instance() { return instance.get(); }
  static void Dispose() { instance.reset(); }

  void Awake() override;

 private:
  static engine::Ref<PreloadHome> instance;
};

}  // namespace Tarnwick::MenuScripts
