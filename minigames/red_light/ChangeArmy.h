#pragma once
// Fills a row of markers (its children but the last two) with copies of a guard.
#include "engine/core/Component.h"
#include "engine/core/Prefab.h"

namespace red_light {

class ChangeArmy : public engine::Behaviour {
 public:
  engine::Prefab enemy;

  void switchE();
};

}  // namespace red_light
