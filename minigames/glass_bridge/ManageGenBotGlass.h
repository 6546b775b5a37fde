#pragma once
// Trims the scene's pool of rivals to the count of the level rules.
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "minigames/glass_bridge/BrenvikSetting.h"

namespace Brenvik3 {

class ManageGenBotGlass : public engine::Behaviour {
 public:
  int numOfBot = 0;
  LevelData _data;

  void Start() override;

 private:
  engine::Routine Trim();
};

}  // namespace Brenvik3
