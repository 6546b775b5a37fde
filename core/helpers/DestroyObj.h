#pragma once
// Ends its object a set time after it is enabled: hides it (isDisable), or destroys it.
#include "engine/core/Component.h"

class DestroyObj : public engine::Behaviour {
 public:
  float lifeTime = 0;  // seconds of game time
  bool isDisable = false;

  void OnEnable() override;
};
