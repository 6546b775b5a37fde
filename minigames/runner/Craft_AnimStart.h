#pragma once
// The hook of an intro animation: its event starts the run and hides the intro.
#include "engine/core/Component.h"

namespace runner {

class Craft_GameManager;

class Craft_AnimStart : public engine::Behaviour {
 public:
  engine::Ref<Craft_GameManager> gameManager;

  void Awake() override;
  void Event_Start();
};

}  // namespace runner
