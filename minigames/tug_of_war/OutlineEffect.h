#pragma once
// The rim drawn around the characters of the scene: on while this is enabled.
#include <vector>

#include "engine/core/Component.h"

class PlayerSkinManager;

namespace tug_of_war {

class OutlineEffect : public engine::Behaviour {
 public:
  std::vector<engine::Ref<PlayerSkinManager>> characters;
  int colorIndex = 0;

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Apply(bool on);
};

}  // namespace tug_of_war
