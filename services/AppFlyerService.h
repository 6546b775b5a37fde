#pragma once
// The attribution service's component beside FirebaseManager; it does nothing when it starts.
#include "engine/core/Component.h"

class AppFlyerService : public engine::Behaviour {
 public:
  void Start() override {}
};
